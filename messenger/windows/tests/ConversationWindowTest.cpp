// The conversation window, its input pane and its history viewer under Wine and Xvfb, with the
// program's own resources, a session the test plays and a stand-in friends window that records
// what the conversation posts to it: the send and its refusals, the send keys, the system window,
// the size limits, the font, and the history file from load to save and export.
#include <gtest/gtest.h>

#include <richole.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChatBody.h"
#include "ChatRecordDlg.h"
#include "ConversationHost.h"
#include "IncomingChat.h"
#include "ConversationMessages.h"
#include "FaceImgMgr.h"
#include "FileBytes.h"
#include "MIVO_SendDlg.h"
#include "MenuDriver.h"
#include "MessengerConfig.h"
#include "Resource.h"
#include "SettingsFile.h"
#include "SkinControls.h"
#include "WinTest.h"

namespace {

// Names the folder under custom that SetUp creates for the history, and is also what the session
// reports as its own account. Both must stay the same for HistoryFile to look where the window
// saves.
const char kOwnAccount[] = "convtest";
const char kPeerAccount[] = "peer";

// Stands where the connection would be: an accepted message ends in `sent` as the pair of peer
// account and encoded body, which the tests decode with BodyText.
class FakeSession : public IChatSession
{
public:
    bool SendChat(const std::string& peerAccount, const std::string& body) override
    {
        // A refusal returns before the push, so `sent` holds accepted messages only and its size
        // can be compared directly with the number of sends a test expects.
        if (!accept)
            return false;
        sent.push_back({peerAccount, body});
        return true;
    }
    std::string OwnAccount() const override { return kOwnAccount; }
    std::string OwnNickname() const override { return "小明"; }
    int32_t OwnFaceId() const override { return 1; }
    std::string OwnGenderText() const override { return "1"; }

    bool accept = true;
    std::vector<std::pair<std::string, std::string>> sent;
};

// Keeps the settings in memory, so a test can read back what the window wrote and no settings file
// is touched.
class MapSettings : public ISettingsFile
{
public:
    std::string ReadString(const char* section, const char* key, const char* fallback, unsigned) override
    {
        // The lookup joins section and key with a slash, as WriteString does: ("CHARFORMAT",
        // "name") is found under "CHARFORMAT/name". A missing entry gives the fallback, and the
        // length argument is not applied to the result.
        const auto found = values.find(std::string(section) + "/" + key);
        return found == values.end() ? fallback : found->second;
    }
    bool WriteString(const char* section, const char* key, const char* value) override
    {
        values[std::string(section) + "/" + key] = value;
        return true;
    }
    std::map<std::string, std::string> values;
};

// The text of a chat body as the peer reads it.
std::string BodyText(const std::string& body)
{
    char header[256] = {};
    tagCharFormat60 format{};
    // Zero-filled and one byte longer than the whole body, so the text taken out of it has room
    // for its terminator. If nothing is written here, the function returns an empty string.
    std::vector<char> text(body.size() + 1);
    std::vector<tagChatBodyPair> pairs;
    ReadChatBody(body.c_str(), static_cast<int>(body.size()), header, sizeof header, format, text.data(), text.size(),
                 pairs);
    return text.data();
}

// A rich edit's text as GBK, CR at each line end.
std::string EditText(HWND edit)
{
    // Asks for the length in bytes of code page 936, not in characters. The two differ for Chinese
    // text, where one character takes two bytes, and the buffer below is sized in bytes.
    GETTEXTLENGTHEX length{GTL_NUMBYTES | GTL_PRECISE, 936};
    const LRESULT bytes = ::SendMessageA(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    // A failed or empty length counts as zero. The two spare bytes leave room for the terminator,
    // so the last character is not cut off.
    std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0) + 2, '\0');
    // GT_DEFAULT leaves a paragraph end as a single CR; the tests that look for "\r" after a line
    // rely on that.
    GETTEXTEX get{static_cast<DWORD>(text.size()), GT_DEFAULT, 936, nullptr, nullptr};
    const LRESULT copied =
        ::SendMessageA(edit, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()));
    // Drops the spare zero bytes. Without this, an empty control would not compare equal to "" and
    // the size checks on the input would be off by the padding.
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The colour of the character at `position` of a rich edit.
COLORREF ColourAt(HWND edit, long position)
{
    // The control reports a format for its selection, so the one character is selected first. The
    // selection stays there afterwards, which matters to a test that goes on to type at the caret.
    CHARRANGE range{position, position + 1};
    ::SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2A format{};
    // The control tells the versions of this structure apart by its size, so this must be set
    // before the message is sent.
    format.cbSize = sizeof format;
    ::SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format.crTextColor;
}

// Turns the byte offset of the first match into the character position that EM_EXSETSEL expects,
// or gives -1 if the text is absent. In "阿强  one" the match for "one" is at byte 6: two
// double-byte characters and two spaces, so the position is 4.
long PositionOf(HWND edit, const std::string& part)
{
    const std::string text = EditText(edit);
    const size_t at = text.find(part);
    if (at == std::string::npos)
        return -1;
    // Character positions: a GBK lead byte and its trail make one, CR LF one.
    long position = 0;
    // Counts the characters before the match, not the bytes. A pair moves `i` twice but `position`
    // once.
    for (size_t i = 0; i < at; ++i) {
        // Bytes from 0x81 up can start a GBK pair. The bound on `i + 1` keeps the skip from
        // passing the start of the match.
        if (static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < at)
            ++i;
        else if (text[i] == '\r' && i + 1 < at && text[i + 1] == '\n')
            ++i;
        ++position;
    }
    return position;
}

// Runs `action`, which opens something modal (a box, a menu, a common dialog); `whileModal` is
// called from a timer inside that modal loop until it returns true, and must end the modal state.
class ModalWatch
{
public:
    // The action usually blocks in a nested message loop, and that loop itself dispatches the
    // timer that calls `whileModal`. The timeout starts counting only after the action has
    // returned, so it does not end a modal loop that `whileModal` leaves running. The result is
    // false if `whileModal` never returned true, which is what a test expects when nothing should
    // open.
    static bool Run(const std::function<void()>& action, const std::function<bool()>& whileModal,
                    DWORD timeoutMs = 5000)
    {
        // The state is static because a timer procedure gets no pointer of the caller's. One Run
        // therefore has to finish before the next begins; a nested one would replace the callback
        // of the outer.
        s_whileModal = whileModal;
        s_done = false;
        // With no window, the timer message goes to this thread's queue, so whichever loop is
        // pumping at the moment, the modal one or WaitUntil, calls Tick about every 50 ms.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, Tick);
        action();
        // Covers an action that returned before its window was up: messages are still handled
        // here, so Tick keeps trying until it succeeds or the time is out.
        wintest::WaitUntil([] { return s_done; }, timeoutMs);
        ::KillTimer(nullptr, timer);
        // The callback usually refers to local variables of the test, so it must not be kept once
        // Run returns.
        s_whileModal = nullptr;
        return s_done;
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        // After the first success the callback is not called again, so a menu or box is answered
        // once even if the timer fires while it is still closing.
        if (!s_done && s_whileModal && s_whileModal())
            s_done = true;
    }
    static inline std::function<bool()> s_whileModal;
    static inline bool s_done = false;
};

