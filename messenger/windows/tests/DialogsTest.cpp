// The message box, the add-friend dialog and the request dialog under Wine, on marker art, run
// modally as the program runs them: each is driven from a thread timer while its own loop runs,
// with a recording session, prompts and personconfig.ini behind it, and a lobby played in process.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CoreTestKit.h"
#include "FriendRequest.h"
#include "LobbyPeer.h"
#include "LobbyShareView.h"
#include "MIVO_AddCath.h"
#include "MIVO_AddHaoYou.h"
#include "MIVO_Blacklist.h"
#include "ProfileRequests.h"
#include "Resource.h"
#include "WinTest.h"

namespace {

// Counted from before the dialog opens. It ends with -2, which is neither IDOK nor IDCANCEL, so a
// dialog that nobody closes fails the result check of its test instead of hanging the run.
const DWORD kDialogMs = 10000;

// Runs `open` (a DoModal) while `act` is called once with the dialog's window as soon as it is
// shown; a dialog still open after the time is ended with -2.
class CModalDriver
{
public:
    // Blocks until `open` returns, so everything that must happen inside the dialog has to be set
    // up first. `act` then runs on this same thread, called by the timer from the dialog's own
    // message loop.
    int Run(CDialog& dialog, const std::function<void(HWND)>& act, const std::function<int()>& open)
    {
        // A timer callback gets no pointer of its own, so Tick finds its driver through this
        // static. Only one Run can be active at a time; a nested one would replace the outer
        // driver and then clear it.
        s_driver = this;
        m_dialog = &dialog;
        m_act = act;
        m_acted = false;
        m_started = ::GetTickCount();
        // With no window the id passed in is ignored and Windows returns a new one; KillTimer
        // needs that returned value.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &CModalDriver::Tick);
        const int result = open();
        ::KillTimer(nullptr, timer);
        // KillTimer does not remove a WM_TIMER already queued. With the pointer cleared, such a
        // late tick returns at once and does not touch a driver or dialog that may be gone.
        s_driver = nullptr;
        return result;
    }
    bool acted() const { return m_acted; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CModalDriver* self = s_driver;
        // Ticks can arrive before DoModal has created the window, or after it is destroyed; there
        // is nothing to drive then.
        if (!self || !self->m_dialog->GetSafeHwnd())
            return;
        const HWND window = self->m_dialog->GetSafeHwnd();
        if (!self->m_acted && ::IsWindowVisible(window)) {
            // Set before the call, because `act` may dispatch messages and let another tick in,
            // which would otherwise run it a second time.
            self->m_acted = true;
            self->m_act(window);
        } else if (::GetTickCount() - self->m_started > kDialogMs) {
            // Reached both when the window never becomes visible and when `act` ran but did not
            // close the dialog.
            self->m_dialog->EndDialog(-2);
        }
    }

