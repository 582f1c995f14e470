// tilehall.exe as a player starts it: a whole round at the demo table, played through the
// program's own buttons and hand, read back from its windows and its table log; then the option
// dialog worked through the frame's options button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Resource.h"
#include "TileViewGeometry.h"
#include "WinTest.h"

namespace {

using wintest::ReadLines;
const auto Join = wintest::JoinLines;

// The frame's control ids (GameFrameDlg.h) and the fill of its table notice.
const int kFrameView = 0x7F01;
const int kFrameUsers = 0x7F02;
const int kFramePhrase = 0x7F04;
const int kFrameOption = 0x7F06;
const std::uint32_t kNoticeFill = 0x181818;

std::string StoredLanguage(const std::string& folder)
{
    char value[16] = {};
    ::GetPrivateProfileStringA("ALLOWMANDARIN", "bAllowMandarin", "<missing>", value, sizeof value,
                               (folder + "\\ZUNO\\ZUNO.ini").c_str());
    return value;
}

// A fresh working folder with the overlays in ZUNO\res and no settings file.
std::string MakeWorkingFolder()
{
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    const std::string folder = std::string(temp) + "tilehall_program_" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    ::CreateDirectoryA((folder + "\\ZUNO").c_str(), nullptr);
    ::CreateDirectoryA((folder + "\\ZUNO\\res").c_str(), nullptr);
    ::DeleteFileA((folder + "\\ZUNO\\ZUNO.ini").c_str());
    for (const char* name : {"black.tga", "ACTION_BACK.tga"})
        ::CopyFileA((std::string(TILEHALL_OVERLAY_DIR) + "/" + name).c_str(), (folder + "\\ZUNO\\res\\" + name).c_str(),
                    FALSE);
    return folder;
}

void PostClick(HWND dialog, int id)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

struct DescendantSearch
{
    HWND root;
    int id;
    HWND otherParent;
    HWND found;
};

BOOL CALLBACK FindDescendantProc(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<DescendantSearch*>(parameter);
    const HWND parent = ::GetParent(window);
    if (::GetDlgCtrlID(window) != search->id || parent == search->root || parent == search->otherParent)
        return TRUE;
    search->found = window;
    return FALSE;
}

// The first descendant of `root` with this control id whose parent is neither `root` itself
// (the table view's and the action panel's controls sit below the game dialog) nor
// `otherParent` (the action panel and the result window number their buttons alike).
HWND FindDescendant(HWND root, int controlId, HWND otherParent = nullptr)
{
    DescendantSearch search{root, controlId, otherParent, nullptr};
    ::EnumChildWindows(root, FindDescendantProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Clicks a button in the middle, as the mouse would.
void ClickButton(HWND button)
{
    const RECT r = wintest::ClientRect(button);
    wintest::Click(button, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
}

bool IsReady(HWND control) { return control != nullptr && wintest::IsShown(control) && wintest::IsEnabled(control); }

// Discards the tile the own hand shows apart, the way the player does: the cursor over it raises
// it, the click discards it. Where the hand sits follows the view's layout for its size.
void DiscardCurrentTile(HWND view)
{
    const RECT client = wintest::ClientRect(view);
    const tileview::TableLayout layout =
        tileview::ComputeTableLayout(client.right, client.bottom, tileview::FrameMetrics{}, tileview::ChildSizes{});
    const int left = tileview::HandLeft(layout.ownHandAnchor.x, 1, 0);
    const int top = tileview::HandTop(layout.ownHandAnchor.y, 2, 0);
    POINT point{left + tileview::kHandCurrentX + tileview::kHandTileWidth / 2, top + 30};
    POINT screen = point;
    ::ClientToScreen(view, &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::SendMessageA(view, WM_SETCURSOR, reinterpret_cast<WPARAM>(view), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    wintest::Click(view, point.x, point.y);
}

HWND WaitForVisibleDialog(DWORD processId, HWND other)
{
    HWND found = nullptr;
    wintest::WaitUntil(
        [&] {
            found = wintest::FindTopLevel("#32770", nullptr, processId);
            return found != nullptr && found != other && ::IsWindowVisible(found);
        },
        15000);
    return found != other && found != nullptr && ::IsWindowVisible(found) ? found : nullptr;
}

// The table log of the demo round: what the client sent and played, in order. Every
// announcement not its own is answered with "none" under its serial, also a discard it may claim
// but not win on (the claim follows); an own discard is spoken when the player makes it, not
// again when the server confirms it. Once listen is declared every discard it cannot win on is
// passed at once.
const std::vector<std::string> kRoundLog = {"ready",
                                            "send 105 8 8000000000000000",
                                            "sound GAME_START once",        // the deal
                                            "send 105 8 8000000000000000",  // the banker's turn
                                            "sound MANDARIN_BOY1_WIND_EAST once",
                                            "send 105 8 8000000100000000",  // its east: the pung offer
                                            "send 105 8 0800000100000000",  // pung
                                            "sound MANDARIN_BOY1_COMMAND_PONG once",
                                            "send 105 8 8000000200000000",
                                            "send 105 8 0200000200000047",
                                            "sound MANDARIN_BOY1_DRAGON_WHITE once",  // the white
                                            "send 105 8 8000000300000000",
                                            "send 105 8 8000000500000000",
                                            "sound MANDARIN_GIRL1_CHARACTER_9 once",
                                            "send 105 8 8000000600000000",
                                            "send 105 8 8000000800000000",
                                            "sound MANDARIN_BOY1_BAMBOO_9 once",
                                            "send 105 8 8000000900000000",
                                            "send 105 8 8000000b00000000",
                                            "sound MANDARIN_GIRL1_WIND_NORTH once",
                                            "send 105 8 8000000c00000000",
                                            "sound MANDARIN_BOY1_BUHUA once",  // the own flower
                                            "send 105 8 8000000f00000000",     // the own turn
                                            "send 107 1 02",                   // listen, with the green
                                            "send 105 8 0200000f00000046",
                                            "sound MANDARIN_BOY1_DRAGON_GREEN once",
                                            "send 105 8 8000001000000000",
                                            "send 105 8 8000001200000000",
                                            "sound MANDARIN_GIRL1_CHARACTER_5 once",
                                            "send 105 8 8000001300000000",
                                            "send 105 8 0100001300000000",  // passed: listening
                                            "send 105 8 8000001500000000",
                                            "sound MANDARIN_BOY1_WIND_SOUTH once",
                                            "send 105 8 8000001600000000",
                                            "send 105 8 0100001600000000",
                                            "send 105 8 8000001800000000",
                                            "sound MANDARIN_GIRL1_CIRCLE_8 once",  // the winning tile
                                            "send 105 8 4000001900000000",         // hu
                                            "sound MANDARIN_BOY1_GAME_HU_CHI once"};

// Rectangles in the table view's client coordinates, for checks that nothing a player needs to
// read lies under something else.
struct Area
{
    std::string what;
    RECT rect;
};

std::string Describe(const Area& area)
{
    const RECT& r = area.rect;
    return area.what + " (" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

// A child window of the table view where it is on screen; empty when it is hidden.
Area ChildArea(const std::string& what, HWND view, HWND child)
{
    Area area{what, RECT{}};
    if (child != nullptr && wintest::IsShown(child)) {
        area.rect = wintest::WindowRect(child);
        ::MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&area.rect), 2);
    }
    return area;
}

void ExpectApart(const Area& read, const std::vector<Area>& others)
{
    for (const Area& other : others) {
        RECT overlap{};
        EXPECT_FALSE(::IntersectRect(&overlap, &read.rect, &other.rect))
            << "got " << Describe(other) << " over " << Describe(read) << ", expected them apart";
    }
}

tileview::TableLayout ViewLayout(HWND view)
{
    const RECT client = wintest::ClientRect(view);
    return tileview::ComputeTableLayout(client.right, client.bottom, tileview::FrameMetrics{}, tileview::ChildSizes{});
}

// The own hand's tiles (they stand 5 pixels lower than the control's top until hovered).
Area OwnHandArea(HWND view)
{
    const tileview::TableLayout layout = ViewLayout(view);
    const int left = tileview::HandLeft(layout.ownHandAnchor.x, 1, 0);
    const int top = tileview::HandTop(layout.ownHandAnchor.y, 2, 0);
    return Area{"the own hand",
                RECT{left, top + tileview::kHandLowered, left + tileview::kHandWidth, top + tileview::kHandHeight}};
}

// "圈风牌：东" where the view writes it, in the view's own font (a memory DC's, the system font).
Area RoundWindArea(HWND view)
{
    const tileview::TableLayout layout = ViewLayout(view);
    const std::string text = "圈风牌：东";
    HDC dc = ::CreateCompatibleDC(nullptr);
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::DeleteDC(dc);
    const int x = layout.seatMarker[2].x + 30;
    const int y = layout.seatMarker[2].y + 12;
    return Area{"the round wind", RECT{x, y, x + extent.cx, y + extent.cy}};
}

// The opened hand of the player at the right: 14 tiles down a column (33 x 32 pictures, 21 apart).
Area RightShownHandArea(HWND view)
{
    const tileview::Point at = ViewLayout(view).shownHand[1];
    return Area{"the right player's opened hand", RECT{at.x - 33, at.y, at.x, at.y + 21 * 13 + 32}};
}

// The ready sign's green, drawn while a seat's player is ready.
const std::uint32_t kReadyFill = 0x28A03C;

class TileHallProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = MakeWorkingFolder();
        log = folder + "\\table.log";
    }

    void Start(const char* table)
    {
        process = wintest::Process::Start(
            std::string("\"") + TILEHALL_EXE + "\" --table \"" + table + "\" --log \"" + log + "\"", folder);
        ASSERT_TRUE(process) << "tilehall.exe did not start";
        main = WaitForVisibleDialog(process->Id(), nullptr);
        ASSERT_NE(main, nullptr) << "no main window";
    }

    void TearDown() override
    {
        process.reset();
        for (const char* file :
             {"\\table.log", "\\ZUNO\\ZUNO.ini", "\\ZUNO\\res\\black.tga", "\\ZUNO\\res\\ACTION_BACK.tga"})
            ::DeleteFileA((folder + file).c_str());
        for (const char* sub : {"\\ZUNO\\res", "\\ZUNO", ""})
            ::RemoveDirectoryA((folder + sub).c_str());
    }

    // Waits until the table log reaches `line` of the round log, at its place there.
    bool WaitForRoundLog(const std::string& line, DWORD timeoutMs = 15000)
    {
        const auto place = std::find(kRoundLog.begin(), kRoundLog.end(), line);
        if (place == kRoundLog.end())
            return false;
        const size_t count = static_cast<size_t>(place - kRoundLog.begin()) + 1;
        return wintest::WaitUntil(
            [&] {
                const std::vector<std::string> lines = ReadLines(log);
                return lines.size() >= count && lines[count - 1] == line;
            },
            timeoutMs);
    }

    std::string ChatText() { return wintest::WindowText(wintest::FindChild(main, "RichEdit20A", nullptr)); }

    void CloseAndExpectExit()
    {
        ::PostMessageA(main, WM_CLOSE, 0, 0);
        DWORD exitCode = 99;
        ASSERT_TRUE(process->WaitForExit(10000, &exitCode)) << "tilehall.exe did not end on close";
        EXPECT_EQ(exitCode, 0u);
    }

    std::string folder;
    std::string log;
    std::unique_ptr<wintest::Process> process;
    HWND main = nullptr;
};

TEST_F(TileHallProgram, PlaysAWholeRoundAtTheDemoTable)
{
    Start(TILEHALL_DEMO_TABLE);
    EXPECT_EQ(wintest::WindowText(main), "") << "title: got '" << wintest::WindowText(main) << "', expected ''";
    EXPECT_NE(wintest::Style(main) & WS_MAXIMIZEBOX, 0) << "got style " << std::hex << wintest::Style(main);
    std::string caption;
    EXPECT_TRUE(wintest::CaptionButtonsShowSymbols(main, wintest::Capture::FromScreen(main), &caption)) << caption;
    // Wine answers WM_GETICON sent from another process with no icon (A and W alike), though
    // the caption shows icon 128: the dialog tests compare the icons in process.
    const std::vector<std::string> phrases = wintest::ComboItems(wintest::Child(main, kFramePhrase));
    ASSERT_EQ(phrases.size(), 24u) << "got " << Join(phrases);
    EXPECT_EQ(phrases.front(), "杀甲重！杨梅红");
    EXPECT_EQ(phrases[13], "鲞头交拨猫望（错信人）");
    EXPECT_EQ(phrases.back(), "哈运倒鬼拔牢啊");

    // An idle table: the player starts the round with the start button, which has the focus.
    HWND start = nullptr;
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsReady(start = FindDescendant(main, IDC_TILE_START)); }, 15000))
        << "no start button";
    HWND view = ::GetParent(start);
    GUITHREADINFO focus{};
    focus.cbSize = sizeof focus;
    ASSERT_TRUE(::GetGUIThreadInfo(::GetWindowThreadProcessId(start, nullptr), &focus));
    EXPECT_EQ(focus.hwndFocus, start) << "got the focus on " << focus.hwndFocus << ", expected the start button";
    ClickButton(start);
    ASSERT_TRUE(WaitForRoundLog("ready")) << "got:\n" << Join(ReadLines(log));