// A shown, visible top-level window of this process with the caption, or of the class.
HWND ShownWindow(const char* className, const char* caption)
{
    HWND window = wintest::FindTopLevel(className, caption, ::GetCurrentProcessId());
    return window && ::IsWindowVisible(window) ? window : nullptr;
}

// The items of the bitmap menu shown now, closed afterwards with Escape.
std::vector<std::string> TakeShownMenu()
{
    // An empty result means that no menu is up yet, so callers poll this from ModalWatch until it
    // gives something.
    const std::vector<HWND> menus = MenuWindows();
    if (menus.empty())
        return {};
    // The texts are read before the Escape goes out, because the menu window is gone once its loop
    // has handled the key. The key is posted, not sent, so the timer callback can return first.
    const std::vector<std::string> items = MenuTexts(menus.front());
    ::PostMessageA(menus.front(), WM_KEYDOWN, VK_ESCAPE, 0);
    return items;
}

// Answers the skinned box with the title (the one with the box's text control), and tells
// whether it came.
bool AnswerBox(const char* caption)
{
    // Walks the top-level windows from the front and answers the first that belongs to this
    // process, is visible, has the box's text control and bears exactly this caption. A box with
    // another title is passed over, so the caller's wait then ends in false.
    for (HWND box = ::GetTopWindow(nullptr); box; box = ::GetWindow(box, GW_HWNDNEXT)) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(box, &process);
        if (process != ::GetCurrentProcessId() || !::IsWindowVisible(box) || !::GetDlgItem(box, IDC_BOX_TEXT) ||
            wintest::WindowText(box) != caption)
            continue;
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        // The OK was posted, so the box is still open at this point and closes when its own loop
        // takes the message.
        return true;
    }
    return false;
}

// Gives the bytes as they are in the file, with no change of encoding or line ends.
std::string FileText(const std::string& path)
{
    std::vector<uint8_t> bytes;
    ReadFileBytes(path.c_str(), bytes, 1u << 20);
    return std::string(bytes.begin(), bytes.end());
}

// Emoticons and other pictures are OLE objects in the rich edit, so their number is the object
// count. A control that hands out no interface gives -1, which cannot be mistaken for a text
// without pictures.
long PictureCount(HWND edit)
{
    IRichEditOle* ole = nullptr;
    ::SendMessageA(edit, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
    if (!ole)
        return -1;
    const long count = ole->GetObjectCount();
    // The control handed the interface out with a reference added for the caller, so it has to be
    // released here.
    ole->Release();
    return count;
}

// Holds everything a conversation window needs. The context refers to the members below, so a test
// changes a setting in the member and the window sees it, and the other way round. Open makes a
// window, the test acts on it and reads the session, the posts and the controls, and Close
// destroys it, which saves the history.
class ConversationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // OLE must be running before a rich edit takes pictures, and the library loaded below
        // registers the rich edit window class. Without either there is no point in running the
        // tests, hence the assertions.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(::LoadLibraryA("riched20.dll"));
    }
    static void TearDownTestSuite() { OleUninitialize(); }

    ConversationTest()
        : m_owner("friends", 200, 100,
                  [this](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
                      // Only the two messages a conversation posts to its owner are recorded; the
                      // rest get the default treatment. The close request is noted and not carried
                      // out, so the window stays open for a test to go on with.
                      if (message != WM_CLOSE_CONVERSATION && message != WM_REFRESH_CONVERSATIONS)
                          return false;
                      m_posted.push_back({message, wParam});
                      *result = 0;
                      return true;
                  }),
          m_context{m_session,      m_config, m_settings,     m_inputFormat,
                    m_inputFormat2, m_faces,  PROGRAM_FOLDER, [this](CMIVO_SendDlg&, CPoint) { ++m_contactMenus; }}
    {
        m_inputFormat.cbSize = sizeof m_inputFormat;
        // The mask names the fields that count. One that is set below but missing here would be
        // ignored by a rich edit.
        m_inputFormat.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_CHARSET | CFM_BOLD;
        // The height is in twips, twenty to a point, so 210 is 10.5 points.
        m_inputFormat.yHeight = 210;
        m_inputFormat.crTextColor = RGB(0x12, 0x34, 0x56);
        m_inputFormat.bCharSet = 134;
        lstrcpynA(m_inputFormat.szFaceName, "宋体", LF_FACESIZE);
        std::memset(&m_inputFormat2, 0, sizeof m_inputFormat2);
        // The chat font is kept in two forms, one that travels with a message and one for the
        // controls. The second is filled from the first, so both begin with the same face, size
        // and colour.
        CSendEditDlg::ToCharFormat2(m_inputFormat2, m_inputFormat);
    }

    void SetUp() override
    {
        m_chatlog = std::string(PROGRAM_FOLDER) + "\\custom\\" + kOwnAccount + "\\chatlog";
        // The folder given at build time may use forward slashes; the names added to it here use
        // backslashes.
        std::replace(m_chatlog.begin(), m_chatlog.end(), '/', '\\');
        ::CreateDirectoryA((std::string(PROGRAM_FOLDER) + "\\custom").c_str(), nullptr);
        ::CreateDirectoryA((std::string(PROGRAM_FOLDER) + "\\custom\\" + kOwnAccount).c_str(), nullptr);
        ::CreateDirectoryA(m_chatlog.c_str(), nullptr);
        // Opening a conversation loads its history file, so a file left by an earlier run would
        // turn up in a test that expects an empty viewer.
        RemoveHistoryFiles();
        ::SetCursorPos(1200, 1000);
    }
    void TearDown() override
    {
        // Destroying the window writes its history, so it has to come before the files are
        // removed; the other way round would leave a new file behind.
        Close();
        RemoveHistoryFiles();
    }
    void RemoveHistoryFiles() const
    {
        WIN32_FIND_DATAA found{};
        // The pattern covers the history files only. An exported text file in the same folder is
        // left alone, and the export test deletes its own.
        HANDLE search = ::FindFirstFileA((m_chatlog + "\\*.dat").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return;
        // The search call has already delivered the first file, so the loop deletes before it asks
        // for the next.
        do
            ::DeleteFileA((m_chatlog + "\\" + found.cFileName).c_str());
        while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }

    std::string HistoryFile(const char* peer = kPeerAccount) const { return m_chatlog + "\\" + peer + ".dat"; }

    // Creates and shows a conversation with the given peer. Close the previous one before calling
    // this again, so that its history is written before the new window loads the file.
    CMIVO_SendDlg& Open(const char* account = kPeerAccount, bool system = false)
    {
        m_window = std::make_unique<CMIVO_SendDlg>(m_context, m_owner.Handle(), nullptr);
        // Account, nickname and the system flag are filled in before Create, so the window is
        // built for this peer and loads the right history.
        FriendEntry& peer = m_window->Peer();
        peer.account = account;
        peer.nickname = "阿强";
        peer.faceId = 2;
        peer.genderText = "0";
        // The entry points back at its window, as in the friends list. A test later checks that
        // the window clears this pointer when it asks to be closed.
        peer.conversation = m_window.get();
        m_window->SetSystem(system);
        // An EXPECT, since the ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(m_window->Create(IDD_CONVERSATION, nullptr));
        m_window->SetWindowPos(&CWnd::wndTop, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        wintest::PumpMessages(30);
        return *m_window;
    }
    void Close()
    {
        // The window is destroyed while the object is still whole, so its own handlers run and can
        // save the history. The checks allow a test that never opened a window and one that has
        // already closed it.
        if (m_window && m_window->GetSafeHwnd())
            m_window->DestroyWindow();
        m_window.reset();
    }

    HWND Display() { return m_window->Display().GetSafeHwnd(); }
    HWND Input() { return m_window->InputPane().Input().GetSafeHwnd(); }
    // Replaces the whole input, so text left by a refused message does not run into the next.
    void Type(const std::string& text) { ::SetWindowTextA(Input(), text.c_str()); }
    void PressSend() { wintest::PressButton(wintest::Child(m_window->GetSafeHwnd(), IDC_CHAT_SEND)); }
    int Posted(UINT message) const
    {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& posted : m_posted)
            count += posted.first == message;
        return count;
    }

    FakeSession m_session;
    tagMessengerConfig m_config;
    MapSettings m_settings;
    CHARFORMATA m_inputFormat{};
    CHARFORMAT2A m_inputFormat2{};
    CFaceImgMgr m_faces;
    // Declared before the owner window, whose handler writes to it, so it is still there while
    // that window is being destroyed.
    std::vector<std::pair<UINT, WPARAM>> m_posted;
    wintest::TestWindow m_owner;
    tagConversationContext m_context;
    int m_contactMenus = 0;
    std::string m_chatlog;
    // Declared last and therefore destroyed first, while the context and the members it refers to
    // still exist.
    std::unique_ptr<CMIVO_SendDlg> m_window;
};

