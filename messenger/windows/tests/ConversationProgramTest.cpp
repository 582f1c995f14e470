// Conversations between two real messengers (cleo and dora, friends of each other), each started
// by a lobby this test plays, on the test XMPP server, with raw XMPP clients written here for a
// friend who sends what no messenger would (omar) and a sender in neither list (alice): a
// double click opens the conversation, a message typed with an emoticon goes with the real send
// key and arrives in the other messenger's conversation, opened minimised; the reply comes back;
// the history is saved when the window closes and shown again from the history button; the
// server's message of the day lands in the system conversation.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatBody.h"
#include "PackedFields.h"
#include "ProgramTestKit.h"
#include "RemoteControls.h"
#include "Resource.h"
#include "WinTest.h"

namespace {

const char kCleoNickname[] = "克丽欧";
const char kDoraNickname[] = "朵拉";

struct tagConversationMessenger
{
    CLobbyPeer lobby;
    HWND friends = nullptr;

    DWORD ProcessId() const { return lobby.Messenger() ? lobby.Messenger()->Id() : 0; }
    std::string Caption(int headerId) const { return wintest::WindowText(::GetDlgItem(friends, headerId)); }
    // The screen middle of the list's item.
    POINT ItemPoint(int listId, int item) const { return ListItemPoint(::GetDlgItem(friends, listId), item); }
    // A shown top-level window of this messenger with the caption, or null.
    HWND Window(const std::string& caption) const
    {
        const HWND window = wintest::FindTopLevel(nullptr, caption.c_str(), ProcessId());
        return window && ::IsWindowVisible(window) ? window : nullptr;
    }
    HWND WaitForWindow(const std::string& caption) const
    {
        HWND window = nullptr;
        wintest::WaitUntil([&] { return (window = Window(caption)) != nullptr; }, kConnectMs);
        return window;
    }
};

HWND Pane(HWND conversation) { return ::FindWindowExA(conversation, nullptr, "#32770", nullptr); }
HWND Input(HWND conversation) { return ::GetDlgItem(Pane(conversation), IDC_CHAT_INPUT); }
HWND Display(HWND conversation) { return ::GetDlgItem(conversation, IDC_CHAT_DISPLAY); }

void RealKeyWithControl(WORD key)
{
    std::vector<INPUT> inputs(4);
    for (INPUT& input : inputs)
        input.type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = VK_CONTROL;
    inputs[1].ki.wVk = key;
    inputs[2].ki.wVk = key;
    inputs[2].ki.dwFlags = KEYEVENTF_KEYUP;
    inputs[3].ki.wVk = VK_CONTROL;
    inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    wintest::PumpMessages(20);
}

// Puts text into an input of the other process (WM_SETTEXT crosses processes whole; a GBK
// character posted as WM_CHAR bytes reaches Wine's rich edit there as "??") and the caret after it.
void TypeInto(HWND input, const std::string& gbkText)
{
    ::SetWindowTextA(input, gbkText.c_str());
    RealKeyWithControl(VK_END);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Waits until the window's text holds the part; its last text.
std::string WaitForText(HWND window, const std::string& part)
{
    std::string text;
    wintest::WaitUntil([&] { return Contains(text = wintest::WindowText(window), part); }, kConnectMs);
    return text;
}

// Waits until the window's area on the screen holds painted text (pixels that are not the white
// ground) and stays the same between two looks: the paint of what it shows is done.
bool WaitForPaintedText(HWND window, int* seen = nullptr)
{
    int last = -1;
    return wintest::WaitUntil(
        [&] {
            const wintest::Capture pixels = wintest::Capture::FromScreen(window);
            const RECT all{0, 0, pixels.Width(), pixels.Height()};
            const int inked = pixels.Width() * pixels.Height() - pixels.Count(all, 0xFFFFFF);
            const bool settled = inked > 300 && inked == last;
            last = inked;
            if (seen)
                *seen = inked;
            ::Sleep(100);
            return settled;
        },
        kConnectMs);
}

// Brings the conversation to the front and puts the caret into its input with the real mouse.
void FocusInput(HWND conversation)
{
    ::SetForegroundWindow(conversation);
    const HWND input = Input(conversation);
    RealClick(Middle(wintest::WindowRect(input)));
    wintest::WaitUntil([&] { return ::GetForegroundWindow() == conversation; }, kConnectMs);
}

class ConversationProgram : public CProgramTest
{
protected:
    void SetUp() override
    {
        CProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        wintest::MovePointer(2, 2);
    }

    void TearDown() override
    {
        for (tagConversationMessenger* m : {&cleo, &dora}) {
            CloseRunningMessenger(m->lobby);
        }
    }

    void Start(tagConversationMessenger& m, const std::string& account, const char* nickname, int x)
    {
        tagLobbyAccount person = Account(account, server);
        person.nickname = nickname;
        person.friendsShown = true;
        PrepareAccountFolder(account);
        ::DeleteFileA((AccountFolder(account) + "\\chatlog\\dora.dat").c_str());
        ::DeleteFileA((AccountFolder(account) + "\\chatlog\\cleo.dat").c_str());
        ASSERT_TRUE(m.lobby.CreateBlock("BuddyChat" + std::to_string(::GetCurrentProcessId()) + account, person));
        ASSERT_TRUE(m.lobby.StartMessenger(kMessengerProgram, kProgramFolder));
        ASSERT_GE(m.lobby.WaitForRecord(3001, kStartMs), 0) << account << ": no HOSTMSG_READY";
        m.friends = m.lobby.FriendsWindow();
        ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::IsShown(m.friends); }, kStartMs));
        ::SetWindowPos(m.friends, HWND_TOPMOST, x, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::WindowRect(m.friends).left == x; }, kStartMs));
        const size_t from = m.lobby.Records().size();
        ASSERT_TRUE(m.lobby.SendNames(6, {{32, "麻将"}, {7, "字牌"}}));
        ASSERT_GE(m.lobby.WaitForRecord(3000, kConnectMs, from), 0) << account << ": no friends-list report";
    }

    tagConversationMessenger cleo, dora;
};

}  // namespace