    // The deal: the four players play (no one is shown ready any more).
    ASSERT_TRUE(WaitForRoundLog("sound GAME_START once")) << "got:\n" << Join(ReadLines(log));
    EXPECT_FALSE(wintest::IsShown(start)) << "the start button stayed on the table";
    HWND users = wintest::Child(main, kFrameUsers);
    ASSERT_TRUE(wintest::WaitUntil(
        [&] {
            const std::vector<std::string> items = wintest::ListBoxItems(users);
            return items.size() == 4 && std::all_of(items.begin(), items.end(), [](const std::string& item) {
                       return item.find("(游戏中)") != std::string::npos;
                   });
        },
        15000))
        << "got players " << Join(wintest::ListBoxItems(users));
    wintest::PumpMessages(300);
    const wintest::Capture deal = wintest::Capture::FromWindow(view);
    const RECT wholeView{0, 0, deal.Width(), deal.Height()};
    EXPECT_EQ(deal.Count(wholeView, kReadyFill), 0) << "a ready sign stayed on the table in play";
    ExpectApart(RoundWindArea(view), {OwnHandArea(view)});
    EXPECT_NE(wintest::SaveScreenshot(main, "tilehall-round-deal"), "");

    // The banker's east: the action panel offers the pung.
    HWND pung = nullptr;
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsReady(pung = FindDescendant(main, IDC_PANEL_PUNG)); }, 15000))
        << "no pung offer; log:\n"
        << Join(ReadLines(log));
    HWND panel = ::GetParent(pung);
    EXPECT_FALSE(IsReady(wintest::Child(panel, IDC_PANEL_WIN))) << "hu offered on the east";
    wintest::PumpMessages(300);
    const Area panelArea = ChildArea("the action panel", view, panel);
    ExpectApart(OwnHandArea(view), {panelArea});
    ExpectApart(RoundWindArea(view), {panelArea});
    for (int id : {IDC_TILE_AUTO, IDC_TILE_AUTO_CANCEL})
        ExpectApart(ChildArea("auto-play button " + std::to_string(id), view, FindDescendant(main, id)), {panelArea});
    EXPECT_NE(wintest::SaveScreenshot(main, "tilehall-round-claim"), "");
    ClickButton(pung);

    // After the pung the white stands apart; then the own flower and its replacement.
    ASSERT_TRUE(WaitForRoundLog("send 105 8 8000000200000000")) << "got:\n" << Join(ReadLines(log));
    wintest::PumpMessages(200);
    DiscardCurrentTile(view);

    // The green makes the hand ready: the table offers listen, and the player declares it with
    // the table's listen button and the discard of the green.
    ASSERT_TRUE(WaitForRoundLog("send 105 8 8000000f00000000", 30000)) << "got:\n" << Join(ReadLines(log));
    HWND listen = FindDescendant(main, IDC_TILE_LISTEN, panel);
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsReady(listen); }, 15000)) << "no listen offer";
    ClickButton(listen);
    ASSERT_TRUE(wintest::WaitUntil([&] { return !wintest::IsShown(listen); }, 15000)) << "the listen button stayed";
    wintest::PumpMessages(200);
    DiscardCurrentTile(view);
    ASSERT_TRUE(WaitForRoundLog("sound MANDARIN_BOY1_DRAGON_GREEN once")) << "got:\n" << Join(ReadLines(log));

    // The player at the left discards the 8 of circles: a listening hand is offered hu alone.
    HWND win = wintest::Child(panel, IDC_PANEL_WIN);
    ASSERT_TRUE(WaitForRoundLog("sound MANDARIN_GIRL1_CIRCLE_8 once", 30000)) << "got:\n" << Join(ReadLines(log));
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsReady(win); }, 15000)) << "no hu offer";
    EXPECT_FALSE(IsReady(wintest::Child(panel, IDC_PANEL_CHOW))) << "chow offered to a listening hand";
    ClickButton(win);

    ASSERT_TRUE(WaitForRoundLog(kRoundLog.back())) << "got:\n" << Join(ReadLines(log));
    HWND countdown = FindDescendant(main, IDC_RESULT_COUNTDOWN, panel);
    ASSERT_NE(countdown, nullptr) << "no result window";
    HWND result = ::GetParent(countdown);
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::IsShown(result); }, 15000)) << "the result window is hidden";
    EXPECT_EQ(ReadLines(log), kRoundLog) << "got:\n" << Join(ReadLines(log));
    EXPECT_TRUE(wintest::WaitUntil([&] { return IsReady(start); }, 15000)) << "no start button after the round";
    // Nothing the player reads lies under the result window, nor its countdown under its button.
    wintest::PumpMessages(300);
    const Area resultArea = ChildArea("the result window", view, result);
    ExpectApart(ChildArea("the start button", view, start), {resultArea});
    ExpectApart(RightShownHandArea(view), {resultArea});
    const Area countdownArea = ChildArea("the countdown", view, countdown);
    RECT inside{};
    ::IntersectRect(&inside, &countdownArea.rect, &resultArea.rect);
    EXPECT_TRUE(::EqualRect(&inside, &countdownArea.rect) && !::IsRectEmpty(&inside))
        << "got " << Describe(countdownArea) << ", expected it on " << Describe(resultArea);
    ExpectApart(countdownArea, {ChildArea("the close button", view, wintest::Child(result, IDC_RESULT_CLOSE))});
    EXPECT_NE(wintest::SaveScreenshot(main, "tilehall-round-result"), "");

    // The result in the chat box: the heading and a line per player, a plus before no loss.
    wintest::WaitUntil([&] { return ChatText().find("本局战果统计如下：") != std::string::npos; }, 15000);
    const std::string chat = ChatText();
    for (const char* line : {"本局战果统计如下：", "我自己      \t+24", "南家阿美    \t-24", "东家老王    \t+0"})
        EXPECT_NE(chat.find(line), std::string::npos) << "no '" << line << "' in the chat box:\n" << chat;

    // The window's own timer counts 20 down to 0, a second apart, and the window hides itself.
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::WindowText(countdown) == "15"; }, 10000))
        << "got countdown '" << wintest::WindowText(countdown) << "', expected it to reach 15";
    ASSERT_TRUE(wintest::WaitUntil([&] { return !wintest::IsShown(result); }, 25000))
        << "the result window is still shown at " << wintest::WindowText(countdown);
    EXPECT_EQ(wintest::WindowText(countdown), "0");
    EXPECT_TRUE(IsReady(start)) << "no start button after the result";

    CloseAndExpectExit();
}

