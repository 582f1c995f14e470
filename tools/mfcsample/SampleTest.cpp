// Starts the sample program under Wine and drives it from outside: the combo box's items, the
// clock's timer, the owner-drawn button, a screenshot, and a clean exit.
#include "WinTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SampleProgramTest, StartsShowsItsControlsAndEnds)
{
    auto process = wintest::Process::Start(std::string("\"") + MFCSAMPLE_EXE + "\"");
    ASSERT_NE(process, nullptr) << "could not start " << MFCSAMPLE_EXE;
    HWND dialog = wintest::WaitForWindow("#32770", "示例对话框", 15000, process->Id());
    ASSERT_NE(dialog, nullptr) << "the sample dialog did not appear";

    HWND combo = wintest::Child(dialog, 1002);
    std::vector<std::string> items = wintest::ComboItems(combo);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1], "普通话女声");
    EXPECT_EQ(wintest::ComboSelection(combo), 0);

    HWND clock = wintest::Child(dialog, 1003);
    EXPECT_TRUE(wintest::WaitUntil([&] { return wintest::WindowText(clock) != "已运行 0 秒"; }, 15000))
        << "got '" << wintest::WindowText(clock) << "': the one-second timer never ticked";

    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    HWND button = wintest::Child(dialog, 1001);
    EXPECT_NE(wintest::Style(button) & BS_OWNERDRAW, 0);
    wintest::PressButton(button);
    HWND choice = wintest::Child(dialog, 1004);
    EXPECT_TRUE(wintest::WaitUntil([&] { return wintest::WindowText(choice) == "开始：方言"; }, 15000))
        << "got '" << wintest::WindowText(choice) << "', expected '开始：方言'";

    // The owner-drawn face is blue (0x3A7BC8) with a white caption.
    wintest::Capture face = wintest::Capture::FromWindow(button);
    ASSERT_FALSE(face.Empty());
    EXPECT_GT(face.Count(RECT{0, 0, face.Width(), face.Height()}, 0x3A7BC8u), face.Width() * face.Height() / 3)
        << "the button's DrawItem did not paint its face";
    EXPECT_FALSE(wintest::SaveScreenshot(dialog, "mfcsample").empty());

    PostMessageA(dialog, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(process->WaitForExit(10000, &exitCode)) << "the sample did not end after WM_CLOSE";
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