    static CModalDriver* s_driver;
    // Borrowed: the dialog must outlive the Run call that was given it.
    CDialog* m_dialog = nullptr;
    std::function<void(HWND)> m_act;
    bool m_acted = false;
    // Compared by unsigned subtraction, which survives the wrap of the tick count: from 0xFFFFFF00
    // to 0x00000100 is 0x200, or 512 ms.
    DWORD m_started = 0;
};

CModalDriver* CModalDriver::s_driver = nullptr;

// The key goes to the control holding the focus, as from a real keyboard, and to the dialog itself
// only if nothing on this thread has the focus.
void PressEscape(HWND dialog) { wintest::PressKey(::GetFocus() ? ::GetFocus() : dialog, VK_ESCAPE); }

// The control's place in the parent's client coordinates. The screen rectangle is mapped as two
// points, its top left and bottom right corners.
RECT ClientRectOf(HWND parent, int id)
{
    RECT rect = wintest::WindowRect(::GetDlgItem(parent, id));
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// These values come back in the calls the session records: "add zoe [] 小周 77 30 3 0" is account,
// text, nickname, user id, experience, face and gender.
tagFriendRequest Request()
{
    tagFriendRequest request;
    request.account = "zoe";
    request.nickname = "小周";
    request.genderText = "0";
    request.userId = 77;
    request.experience = 30;
    request.faceId = 3;
    request.requestText = "我是小周";
    request.friendCount = 10;
    return request;
}

// What the request dialog answers through: a recording session, prompts and personconfig.ini.
struct CRequestDialogParts
{
    // The order of these members matters: personConfig is built from file, and answer from
    // session, prompts, personConfig and profiles, so each must be constructed before what uses it
    // and destroyed after.
    CFakeSession session;
    CFakePrompts prompts;
    CFakePersonFile file;
    CPersonConfig personConfig{file};
    CProfileRequests profiles;
    CFriendRequestAnswer answer{session, prompts, personConfig, &profiles};
};

}  // namespace

TEST(SkinMessageBox, OkOnlyShowsOneCentredButtonAndTheText)
{
    for (const bool okOnly : {false, true}) {
        CMIVO_Blacklist box;
        box.SetTitle("好友系统");
        box.SetText("  您的账号被重复登陆，请退出游戏！");
        box.SetOkOnly(okOnly);
        CModalDriver driver;
        const int result = driver.Run(
            box,
            [&](HWND window) {
                EXPECT_EQ(wintest::WindowText(window), "好友系统");
                EXPECT_EQ(wintest::WindowText(::GetDlgItem(window, IDC_BOX_TEXT)),
                          "  您的账号被重复登陆，请退出游戏！");
                const HWND cancel = ::GetDlgItem(window, IDCANCEL);
                EXPECT_EQ(wintest::IsShown(cancel), !okOnly) << "okOnly " << okOnly;
                // Hiding a window does not disable it, so the two states are checked separately.
                EXPECT_EQ(wintest::IsEnabled(cancel), !okOnly) << "okOnly " << okOnly;
                if (okOnly) {
                    const RECT ok = ClientRectOf(window, IDOK);
                    const RECT client = wintest::ClientRect(window);
                    // The margin left of a centred button. A client width of 301 and a button of
                    // 80 leave 221, and the halving drops the odd pixel to give 110.
                    const int slack = (client.right - (ok.right - ok.left)) / 2;
                    EXPECT_EQ(ok.left, slack) << "got the OK button at " << ok.left << ", expected " << slack;
                }
                wintest::PressButton(::GetDlgItem(window, IDOK));
            },
            [&] { return static_cast<int>(box.DoModal()); });
        EXPECT_EQ(result, IDOK) << "okOnly " << okOnly;
    }
}

// The duplicate-login box tells the lobby whichever way it goes; a box of kind -1 never does.
TEST(SkinMessageBox, NoticeKindZeroTellsTheLobbyOnEveryWayOut)
{
    CLobbyPeer lobby;
    tagLobbyAccount account;
    account.account = "box";
    // The process id keeps the block's name apart from that of another test run on the same
    // machine.
    ASSERT_TRUE(lobby.CreateBlock("BuddyBoxTest" + std::to_string(::GetCurrentProcessId()), account));
    CLobbyShareView view;
    ASSERT_TRUE(view.Open(lobby.MappingName()));
    const struct
    {
        const char* way;
        std::function<void(HWND)> dismiss;
        int result;
    } ways[] = {
        {"OK", [](HWND w) { wintest::PressButton(::GetDlgItem(w, IDOK)); }, IDOK},
        {"cancel", [](HWND w) { wintest::PressButton(::GetDlgItem(w, IDCANCEL)); }, IDCANCEL},
        {"close button", [](HWND w) { wintest::PressButton(::GetDlgItem(w, IDC_DIALOG_CLOSE)); }, IDCANCEL},
        {"Escape", PressEscape, IDCANCEL},
        {"system close", [](HWND w) { ::PostMessageA(w, WM_CLOSE, 0, 0); }, IDCANCEL},
    };
    for (const int kind : {0, -1}) {
        for (const auto& way : ways) {
            // One lobby serves all ten boxes and its records pile up, so the search below starts
            // after those of the earlier boxes.
            const size_t before = lobby.Records().size();
            CMIVO_Blacklist box;
            box.SetTitle("好友系统");
            box.SetText("text");
            // Only the OK case can use the single-button form; the other ways out need a cancel
            // path, and OkOnly hides and disables that button.
            box.SetOkOnly(kind == 0 && way.result == IDOK);
            box.SetNotifyLobby(&view, kind);
            CModalDriver driver;
            const int result = driver.Run(box, way.dismiss, [&] { return static_cast<int>(box.DoModal()); });
            EXPECT_EQ(result, way.result) << way.way << ", kind " << kind;
            // The box sends before it ends: the record is in when DoModal returns.
            const int record = lobby.WaitForRecord(3004, 0, before);
            if (kind == 0) {
                // Must stop the test here, as a negative index would be used on the records in the
                // next line.
                ASSERT_GE(record, 0) << way.way << ": no 3004";
                const tagLobbyRecord& sent = lobby.Records()[record];
                EXPECT_EQ(sent.bytes, std::vector<uint8_t>(4, 0)) << way.way;
            } else {
                EXPECT_LT(record, 0) << way.way << ": a box of kind -1 sent 3004";
            }
        }
    }
}

TEST(AddFriendDialog, TakesAtMostTwoHundredCharactersAndSendsOnlyWhenAsked)
{
    // The program loads the rich edit at its start.
    ASSERT_TRUE(::LoadLibraryA("riched20.dll"));
    tagFriendProposal who;
    who.account = "zoe";
    who.nickname = "小周";
    who.genderText = "0";
    who.userId = 77;
    who.experience = 30;
    who.faceId = 3;
    for (const bool sends : {false, true}) {
        CFakeSession session;
        CMIVO_AddCath dialog(who, session);
        dialog.SetSendsRequest(sends);
        CModalDriver driver;
        const int result = driver.Run(
            dialog,
            [&](HWND window) {
                EXPECT_EQ(wintest::WindowText(::GetDlgItem(window, IDC_ADD_PROMPT)), "您将添加 小周 为好友");
                const HWND text = ::GetDlgItem(window, IDC_ADD_TEXT);
                EXPECT_EQ(::GetFocus(), text) << "the text does not have the focus";
                // Fifty more than the limit, so the result shows that the surplus is dropped and
                // the first 200 are kept.
                wintest::TypeText(text, std::string(250, 'x'));
                // The typing is taken before the click, in the dialog's own loop.
                ::PostMessageA(window, WM_COMMAND, IDOK, 0);
            },
            [&] { return static_cast<int>(dialog.DoModal()); });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.RequestText(), std::string(200, 'x'))
            << "got " << dialog.RequestText().size() << " characters";
        if (sends) {
            ASSERT_EQ(session.calls.size(), 1u);
            EXPECT_EQ(session.calls[0], "add zoe [" + std::string(200, 'x') + "] 小周 77 30 3 0");
        } else {
            EXPECT_TRUE(session.calls.empty()) << "without the send flag the caller sends";
        }
    }
    // Cancel and the close button send nothing.
    for (const int button : {IDCANCEL, IDC_ADD_CLOSE}) {
        // The send flag is on here, so an empty call list shows that the way out, not the flag,
        // kept the request back.
        CFakeSession session;
        CMIVO_AddCath dialog(who, session);
        dialog.SetSendsRequest(true);
        CModalDriver driver;
        const int result = driver.Run(
            dialog, [&](HWND window) { wintest::PressButton(::GetDlgItem(window, button)); },
            [&] { return static_cast<int>(dialog.DoModal()); });
        EXPECT_EQ(result, IDCANCEL) << "button " << button;
        EXPECT_TRUE(session.calls.empty()) << "button " << button;
    }
}