TEST_F(TileHallProgram, NamesAPlayerWhoLeftInTheRoundEndLines)
{
    // The player at the left leaves during the round, which the server then ends for her.
    Start(TILEHALL_LEFT_TABLE);
    ASSERT_TRUE(wintest::WaitUntil([&] { return ChatText().find("南家阿美    \t-30") != std::string::npos; }, 15000))
        << "got chat:\n"
        << ChatText();
    const std::string chat = ChatText();
    for (const char* line : {"本局战果统计如下：", "东家老王    \t+10", "我自己      \t+10"})
        EXPECT_NE(chat.find(line), std::string::npos) << "no '" << line << "' in the chat box:\n" << chat;
    EXPECT_EQ(chat.find("\n            \t"), std::string::npos) << "a line without a name:\n" << chat;
    CloseAndExpectExit();
}

TEST_F(TileHallProgram, StoresTheOptionsBesideTheProgram)
{
    Start(TILEHALL_DEMO_TABLE);
    // Options: dialect voices, OK; the setting is written beside the program's working folder.
    // Posted: the option dialog's modal loop would hold a sent click until the dialog closes.
    PostClick(main, kFrameOption);
    HWND options = WaitForVisibleDialog(process->Id(), main);
    ASSERT_NE(options, nullptr) << "the option dialog did not open";
    const std::vector<std::string> languages = wintest::ComboItems(wintest::Child(options, IDC_OPTION_LANGUAGE));
    EXPECT_EQ(Join(languages), "使用普通话\n使用方言\n");
    EXPECT_EQ(wintest::ComboSelection(wintest::Child(options, IDC_OPTION_LANGUAGE)), 0);
    EXPECT_NE(wintest::SaveScreenshot(options, "tilehall_options"), "");
    ::SendMessageA(wintest::Child(options, IDC_OPTION_LANGUAGE), CB_SETCURSEL, 1, 0);
    PostClick(options, IDOK);
    ASSERT_TRUE(wintest::WaitUntil([&] { return StoredLanguage(folder) == "0"; }, 15000))
        << "got '" << StoredLanguage(folder) << "', expected '0'";

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    DWORD exitCode = 99;
    ASSERT_TRUE(process->WaitForExit(10000, &exitCode)) << "tilehall.exe did not end on close";
    EXPECT_EQ(exitCode, 0u);
}