// Follows one message into four places: the encoded body for the peer, the display, the input and
// the history. The tag stays text in the body and in the history and becomes a picture in the
// display alone.
TEST_F(ConversationTest, SentTextShowsTheOwnHeaderInGreenAndTheTextInTheChatFontAndGoesToThePeer)
{
    Open();
    Type("hi <005>");
    PressSend();

    ASSERT_EQ(m_session.sent.size(), 1u) << "got " << m_session.sent.size() << " sends, expected 1";
    EXPECT_EQ(m_session.sent[0].first, kPeerAccount);
    // The body carries a line end that was not typed; it is added on sending.
    EXPECT_EQ(BodyText(m_session.sent[0].second), "hi <005>\n");
    const std::string shown = EditText(Display());
    const long header = PositionOf(Display(), std::string("小明"));
    const long text = PositionOf(Display(), "hi");
    ASSERT_GE(header, 0) << "got display \"" << shown << "\", expected the own nickname";
    ASSERT_GT(text, header) << "got display \"" << shown << "\", expected hi after the header";
    // A COLORREF holds blue, green and red from the high byte down, so 0x408000 is blue 0x40,
    // green 0x80 and red 0.
    EXPECT_EQ(ColourAt(Display(), header), 0x408000u)
        << "got " << wintest::Hex(wintest::Rgb(ColourAt(Display(), header)));
    EXPECT_EQ(ColourAt(Display(), text), m_inputFormat.crTextColor)
        << "got " << wintest::Hex(wintest::Rgb(ColourAt(Display(), text)));
    EXPECT_FALSE(Contains(shown, "<005>")) << "got display \"" << shown << "\", expected the tag as a picture";
    EXPECT_EQ(EditText(Input()), "") << "the input is cleared after a send";
    const std::string history = m_window->HistoryViewer().TranslateText();
    EXPECT_TRUE(Contains(history, std::string("小明")) && Contains(history, "hi <005>"))
        << "got history \"" << history << "\", expected the header and the text with its tag";
}

// The limit is in GBK bytes, not characters: 256 Chinese characters make 512 bytes and pass, one
// ASCII letter more makes 513 and 257 characters make 514, and both are refused.
TEST_F(ConversationTest, MessageOf512BytesIsSentAndLongerOnesBringTheBoxAndStay)
{
    const std::string han = std::string("汉");
    std::string chinese256, chinese257;
    for (int i = 0; i < 256; ++i)
        chinese256 += han;
    chinese257 = chinese256 + han;
    const struct
    {
        const char* name;
        std::string text;
        bool sent;
    } cases[] = {
        {"512 ASCII bytes", std::string(512, 'a'), true},
        {"256 Chinese characters", chinese256, true},
        {"513 bytes", "a" + chinese256, false},
        {"257 Chinese characters", chinese257, false},
    };
    Open();
    for (const auto& c : cases) {
        m_session.sent.clear();
        Type(c.text);
        bool boxShown = false;
        // An accepted message opens no box, and a watch on it would wait out its full five
        // seconds, so only the refused ones run under ModalWatch.
        if (c.sent)
            PressSend();
        else
            ModalWatch::Run([&] { PressSend(); }, [&] { return boxShown = AnswerBox("聊天提示"); });
        wintest::PumpMessages(20);
        EXPECT_EQ(m_session.sent.size(), c.sent ? 1u : 0u) << c.name << ": got " << m_session.sent.size() << " sends";
        EXPECT_EQ(boxShown, !c.sent) << c.name << ": got box " << boxShown << ", expected " << !c.sent;
        // A refused message must remain in the input whole, so its byte count is compared with
        // what was typed.
        EXPECT_EQ(EditText(Input()).size(), c.sent ? 0u : c.text.size()) << c.name << ": the input after the send";
    }
}

