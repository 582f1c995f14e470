// Checks the window-test library against windows of its own.
#include "WinTest.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using wintest::Hex;

// Holds four characters; the test below passes them to the window and then searches for the same
// bytes.
const char kCaption[] = "测试窗口";  // GBK at run time

TEST(WinTest, FindsWindowByClassAndGbkCaption)
{
    wintest::TestWindow window(kCaption, 300, 200);
    HWND found = wintest::WaitForWindow("WinTestWindow", kCaption, 2000);
    EXPECT_EQ(found, window.Handle());
    // The expected caption is spelled byte by byte, two bytes for each of its four characters, so
    // the check does not depend on how the compiler encoded kCaption.
    EXPECT_EQ(wintest::WindowText(found), std::string("\xB2\xE2\xCA\xD4\xB4\xB0\xBF\xDA"))
        << "got the caption bytes of another code page";
    EXPECT_EQ(wintest::WaitForWindow("WinTestWindow", "no such caption", 100), nullptr);
}

TEST(WinTest, TypedGbkTextReachesAnEdit)
{
    wintest::TestWindow window("edit host", 300, 200);
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 24, window.Handle(),
                                reinterpret_cast<HMENU>(100), GetModuleHandleA(nullptr), nullptr);
    ASSERT_EQ(wintest::Child(window.Handle(), 100), edit);
    // Two single-byte letters and two double-byte characters make 6 bytes; typing has to keep each
    // lead byte together with its trail byte.
    const std::string text = "ab\xC4\xE3\xBA\xC3";  // "ab你好"
    wintest::TypeText(edit, text);
    EXPECT_TRUE(wintest::WaitUntil([&] { return wintest::WindowText(edit) == text; }, 2000))
        << "got '" << wintest::WindowText(edit) << "'";
}

TEST(WinTest, ComboItemsReadBackAsGbk)
{
    wintest::TestWindow window("combo host", 300, 200);
    HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 200, 100,
                                 window.Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    // Without CBS_SORT the list keeps the order of insertion, so it can be compared with the
    // vector directly; the empty last item must come back too.
    const std::vector<std::string> items = {"\xC4\xE3\xBA\xC3", "abc", ""};  // "你好"
    for (const auto& item : items)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    EXPECT_EQ(wintest::ComboItems(combo), items);
}

TEST(WinTest, ClicksArriveAtClientPoints)
{
    std::vector<std::pair<UINT, LPARAM>> seen;
    wintest::TestWindow window("click host", 300, 200, [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        // The right button's press is not recorded, so the two clicks leave three entries: left
        // down, left up, right up.
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONUP)
            seen.emplace_back(message, lParam);
        return false;
    });
    wintest::Click(window.Handle(), 40, 25);
    wintest::RightClick(window.Handle(), 7, 9);
    wintest::WaitUntil([&] { return seen.size() >= 3; }, 2000);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, static_cast<UINT>(WM_LBUTTONDOWN));
    // x goes in the low word and y in the high word: 25 * 65536 + 40 = 1638440.
    EXPECT_EQ(seen[0].second, MAKELPARAM(40, 25));
    EXPECT_EQ(seen[1].first, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(seen[2].second, MAKELPARAM(7, 9));
}

TEST(WinTest, CapturesPaintedPixelsAndSavesScreenshot)
{
    // WS_POPUP leaves out caption and borders, so the client area is the full 200 by 150 and
    // capture coordinates equal painting coordinates.
    wintest::TestWindow window(
        "paint host", 200, 150,
        [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
            if (message != WM_PAINT)
                return false;
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            RECT all{0, 0, 400, 400};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            // FillRect leaves out the right and bottom edges: x runs 20 to 59 and y 30 to 49,
            // which makes the 40 * 20 = 800 red pixels counted below.
            RECT box{20, 30, 60, 50};
            FillRect(dc, &box, red);
            DeleteObject(red);
            EndPaint(hwnd, &paint);
            *result = 0;
            return true;
        },
        WS_POPUP);
    const wintest::Capture capture = wintest::Capture::FromWindow(window.Handle());
    ASSERT_EQ(capture.Width(), 200);
    // Pixel gives 0xRRGGBB, the reverse byte order of a COLORREF, where RGB(255, 0, 0) is
    // 0x0000FF.
    EXPECT_EQ(capture.Pixel(20, 30), 0xFF0000u) << "got " << Hex(capture.Pixel(20, 30));
    EXPECT_EQ(capture.Pixel(59, 49), 0xFF0000u) << "got " << Hex(capture.Pixel(59, 49));
    EXPECT_EQ(capture.Pixel(60, 50), 0xFFFFFFu) << "got " << Hex(capture.Pixel(60, 50));
    EXPECT_EQ(capture.Count(RECT{0, 0, 200, 150}, 0xFF0000u), 40 * 20);
    EXPECT_EQ(capture.Pixel(-1, 0), 0xFFFFFFFFu);

    const std::string path = wintest::SaveScreenshot(capture, "wintest_paint");
    ASSERT_FALSE(path.empty());
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr) << path;
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, file), 8u);
    std::fclose(file);
    EXPECT_EQ(signature[1], 'P');
}

TEST(WinTest, StartsAProcessAndReadsItsExitCode)
{
    // cmd ends with the number given to exit, so the code read back is known beforehand.
    auto process = wintest::Process::Start("cmd.exe /c exit 7");
    ASSERT_NE(process, nullptr);
    DWORD code = 0;
    ASSERT_TRUE(process->WaitForExit(10000, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(wintest::Process::Start("Z:\\no\\such\\program.exe"), nullptr);
}

}  // namespace
