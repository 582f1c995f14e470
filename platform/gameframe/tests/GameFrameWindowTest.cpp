// The game frame under Wine, driven in process: a recording game dialog and view on the real
// frame window, fed by table scripts and the test hooks.
#include <gtest/gtest.h>

#include <richedit.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameFrame.h"
#include "MarkerColour.h"
#include "WinTest.h"

namespace {

using wintest::ReadLines;

// Puts each entry on a line of its own, so the failure messages show lists in a readable form.
std::string Join(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// Writes its reset into the dialog's event list, which shows the order between view and dialog
// hooks. Layout and paint calls go into plain fields instead, since their number depends on window
// messages and would upset the exact lists.
class RecordingView : public CGameFrameView
{
public:
    // The true selects double buffering, so paints run through ComposeBuffer.
    explicit RecordingView(std::vector<std::string>& events) : CGameFrameView(true, 32, nullptr), m_events(events) {}
    void OnViewReset() override { m_events.push_back("OnViewReset"); }
    void OnViewLayout(int cx, int cy) override
    {
        layoutWidth = cx;
        layoutHeight = cy;
    }
    // This green reads back as 0x005000 in the pixel checks, where it means that nothing was drawn
    // over the backdrop.
    void OnViewBackdrop(CDC* dc, int cx, int cy) override { dc->FillSolidRect(0, 0, cx, cy, RGB(0, 80, 0)); }
    void OnViewPaint(CDC* dc, int, int) override
    {
        ++paints;
        if (showReady)
            DrawUserReady(dc, CPoint(10, 10), true);
    }

    int layoutWidth = 0;
    int layoutHeight = 0;
    int paints = 0;
    bool showReady = false;

private:
    std::vector<std::string>& m_events;
};

// Notes each hook as a line of text, so a test can compare a whole sequence at once. Overrides
// that replace real frame work pass the call on to the base class, and frameInitResult lets a test
// make the start fail.
class RecordingDlg : public CGameFrameDlg
{
public:
    // Bases are built before members: the view's address can be taken here, but the view itself
    // does not exist yet while the base constructor runs.
    RecordingDlg() : CGameFrameDlg(&view), view(events) {}

    BOOL OnInitDialog() override
    {
        ModifyStyle(0, WS_MAXIMIZEBOX);
        CGameFrameDlg::OnInitDialog();
        // The longer text appears only if the base class has already created the chat box and the
        // view, which the expected lists demand.
        events.push_back(m_ChatBox.m_hWnd != nullptr && view.m_hWnd != nullptr ? "OnInitDialog after base"
                                                                               : "OnInitDialog");
        SetTimer(1, 100);  // the client's own timer, which it swallows below
        return TRUE;
    }
    bool OnFrameInit() override
    {
        events.push_back("OnFrameInit");
        return frameInitResult;
    }
    void OnFrameReset() override { events.push_back("OnFrameReset"); }
    void OnOptionDialog() override { events.push_back("OnOptionDialog"); }
    // False ends the clock, which id 7 uses on purpose. clocks and clockTimes grow together, so
    // the same index belongs to the same tick.
    bool OnClockTick(WORD chair, UINT secondsLeft, UINT id) override
    {
        clocks.push_back(std::to_string(chair) + " " + std::to_string(secondsLeft) + " " + std::to_string(id));
        clockTimes.push_back(::GetTickCount());
        return id != 7;
    }
    void OnWatchModeChange(UINT a, UINT b, UINT c) override
    {
        events.push_back("watch " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
    bool OnTableCommand(WORD sub, const void*, WORD size) override
    {
        events.push_back("command " + std::to_string(sub) + " " + std::to_string(size));
        return true;
    }
    bool OnTableSnapshot(BYTE status, bool watcher, const void*, WORD size) override
    {
        events.push_back("snapshot " + std::to_string(status) + (watcher ? " watcher " : " player ") +
                         std::to_string(size));
        return true;
    }
    void OnQuickPhrases() override
    {
        events.push_back("OnQuickPhrases");
        m_QuickPhrase.AddString("你好");
        m_QuickPhrase.AddString("快点吧");
    }
    // Noted before the base class runs, so anything the base raises from within would come later
    // in the list.
    void OnEventUserEnter(tagUserData* user, WORD chair, bool watcher) override
    {
        events.push_back(std::string("enter ") + user->szName + " " + std::to_string(chair) +
                         (watcher ? " watcher" : ""));
        CGameFrameDlg::OnEventUserEnter(user, chair, watcher);
    }
    void OnEventUserLeft(tagUserData* user, WORD chair, bool watcher) override
    {
        events.push_back(std::string("left ") + user->szName + " " + std::to_string(chair) +
                         (watcher ? " watcher" : ""));
        CGameFrameDlg::OnEventUserLeft(user, chair, watcher);
    }
    void InsertChatMsg(const char* text) override
    {
        events.push_back(std::string("chat ") + text);
        CGameFrameDlg::InsertChatMsg(text);
    }

    std::vector<std::string> events;
    std::vector<std::string> clocks;
    std::vector<DWORD> clockTimes;
    bool frameInitResult = true;
    // Keeps a reference to events and is therefore declared after it: built later and destroyed
    // first.
    RecordingView view;

protected:
    // Calls neither Default() nor the base, so WM_TIMER ends here. The frame's clocks and script
    // must get on without the dialog's timer messages.
    afx_msg void OnTimer(UINT) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingDlg, CGameFrameDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TableScript Parse(const std::string& text)
{
    TableScript script;
    TableScriptError error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(ParseTableScript(text, script, error)) << error.Text();
    return script;
}

// Chair 2 stays empty in spite of the name, and tests use it as the free seat. The own chair is 1,
// Bea's. The ids 100, 101 and 103 lead to the face numbers 1, 2 and 4.
const char kFourPlayers[] = "me 1\n"
                            "player 0 male 100 0 Ann\n"
                            "player 1 female 101 0 Bea\n"
                            "player 3 male 103 3 Dan\n";

// Each test gets a fresh dialog, on which it can set things such as frameInitResult before Start
// creates the window.
class FrameTest : public ::testing::Test
{
protected:
    bool Start(const std::string& script)
    {
        dialog.SetTableScript(Parse(script));
        return dialog.CreateFrame(nullptr);
    }
    void RunScript(DWORD timeoutMs = 15000)
    {
        // A failed ASSERT here leaves only RunScript; the calling test goes on with its own
        // checks.
        ASSERT_TRUE(wintest::WaitUntil([&] { return dialog.IsScriptFinished(); }, timeoutMs))
            << "the script did not finish";
        // A little more pumping lets messages arrive that the last step has posted.
        wintest::PumpMessages(20);
    }
    RecordingDlg dialog;
};

TEST_F(FrameTest, HooksRunInSlotOrderThenTheScriptInOrder)
{
    // `00*12` stands for twelve zero bytes, reported by the hook as size 12. The wait adds no
    // event of its own.
    ASSERT_TRUE(Start(std::string(kFourPlayers) + "snapshot 0 00*12\n"
                                                  "command 100 01 02\n"
                                                  "wait 50\n"
                                                  "command 101 03\n"
                                                  "enter player 2 female 102 0 Cat\n"
                                                  "leave 0\n"
                                                  "watch-mode on\n"));
    RunScript();
    // The first five entries belong to the start of the frame and the others to the script. The
    // whole list is compared, so an extra, missing or misplaced hook fails the test.
    const std::vector<std::string> expected{
        "OnInitDialog after base",
        "OnFrameInit",
        "OnFrameReset",
        "OnViewReset",
        "OnQuickPhrases",
        "snapshot 0 player 12",
        "command 100 2",
        "command 101 1",
        "enter Cat 2",
        "left Ann 0",
        "watch 1 1 1",
    };
    EXPECT_EQ(dialog.events, expected) << "got:\n" << Join(dialog.events) << "expected:\n" << Join(expected);
    EXPECT_EQ(dialog.GetUserData(0), nullptr) << "the player who left is gone";
    ASSERT_NE(dialog.GetUserData(2), nullptr);
    EXPECT_STREQ(dialog.GetUserData(2)->szName, "Cat");
    EXPECT_TRUE(dialog.IsWatchAllowed());
}

TEST_F(FrameTest, FailedFrameInitLeavesNoWindow)
{
    dialog.frameInitResult = false;
    EXPECT_FALSE(Start(""));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    // OnFrameInit is the last hook to run: after its false neither reset hook may follow.
    const std::vector<std::string> expected{"OnInitDialog after base", "OnFrameInit"};
    EXPECT_EQ(dialog.events, expected) << "got:\n" << Join(dialog.events);
}

TEST_F(FrameTest, PlayersSeatsAndTheUserList)
{
    ASSERT_TRUE(Start(kFourPlayers));
    EXPECT_EQ(dialog.GetMeChairID(), 1);
    struct Seat
    {
        // With own chair 1 of four the seat is (chair - 1 + 2) mod 4, so chair 3 comes to seat 0
        // and the empty chair 2 to seat 3.
        WORD chair, seat;
    } seats[] = {{1, 2}, {0, 1}, {3, 0}, {2, 3}};
    for (const Seat& s : seats)
        EXPECT_EQ(dialog.SwitchViewChairID(s.chair), s.seat) << "chair " << s.chair;
    ASSERT_NE(dialog.GetUserInfo(2), nullptr);
    EXPECT_STREQ(dialog.GetUserInfo(2)->szName, "Bea") << "view seat 2 is the own chair";
    EXPECT_EQ(dialog.GetUserInfo(3), nullptr) << "chair 2, at view seat 3, is empty";
    EXPECT_EQ(dialog.GetUserData(3)->cbUserStatus, US_READY);
    EXPECT_EQ(wintest::ListBoxItems(dialog.m_UserList.m_hWnd).size(), 3u);
    EXPECT_EQ(dialog.view.AbsToViewChair(3), 0);

    // Choosing a player in the list marks that chair on the view.
    HWND list = dialog.m_UserList.m_hWnd;
    ::SendMessageA(list, LB_SETCURSEL, 2, 0);
    ::SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FRAME_USERS, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(dialog.view.m_wHighlightChair, 3)
        << "got chair " << dialog.view.m_wHighlightChair << ", expected Dan's 3";

    // The watcher takes a line in the list but no chair from Dan. When chair 3 is emptied below,
    // just one of the four lines goes.
    tagUserData watcher{1, 200, "Wes", 3, 0};
    dialog.InjectUserEnter(watcher, true);
    EXPECT_EQ(wintest::ListBoxItems(dialog.m_UserList.m_hWnd).size(), 4u) << "a watcher joins the list";
    dialog.InjectUserLeft(3);
    EXPECT_EQ(dialog.GetUserData(3), nullptr);
    EXPECT_EQ(wintest::ListBoxItems(dialog.m_UserList.m_hWnd).size(), 3u);

    // Cleared so that the list compared below holds nothing but the replacement.
    dialog.events.clear();
    tagUserData newcomer{0, 300, "Neo", 0, 0};
    dialog.InjectUserEnter(newcomer, false);
    const std::vector<std::string> expected{"left Ann 0", "enter Neo 0"};
    // Entering a taken chair first makes its player leave, so the two hooks come in this order.
    EXPECT_EQ(dialog.events, expected) << "got:\n" << Join(dialog.events);
    EXPECT_STREQ(dialog.GetUserData(0)->szName, "Neo");
}

TEST_F(FrameTest, ScriptWaitsForTheClientsRecord)
{
    // The first wait wants record 105 with the byte 01 and lasts up to 10 seconds; the second
    // takes any bytes but gives up after 150 ms.
    ASSERT_TRUE(
        Start("command 100 aa\nwait-send 105 10000 bytes 01\ncommand 102 bb\nwait-send 105 150\ncommand 103\n"));
    // 300 ms is far below the first wait's 10000, so going on this early could not be blamed on
    // the time running out.
    wintest::PumpMessages(300);
    ASSERT_EQ(dialog.events.back(), "command 100 1") << "got:\n"
                                                     << Join(dialog.events) << "expected the script to wait";
    const BYTE pass = 1;
    dialog.SendData(104, &pass, 1);  // another record does not end the wait
    const BYTE other = 2;
    dialog.SendData(105, &other, 1);  // nor the same sub id with other bytes
    wintest::PumpMessages(150);
    EXPECT_EQ(dialog.events.back(), "command 100 1");
    // Sub id and bytes both match now, which frees the first wait and lets command 102 through.
    dialog.SendData(105, &pass, 1);
    // The second wait gives up after 150 ms: no second record 105 comes.
    RunScript();
    // The events from the frame's start come first in the list, so only the last three are
    // compared.
    const std::vector<std::string> tail(dialog.events.end() - 3, dialog.events.end());
    const std::vector<std::string> expected{"command 100 1", "command 102 1", "command 103 0"};
    EXPECT_EQ(tail, expected) << "got:\n" << Join(dialog.events);
}

TEST_F(FrameTest, SentRecordsAndSoundsLandInTheLog)
{
    char folder[MAX_PATH];
    ::GetTempPathA(sizeof(folder), folder);
    const std::string path = std::string(folder) + "gameframe_test.log";
    // Opened before the frame starts, so the log covers the whole run.
    ASSERT_TRUE(dialog.OpenTableLog(path));
    // The wait keeps the script open until record 105 is sent below, or for 5 seconds at most.
    ASSERT_TRUE(Start("wait-send 105 5000\n"));
    const BYTE action[8] = {0x02, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x11};
    EXPECT_TRUE(dialog.SendData(105, action, sizeof(action)));
    EXPECT_TRUE(dialog.SendUserReady(0, NULL));
    EXPECT_TRUE(dialog.PlayGameSound(::GetModuleHandleA(nullptr), "TEST_TONE", 0));
    // The refused record must leave no trace: the expected log has no line for it, and SentRecords
    // holds only the other two.
    EXPECT_FALSE(dialog.SendData(106, nullptr, 4)) << "a size without bytes is refused";
    RunScript();
    const std::vector<std::string> expected{"send 105 8 0200000700000011", "ready", "sound TEST_TONE once"};
    EXPECT_EQ(ReadLines(path), expected) << "got:\n" << Join(ReadLines(path));
    // Being ready counts as a sent record too, marked by its ready flag.
    ASSERT_EQ(dialog.SentRecords().size(), 2u);
    EXPECT_EQ(dialog.SentRecords()[0].sub, 105);
    EXPECT_EQ(dialog.SentRecords()[0].bytes, std::vector<BYTE>(action, action + 8));
    EXPECT_TRUE(dialog.SentRecords()[1].ready);
    EXPECT_EQ(dialog.GetUserData(0), nullptr) << "an empty table has nobody to mark ready";
    dialog.DestroyWindow();
    std::remove(path.c_str());
}

TEST_F(FrameTest, GameClockCountsDownToZeroAndStopsOnKill)
{
    ASSERT_TRUE(Start(kFourPlayers));
    // With the automatic tick off, the test makes each second pass itself and does not depend on
    // real time.
    dialog.SetClockAutoTick(false);
    ASSERT_TRUE(dialog.SetGameTimer(3, 2001, 3));
    // Chair 3 is view seat 0 when the own chair is 1.
    EXPECT_EQ(dialog.view.m_wClockSeat, 0) << "the clock shows at the chair's view seat";
    EXPECT_EQ(dialog.view.m_nClockValue, 3u);
    ASSERT_EQ(dialog.RunningGameTimers().size(), 1u);
    EXPECT_EQ(dialog.RunningGameTimers()[0].chair, 3);
    // Two ticks more than the clock has, to show that nothing is reported after zero.
    for (int second = 0; second < 5; ++second)
        dialog.TickGameClocks();
    const std::vector<std::string> countdown{"3 2 2001", "3 1 2001", "3 0 2001"};
    EXPECT_EQ(dialog.clocks, countdown) << "got:\n" << Join(dialog.clocks);
    EXPECT_FALSE(dialog.IsGameTimerRunning(2001));
    EXPECT_EQ(dialog.view.m_wClockSeat, INVALID_CHAIR) << "no clock is shown once it ran out";

    dialog.clocks.clear();
    dialog.SetGameTimer(0, 202, 10);
    dialog.TickGameClocks();
    // Killed after one tick, so the next one reports nothing and the list ends at 9.
    EXPECT_TRUE(dialog.KillGameTimer(202));
    dialog.TickGameClocks();
    EXPECT_EQ(dialog.clocks, std::vector<std::string>{"0 9 202"}) << "got:\n" << Join(dialog.clocks);

    dialog.clocks.clear();
    dialog.SetGameTimer(0, 7, 10);  // the dialog answers false for id 7: the clock ends
    dialog.TickGameClocks();
    dialog.TickGameClocks();
    EXPECT_EQ(dialog.clocks, std::vector<std::string>{"0 9 7"}) << "got:\n" << Join(dialog.clocks);
}

TEST_F(FrameTest, GameClockTicksOnceASecondWhileTheDialogSwallowsItsTimer)
{
    ASSERT_TRUE(Start(kFourPlayers));
    const DWORD start = ::GetTickCount();
    // Here the real one-second timer drives the clock, while RecordingDlg drops the dialog's own
    // WM_TIMER.
    dialog.SetGameTimer(1, 200, 2);
    ASSERT_TRUE(wintest::WaitUntil([&] { return dialog.clocks.size() >= 2; }, 15000))
        << "got " << dialog.clocks.size() << " ticks, expected 2";
    // Long enough for a third tick, which would show up if the clock ran on past zero.
    wintest::PumpMessages(1200);
    const std::vector<std::string> expected{"1 1 200", "1 0 200"};
    EXPECT_EQ(dialog.clocks, expected) << "got:\n" << Join(dialog.clocks);
    // The second tick is due after about 2000 ms; the limit of 1500 allows for an uneven timer but
    // still catches two ticks in quick succession.
    EXPECT_GE(dialog.clockTimes[1] - start, 1500u) << "two ticks came sooner than two seconds";
}

TEST_F(FrameTest, ChatLinesLandInTheChatBoxWithTheirColour)
{
    ASSERT_TRUE(Start(kFourPlayers));
    // The last argument does not mean bold here, as the plain first line below shows; in
    // InsertStyledString it does.
    dialog.InsertGeneralString("红字一行", RGB(255, 0, 0), true);
    dialog.InsertStyledString("蓝色粗体", RGB(0, 0, 255), true);
    // No colour is passed, yet the line is expected in RGB(0, 128, 0): system lines have a fixed
    // one.
    dialog.InsertSystemString("系统提示");
    HWND box = dialog.m_ChatBox.m_hWnd;
    struct Expected
    {
        const char* text;
        COLORREF colour;
        bool bold;
    } lines[] = {
        {"红字一行", RGB(255, 0, 0), false}, {"蓝色粗体", RGB(0, 0, 255), true}, {"系统提示", RGB(0, 128, 0), false}};
    for (int line = 0; line < 3; ++line) {
        char text[64] = {};
        *reinterpret_cast<WORD*>(text) = sizeof(text) - 1;
        // EM_GETLINE takes the buffer's size from its first word and adds no terminating zero, so
        // the text's length must come from the result.
        const LRESULT length = ::SendMessageA(box, EM_GETLINE, line, reinterpret_cast<LPARAM>(text));
        std::string got(text, static_cast<size_t>(length));
        // The control may return the line's end with the text, and it is no part of what was
        // inserted.
        while (!got.empty() && (got.back() == '\r' || got.back() == '\n'))
            got.pop_back();
        EXPECT_EQ(got, lines[line].text) << "line " << line;
        const LRESULT first = ::SendMessageA(box, EM_LINEINDEX, line, 0);
        // EM_GETCHARFORMAT is asked about the selection, so the line's first two characters are
        // selected to stand for the whole line.
        CHARRANGE range{static_cast<LONG>(first), static_cast<LONG>(first + 2)};
        ::SendMessageA(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMATA format{};
        format.cbSize = sizeof(format);
        ::SendMessageA(box, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        EXPECT_EQ(format.crTextColor, lines[line].colour)
            << "line " << line << ": got " << wintest::Hex(wintest::Rgb(format.crTextColor)) << ", expected "
            << wintest::Hex(wintest::Rgb(lines[line].colour));
        EXPECT_EQ((format.dwEffects & CFE_BOLD) != 0, lines[line].bold) << "line " << line;
    }
    ASSERT_EQ(dialog.ChatLines().size(), 3u);
    EXPECT_EQ(dialog.ChatLines()[1].colour, RGB(0, 0, 255));
}

TEST_F(FrameTest, ChatInputQuickPhrasesAndOptionsButton)
{
    ASSERT_TRUE(Start(kFourPlayers));
    const std::vector<std::string> phrases{"你好", "快点吧"};
    EXPECT_EQ(wintest::ComboItems(dialog.m_QuickPhrase.m_hWnd), phrases);
    // Sets the combo box's input field, as if the player had typed a phrase that is not on the
    // list.
    dialog.m_QuickPhrase.SetWindowText("大家好");
    wintest::PressButton(::GetDlgItem(dialog.m_hWnd, IDC_FRAME_SEND));
    wintest::PumpMessages(20);
    // The name in front is that of the player at the own chair, 1, joined by a full-width colon.
    EXPECT_EQ(dialog.events.back(), "chat Bea：大家好") << "got " << dialog.events.back();
    EXPECT_EQ(wintest::WindowText(dialog.m_QuickPhrase.m_hWnd), "") << "the input empties after sending";
    wintest::PressButton(::GetDlgItem(dialog.m_hWnd, IDC_FRAME_OPTION));
    wintest::PumpMessages(20);
    EXPECT_EQ(dialog.events.back(), "OnOptionDialog");
}

TEST_F(FrameTest, ViewLayoutFollowsTheWindowButNotWhileMinimised)
{
    ASSERT_TRUE(Start(kFourPlayers));
    dialog.SetWindowPos(nullptr, 0, 0, 900, 650, SWP_NOZORDER | SWP_NOMOVE);
    wintest::PumpMessages(20);
    CRect view;
    dialog.view.GetClientRect(&view);
    EXPECT_EQ(dialog.view.layoutWidth, view.Width());
    EXPECT_EQ(dialog.view.layoutHeight, view.Height());
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(view.Height(), client.Height());
    EXPECT_LT(view.Width(), client.Width()) << "the side panel stands beside the view";
    // The count shows whether a layout took place at all, which an unchanged size alone would not.
    const int layouts = dialog.view.m_nLayoutCount;
    dialog.ShowWindow(SW_MINIMIZE);
    wintest::PumpMessages(50);
    EXPECT_EQ(dialog.view.m_nLayoutCount, layouts) << "got a layout while minimised";
    EXPECT_EQ(dialog.view.layoutWidth, view.Width());
    dialog.ShowWindow(SW_RESTORE);
    wintest::PumpMessages(50);
    // OnSize keeps the old size while minimised, so the view comes back with its former layout.
    EXPECT_EQ(dialog.view.layoutWidth, view.Width()) << "restored at the same size";

    dialog.OnSetSplitter(0);
    // The window itself has not changed size since `client` was read, so the two widths can be
    // compared.
    dialog.view.GetClientRect(&view);
    EXPECT_EQ(view.Width(), client.Width()) << "without the side panel the view takes the window";
}

TEST_F(FrameTest, SoundsPlayOnceOrLoopAndFailOnlyWhenTheyCannotPlay)
{
    ASSERT_TRUE(Start(""));
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    // The handle must be filled even on a machine without an audio device: CGameSoundPlayer keeps
    // a silent voice that has a handle, and answers true when it is paused.
    void* music = nullptr;
    EXPECT_TRUE(dialog.PlayGameSound(module, "TEST_TONE", &music, 1));
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(dialog.PlayGameSound(module, "TEST_TONE", 0)) << "an effect sounds over the loop";
    EXPECT_TRUE(dialog.PauseGameSound(music, true));
    EXPECT_TRUE(dialog.PauseGameSound(music, false));
    // No voice has a null address, so Pause finds nothing and answers false.
    EXPECT_FALSE(dialog.PauseGameSound(nullptr, true));
    EXPECT_FALSE(dialog.PlayGameSound(module, "NO_SUCH_SOUND", 0));
    EXPECT_FALSE(dialog.PlayGameSound(module, "TEST_BROKEN", 0)) << "a WAVE resource that is no WAVE";
    // Starts with an address that is not null, so the check below proves that the failed call has
    // cleared it.
    void* none = &none;
    EXPECT_FALSE(dialog.PlayGameSound(module, "NO_SUCH_SOUND", &none, 1));
    EXPECT_EQ(none, nullptr);
    dialog.EnableSound(false);
    EXPECT_TRUE(dialog.PlayGameSound(module, "TEST_TONE", 0)) << "sound off plays nothing and is no failure";
    // Each sound tried while sound was on has its line, the failed ones too. Pausing adds none,
    // and neither does the call made with sound off.
    const std::vector<std::string> expected{"sound TEST_TONE loop", "sound TEST_TONE once",
                                            "sound-failed NO_SUCH_SOUND", "sound-failed TEST_BROKEN",
                                            "sound-failed NO_SUCH_SOUND"};
    EXPECT_EQ(dialog.SoundLog(), expected) << "got:\n" << Join(dialog.SoundLog());
}

TEST_F(FrameTest, ViewPaintsThroughTheBuffers)
{
    ASSERT_TRUE(Start(kFourPlayers));
    const int before = dialog.view.paints;
    // No messages are pumped before the check, so the paint must happen within the call itself.
    dialog.view.ReDrawGameView(1);
    EXPECT_GT(dialog.view.paints, before) << "ReDrawGameView paints at once";
    const int afterView = dialog.view.paints;
    dialog.ReDrawGameView(2);
    EXPECT_GT(dialog.view.paints, afterView) << "the dialog's ReDrawGameView paints the view";
    const wintest::Capture capture = wintest::Capture::FromWindow(dialog.view.m_hWnd);
    // No video rectangle is set in this test, so the middle of the view shows the bare backdrop.
    const uint32_t got = capture.Pixel(capture.Width() / 2, capture.Height() / 2);
    EXPECT_EQ(got, 0x005000u) << "got " << wintest::Hex(got) << ", expected the backdrop's green";
}

TEST_F(FrameTest, FrameDrawsVideoFramesWithEachPlayersFaceAndTheReadySign)
{
    ASSERT_TRUE(Start(kFourPlayers));
    // A 40x30 frame picture: blue with magenta corners; its video part is (5, 5, 35, 25).
    CSkinImage picture;
    ASSERT_TRUE(picture.Create(40, 30, 32));
    CDC paint;
    paint.Attach(picture.GetDC());
    paint.FillSolidRect(0, 0, 40, 30, RGB(0, 0, 200));
    // Only the top left corner gets the magenta that DrawVideoFrames leaves out when copying.
    paint.FillSolidRect(0, 0, 3, 3, RGB(255, 0, 255));
    // Detached because the device context belongs to the picture: otherwise the CDC's destructor
    // would delete it before ReleaseDC gives it back.
    paint.Detach();
    picture.ReleaseDC();
    for (WORD seat = 0; seat < 4; ++seat) {
        dialog.view.SetVideoImage(seat, static_cast<HBITMAP>(picture), CSize(40, 30), CRect(0, 0, 40, 5),
                                  CRect(5, 5, 35, 25), CRect(0, 25, 40, 28), CRect(0, 28, 40, 30), RGB(255, 255, 255),
                                  0, 0);
        // Each rectangle is 30 by 20, the size of the picture's video part, and they stand 60
        // apart. The frame picture of seat n therefore starts at x = 95 + 60 n, y = 195.
        dialog.view.m_rcVideo[seat] = CRect(100 + 60 * seat, 200, 130 + 60 * seat, 220);
    }
    dialog.view.showReady = true;
    dialog.view.ReDrawGameView(2);
    const wintest::Capture capture = wintest::Capture::FromWindow(dialog.view.m_hWnd);
    // The own chair is 1: seat 0 shows chair 3, seat 1 chair 0. A face is numbered by the user
    // id mod 4 plus 1; its marker cell is 2 (number - 1), plus 1 for a woman.
    const uint32_t kFaceStrip = 90;
    // x = 115 + 60 n at y = 210 is the middle of seat n's rectangle. 97 + 60 lies in the five
    // pixels of frame to the left of the face at seat 1. (96, 196) is the picture's pixel (1, 1),
    // inside the magenta square, and (11, 11) lies just inside the sign drawn at (10, 10).
    struct Probe
    {
        int x, y;
        uint32_t expected;
        const char* what;
    } probes[] = {
        {115 + 60 * 1, 210, MarkerColour(kFaceStrip, 0), "Ann's face (male, id 100: number 1) at seat 1"},
        {115 + 60 * 2, 210, MarkerColour(kFaceStrip, 3), "Bea's face (female, id 101: number 2) at the own seat"},
        {115 + 60 * 0, 210, MarkerColour(kFaceStrip, 6), "Dan's face (male, id 103: number 4) at seat 0"},
        {97 + 60 * 1, 210, 0x0000C8, "the frame around a face"},
        {115 + 60 * 3, 210, 0x005000, "no frame and no face at the empty seat 3"},
        {96, 196, 0x005000, "the frame's magenta left out"},
        {11, 11, 0x28A03C, "the ready sign"},
    };
    for (const Probe& probe : probes) {
        const uint32_t got = capture.Pixel(probe.x, probe.y);
        EXPECT_EQ(got, probe.expected) << probe.what << ": got " << wintest::Hex(got) << ", expected "
                                       << wintest::Hex(probe.expected);
    }
    // The probes use EXPECT, so the screenshot is saved even when one of them has failed.
    wintest::SaveScreenshot(dialog.m_hWnd, "gameframe_video_frames");
}

}  // namespace