TEST_F(ConversationTest, EmptyInputOffersTheQuickPhrasesOnlyFromTheButtonAndAPhraseIsSent)
{
    Open();
    std::vector<std::string> items;
    ModalWatch::Run([&] { PressSend(); },
                    [&] {
                        // The first ticks may come before the menu is up; the empty list then
                        // makes the watch try again.
                        items = TakeShownMenu();
                        return !items.empty();
                    });
    const std::vector<std::string> expected = {std::string("哦"), std::string("干嘛呢？"),
                                               std::string("好了，好了，我知道了"), std::string("最近可好？"),
                                               std::string("不会是真的吧")};
    EXPECT_EQ(items, expected) << "got " << items.size() << " quick phrases, expected 5";
    EXPECT_TRUE(m_session.sent.empty()) << "an empty input sends nothing";

    // The send key in an empty input: no menu, nothing sent.
    const bool menuShown = ModalWatch::Run([&] { m_window->SendMessage(WM_EDIT_SEND, 0, 0); },
                                           [&] { return !TakeShownMenu().empty(); }, 500);
    // Here the watch is meant to fail. It runs for its whole timeout, which is why that is cut to
    // 500 ms instead of the usual five seconds.
    EXPECT_FALSE(menuShown) << "the send key in an empty input opened the quick phrases";
    EXPECT_TRUE(m_session.sent.empty());

    // The menu was closed with Escape, so the command is sent directly. The offset 1 is the second
    // of the phrases listed above, counted from 0.
    m_window->SendMessage(WM_COMMAND, ID_QUICK_PHRASE_FIRST + 1, 0);
    ASSERT_EQ(m_session.sent.size(), 1u);
    EXPECT_EQ(BodyText(m_session.sent[0].second), std::string("干嘛呢？") + "\n");
}

TEST_F(ConversationTest, MessageTheSessionRefusesLeavesANoticeAndTheTextAndKeepsTheWindowOpen)
{
    // Closing after a send is switched on from the start, so the refused message also proves that
    // the window closes for an accepted one only.
    m_config.closeWndAfterSendChatInfo = true;
    m_session.accept = false;
    Open();
    Type("lost words");
    PressSend();
    wintest::PumpMessages(20);

    const std::string shown = EditText(Display());
    EXPECT_FALSE(Contains(shown, "lost words")) << "got display \"" << shown << "\", expected no sent message";
    // Compares the first 8 bytes of the notice, so a change further on in its wording does not
    // break the test.
    EXPECT_TRUE(Contains(shown, std::string(kNotSentNotice).substr(0, 8))) << "got display \"" << shown << "\"";
    EXPECT_EQ(EditText(Input()), "lost words");
    EXPECT_TRUE(m_window->HistoryViewer().IsEmpty()) << "a message not sent is not in the history";
    EXPECT_EQ(Posted(WM_CLOSE_CONVERSATION), 0);

    // The refused text is still in the input, so the button sends it again without any typing.
    m_session.accept = true;
    PressSend();
    wintest::PumpMessages(20);
    ASSERT_EQ(Posted(WM_CLOSE_CONVERSATION), 1) << "CloseWndAfterSendChatInfo closes after a send";
    // The request carries the handle of the window to be closed; the friends window has nothing
    // else to tell its conversations apart by.
    EXPECT_EQ(m_posted.back().second, reinterpret_cast<WPARAM>(m_window->GetSafeHwnd()));
    // The pointer is cleared with the request, while the window itself still exists, since the
    // owner in this fixture does not destroy it.
    EXPECT_EQ(m_window->Peer().conversation, nullptr);
}

// Tries the four ways in turn: the two buttons, the system menu's close and the close command
// arriving at the input pane. The owner only records, so one window serves for all four and each
// adds one request.
TEST_F(ConversationTest, CloseButtonsAndTheCloseKeyAskTheFriendsWindowToCloseIt)
{
    Open();
    wintest::PressButton(wintest::Child(m_window->GetSafeHwnd(), IDC_CHAT_CLOSE));
    wintest::PressButton(wintest::Child(m_window->GetSafeHwnd(), IDC_CHAT_CLOSE_BOTTOM));
    m_window->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    m_window->InputPane().SendMessage(WM_COMMAND, IDC_CHAT_CLOSE_BOTTOM, 0);
    wintest::PumpMessages(20);
    EXPECT_EQ(Posted(WM_CLOSE_CONVERSATION), 4) << "got " << Posted(WM_CLOSE_CONVERSATION) << ", expected 4";
    EXPECT_TRUE(m_window->IsWindowVisible()) << "only the friends window destroys a conversation";
}

// The keys go through the pane's accelerator table as the program's message loop hands them over.
TEST_F(ConversationTest, EnterOrCtrlEnterSendsByTheSendKeySettingAndAltKeysAlways)
{
    // Each row gives the send key setting, the key message with its modifier, and how many sends
    // and close requests must follow. A combination that is not the send key gives zero of both;
    // the Alt rows show that S sends under either setting.
    const struct
    {
        bool sendOnEnter;
        UINT message;
        UINT key;
        BYTE modifier;
        int sends;
        int closes;
    } cases[] = {
        {true, WM_KEYDOWN, VK_RETURN, 0, 1, 0},     {true, WM_KEYDOWN, VK_RETURN, VK_CONTROL, 0, 0},
        {false, WM_KEYDOWN, VK_RETURN, 0, 0, 0},    {false, WM_KEYDOWN, VK_RETURN, VK_CONTROL, 1, 0},
        {true, WM_SYSKEYDOWN, 'S', VK_MENU, 1, 0},  {false, WM_SYSKEYDOWN, 'S', VK_MENU, 1, 0},
        {false, WM_SYSKEYDOWN, 'C', VK_MENU, 0, 1},
    };
    Open();
    for (const auto& c : cases) {
        // The setting is changed through the menu command, not in the configuration directly, so
        // this also checks that the command stores it.
        m_window->SendMessage(WM_COMMAND, c.sendOnEnter ? ID_SEND_ON_ENTER : ID_SEND_ON_CTRL_ENTER, 0);
        EXPECT_EQ(m_config.sendOnEnter, c.sendOnEnter);
        m_session.sent.clear();
        m_posted.clear();
        // Typed afresh for each row, because a row that sends nothing leaves its text in the
        // input.
        Type("key");
        // The accelerator translation reads the modifiers from the thread's keyboard state, not
        // from the message, so the state is set by hand. The high bit, 0x80, marks a key as down.
        BYTE keys[256] = {};
        if (c.modifier)
            keys[c.modifier] = 0x80;
        ::SetKeyboardState(keys);
        // Bit 29 of lParam says that Alt was held, as it is in a real system key message; the low
        // 1 is the repeat count.
        MSG msg{Input(), c.message, c.key, (c.message == WM_SYSKEYDOWN ? 1u << 29 : 0u) | 1u};
        // The message is not dispatched afterwards, so a key the pane does not take has no further
        // effect and the row measures the accelerators alone.
        m_window->InputPane().PreTranslateMessage(&msg);
        // The keys are released again, or a Ctrl or Alt from this row would still count as held in
        // the next.
        std::memset(keys, 0, sizeof keys);
        ::SetKeyboardState(keys);
        wintest::PumpMessages(20);
        EXPECT_EQ(static_cast<int>(m_session.sent.size()), c.sends)
            << "send on enter " << c.sendOnEnter << ", key " << c.key << ", modifier " << int(c.modifier);
        EXPECT_EQ(Posted(WM_CLOSE_CONVERSATION), c.closes) << "key " << c.key;
    }
}

