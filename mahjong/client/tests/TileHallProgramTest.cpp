// tilehall.exe as a player starts it: in the frame with the demo table, read back from its
// windows and its table log, the option dialog worked through the frame's options button.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Resource.h"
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
        ::CopyFileA((std::string(TILEHALL_OVERLAY_DIR) + "/" + name).c_str(),
                    (folder + "\\ZUNO\\res\\" + name).c_str(), FALSE);
    return folder;
}

void PostClick(HWND dialog, int id)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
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

TEST(TileHallProgram, StartsAtTheTableSpeaksTheMovesAndStoresTheOptions)
{
    const std::string folder = MakeWorkingFolder();
    const std::string log = folder + "\\table.log";
    auto process = wintest::Process::Start(std::string("\"") + TILEHALL_EXE + "\" --table \"" + TILEHALL_DEMO_TABLE +
                                               "\" --log \"" + log + "\"",
                                           folder);
    ASSERT_TRUE(process) << "tilehall.exe did not start";
    HWND main = WaitForVisibleDialog(process->Id(), nullptr);
    ASSERT_NE(main, nullptr) << "no main window";

    EXPECT_EQ(wintest::WindowText(main), "") << "title: got '" << wintest::WindowText(main) << "', expected ''";
    EXPECT_NE(wintest::Style(main) & WS_MAXIMIZEBOX, 0) << "got style " << std::hex << wintest::Style(main);
    // Wine answers WM_GETICON sent from another process with no icon (A and W alike), though
    // the caption shows icon 128: the dialog tests compare the icons in process.
    const std::vector<std::string> phrases = wintest::ComboItems(wintest::Child(main, kFramePhrase));
    ASSERT_EQ(phrases.size(), 24u) << "got " << Join(phrases);
    EXPECT_EQ(phrases.front(), "杀甲重！杨梅红");
    EXPECT_EQ(phrases[13], "鲞头交拨猫望（错信人）");
    EXPECT_EQ(phrases.back(), "哈运倒鬼拔牢啊");

    // The demo table: the round start at once, then the replay, with a second after the own flower.
    // Every move of another player and every turn not ours is answered with "none" under its
    // serial; the own discard the server confirms is not spoken again (it is spoken when the
    // player discards).
    const std::vector<std::string> expected = {
        "send 105 8 8000000000000000",           "sound GAME_START once",
        "sound MANDARIN_BOY1_DRAGON_WHITE once", "send 105 8 8000000100000000",
        "sound MANDARIN_GIRL1_CHARACTER_9 once", "send 105 8 8000000300000000",
        "sound MANDARIN_BOY1_BUHUA once",        "send 105 8 8000000600000000",
        "sound MANDARIN_GIRL1_COMMAND_PONG once", "send 105 8 8000000700000000",
        "sound MANDARIN_GIRL1_DRAGON_RED once",  "send 105 8 8000000800000000",
        "send 105 8 8000000800000000"};
    ASSERT_TRUE(wintest::WaitUntil([&] { return ReadLines(log).size() >= expected.size(); }, 15000))
        << "got:\n" << Join(ReadLines(log));
    EXPECT_EQ(ReadLines(log), expected) << "got:\n" << Join(ReadLines(log));
    wintest::PumpMessages(300);
    EXPECT_NE(wintest::SaveScreenshot(main, "tilehall"), "");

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
    ASSERT_TRUE(wintest::WaitUntil([&] { return StoredLanguage(folder) == "0"; }, 5000))
        << "got '" << StoredLanguage(folder) << "', expected '0'";

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    DWORD exitCode = 99;
    ASSERT_TRUE(process->WaitForExit(10000, &exitCode)) << "tilehall.exe did not end on close";
    EXPECT_EQ(exitCode, 0u);
    for (const char* file : {"\\table.log", "\\ZUNO\\ZUNO.ini", "\\ZUNO\\res\\black.tga", "\\ZUNO\\res\\ACTION_BACK.tga"})
        ::DeleteFileA((folder + file).c_str());
    for (const char* sub : {"\\ZUNO\\res", "\\ZUNO", ""})
        ::RemoveDirectoryA((folder + sub).c_str());
}

}  // namespace
