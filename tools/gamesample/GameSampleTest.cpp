// The sample game as a user would run it: a program started with a table script and a log,
// played through its own window, and a broken script that stops it before anything starts.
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

// The frame's view control id (GameFrameDlg.h).
const int kFrameView = 0x7F01;

// GetTempPathA returns the folder with its trailing backslash, so the name is simply appended.
std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    ::GetTempPathA(sizeof(folder), folder);
    return std::string(folder) + name;
}

TEST(GameSample, PlaysTheTableScriptAndLogsItsSends)
{
    const std::string log = TempPath("gamesample_test.log");
    // A log left by an earlier run could satisfy the wait for four lines before this run has
    // written its own.
    std::remove(log.c_str());
    auto process = wintest::Process::Start(std::string("\"") + GAMESAMPLE_EXE + "\" --table \"" + GAMESAMPLE_TABLE +
                                           "\" --log \"" + log + "\"");
    ASSERT_TRUE(process) << "the sample did not start";
    // The process id keeps the search to this run's window, should another copy be open.
    HWND main = wintest::WaitForWindow(nullptr, "示例游戏", 15000, process->Id());
    ASSERT_NE(main, nullptr) << "no main window";
    HWND start = wintest::Child(wintest::Child(main, kFrameView), IDC_SAMPLE_START);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(wintest::WaitUntil([&] { return wintest::IsShown(start); }, 15000))
        << "the start button shows after the idle snapshot";
    wintest::PressButton(start);
    // Another process writes the log, so the test polls for four lines, then compares the whole
    // list: a wrong or extra line fails too.
    ASSERT_TRUE(wintest::WaitUntil([&] { return ReadLines(log).size() >= 4; }, 15000)) << "got:\n"
                                                                                       << Join(ReadLines(log));
    // The press gives "ready" and the round start gives the sound. The sends are move requests
    // returned under command 105: three bytes 11 22 33, then the single byte 44.
    const std::vector<std::string> expected{"ready", "sound GAME_START once", "send 105 3 112233", "send 105 1 44"};
    EXPECT_EQ(ReadLines(log), expected) << "got:\n" << Join(ReadLines(log));
    EXPECT_FALSE(wintest::IsShown(start)) << "the start button hides once ready";
    wintest::PumpMessages(300);
    EXPECT_NE(wintest::SaveScreenshot(main, "gamesample"), "");

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    // Neither test expects 99, so an exit code that was not filled in cannot pass.
    DWORD exitCode = 99;
    ASSERT_TRUE(process->WaitForExit(10000, &exitCode)) << "the sample did not end on close";
    EXPECT_EQ(exitCode, 0u);
    std::remove(log.c_str());
}

TEST(GameSample, BrokenScriptIsReportedWithItsLineAndNothingStarts)
{
    const std::string script = TempPath("gamesample_broken.txt");
    {
        std::ofstream file(script);
        // The misspelt keyword stands on the third line after two good ones, so the message has to
        // count lines from 1.
        file << "me 0\nplayer 0 male 1 0 A\nplayr 1 male 2 0 B\n";
    }
    auto process = wintest::Process::Start(std::string("\"") + GAMESAMPLE_EXE + "\" --table \"" + script + "\"");
    ASSERT_TRUE(process);
    // #32770 is the window class of Windows dialogs, message boxes included.
    HWND box = wintest::WaitForWindow("#32770", "Table", 15000, process->Id());
    ASSERT_NE(box, nullptr) << "no error message";
    HWND text = wintest::FindChild(box, "Static", nullptr);
    std::string message;
    // Joins the texts of the box's direct children, so the check does not depend on which one
    // holds the message.
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        message += wintest::WindowText(child) + "|";
    (void)text;
    EXPECT_NE(message.find("line 3: unknown keyword 'playr'"), std::string::npos) << "got '" << message << "'";
    EXPECT_EQ(wintest::FindTopLevel(nullptr, "示例游戏", process->Id()), nullptr) << "the table must not open";
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD exitCode = 99;
    ASSERT_TRUE(process->WaitForExit(10000, &exitCode));
    EXPECT_EQ(exitCode, 1u) << "a client that could not start ends with 1";
    std::remove(script.c_str());
}

}  // namespace