// A system conversation can be read and closed but not answered: the send controls, the input and
// the pane's buttons are disabled and the close button is not. Incoming messages are still
// appended in the order they arrive.
TEST_F(ConversationTest, SystemWindowTakesNoInputAndShowsItsPictureAndTheWarning)
{
    Open("pelmo_system_info", true);
    EXPECT_EQ(wintest::WindowText(m_window->GetSafeHwnd()), std::string("系统消息提示"));
    for (int id : {IDC_CHAT_SEND, IDC_CHAT_SEND_KEY})
        EXPECT_FALSE(wintest::IsEnabled(wintest::Child(m_window->GetSafeHwnd(), id))) << "control " << id;
    EXPECT_FALSE(wintest::IsEnabled(Input()));
    for (int id : {IDC_PANE_FONT, IDC_PANE_FACE, IDC_PANE_HISTORY})
        EXPECT_FALSE(wintest::IsEnabled(wintest::Child(m_window->InputPane().GetSafeHwnd(), id))) << "control " << id;
    EXPECT_TRUE(wintest::IsEnabled(wintest::Child(m_window->GetSafeHwnd(), IDC_CHAT_CLOSE_BOTTOM)));
    const std::string shown = EditText(Display());
    EXPECT_TRUE(Contains(shown, std::string("交谈中请勿相信汇款"))) << "got display \"" << shown << "\"";
    EXPECT_EQ(PictureCount(Display()), 1) << "the system window's picture";

    m_window->AppendIncoming(std::string("系统消息  (2026-12-19 10:00:00)\n"), "first\n", m_inputFormat2);
    m_window->AppendIncoming(std::string("系统消息  (2026-12-19 10:00:01)\n"), "second\n", m_inputFormat2);
    const long header = PositionOf(Display(), std::string("系统消息"));
    ASSERT_GE(header, 0);
    // With blue in the high byte, 0xFE0000 is an almost full blue, against the green that the
    // user's own header gets.
    EXPECT_EQ(ColourAt(Display(), header), 0xFE0000u) << "the peer header format";
    EXPECT_LT(PositionOf(Display(), "first"), PositionOf(Display(), "second"));
}

TEST_F(ConversationTest, WindowAndPaneKeepTheirSizeLimits)
{
    Open();
    MINMAXINFO info{};
    m_window->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 365);
    EXPECT_EQ(info.ptMinTrackSize.y, 320);

    // The pane's maximum follows the conversation's current size, so the window gets a known one
    // first: 500 wide and 420 high leave the pane at most 420 - 143 = 277 high.
    m_window->SetWindowPos(nullptr, 0, 0, 500, 420, SWP_NOMOVE | SWP_NOZORDER);
    wintest::PumpMessages(20);
    MINMAXINFO pane{};
    m_window->InputPane().SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&pane));
    EXPECT_EQ(pane.ptMinTrackSize.x, 200);
    EXPECT_EQ(pane.ptMinTrackSize.y, 60);
    EXPECT_EQ(pane.ptMaxTrackSize.x, 500) << "the conversation's width";
    EXPECT_EQ(pane.ptMaxTrackSize.y, 420 - 143) << "the conversation's height less 143";

    // The pane's top edge is its sizing edge, and only its top edge.
    const RECT paneRect = wintest::WindowRect(m_window->InputPane().GetSafeHwnd());
    // The hit test takes screen coordinates. Two pixels below the pane's top must count as the
    // sizing edge and ten below as the inside.
    const LRESULT top =
        m_window->InputPane().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(paneRect.left + 50, paneRect.top + 2));
    const LRESULT inside =
        m_window->InputPane().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(paneRect.left + 50, paneRect.top + 10));
    EXPECT_EQ(top, HTTOP);
    EXPECT_EQ(inside, HTCLIENT);

    // A window taller than the work area is fitted to it after a system command.
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Made 200 pixels too tall on purpose; the system command that follows must bring it down to
    // the exact height of the work area.
    m_window->SetWindowPos(nullptr, 0, 0, 500, work.bottom - work.top + 200, SWP_NOMOVE | SWP_NOZORDER);
    m_window->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    const RECT fitted = wintest::WindowRect(m_window->GetSafeHwnd());
    EXPECT_EQ(fitted.bottom - fitted.top, work.bottom - work.top);
}

