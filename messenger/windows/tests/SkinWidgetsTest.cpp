// The messenger's skinned widgets under Wine, on marker art: which bitmap each one draws where,
// in each state, probed pixel by pixel on the screen.
#include <gtest/gtest.h>

#include "MIVO_SkinButton.h"
#include "MIVO_SkinDlg.h"
#include "MarkerColour.h"
#include "MivoSkinImage.h"
#include "Resource.h"
#include "TestIds.h"
#include "WinTest.h"
#include "buddytalkButton.h"

namespace {

using wintest::Hex;

// Each value is the first argument of MarkerColour, with a cell index as the second. A strip and
// cell pair names one expected colour, so a single pixel tells which bitmap was drawn; a wrong
// number here makes the probes compare against another strip's colour.
enum MarkerStrip
{
    STRIP_CAPTION = 1,
    STRIP_DIALOG_FRAME = 2,
    STRIP_HEADERS = 4,
    STRIP_HIDE_BUTTON = 5,
};

// Cells of the headers strip.
const int kHeaderFocus = 0, kHeaderHover = 1, kHeaderNormal = 2;
// Cells of the dialog frame strip, in bitmap order 162 .. 169.
const int kSkinTopLeft = 0, kSkinLeft = 1, kSkinBottomLeft = 2, kSkinTop = 3, kSkinBottom = 4, kSkinTopRight = 5,
          kSkinRight = 6, kSkinBottomRight = 7;

// Every call repaints the window and its children at once, lets messages run for 20 ms and takes a
// new capture, so a state set just before is what gets read. The result is laid out as 0xRRGGBB,
// with x and y counted from the captured window's corner.
uint32_t ScreenPixel(HWND window, int x, int y)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    wintest::PumpMessages(20);
    return wintest::Capture::FromWindow(window).Pixel(x, y);
}

// Text drawn smoothed has few pixels of pure black: count the nearly black ones.
int DarkPixels(const wintest::Capture& pixels, const RECT& area)
{
    int count = 0;
    // The right and bottom edges are excluded, as is usual for a RECT: {50, 0, 100, 18} counts
    // columns 50 to 99 and rows 0 to 17, 900 pixels at most.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const uint32_t rgb = pixels.Pixel(x, y);
            // All three channels must be below 0x40, so 0x3F3F3F counts and 0x404040 does not. A
            // strongly coloured pixel with two dark channels is left out as well.
            if (((rgb >> 16) & 0xFF) < 0x40 && ((rgb >> 8) & 0xFF) < 0x40 && (rgb & 0xFF) < 0x40)
                ++count;
        }
    }
    return count;
}

// The dialog of the two kinds of buttons, on screen, the cursor away from it.
class ButtonDialog : public CDialog
{
public:
    // The two strip buttons get their bitmap ids here, before any window exists; DoDataExchange
    // later ties the members to the template's controls.
    ButtonDialog() : CDialog(IDD_TEST_BUTTONS, nullptr), strip(IDB_HIDE_BUTTON), other(IDB_SETTINGS_BUTTON) {}
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_TEST_HEADER, header);
        DDX_Control(dx, IDC_TEST_STRIP, strip);
        DDX_Control(dx, IDC_TEST_OTHER, other);
    }
    CbuddytalkButton header;
    CMIVO_SkinButton strip;
    // The tests give this button the focus when the button under test must not have it.
    CMIVO_SkinButton other;
};