TEST(TileHallWithoutTable, SaysOnTheTableAndOnStandardErrorThatItWaitsForOne)
{
    const std::string folder = MakeWorkingFolder();
    const std::string errors = folder + "\\stderr.txt";
    auto process = wintest::Process::Start(std::string("\"") + TILEHALL_EXE + "\"", folder, errors);
    ASSERT_TRUE(process) << "tilehall.exe did not start";
    HWND main = WaitForVisibleDialog(process->Id(), nullptr);
    ASSERT_NE(main, nullptr) << "no main window";
    ASSERT_TRUE(wintest::WaitUntil([&] { return !ReadLines(errors).empty(); }, 10000)) << "nothing on stderr";
    const std::string said = Join(ReadLines(errors));
    for (const char* part : {"tilehall.exe: no table", "--table FILE"})
        EXPECT_NE(said.find(part), std::string::npos) << "no '" << part << "' in:\n" << said;

    // The notice sits over the middle of the table in a dark box.
    HWND view = wintest::Child(main, kFrameView);
    ASSERT_NE(view, nullptr) << "no table view";
    const wintest::Capture table = wintest::Capture::FromWindow(view);
    const RECT middle{table.Width() / 2 - 100, table.Height() / 2 - 20, table.Width() / 2 + 100,
                      table.Height() / 2 + 20};
    const int dark = table.Count(middle, kNoticeFill);
    EXPECT_GT(dark, 2000) << "got " << dark << " pixels of the notice box in the middle of the table";
    EXPECT_NE(wintest::SaveScreenshot(main, "tilehall-no-table"), "");

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(process->WaitForExit(10000)) << "tilehall.exe did not end on close";
    process.reset();
    ::DeleteFileA(errors.c_str());
    for (const char* file : {"\\ZUNO\\res\\black.tga", "\\ZUNO\\res\\ACTION_BACK.tga"})
        ::DeleteFileA((folder + file).c_str());
    for (const char* sub : {"\\ZUNO\\res", "\\ZUNO", ""})
        ::RemoveDirectoryA((folder + sub).c_str());
}

}  // namespace