// Maximising must cover the work area and not the whole screen, so the taskbar stays free. The two
// buttons change places, and restoring must give back the exact rectangle from before, position
// included.
TEST_F(ConversationTest, MaximiseFillsTheWorkAreaAndRestoreBringsTheWindowBack)
{
    Open();
    const RECT before = wintest::WindowRect(m_window->GetSafeHwnd());
    HWND maximise = wintest::Child(m_window->GetSafeHwnd(), IDC_CHAT_MAXIMISE);
    HWND restore = wintest::Child(m_window->GetSafeHwnd(), IDC_CHAT_RESTORE);
    EXPECT_TRUE(wintest::IsShown(maximise));
    EXPECT_FALSE(wintest::IsShown(restore));

    wintest::PressButton(maximise);
    wintest::PumpMessages(20);
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const RECT maximised = wintest::WindowRect(m_window->GetSafeHwnd());
    EXPECT_TRUE(::EqualRect(&maximised, &work)) << "got " << maximised.right - maximised.left << " x "
                                                << maximised.bottom - maximised.top << ", expected the work area";
    EXPECT_FALSE(wintest::IsShown(maximise));
    EXPECT_TRUE(wintest::IsShown(restore) && wintest::IsEnabled(restore));
    // The layout followed: the display reaches to 133 pixels from the right edge.
    const RECT display = wintest::WindowRect(Display());
    // Checked against the maximised window, so a layout that kept its old width would fail here
    // even though the frame is right.
    EXPECT_EQ(display.right, maximised.right - 133);

    wintest::PressButton(restore);
    wintest::PumpMessages(20);
    const RECT after = wintest::WindowRect(m_window->GetSafeHwnd());
    EXPECT_TRUE(::EqualRect(&after, &before))
        << "got " << after.right - after.left << " x " << after.bottom - after.top;
    EXPECT_TRUE(wintest::IsShown(maximise));
    EXPECT_FALSE(wintest::IsShown(restore));
}

TEST_F(ConversationTest, FontFromTheDialogGoesToTheSettingsTheInputAndEveryConversation)
{
    Open();
    // The font dialog is the one with the face name box (cmb1): OK takes the face it shows.
    bool dialogShown = false;
    std::string face;
    ModalWatch::Run([&] { wintest::PressButton(wintest::Child(m_window->InputPane().GetSafeHwnd(), IDC_PANE_FONT)); },
                    [&] {
                        // Looks through the visible windows for the one with that control and
                        // gives false until the dialog is up, so the timer calls it again.
                        for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT))
                            if (::IsWindowVisible(window) && ::GetDlgItem(window, 0x470)) {
                                dialogShown = true;
                                // Read before OK is posted, because the control no longer exists
                                // once the dialog has closed.
                                face = wintest::WindowText(::GetDlgItem(window, 0x470));
                                ::PostMessageA(window, WM_COMMAND, IDOK, 0);
                                return true;
                            }
                        return false;
                    });
    ASSERT_TRUE(dialogShown) << "the font button opened no font dialog";
    wintest::PumpMessages(50);
    EXPECT_EQ(m_settings.ReadString("CHARFORMAT", "name", "", 64), face);
    // The window changed the fixture's own structures through the context, so the new face shows
    // up in both forms of the font without asking the window.
    EXPECT_EQ(m_inputFormat.szFaceName, face) << "the chat font that travels";
    EXPECT_EQ(m_inputFormat2.szFaceName, face) << "the chat font that is shown";
    EXPECT_EQ(m_settings.ReadString("CHARFORMAT", "size", "", 64), std::to_string(m_inputFormat.yHeight));
    // Stored as a decimal COLORREF: red 0x12, green 0x34 and blue 0x56 make 0x563412, written as
    // 5649426.
    EXPECT_EQ(m_settings.ReadString("CHARFORMAT", "color", "", 64), std::to_string(RGB(0x12, 0x34, 0x56)))
        << "the colour the dialog opened with";
    EXPECT_EQ(m_settings.ReadString("CHARFORMAT", "effect", "", 64), "0");
    EXPECT_EQ(Posted(WM_REFRESH_CONVERSATIONS), 1) << "every open conversation takes the new font";
}