class WidgetTest : public ::testing::Test
{
protected:
    // The cursor is moved away before the dialog appears, so no test begins with a hover. The
    // dialog covers x 100 to 399 and y 100 to 219, well clear of (1000, 900), and is topmost so
    // that other windows do not cover the pixels being probed.
    void SetUp() override
    {
        ::SetCursorPos(1000, 900);
        // A failure here ends SetUp and the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(dialog.Create(IDD_TEST_BUTTONS, nullptr));
        dialog.SetWindowPos(&CWnd::wndTopMost, 100, 100, 300, 120, SWP_SHOWWINDOW);
        dialog.header.SetWindowPos(nullptr, 10, 10, 150, 18, SWP_NOZORDER);
        int width = 0, height = 0;
        // The button takes the size of one part of its strip, so a part fills it exactly. The same
        // size serves for the other button, whose own part size is not asked for.
        dialog.strip.GetPartSize(&width, &height);
        dialog.strip.SetWindowPos(nullptr, 10, 50, width, height, SWP_NOZORDER);
        dialog.other.SetWindowPos(nullptr, 60, 50, width, height, SWP_NOZORDER);
        ::SetForegroundWindow(dialog.m_hWnd);
        wintest::PumpMessages(50);
    }
    void TearDown() override { dialog.DestroyWindow(); }

    // Moves the real cursor over the button and waits for the hover its tracking reports.
    void HoverOver(CbuddytalkButton& button)
    {
        // The window rectangle is in screen coordinates, as SetCursorPos needs, while the message
        // below carries the same centre in client coordinates. A timeout is not reported from
        // here: the caller's next check has to catch it.
        CRect area;
        button.GetWindowRect(&area);
        ::SetCursorPos(area.left + area.Width() / 2, area.top + area.Height() / 2);
        button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(area.Width() / 2, area.Height() / 2));
        wintest::WaitUntil([&] { return button.IsHovered(); }, 3000);
    }

    ButtonDialog dialog;
};

}  // namespace

TEST_F(WidgetTest, HeaderTilesItsNormalHoverOrFocusPictureUnderItsCaption)
{
    CbuddytalkButton& header = dialog.header;
    dialog.other.SetFocus();
    // Away from the centred caption the tiles show; the caption is black on them.
    const uint32_t normal = MarkerColour(STRIP_HEADERS, kHeaderNormal);
    // The header is 150 wide, so 0 and 149 are its first and last columns: the tiles must reach
    // both ends without a gap.
    for (int x : {0, 3, 4, 7, 146, 149}) {
        const uint32_t got = ScreenPixel(header.m_hWnd, x, 9);
        EXPECT_EQ(got, normal) << "normal at x " << x << ": got " << Hex(got) << ", expected " << Hex(normal);
    }
    const wintest::Capture text = wintest::Capture::FromWindow(header.m_hWnd);
    EXPECT_GT(DarkPixels(text, {50, 0, 100, 18}), 10) << "got no black caption pixels in the middle";

    // With the focus elsewhere, the picture probed next can come only from the hover.
    dialog.other.SetFocus();
    HoverOver(header);
    // Without a hover the pixel check below would fail for a misleading reason, so the test stops
    // here.
    ASSERT_TRUE(header.IsHovered()) << "no hover reported for the real cursor";
    const uint32_t hover = MarkerColour(STRIP_HEADERS, kHeaderHover);
    EXPECT_EQ(ScreenPixel(header.m_hWnd, 2, 9), hover)
        << "hover: got " << Hex(ScreenPixel(header.m_hWnd, 2, 9)) << ", expected " << Hex(hover);

    // Leaving ends the hover; the focus picture shows while the button has the focus.
    ::SetCursorPos(1000, 900);
    // The message still names a point inside the button while the real cursor is far away, so the
    // hover must end by the cursor's position and not by the message's.
    header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    wintest::WaitUntil([&] { return !header.IsHovered(); }, 3000);
    EXPECT_FALSE(header.IsHovered()) << "the hover did not end when the cursor left";
    // The focus is given only after the hover has ended, so that the two states are not mixed in
    // the probe.
    header.SetFocus();
    const uint32_t focus = MarkerColour(STRIP_HEADERS, kHeaderFocus);
    EXPECT_EQ(ScreenPixel(header.m_hWnd, 2, 9), focus)
        << "focus: got " << Hex(ScreenPixel(header.m_hWnd, 2, 9)) << ", expected " << Hex(focus);
}

