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

// The frame's control ids (GameFrameDlg.h).
const int kFramePhrase = 0x7F04;
const int kFrameOption = 0x7F06;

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
// again when the server confirms it.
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
                                            "send 105 8 0200000f00000046",
                                            "sound MANDARIN_BOY1_DRAGON_GREEN once",  // the green
                                            "send 105 8 8000001000000000",
                                            "send 105 8 8000001200000000",
                                            "sound MANDARIN_GIRL1_CHARACTER_5 once",
                                            "send 105 8 8000001300000000",
                                            "send 105 8 8000001500000000",
                                            "sound MANDARIN_BOY1_WIND_SOUTH once",
                                            "send 105 8 8000001600000000",
                                            "send 105 8 8000001800000000",
                                            "sound MANDARIN_GIRL1_CIRCLE_8 once",  // the winning tile
                                            "send 105 8 4000001900000000",         // hu
                                            "sound MANDARIN_BOY1_GAME_HU_CHI once"};

class TileHallProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = MakeWorkingFolder();
        log = folder + "\\table.log";
        process = wintest::Process::Start(std::string("\"") + TILEHALL_EXE + "\" --table \"" + TILEHALL_DEMO_TABLE +
                                              "\" --log \"" + log + "\"",
                                          folder);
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

    std::string folder;
    std::string log;
    std::unique_ptr<wintest::Process> process;
    HWND main = nullptr;
};

TEST_F(TileHallProgram, PlaysAWholeRoundAtTheDemoTable)
{
    EXPECT_EQ(wintest::WindowText(main), "") << "title: got '" << wintest::WindowText(main) << "', expected ''";
    EXPECT_NE(wintest::Style(main) & WS_MAXIMIZEBOX, 0) << "got style " << std::hex << wintest::Style(main);
    // Wine answers WM_GETICON sent from another process with no icon (A and W alike), though
    // the caption shows icon 128: the dialog tests compare the icons in process.
    const std::vector<std::string> phrases = wintest::ComboItems(wintest::Child(main, kFramePhrase));
    ASSERT_EQ(phrases.size(), 24u) << "got " << Join(phrases);
    EXPECT_EQ(phrases.front(), "杀甲重！杨梅红");
    EXPECT_EQ(phrases[13], "鲞头交拨猫望（错信人）");
    EXPECT_EQ(phrases.back(), "哈运倒鬼拔牢啊");

    // An idle table: the player starts the round with the start button.
    HWND start = nullptr;
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsReady(start = FindDescendant(main, IDC_TILE_START)); }, 15000))
        << "no start button";
    HWND view = ::GetParent(start);
    ClickButton(start);
    ASSERT_TRUE(WaitForRoundLog("ready")) << "got:\n" << Join(ReadLines(log));

    ASSERT_TRUE(WaitForRoundLog("sound GAME_START once")) << "got:\n" << Join(ReadLines(log));
    EXPECT_FALSE(wintest::IsShown(start)) << "the start button stayed on the table";
    wintest::PumpMessages(500);
    EXPECT_NE(wintest::SaveScreenshot(main, "tilehall-round-deal"), "");

    // The banker's east: the action panel offers the pung.
    HWND pung = nullptr;
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsReady(pung = FindDescendant(main, IDC_PANEL_PUNG)); }, 15000))
        << "no pung offer; log:\n"
        << Join(ReadLines(log));
    HWND panel = ::GetParent(pung);
    EXPECT_FALSE(IsReady(wintest::Child(panel, IDC_PANEL_WIN))) << "hu offered on the east";
    wintest::PumpMessages(300);
    EXPECT_NE(wintest::SaveScreenshot(main, "tilehall-round-claim"), "");
    ClickButton(pung);

    // After the pung the white stands apart; then the own flower, its replacement and the green.
    ASSERT_TRUE(WaitForRoundLog("send 105 8 8000000200000000")) << "got:\n" << Join(ReadLines(log));
    wintest::PumpMessages(200);
    DiscardCurrentTile(view);
    ASSERT_TRUE(WaitForRoundLog("send 105 8 8000000f00000000", 30000)) << "got:\n" << Join(ReadLines(log));
    wintest::PumpMessages(200);
    DiscardCurrentTile(view);

    // The player at the right discards the 8 of circles: hu, and chow, are offered.
    HWND win = wintest::Child(panel, IDC_PANEL_WIN);
    ASSERT_TRUE(WaitForRoundLog("sound MANDARIN_GIRL1_CIRCLE_8 once", 30000)) << "got:\n" << Join(ReadLines(log));
    ASSERT_TRUE(wintest::WaitUntil([&] { return IsReady(win); }, 15000)) << "no hu offer";
    EXPECT_TRUE(IsReady(wintest::Child(panel, IDC_PANEL_CHOW))) << "no chow offer beside hu";
    ClickButton(win);

    ASSERT_TRUE(WaitForRoundLog(kRoundLog.back())) << "got:\n" << Join(ReadLines(log));
    // The round's end comes from the next command of the replay: wait for what it shows.
    HWND result = FindDescendant(main, IDC_RESULT_COUNTDOWN, panel);
    ASSERT_NE(result, nullptr) << "no result window";
    EXPECT_TRUE(wintest::WaitUntil([&] { return wintest::IsShown(::GetParent(result)); }, 15000))
        << "the result window is hidden";
    EXPECT_TRUE(wintest::WaitUntil([&] { return IsReady(start); }, 15000)) << "no start button after the round";
    EXPECT_EQ(ReadLines(log), kRoundLog) << "got:\n" << Join(ReadLines(log));
    EXPECT_NE(wintest::SaveScreenshot(main, "tilehall-round-result"), "");

    // The result in the chat box: the heading and a line per player, a plus before no loss.
    HWND chatBox = wintest::FindChild(main, "RichEdit20A", nullptr);
    wintest::WaitUntil([&] { return wintest::WindowText(chatBox).find("本局战果统计如下：") != std::string::npos; },
                       15000);
    const std::string chat = wintest::WindowText(chatBox);
    for (const char* line : {"本局战果统计如下：", "我自己      \t+24", "北家阿美    \t-24", "东家老王    \t+0"})
        EXPECT_NE(chat.find(line), std::string::npos) << "no '" << line << "' in the chat box:\n" << chat;

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    DWORD exitCode = 99;
    ASSERT_TRUE(process->WaitForExit(10000, &exitCode)) << "tilehall.exe did not end on close";
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(TileHallProgram, StoresTheOptionsBesideTheProgram)
{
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

}  // namespace