// Opens the same peer three times: the first run writes the file, the second must find both
// messages in it and then fails to save, and the third must find the file unchanged.
TEST_F(ConversationTest, HistoryIsLoadedOnOpenAppendedAndSavedOnceOnClose)
{
    Open();
    Type("first words");
    PressSend();
    m_window->AppendIncoming(std::string("阿强  (2026-12-19 10:00:00)\n"), "an answer\n", m_inputFormat2);
    Close();
    const DWORD attributes = ::GetFileAttributesA(HistoryFile().c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << "no history file at " << HistoryFile();

    Open();
    const std::string history = m_window->HistoryViewer().TranslateText();
    EXPECT_TRUE(Contains(history, "first words") && Contains(history, "an answer")) << "got \"" << history << "\"";
    const std::string shown = EditText(Display());
    // The loaded history goes to the viewer only; the display begins empty for each window.
    EXPECT_FALSE(Contains(shown, "first words")) << "the display shows only this session's messages";
    EXPECT_EQ(wintest::WindowText(wintest::Child(m_window->HistoryViewer().GetSafeHwnd(), IDC_RECORD_PAGE)), "1/1");

    // A save that fails leaves the old file as it was.
    const std::string blocker = HistoryFile() + ".new";
    ASSERT_TRUE(::CreateDirectoryA(blocker.c_str(), nullptr));
    Type("never saved");
    PressSend();
    Close();
    ::RemoveDirectoryA(blocker.c_str());
    Open();
    const std::string kept = m_window->HistoryViewer().TranslateText();
    EXPECT_TRUE(Contains(kept, "first words")) << "got \"" << kept << "\"";
    EXPECT_FALSE(Contains(kept, "never saved")) << "got \"" << kept << "\"";
}

TEST_F(ConversationTest, AccountUnsafeAsAFileNameKeepsNoHistoryFile)
{
    // One account climbs out of the folder, one has a path separator, one is a reserved device
    // name and one has a colon. Each must give an empty history path, yet sending and closing
    // still work.
    for (const char* account : {"..\\evil", "a/b", "con", "x:y"}) {
        Open(account);
        EXPECT_EQ(m_window->HistoryPath(), "") << account;
        Type("words");
        PressSend();
        Close();
    }
    // SetUp has emptied the folder of these files, so any match now was written by one of the
    // accounts above. Zeroed, so the message below has a valid name to print when the search finds
    // nothing.
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA((m_chatlog + "\\*.dat").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "got " << found.cFileName << " in the chatlog folder";
    if (search != INVALID_HANDLE_VALUE)
        ::FindClose(search);
}

// An empty history shows 0/0 with the four buttons disabled. A filled one opens at its end, and at
// either end the two buttons that would lead further are disabled.
TEST_F(ConversationTest, HistoryViewerPagesFromTheLastPage)
{
    Open();
    CChatRecordDlg& viewer = m_window->HistoryViewer();
    HWND viewerWindow = viewer.GetSafeHwnd();
    EXPECT_EQ(wintest::WindowText(wintest::Child(viewerWindow, IDC_RECORD_PAGE)), "0/0");
    for (int id : {IDC_RECORD_FIRST, IDC_RECORD_PREVIOUS, IDC_RECORD_NEXT, IDC_RECORD_LAST})
        EXPECT_FALSE(wintest::IsEnabled(wintest::Child(viewerWindow, id)))
            << "control " << id << " of an empty history";

    // Each message adds a header line and a text line, so 60 of them give 120 lines, enough for
    // several pages.
    for (int i = 0; i < 60; ++i)
        m_window->AppendIncoming(std::string("阿强  (2026-12-19 10:00:00)\n"), "line " + std::to_string(i) + "\n",
                                 m_inputFormat2);
    m_window->ShowHistory();
    wintest::PumpMessages(30);
    const int total = viewer.Pages().total;
    ASSERT_GE(total, 3) << "got " << total << " pages of 120 lines";
    const std::string last = std::to_string(total) + "/" + std::to_string(total);
    EXPECT_EQ(wintest::WindowText(wintest::Child(viewerWindow, IDC_RECORD_PAGE)), last);
    EXPECT_TRUE(Contains(EditText(viewer.PageEdit().GetSafeHwnd()), "line 59"))
        << "got page \"" << EditText(viewer.PageEdit().GetSafeHwnd()) << "\"";
    EXPECT_FALSE(wintest::IsEnabled(wintest::Child(viewerWindow, IDC_RECORD_NEXT)));
    EXPECT_FALSE(wintest::IsEnabled(wintest::Child(viewerWindow, IDC_RECORD_LAST)));

    wintest::PressButton(wintest::Child(viewerWindow, IDC_RECORD_FIRST));
    EXPECT_EQ(wintest::WindowText(wintest::Child(viewerWindow, IDC_RECORD_PAGE)), "1/" + std::to_string(total));
    // EditText ends a line with CR, so including it makes sure the number is complete and not the
    // start of a longer one.
    EXPECT_TRUE(Contains(EditText(viewer.PageEdit().GetSafeHwnd()), "line 0\r"));
    EXPECT_FALSE(wintest::IsEnabled(wintest::Child(viewerWindow, IDC_RECORD_FIRST)));
    EXPECT_FALSE(wintest::IsEnabled(wintest::Child(viewerWindow, IDC_RECORD_PREVIOUS)));

    wintest::PressButton(wintest::Child(viewerWindow, IDC_RECORD_NEXT));
    // One page on and one back must end at the first page again, which the page label then shows.
    wintest::PressButton(wintest::Child(viewerWindow, IDC_RECORD_PREVIOUS));
    EXPECT_EQ(wintest::WindowText(wintest::Child(viewerWindow, IDC_RECORD_PAGE)), "1/" + std::to_string(total));

    m_window->ClearHistory();
    EXPECT_EQ(wintest::WindowText(wintest::Child(viewerWindow, IDC_RECORD_PAGE)), "0/0");
}

// Exports once through the save dialog, driven from the timer, and once directly to a path that
// cannot be created. The typed name has no extension, so the file found must have got its .txt on
// the way.
TEST_F(ConversationTest, ExportWritesTheChosenFileWithItsExtensionAndReportsOneItCannotWrite)
{
    Open();
    Type("exported <005>");
    PressSend();
    m_window->ShowHistory();
    // A file dialog can move the process to the folder the user browsed to. The folder is noted
    // here and compared after the export, since relative paths elsewhere would otherwise change
    // their meaning.
    char before[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, before);

    const std::string chosen = m_chatlog + "\\log";
    ::DeleteFileA((chosen + ".txt").c_str());
    // The save dialog is the one with the file name box (edt1, or cmb13 in the explorer form): the
    // name typed there, then OK; anything it asks after that is recorded and the dialog cancelled.
    HWND dialog = nullptr;
    // Collects the text of any question the dialog puts. An overwrite prompt would be one, which
    // is why a file left from an earlier run is deleted first.
    std::string asked;
    const bool closed = ModalWatch::Run(
        [&] { wintest::PressButton(wintest::Child(m_window->HistoryViewer().GetSafeHwnd(), IDC_RECORD_EXPORT)); },
        [&] {
            // The callback has two stages. Until `dialog` is set it looks for the save dialog and
            // fills it in; after that each tick checks whether the dialog has gone, which ends the
            // watch, or whether it has opened a box of its own.
            if (dialog) {
                if (!::IsWindow(dialog))
                    return true;
                for (HWND box = ::GetTopWindow(nullptr); box; box = ::GetWindow(box, GW_HWNDNEXT))
                    if (::IsWindowVisible(box) && ::GetWindow(box, GW_OWNER) == dialog) {
                        // 0xFFFF is the identifier of the text control in a standard message box.
                        // Both the box and the dialog are then cancelled, so an unexpected
                        // question fails the test instead of hanging it.
                        asked += wintest::WindowText(::GetDlgItem(box, 0xFFFF)) + ";";
                        ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
                        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                    }
                return false;
            }
            for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
                if (!::IsWindowVisible(window))
                    continue;
                HWND name = ::GetDlgItem(window, 0x480);
                if (!name)
                    name = ::GetDlgItem(window, 0x47C);
                if (!name)
                    continue;
                dialog = window;
                ::SetWindowTextA(name, chosen.c_str());
                ::PostMessageA(window, WM_COMMAND, IDOK, 0);
                // OK is only posted and the dialog is still open, so the watch has to go on until
                // it is gone.
                return false;
            }
            return false;
        },
        10000);
    const bool dialogShown = dialog != nullptr;
    EXPECT_TRUE(closed) << "the save dialog did not close";
    EXPECT_EQ(asked, "") << "the save dialog asked";
    ASSERT_TRUE(dialogShown) << "the export button opened no save dialog";
    // The dialog closes before the file is written, so the file may take a moment to appear.
    ASSERT_TRUE(wintest::WaitUntil([&] {
        return ::GetFileAttributesA((chosen + ".txt").c_str()) != INVALID_FILE_ATTRIBUTES;
    })) << "no "
        << chosen << ".txt";
    const std::string written = FileText(chosen + ".txt");
    EXPECT_TRUE(Contains(written, "exported <005>")) << "got \"" << written << "\"";
    char after[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, after);
    EXPECT_STREQ(after, before) << "the export changed the current folder";
    ::DeleteFileA((chosen + ".txt").c_str());

    bool reported = false;
    // The folder "missing" does not exist, so the file cannot be created. Calling ExportTo
    // directly passes by the save dialog, which might refuse such a path itself.
    ModalWatch::Run([&] { m_window->HistoryViewer().ExportTo(m_chatlog + "\\missing\\log.txt"); },
                    [&] { return reported = AnswerBox("聊天记录"); });
    EXPECT_TRUE(reported) << "a file that cannot be created is reported";
}

}  // namespace