TEST_F(WidgetTest, StripButtonShowsThePartOfItsState)
{
    CMIVO_SkinButton& button = dialog.strip;
    int width = 0, height = 0;
    button.GetPartSize(&width, &height);
    EXPECT_EQ(width, 18);
    EXPECT_EQ(height, 18);
    // Pixel (9, 9) is the middle of the 18 by 18 part checked above. The lambda changes no state,
    // so each step below builds on what the earlier steps left behind.
    auto expect = [&](int part, const char* what) {
        const uint32_t want = MarkerColour(STRIP_HIDE_BUTTON, part);
        const uint32_t got = ScreenPixel(button.m_hWnd, 9, 9);
        EXPECT_EQ(got, want) << what << ": got " << Hex(got) << ", expected part " << part << " " << Hex(want);
    };
    dialog.other.SetFocus();
    expect(0, "normal");
    // BM_SETSTATE shows the button pressed without a mouse press or a click notification, so
    // neither the focus nor the cursor changes.
    button.SendMessage(BM_SETSTATE, TRUE);
    expect(1, "pressed");
    // The press is undone first because a pressed button shows part 1 even when it has the focus.
    button.SendMessage(BM_SETSTATE, FALSE);
    button.SetFocus();
    expect(2, "focus");
    // The button keeps its focus here, so this step also shows that hover wins over focus.
    HoverOver(button);
    expect(3, "hover");
    // The cursor is still over the button: part 4 must replace the hover part.
    button.EnableWindow(FALSE);
    expect(4, "disabled while hovered");
}

// The choice is made from the owner-draw flags and the hover alone, so no window is needed.
// Combined states fix the order: selected and focused with a hover gives 1, while disabled gives 4
// whatever else is set.
TEST(StripButton, PartFollowsDisabledThenPressedThenHoverThenFocus)
{
    const struct
    {
        UINT state;
        bool hover;
        int part;
    } cases[] = {
        {0, false, 0},           {ODS_SELECTED, false, 1},
        {ODS_FOCUS, false, 2},   {0, true, 3},
        {ODS_FOCUS, true, 3},    {ODS_SELECTED | ODS_FOCUS, true, 1},
        {ODS_DISABLED, true, 4}, {ODS_DISABLED | ODS_SELECTED | ODS_FOCUS, false, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMIVO_SkinButton::PartOfState(c.state, c.hover), c.part) << c.state << (c.hover ? " hover" : "");
}

TEST(MivoSkinImage, DrawsAtItsSizeOrStretchedAndNothingWhenEmpty)
{
    CImage canvasImage;
    ASSERT_TRUE(canvasImage.Create(40, 40, 24));
    CDC canvas;
    canvas.Attach(canvasImage.GetDC());
    // White marks what no draw has touched; the probes expecting 0xFFFFFF rely on it.
    canvas.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    CMivoSkinImage image(IDB_CAPTION_MIDDLE);
    ASSERT_FALSE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 6);
    EXPECT_EQ(image.GetHeight(), 25);
    image.Draw(&canvas, 0, 0);
    // The first draw fills columns 0 to 5 and rows 0 to 24, this stretched one columns 20 to 39
    // and rows 0 to 9. The probes at (6, 5) and (30, 10) lie just outside them, and (39, 9) is the
    // last stretched pixel.
    image.Draw(&canvas, 20, 0, 20, 10);
    CMivoSkinImage missing(999);
    EXPECT_TRUE(missing.IsNull());
    // Had this drawn anything from (10, 30), the probe at (12, 32) could show it.
    missing.Draw(&canvas, 10, 30);
    const wintest::Capture pixels = wintest::Capture::FromDC(canvas, 0, 0, 40, 40);
    // The device context belongs to the image. It must leave the CDC before ReleaseDC, or the
    // CDC's destructor would try to delete it too.
    canvas.Detach();
    canvasImage.ReleaseDC();
    const uint32_t middle = MarkerColour(STRIP_CAPTION, 1);
    const struct
    {
        int x, y;
        uint32_t expected;
    } probes[] = {{0, 0, middle},  {5, 24, middle},    {6, 5, 0xFFFFFF},
                  {39, 9, middle}, {30, 10, 0xFFFFFF}, {12, 32, 0xFFFFFF}};
    for (const auto& probe : probes)
        EXPECT_EQ(pixels.Pixel(probe.x, probe.y), probe.expected)
            << "(" << probe.x << "," << probe.y << "): got " << Hex(pixels.Pixel(probe.x, probe.y)) << ", expected "
            << Hex(probe.expected);
}