TEST_F(ConversationProgram, ChatWithAnEmoticonGoesBothWaysAndTheHistoryIsKept)
{
    ASSERT_NO_FATAL_FAILURE(Start(cleo, "cleo", kCleoNickname, 20));
    ASSERT_NO_FATAL_FAILURE(Start(dora, "dora", kDoraNickname, 1000));
    // dora online in cleo's list: the first item of the friends, sorted online first.
    ASSERT_TRUE(wintest::WaitUntil([&] { return Contains(cleo.Caption(IDC_HEADER_FRIENDS), "(1/2)"); }, kConnectMs))
        << "got " << cleo.Caption(IDC_HEADER_FRIENDS);

    // A double click on dora opens cleo's conversation, shown.
    const std::string toDora = std::string("与 ") + kDoraNickname + " 聊天中";
    const POINT item = cleo.ItemPoint(IDC_LIST_FRIENDS, 0);
    wintest::MovePointer(item.x, item.y);
    RealClick(item);
    RealClick(item);
    const HWND sending = cleo.WaitForWindow(toDora);
    ASSERT_TRUE(sending) << "a double click on dora opened no conversation";
    ::SetWindowPos(sending, HWND_TOP, 300, 40, 0, 0, SWP_NOSIZE);
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::WindowRect(sending).left == 300; }, kConnectMs));
    EXPECT_TRUE(Contains(WaitForText(Display(sending), "交谈中请勿相信"), "交谈中请勿相信")) << "the warning line";

    // The input pane's top edge dragged with the real pointer: taller, then only up to the
    // conversation's height less 143, then down to no less than 60. Each drag is taken (its
    // effect seen) before the next.
    const auto paneHeight = [&] {
        const RECT rect = wintest::WindowRect(Pane(sending));
        return static_cast<int>(rect.bottom - rect.top);
    };
    const RECT conversationRect = wintest::WindowRect(sending);
    const int conversationHeight = conversationRect.bottom - conversationRect.top;
    for (const int up : {40, 1000, -1000}) {
        const int from = paneHeight();
        const RECT pane = wintest::WindowRect(Pane(sending));
        EXPECT_TRUE(wintest::DragHeldBy(sending, POINT{pane.left + 60, pane.top}, POINT{pane.left + 60, pane.top - up}))
            << "no sizing loop took the press on the pane's top edge";
        // Taken once the conversation has laid itself out again: the display ends where the pane begins.
        ASSERT_TRUE(wintest::WaitUntil(
            [&] {
                return paneHeight() != from && !wintest::InDrag(sending) &&
                       wintest::WindowRect(Display(sending)).bottom == wintest::WindowRect(Pane(sending)).top;
            },
            kConnectMs))
            << "the drag of " << up << " left the pane at " << from << ", now " << paneHeight();
        // Wine's sizing loop may stop the dragged edge a pixel short of a limit.
        const int expected = up == 40 ? from + 40 : up > 0 ? conversationHeight - 143 : 60;
        EXPECT_NEAR(paneHeight(), expected, 1) << "after the drag of " << up;
    }

    // Text, then the fifth emoticon from the picker with the real mouse.
    FocusInput(sending);
    TypeInto(Input(sending), "你好 ");
    const std::string typed = WaitForText(Input(sending), "你好");
    ASSERT_TRUE(Contains(typed, "你好")) << "got \"" << typed << "\" in the input "
                                         << wintest::ClassName(Input(sending)) << " " << ::GetDlgCtrlID(Input(sending));
    wintest::PressButton(::GetDlgItem(Pane(sending), IDC_PANE_FACE));
    HWND picker = nullptr;
    ASSERT_TRUE(wintest::WaitUntil(
        [&] {
            for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
                DWORD process = 0;
                ::GetWindowThreadProcessId(window, &process);
                if (process == cleo.ProcessId() && ::IsWindowVisible(window) && wintest::WindowText(window).empty() &&
                    window != sending && window != cleo.friends)
                    return (picker = window) != nullptr;
            }
            return false;
        },
        kConnectMs))
        << "the emoticon button showed no picker";
    const RECT pickerRect = wintest::WindowRect(picker);
    RealClick(POINT{pickerRect.left + 4 * 26 + 14, pickerRect.top + 14});
    ASSERT_TRUE(wintest::WaitUntil([&] { return !::IsWindowVisible(picker); }, kConnectMs))
        << "the click left the picker open";

    // Ctrl+Enter sends (Enter does not, by default): the own header and text in the display.
    FocusInput(sending);
    RealKeyWithControl(VK_RETURN);
    std::string shown = WaitForText(Display(sending), kCleoNickname);
    EXPECT_TRUE(Contains(shown, "你好")) << "got \"" << shown << "\"";
    EXPECT_TRUE(wintest::WaitUntil([&] { return wintest::WindowText(Input(sending)).empty(); }, kConnectMs))
        << "the input was not cleared after the send";

    // dora's conversation opens minimised with cleo's header and the text.
    const std::string toCleo = std::string("与 ") + kCleoNickname + " 聊天中";
    HWND receiving = nullptr;
    ASSERT_TRUE(wintest::WaitUntil(
        [&] { return (receiving = wintest::FindTopLevel(nullptr, toCleo.c_str(), dora.ProcessId())) != nullptr; },
        kConnectMs))
        << "the message opened no conversation at dora";
    EXPECT_TRUE(::IsIconic(receiving)) << "the conversation of an incoming message opens minimised";
    shown = WaitForText(Display(receiving), "你好");
    EXPECT_TRUE(Contains(shown, kCleoNickname)) << "got \"" << shown << "\"";

    ::ShowWindow(receiving, SW_RESTORE);
    ::SetWindowPos(receiving, HWND_TOP, 300, 500, 0, 0, SWP_NOSIZE);
    ASSERT_TRUE(wintest::WaitUntil([&] { return !::IsIconic(receiving) && wintest::WindowRect(receiving).top == 500; },
                                   kConnectMs));

    // The reply, with the send button.
    TypeInto(Input(receiving), "收到");
    ASSERT_TRUE(Contains(WaitForText(Input(receiving), "收到"), "收到"));
    RealClick(Middle(wintest::WindowRect(::GetDlgItem(receiving, IDC_CHAT_SEND))));
    shown = WaitForText(Display(sending), "收到");
    EXPECT_TRUE(Contains(shown, kDoraNickname)) << "got \"" << shown << "\"";

    int inked = 0;
    ASSERT_TRUE(WaitForPaintedText(Display(sending), &inked)) << "the sending display, inked " << inked;
    ASSERT_TRUE(WaitForPaintedText(Display(receiving), &inked)) << "the receiving display, inked " << inked;
    wintest::SaveScreenshot(sending, "buddytalk-conversation-cleo");
    wintest::SaveScreenshot(receiving, "buddytalk-conversation-dora");

    // Closed with its bottom close button: the history goes to cleo's chatlog.
    RealClick(Middle(wintest::WindowRect(::GetDlgItem(sending, IDC_CHAT_CLOSE_BOTTOM))));
    ASSERT_TRUE(wintest::WaitUntil([&] { return !::IsWindow(sending); }, kConnectMs)) << "the conversation stayed";
    const std::string history = AccountFolder("cleo") + "\\chatlog\\dora.dat";
    EXPECT_TRUE(FileExists(history)) << "no history at " << history;

    // Opened again: the history button shows the earlier messages.
    RealClick(item);
    RealClick(item);
    const HWND again = cleo.WaitForWindow(toDora);
    ASSERT_TRUE(again) << "the second double click opened no conversation";
    EXPECT_EQ(wintest::WindowText(Display(again)).find("你好"), std::string::npos)
        << "the display shows only this session's messages";
    wintest::PressButton(::GetDlgItem(Pane(again), IDC_PANE_HISTORY));
    HWND viewer = nullptr;
    wintest::WaitUntil(
        [&] {
            for (HWND window = ::GetTopWindow(nullptr); window && !viewer; window = ::GetWindow(window, GW_HWNDNEXT)) {
                DWORD process = 0;
                ::GetWindowThreadProcessId(window, &process);
                if (process == cleo.ProcessId() && ::IsWindowVisible(window) && ::GetDlgItem(window, IDC_RECORD_PAGE))
                    viewer = window;
            }
            return viewer != nullptr;
        },
        kConnectMs);
    ASSERT_TRUE(viewer) << "the history button showed no history";
    const std::string kept = WaitForText(::GetDlgItem(viewer, IDC_RECORD_HISTORY), "收到");
    EXPECT_TRUE(Contains(kept, "你好")) << "got \"" << kept << "\"";
    EXPECT_EQ(wintest::WindowText(::GetDlgItem(viewer, IDC_RECORD_PAGE)), "1/1");
}