// Accept, refuse (also Escape), refuse for good, and the close paths that leave it unanswered.
TEST(RequestDialog, EachWayOutAnswersAsItSays)
{
    const struct
    {
        const char* way;
        // Presses the refuse-always button before leaving. The close button row sets it too, to
        // show that the choice alone writes nothing without a refusal.
        bool forGood;
        std::function<void(HWND)> act;
        int result;
        // Compared as a whole, so order and extra calls count. Refusing and closing both return
        // IDCANCEL, and only this list and the written refusal tell them apart.
        std::vector<std::string> calls;
        bool refusalWritten;
    } ways[] = {
        {"同意",
         false,
         [](HWND w) { wintest::PressButton(::GetDlgItem(w, IDOK)); },
         IDOK,
         {"accept zoe", "add zoe [] 小周 77 30 3 0"},
         false},
        {"拒绝",
         false,
         [](HWND w) { wintest::PressButton(::GetDlgItem(w, IDCANCEL)); },
         IDCANCEL,
         {"remove zoe"},
         false},
        {"Escape", false, PressEscape, IDCANCEL, {"remove zoe"}, false},
        {"拒绝 for good",
         true,
         [](HWND w) { wintest::PressButton(::GetDlgItem(w, IDCANCEL)); },
         IDCANCEL,
         {"remove zoe"},
         true},
        {"close button",
         true,
         [](HWND w) { wintest::PressButton(::GetDlgItem(w, IDC_REQUEST_CLOSE)); },
         IDCANCEL,
         {},
         false},
        {"system close", false, [](HWND w) { ::PostMessageA(w, WM_CLOSE, 0, 0); }, IDCANCEL, {}, false},
    };
    for (const auto& way : ways) {
        // New parts for each row, so no call or stored refusal carries over from the row before.
        CRequestDialogParts parts;
        CFakeSession& session = parts.session;
        CFakePersonFile& file = parts.file;
        CMIVO_AddHaoYou dialog(Request(), parts.answer);
        CModalDriver driver;
        const int result = driver.Run(
            dialog,
            [&](HWND window) {
                EXPECT_EQ(wintest::WindowText(::GetDlgItem(window, IDC_REQUEST_WHO)), "小周 请求您加为好友");
                EXPECT_EQ(wintest::WindowText(::GetDlgItem(window, IDC_REQUEST_TEXT)), "我是小周");
                // Has to come before `act`, which ends the dialog.
                if (way.forGood)
                    wintest::PressButton(::GetDlgItem(window, IDC_REQUEST_REFUSE_ALWAYS));
                way.act(window);
            },
            [&] { return static_cast<int>(dialog.DoModal()); });
        EXPECT_EQ(result, way.result) << way.way;
        EXPECT_EQ(session.calls, way.calls) << way.way;
        EXPECT_EQ(file.values.count("RefuseAdd/zoe_RefuseAdd") == 1, way.refusalWritten) << way.way;
        if (way.refusalWritten)
            EXPECT_EQ(file.values["RefuseAdd/zoe_RefuseAdd"], "TRUE");
    }
}

TEST(RequestDialog, ProfileButtonQueuesARequestAndFetchesTheCard)
{
    CRequestDialogParts parts;
    CFakeSession& session = parts.session;
    CProfileRequests& profiles = parts.profiles;
    CMIVO_AddHaoYou dialog(Request(), parts.answer);
    CModalDriver driver;
    // Asking for the profile must leave the dialog open, or the close button pressed next would no
    // longer be there. The result is not checked.
    driver.Run(
        dialog,
        [&](HWND window) {
            wintest::PressButton(::GetDlgItem(window, IDC_REQUEST_PROFILE));
            wintest::PressButton(::GetDlgItem(window, IDC_REQUEST_CLOSE));
        },
        [&] { return static_cast<int>(dialog.DoModal()); });
    // Just the card request: closing afterwards adds neither an accept nor a remove.
    EXPECT_EQ(session.calls, std::vector<std::string>{"vcard zoe"});
    const ProfileViewRequest queued = profiles.TakeFirst();
    EXPECT_EQ(queued.showAddButton, 1);
    EXPECT_EQ(queued.checkLimit, 1);
    EXPECT_EQ(queued.refuseAtLimit, 1);
}