namespace {

// A skinned dialog that counts its layout calls and the drags its caption starts (the drag itself
// is not run: the test only sees the request).
class CountingSkinDlg : public CMIVO_SkinDlg
{
public:
    CountingSkinDlg() : CMIVO_SkinDlg(IDD_TEST_SKIN_DIALOG, nullptr) { SetTitle("测试标题"); }
    // The right and bottom edges are kept as the width and height, which the resize test compares
    // with the size it set.
    void OnFrameLayout(int, int, int right, int bottom) override
    {
        ++layouts;
        lastWidth = right;
        lastHeight = bottom;
    }
    // The base handler is not called, so the system's modal move loop never starts and cannot hold
    // up the test.
    afx_msg void OnNcLButtonDown(UINT hit, CPoint)
    {
        if (hit == HTCAPTION)
            ++drags;
    }
    // This count is not reset between steps, so the resize test compares it with a value taken
    // beforehand; drags is set to zero before each press.
    int layouts = 0;
    int drags = 0;
    int lastWidth = 0, lastHeight = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingSkinDlg, CMIVO_SkinDlg)
    ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

class SkinDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog.SetBringToTop(true);
        ASSERT_TRUE(dialog.Create(IDD_TEST_SKIN_DIALOG, nullptr));
        // The probes and region points in the tests below are worked out for this 300 by 200 size.
        dialog.SetWindowPos(&CWnd::wndTopMost, 200, 150, 300, 200, SWP_SHOWWINDOW);
        wintest::PumpMessages(50);
    }
    void TearDown() override { dialog.DestroyWindow(); }
    CountingSkinDlg dialog;
};

}  // namespace

TEST_F(SkinDialogTest, CaptionAndFrameTileAcrossTheClientArea)
{
    ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    wintest::PumpMessages(20);
    // One capture serves all the probes, so they all describe the same paint.
    const wintest::Capture pixels = wintest::Capture::FromWindow(dialog.m_hWnd);
    ASSERT_EQ(pixels.Width(), 300);
    ASSERT_EQ(pixels.Height(), 200);
    const auto caption = [](int cell) { return MarkerColour(STRIP_CAPTION, cell); };
    const auto frame = [](int cell) { return MarkerColour(STRIP_DIALOG_FRAME, cell); };
    const uint32_t background = 0xC4C4C4;
    struct Probe
    {
        // The caption is 25 high: y 24 is its last row, and the frame probes start below it at y
        // 26. The middle tiles fill x 6 to 293 with 48 copies, (294 - 6) / 6, and the next one
        // starts where the right end is drawn.
        int x, y;
        uint32_t expected;
        const char* what;
    };
    // 300 wide: the middle tile from x 6 in steps of 6 up to 294, where the right end covers it.
    const Probe probes[] = {
        {5, 24, caption(0), "caption left end"},
        {6, 1, caption(1), "first middle tile"},
        {293, 1, caption(1), "last middle tile"},
        {294, 1, caption(2), "right end over the 49th tile"},
        {298, 24, caption(2), "right end's edge"},
        {5, 40, frame(kSkinTopLeft), "corner below the caption"},
        {16, 26, frame(kSkinTop), "top edge"},
        {290, 40, frame(kSkinTopRight), "right corner below the caption"},
        {3, 100, frame(kSkinLeft), "left edge"},
        {296, 100, frame(kSkinRight), "right edge"},
        {5, 190, frame(kSkinBottomLeft), "bottom-left"},
        {150, 195, frame(kSkinBottom), "bottom edge"},
        {295, 195, frame(kSkinBottomRight), "bottom-right"},
        {150, 100, background, "the face colour inside"},
    };
    for (const Probe& probe : probes) {
        // Keep off the caption text (drawn from x 10 in the dialog's font).
        const uint32_t got = pixels.Pixel(probe.x, probe.y);
        EXPECT_EQ(got, probe.expected) << probe.what << " at (" << probe.x << "," << probe.y << "): got " << Hex(got)
                                       << ", expected " << Hex(probe.expected);
    }
    EXPECT_GT(DarkPixels(pixels, {10, 0, 150, 25}), 10) << "got no title pixels in the caption";
}