namespace {

// The friends window's side: its conversations opened by incoming messages, closed on request and
// all closed at shut-down, with two contacts of its lists.
class ConversationHostTest : public ConversationTest
{
protected:
    // Uses a second friends window that, unlike the base fixture's, carries the close request out:
    // it hands the window handle from wParam to the host.
    ConversationHostTest()
        : m_friendsWindow("friends", 200, 100, [this](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
              if (message != WM_CLOSE_CONVERSATION)
                  return false;
              // The host is created after this window. The handler can rely on it, because a close
              // request comes from a conversation and those exist only through the host.
              m_host->Close(reinterpret_cast<HWND>(wParam));
              *result = 0;
              return true;
          })
    {
        m_friend.account = kPeerAccount;
        m_friend.nickname = "阿强";
        m_host = std::make_unique<CConversationHost>(m_context, *CWnd::FromHandle(m_friendsWindow.Handle()));
        // The host keeps no contact list, so it is given two lookups: by account, to find who a
        // message is from, and by window, to find the entry that belongs to a conversation. Any
        // account but the one contact's gives null, which makes its sender a stranger.
        m_host->SetFinders([this](const std::string& account) { return account == kPeerAccount ? &m_friend : nullptr; },
                           [this](const CMIVO_SendDlg* conversation) {
                               return m_friend.conversation == conversation ? &m_friend : nullptr;
                           });
        m_host->SetSoundPlayer([this](const char* name) { m_sounds.push_back(name); });
    }
    void TearDown() override
    {
        // The host goes first, while the friends window and the context still exist and before the
        // base removes the history files.
        m_host.reset();
        ConversationTest::TearDown();
    }

    // Builds an incoming message the way a peer would, with a colour that differs from the
    // fixture's own chat font, so a test can see whose format was used.
    std::string Body(const std::string& text)
    {
        tagCharFormat60 format{};
        format.cbSize = sizeof format;
        // Only the colour is marked as valid; face and size are left out.
        format.dwMask = CFM_COLOR;
        format.crTextColor = RGB(0, 0, 0xC0);
        std::tm time{};
        // Years count from 1900, so 126 is 2026. The day has to be set as well, since days of the
        // month start at 1, while the zero month is January.
        time.tm_year = 126;
        time.tm_mday = 1;
        return WriteChatBody("阿强", time, format, text);
    }

    wintest::TestWindow m_friendsWindow;
    FriendEntry m_friend;
    std::unique_ptr<CConversationHost> m_host;
    std::vector<std::string> m_sounds;
};

TEST_F(ConversationHostTest, ChatOpensOneMinimisedConversationAStrangerToBothListsIsDroppedAndEachPlaysTheSound)
{
    HandleIncomingChat(*m_host, kPeerAccount, Body("one <005>"));
    ASSERT_NE(m_friend.conversation, nullptr) << "an incoming chat opened no conversation";
    // Valid until the conversation is closed further down; after that only the host and the
    // contact's entry are looked at.
    CMIVO_SendDlg* conversation = m_friend.conversation;
    EXPECT_TRUE(conversation->IsIconic()) << "the conversation opens minimised";
    EXPECT_EQ(conversation->Peer().conversation, conversation);
    HandleIncomingChat(*m_host, kPeerAccount, Body("two"));
    // The lookup gives null for this account, so there is no window to show the message in. The
    // count stays at 1 and the text must not turn up in the other conversation.
    HandleIncomingChat(*m_host, "nobody", Body("lost"));
    EXPECT_EQ(m_host->Count(), 1u);
    EXPECT_EQ(m_friend.conversation, conversation);
    EXPECT_EQ(m_sounds.size(), 3u) << "the sound plays for a dropped message too";

    HWND display = conversation->Display().GetSafeHwnd();
    const long header = PositionOf(display, std::string("阿强"));
    const long one = PositionOf(display, "one");
    ASSERT_GE(header, 0);
    EXPECT_EQ(ColourAt(display, header), 0xFE0000u);
    EXPECT_EQ(ColourAt(display, one), RGB(0, 0, 0xC0)) << "the sender's font";
    EXPECT_GT(PositionOf(display, "two"), one);
    EXPECT_EQ(PositionOf(display, "lost"), -1);
    EXPECT_EQ(PictureCount(display), 1) << "the emoticon as a picture";

    // Its close button: the friends window destroys it and clears the entry.
    wintest::PressButton(wintest::Child(conversation->GetSafeHwnd(), IDC_CHAT_CLOSE));
    // The button only asks for the close; the friends window does the rest when the request
    // reaches it, so the test has to wait for the count to fall.
    ASSERT_TRUE(wintest::WaitUntil([&] { return m_host->Count() == 0; })) << "the conversation was not destroyed";
    EXPECT_EQ(m_friend.conversation, nullptr);
    EXPECT_NE(::GetFileAttributesA(HistoryFile().c_str()), INVALID_FILE_ATTRIBUTES) << "saved when it closed";
}

TEST_F(ConversationHostTest, SystemMessagesShareTheSystemConversationAndShutDownSavesEveryHistory)
{
    std::tm now{};
    now.tm_year = 126;
    now.tm_mday = 1;
    // Two system messages and one from the contact must give two windows, not three, because the
    // second system message finds the entry's conversation already open.
    HandleSystemMessage(*m_host, "系统消息", "first", now);
    HandleSystemMessage(*m_host, "系统消息", "second", now);
    HandleIncomingChat(*m_host, kPeerAccount, Body("hello"));
    ASSERT_EQ(m_host->Count(), 2u) << "one system conversation and one contact's";
    CMIVO_SendDlg* system = m_host->SystemEntry().conversation;
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsSystem());
    const std::string shown = EditText(system->Display().GetSafeHwnd());
    EXPECT_TRUE(Contains(shown, "first") && Contains(shown, "second")) << "got \"" << shown << "\"";

    // Closes without any request from the windows, so it must save each history and clear the
    // entries by itself. The system conversation gets a file under its own account name, like a
    // contact.
    m_host->CloseAll();
    EXPECT_EQ(m_host->Count(), 0u);
    EXPECT_EQ(m_host->SystemEntry().conversation, nullptr);
    for (const char* account : {kPeerAccount, "pelmo_system_info"})
        EXPECT_NE(::GetFileAttributesA(HistoryFile(account).c_str()), INVALID_FILE_ATTRIBUTES)
            << "no history saved for " << account << " at shut-down";
}

}  // namespace