TEST_F(ConversationProgram, OddFriendIsShownSafelyASenderInNeitherListIsDroppedAndTheServerTalksToTheSystemWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start(cleo, "cleo", kCleoNickname, 20));

    // The server's message of the day at login: the system conversation, which takes no input.
    HWND system = nullptr;
    ASSERT_TRUE(wintest::WaitUntil(
        [&] { return (system = wintest::FindTopLevel(nullptr, "系统消息提示", cleo.ProcessId())) != nullptr; },
        kConnectMs))
        << "the message of the day opened no system conversation";
    EXPECT_TRUE(Contains(WaitForText(Display(system), "suite test server"), "suite test server"));
    EXPECT_FALSE(wintest::IsEnabled(Input(system)));
    EXPECT_FALSE(wintest::IsEnabled(::GetDlgItem(system, IDC_CHAT_SEND)));

    CWireProbe alice(server, "alice", "probe");
    CWireProbe omar(server, "omar", "probe");
    ASSERT_TRUE(alice.Connect() && omar.Connect()) << "the raw peers did not log in";
    std::tm time{};
    time.tm_year = 126;
    time.tm_mday = 1;
    const std::string to = "cleo@" + server.host;
    alice.SendXml("<message type='chat' to='" + to + "'><body>" +
                  WriteChatBody("alice", time, tagCharFormat60{}, "from nobody") + "</body></message>");
    // The server has routed alice's message once it answers her ping after it.
    alice.SendXml("<iq type='get' id='after' to='" + server.host + "'><ping xmlns='urn:xmpp:ping'/></iq>");
    ASSERT_TRUE(alice.WaitForIncoming({"id='after'", "type='result'"}, kConnectMs));

    // omar's body: a header far over its 255 bytes, a format of the wrong size, a text of tags
    // without pictures and an emoticon.
    const std::string header = PackedBase64Encode(std::string(3000, 'H') + "\n");
    const std::string format = PackedBase64Encode(std::string(59, '\xFF'));
    const std::string text = PackedBase64Encode("odd <999> <000> <005>\n");
    omar.SendXml("<message type='chat' to='" + to + "'><body>#0#" + header + "#" + format + "#" + text +
                 "</body></message>");
    const std::string toQuinn = "与 奥马 聊天中";
    HWND odd = nullptr;
    ASSERT_TRUE(wintest::WaitUntil(
        [&] { return (odd = wintest::FindTopLevel(nullptr, toQuinn.c_str(), cleo.ProcessId())) != nullptr; },
        kConnectMs))
        << "omar's message opened no conversation";
    const std::string shown = WaitForText(Display(odd), "odd");
    EXPECT_TRUE(Contains(shown, "<999>")) << "a tag without a picture stays text: got \"" << shown << "\"";
    EXPECT_TRUE(cleo.lobby.Messenger()->IsRunning());
    EXPECT_EQ(wintest::FindTopLevel(nullptr, "与 alice 聊天中", cleo.ProcessId()), nullptr)
        << "a sender in neither list got a conversation";
}