TEST_F(SkinDialogTest, RegionIsRoundedAndFollowsTheSizeOnlyWhenItChanges)
{
    // GetWindowRgn copies into a region that must already exist, so an empty one is made here and
    // used again after the resize.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(dialog.m_hWnd, region), ERROR) << "no window region";
    EXPECT_FALSE(::PtInRegion(region, 0, 0)) << "the corner is cut off";
    EXPECT_TRUE(::PtInRegion(region, 5, 5));
    // The round rectangle (0, 0, 300, 200) leaves out the last column and row.
    EXPECT_TRUE(::PtInRegion(region, 298, 100));
    // This point is inside the bounding rectangle but in the rounded corner, unlike (298, 100) on
    // the same column.
    EXPECT_FALSE(::PtInRegion(region, 298, 198));

    const int before = dialog.layouts;
    // Two ways of announcing an unchanged size are tried, a frame change and a direct WM_SIZE;
    // neither may lay out again.
    dialog.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    dialog.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    EXPECT_EQ(dialog.layouts, before) << "the same size laid out again";
    dialog.SetWindowPos(nullptr, 0, 0, 360, 240, SWP_NOMOVE | SWP_NOZORDER);
    // Exactly one more layout: a resize that laid out twice would fail as well.
    EXPECT_EQ(dialog.layouts, before + 1);
    EXPECT_EQ(dialog.lastWidth, 360);
    EXPECT_EQ(dialog.lastHeight, 240);
    ASSERT_NE(::GetWindowRgn(dialog.m_hWnd, region), ERROR);
    EXPECT_TRUE(::PtInRegion(region, 358, 120)) << "the region follows the new size";
    EXPECT_FALSE(::PtInRegion(region, 358, 238));
    ::DeleteObject(region);
}

TEST_F(SkinDialogTest, OnlyAPressInTheCaptionStartsADrag)
{
    const struct
    {
        // The rows 24 and 25 lie on either side of the caption's lower edge, and 0 is its top row.
        int y;
        int drags;
    } cases[] = {{24, 1}, {25, 0}, {100, 0}, {0, 1}};
    for (const auto& c : cases) {
        dialog.drags = 0;
        dialog.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, c.y));
        dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, c.y));
        // Pumping before the count is read lets a drag request that was posted, not sent, arrive
        // too.
        wintest::PumpMessages(20);
        EXPECT_EQ(dialog.drags, c.drags) << "press at y " << c.y << ": got " << dialog.drags << " drags, expected "
                                         << c.drags;
    }
}

TEST(SkinDialog, CentredOnTheScreenWhenAsked)
{
    CountingSkinDlg dialog;
    // The option is set before Create because the position is checked right after it, with no
    // later move.
    dialog.SetCentreOnScreen(true);
    ASSERT_TRUE(dialog.Create(IDD_TEST_SKIN_DIALOG, nullptr));
    CRect window;
    dialog.GetWindowRect(&window);
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - window.Width()) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - window.Height()) / 2;
    // A dialog larger than the screen gives a negative offset and is expected at 0: 300 wide on a
    // screen of 200 gives -50, so the left edge stays visible.
    EXPECT_EQ(window.left, x < 0 ? 0 : x);
    EXPECT_EQ(window.top, y < 0 ? 0 : y);
    EXPECT_EQ(dialog.layouts, 1) << "laid out once at initialisation";
    dialog.DestroyWindow();
}
