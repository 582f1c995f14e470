// The skinned controls under Wine: keyed drawing and regions probed pixel by pixel on generated
// marker strips, and buttons showing the part of their state.
#include <gtest/gtest.h>

#include "MarkerColour.h"
#include "SkinControls.h"
#include "SkinStates.h"
#include "SkinTestResource.h"
#include "WinTest.h"

namespace {

using wintest::Hex;

// A COLORREF has red in its low byte, while the captured pixels have blue there. Magenta and white
// are the same in both orders, so they need no conversion; other colours do.
const COLORREF kMagenta = RGB(255, 0, 255);
const uint32_t kWhite = 0xFFFFFF;
// The strip is four cells in a row, 160 by 30 pixels in all. The probes below are worked out from
// this.
const int kCell = 40;
const int kCellHeight = 30;

// The test pictures are resources of the test program itself.
HINSTANCE Module() { return ::GetModuleHandleA(nullptr); }

uint32_t StripColour(int cell) { return MarkerColour(TEST_STRIP_MARKER, cell); }

// A white canvas with a CDC on it.
class Canvas : public wintest::MemoryCanvas
{
public:
    Canvas(int width, int height) : MemoryCanvas(width, height) {}
    // The wrapper is a temporary one of MFC, so it is fetched for each call and not kept. The DC
    // stays with the base class.
    CDC* Dc() const { return CDC::FromHandle(MemoryCanvas::Dc()); }
};

// Loads the strip at once, as the TRUE asks, and checks its size, since a strip of another size
// would put the probes into the wrong cells.
class SkinImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strip.SetLoadInfo(IDB_TEST_STRIP, Module(), TRUE);
        ASSERT_FALSE(m_strip.IsNull()) << "the generated strip resource did not load";
        ASSERT_EQ(m_strip.GetWidth(), 4 * kCell);
        ASSERT_EQ(m_strip.GetHeight(), kCellHeight);
    }
    CSkinImage m_strip;
};

TEST_F(SkinImageTest, WholeDrawLeavesTheKeyOutAndShowsEveryCell)
{
    Canvas canvas(4 * kCell, kCellHeight);
    ASSERT_TRUE(m_strip.AlphaDrawImage(canvas.Dc(), 0, 0, kMagenta));
    const wintest::Capture pixels = canvas.Read();
    for (int cell = 0; cell < 4; ++cell) {
        // The middle of the cell, which is (20, 15) for the first and (140, 15) for the last.
        const uint32_t got = pixels.Pixel(cell * kCell + kCell / 2, kCellHeight / 2);
        EXPECT_EQ(got, StripColour(cell))
            << "cell " << cell << ": got " << Hex(got) << ", expected " << Hex(StripColour(cell));
        // The round corner of each cell is magenta in the strip: left out, the canvas shows.
        const uint32_t corner = pixels.Pixel(cell * kCell, 0);
        EXPECT_EQ(corner, kWhite) << "corner of cell " << cell << ": got " << Hex(corner) << ", expected "
                                  << Hex(kWhite);
    }
    const RECT all{0, 0, 4 * kCell, kCellHeight};
    // Counts over the whole canvas, so that a key pixel is also found away from the corners probed
    // above.
    EXPECT_EQ(pixels.Count(all, 0xFF00FF), 0) << "got magenta pixels on the canvas, expected none";
}

// Three draws go onto one canvas. The first fills x 10 to 49. The second asks for 80 columns from
// x 60, but the picture has 40 left, so it ends at 99. The third starts at column 160, just past
// the picture, and reports false.
TEST_F(SkinImageTest, CellDrawCopiesOneCellAndIsCutToThePicture)
{
    Canvas canvas(120, 60);
    ASSERT_TRUE(m_strip.AlphaDrawImage(canvas.Dc(), 10, 10, kCell, kCellHeight, 2 * kCell, 0, kMagenta));
    // A copy from the last cell that reaches past the picture's right edge draws only the cell.
    ASSERT_TRUE(m_strip.AlphaDrawImage(canvas.Dc(), 60, 10, 2 * kCell, kCellHeight, 3 * kCell, 0, kMagenta));
    // Wholly outside the picture: nothing.
    EXPECT_FALSE(m_strip.AlphaDrawImage(canvas.Dc(), 0, 0, kCell, kCellHeight, 4 * kCell, 0, kMagenta));
    const wintest::Capture pixels = canvas.Read();
    // The points lie inside the two cells, in the gap between them, and at 110, which the second
    // draw would cover if it were not cut. The point (5, 5) is touched by neither good draw, so a
    // colour there could come only from the refused one.
    struct Probe
    {
        int x, y;
        uint32_t expected;
        const char* what;
    } probes[] = {
        {30, 25, StripColour(2), "the cell asked for"},      {55, 25, kWhite, "right of the first cell"},
        {80, 25, StripColour(3), "the last cell"},           {110, 25, kWhite, "past the picture's edge"},
        {5, 5, kWhite, "the copy from outside the picture"},
    };
    for (const Probe& probe : probes) {
        const uint32_t got = pixels.Pixel(probe.x, probe.y);
        EXPECT_EQ(got, probe.expected) << probe.what << " at (" << probe.x << "," << probe.y << "): got " << Hex(got)
                                       << ", expected " << Hex(probe.expected);
    }
}

TEST_F(SkinImageTest, TheKeyIsTheOneTheCallNames)
{
    Canvas canvas(4 * kCell, kCellHeight);
    // Key 0 draws every pixel, magenta corners included.
    ASSERT_TRUE(m_strip.AlphaDrawImage(canvas.Dc(), 0, 0, 0));
    EXPECT_EQ(canvas.Read().Pixel(0, 0), 0xFF00FFu) << "got " << Hex(canvas.Read().Pixel(0, 0)) << ", expected magenta";
    Canvas other(4 * kCell, kCellHeight);
    const uint32_t cell1 = StripColour(1);
    // The marker colour has red in its high byte and a COLORREF in its low one, so the parts are
    // taken out and put together again.
    const COLORREF key = RGB((cell1 >> 16) & 0xFF, (cell1 >> 8) & 0xFF, cell1 & 0xFF);
    ASSERT_TRUE(m_strip.AlphaDrawImage(other.Dc(), 0, 0, key));
    const wintest::Capture pixels = other.Read();
    // The second cell is now the transparent one, while the magenta corner checked next is drawn
    // like other pixels.
    EXPECT_EQ(pixels.Pixel(kCell + kCell / 2, 15), kWhite)
        << "got " << Hex(pixels.Pixel(60, 15)) << ", expected the keyed cell left out";
    EXPECT_EQ(pixels.Pixel(0, 0), 0xFF00FFu)
        << "got " << Hex(pixels.Pixel(0, 0)) << ", expected magenta drawn under another key";
}

// The region covers the pixels that differ from the key. The caller owns the handle it gets and
// deletes it.
TEST_F(SkinImageTest, ImageRegionHoldsTheOtherPixels)
{
    HRGN region = m_strip.CreateImageRegion(kMagenta);
    ASSERT_NE(region, nullptr);
    // Corners of cells must be outside and their middles inside. The point (2, 15) is close to the
    // left edge at half height, so it shows that the rounding takes away the corners and not the
    // whole side.
    struct Probe
    {
        int x, y;
        bool inside;
    } probes[] = {{0, 0, false},    {20, 15, true}, {kCell, 0, false}, {3 * kCell + 20, 15, true},
                  {159, 29, false}, {2, 15, true}};
    for (const Probe& probe : probes)
        EXPECT_EQ(::PtInRegion(region, probe.x, probe.y) != FALSE, probe.inside)
            << "(" << probe.x << "," << probe.y << "): got " << !probe.inside << ", expected " << probe.inside;
    ::DeleteObject(region);

    // The clients' way: a temporary 32-bit image that receives a copy, then its region.
    CSkinImage copy;
    ASSERT_TRUE(copy.Create(m_strip.GetWidth(), m_strip.GetHeight(), 32));
    m_strip.BitBlt(copy.GetDC(), 0, 0, SRCCOPY);
    // The DC is given back before the region is made, so that the copied pixels are finished and
    // the bitmap is free for reading.
    copy.ReleaseDC();
    HRGN copied = copy.CreateImageRegion(kMagenta);
    HRGN original = m_strip.CreateImageRegion(kMagenta);
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(::EqualRgn(copied, original)) << "got another region from the 32-bit copy, expected the same";
    ::DeleteObject(copied);
    ::DeleteObject(original);

    // An image without a picture gives no handle at all, not an empty region.
    CSkinImage empty;
    EXPECT_EQ(empty.CreateImageRegion(kMagenta), nullptr);
}

// Paints the whole image in one colour. The lent DC has to be given back, or the image could not
// be used for the next draw.
void FillThroughDC(CSkinImage& image, COLORREF colour)
{
    HDC dc = image.GetDC();
    const RECT all{0, 0, image.GetWidth(), image.GetHeight()};
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    image.ReleaseDC();
}

// The keyed draw keeps a masked copy of the picture: every way the pixels can change must reach
// the next draw.
TEST(SkinImage, KeyedDrawShowsThePixelsAsTheyAreNow)
{
    const COLORREF red = RGB(200, 0, 0);
    const COLORREF blue = RGB(0, 0, 200);
    const struct
    {
        const char* what;
        void (*change)(CSkinImage& image, COLORREF colour);
    } cases[] = {
        {"drawn into through the lent DC", FillThroughDC},
        {"written through the bits",
         [](CSkinImage& image, COLORREF colour) {
             // Bottom-up: the top row comes first in memory order only through the pitch.
             BYTE* top = static_cast<BYTE*>(image.GetBits());
             // The pitch is negative for a bottom-up image, so adding it goes one picture row down
             // but back in memory. Counting rows with a positive step from the top would leave the
             // bitmap.
             for (int row = 0; row < image.GetHeight(); ++row) {
                 uint32_t* pixels = reinterpret_cast<uint32_t*>(top + row * image.GetPitch());
                 for (int x = 0; x < image.GetWidth(); ++x)
                     pixels[x] = wintest::Rgb(colour);
             }
         }},
        {"a new bitmap attached",
         [](CSkinImage& image, COLORREF colour) {
             CSkinImage other;
             other.Create(image.GetWidth(), image.GetHeight(), 32);
             FillThroughDC(other, colour);
             // Detach passes the bitmap on, so that the local image does not delete it when it
             // goes out of scope.
             image.Attach(other.Detach());
         }},
    };
    for (const auto& c : cases) {
        CSkinImage image;
        ASSERT_TRUE(image.Create(8, 8, 32));
        FillThroughDC(image, red);
        Canvas first(8, 8);
        ASSERT_TRUE(image.AlphaDrawImage(first.Dc(), 0, 0, kMagenta));
        // This draw has to come before the change, because it is what makes the masked copy.
        // Without it a stale copy could not show up in the second draw.
        ASSERT_EQ(first.Read().Pixel(4, 4), wintest::Rgb(red)) << c.what << ": the first draw";
        c.change(image, blue);
        // A fresh white canvas, so that the colour read below cannot be left over from the first
        // draw.
        Canvas second(8, 8);
        ASSERT_TRUE(image.AlphaDrawImage(second.Dc(), 0, 0, kMagenta));
        const uint32_t got = second.Read().Pixel(4, 4);
        EXPECT_EQ(got, wintest::Rgb(blue))
            << c.what << ": got " << Hex(got) << ", expected " << Hex(wintest::Rgb(blue));
    }
}

TEST(SkinImage, ImageObjectGivesBitsPitchAndDepth)
{
    CSkinImage image;
    ASSERT_TRUE(image.Create(4, 3, 32));
    EXPECT_EQ(image.GetBPP(), 32);
    // Four pixels of four bytes make 16.
    EXPECT_EQ(image.GetPitch(), -16) << "a bottom-up image steps back a row at a time";
    // The pointer leads to the top row, so index 1 is the pixel that GetPixel finds at (1, 0)
    // below.
    uint32_t* top = static_cast<uint32_t*>(image.GetBits());
    ASSERT_NE(top, nullptr);
    top[1] = 0x00123456;  // top row, second pixel
    HDC dc = image.GetDC();
    const COLORREF got = ::GetPixel(dc, 1, 0);
    image.ReleaseDC();
    EXPECT_EQ(got, RGB(0x12, 0x34, 0x56)) << "got " << Hex(wintest::Rgb(got)) << ", expected 0x123456";
    // The bitmap belongs to the caller after this and is deleted by hand.
    HBITMAP bitmap = image.Detach();
    EXPECT_TRUE(image.IsNull());
    ::DeleteObject(bitmap);
}

// With FALSE the image just remembers where its picture is. The first handle loads it, further
// handles share it, and it is let go when the last one ends; the inner block shows that one handle
// ending does not unload it for the other.
TEST(SkinImage, OnDemandImageLivesWhileAHandleHoldsIt)
{
    CSkinImage image;
    image.SetLoadInfo(IDB_TEST_STRIP, Module(), FALSE);
    EXPECT_TRUE(image.IsSetLoadInfo());
    EXPECT_TRUE(image.IsNull()) << "an on-demand image loads only for a handle";
    {
        CImageHandle outer(&image);
        EXPECT_TRUE(outer.IsResourceValid());
        {
            CImageHandle inner(&image);
            EXPECT_EQ(image.GetWidth(), 4 * kCell);
        }
        EXPECT_FALSE(image.IsNull()) << "the outer handle still holds it";
    }
    EXPECT_TRUE(image.IsNull());
    CSkinImage missing;
    // No resource has this number, so the load fails and a handle has to report that.
    missing.SetLoadInfo(999, Module(), TRUE);
    EXPECT_TRUE(missing.IsNull());
    CImageHandle handle(&missing);
    EXPECT_FALSE(handle.IsResourceValid());
}

// A window owns its region only once SetWindowRgn took it; a refused region stays with the CRgn,
// which deletes it.
TEST(WindowRegion, TheWindowOwnsOnlyTheRegionItTook)
{
    wintest::TestWindow window("regions", 120, 80, {}, WS_POPUP);
    CWnd* target = CWnd::FromHandle(window.Handle());
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 50, 40));
    ASSERT_TRUE(ApplyWindowRegion(*target, region, FALSE));
    // The successful call emptied the CRgn, so its destructor cannot delete the region now in use
    // by the window.
    EXPECT_EQ(region.GetSafeHandle(), nullptr) << "the window's region is still held by the caller";
    CRgn shape;
    // GetWindowRgn copies into a region that already exists, so an empty one is made to receive
    // it.
    shape.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(window.Handle(), shape), SIMPLEREGION);
    CRect box;
    shape.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 50, 40)) << "got " << box.right << "x" << box.bottom << ", expected 50x40";

    CWnd none;  // no window: SetWindowRgn fails
    CRgn refused;
    ASSERT_TRUE(refused.CreateRectRgn(0, 0, 10, 10));
    EXPECT_FALSE(ApplyWindowRegion(none, refused));
    EXPECT_NE(refused.GetSafeHandle(), nullptr) << "a refused region must stay with its holder";
    CRgn empty;
    // The window keeps its present region, as the call is turned down before it reaches the
    // system.
    EXPECT_FALSE(ApplyWindowRegion(*target, empty)) << "no region";

    // Replaces the rectangle set above; the system frees the old region itself.
    ASSERT_TRUE(ApplyRoundRegion(*target, CRect(0, 0, 60, 30), 12, FALSE));
    ::GetWindowRgn(window.Handle(), shape);
    EXPECT_FALSE(shape.PtInRegion(0, 0)) << "the corner of a rounded region";
    EXPECT_TRUE(shape.PtInRegion(30, 15)) << "the middle of a rounded region";
}

// A visible parent window for the buttons; it counts BN_CLICKED per id.
class ButtonTest : public ::testing::Test
{
protected:
    ButtonTest()
        : m_window(
              "skin buttons", 300, 200,
              [this](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
                  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
                      // The mask keeps the index within the 256 counters. The ids used below are
                      // 7, 8 and 9.
                      ++m_clicks[LOWORD(wParam) & 0xFF];
                      *result = 0;
                      return true;
                  }
                  return false;
              },
              WS_POPUP | WS_VISIBLE)
    {}
    void SetUp() override
    {
        ::SetWindowPos(m_window.Handle(), HWND_TOP, 100, 100, 300, 200, SWP_SHOWWINDOW);
        ::SetForegroundWindow(m_window.Handle());
        ::SetCursorPos(0, 0);
        // Showing the window and moving the cursor leave messages behind. They are handled before
        // the test starts, with the cursor away from the buttons so that it causes no hover.
        wintest::PumpMessages(50);
    }
    CWnd* Parent() { return CWnd::FromHandle(m_window.Handle()); }

    // The colour in the middle of the button as the screen shows it.
    static uint32_t Centre(CWnd& button)
    {
        // Paints at once instead of waiting for the message loop; the short pump after it handles
        // what the painting left.
        button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        wintest::PumpMessages(20);
        const wintest::Capture capture = wintest::Capture::FromWindow(button.m_hWnd);
        return capture.Pixel(capture.Width() / 2, capture.Height() / 2);
    }

    wintest::TestWindow m_window;
    int m_clicks[256]{};
};

TEST_F(ButtonTest, FiveStateButtonShowsThePartOfEachState)
{
    CSkinButton button;
    // Made 20 by 20 on purpose, so that the width of 30 checked below can come only from the
    // picture.
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(20, 20, 40, 40), Parent(), 7));
    ASSERT_TRUE(button.SetButtonImage(IDB_TEST_BUTTON5, Module(), 1, TRUE));
    EXPECT_EQ(button.GetButWidth(), 30);
    EXPECT_EQ(button.GetButHeight(), 20);
    CRect rect;
    button.GetClientRect(&rect);
    EXPECT_EQ(rect.Width(), 30) << "the window takes one state's size";

    // Takes the wanted colour from the part that SkinStatePart names for the state among five, so
    // the test holds no part numbers of its own.
    auto expect = [&](SkinState state, const char* what) {
        const uint32_t want = MarkerColour(TEST_BUTTON5_MARKER, SkinStatePart(state, 5));
        const uint32_t got = Centre(button);
        EXPECT_EQ(got, want) << what << ": got " << Hex(got) << ", expected " << Hex(want);
    };
    expect(SKIN_STATE_NORMAL, "normal");
    // Sets the pressed look without a mouse button. It is taken back before the hover step, since
    // the states are tried one after another on the same button.
    button.SendMessage(BM_SETSTATE, TRUE);
    expect(SKIN_STATE_PRESSED, "pressed");
    button.SendMessage(BM_SETSTATE, FALSE);
    // The message is sent directly, because the real cursor was parked in the corner of the
    // screen.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(15, 10));
    expect(SKIN_STATE_HOVER, "hover");
    // Ends the hover first, so that the focus is what remains to be shown.
    button.SendMessage(WM_MOUSELEAVE);
    button.SetFocus();
    expect(SKIN_STATE_FOCUS, "focus");
    button.EnableWindow(FALSE);
    expect(SKIN_STATE_DISABLED, "disabled");
}

TEST_F(ButtonTest, RegionFitsTheShapeAndAClickReachesTheParent)
{
    CSkinButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(20, 20, 40, 40), Parent(), 8));
    ASSERT_TRUE(button.SetButtonImage(IDB_TEST_BUTTON5, Module(), 1, TRUE));
    ASSERT_TRUE(button.FixButtonRgn(TRUE));
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // The call answers ERROR for a window that has no region, so this also shows that FixButtonRgn
    // set one.
    ASSERT_NE(button.GetWindowRgn(region), ERROR);
    EXPECT_FALSE(::PtInRegion(region, 0, 0)) << "got the corner inside the ellipse button's region";
    EXPECT_TRUE(::PtInRegion(region, 15, 10)) << "got the centre outside the region";
    ::DeleteObject(region);

    wintest::Click(button.m_hWnd, 15, 10);
    // Waits for the first click to arrive, at most 2000 ms. The check after it wants exactly one,
    // so a click reported twice by then fails too.
    wintest::WaitUntil([&] { return m_clicks[8] > 0; }, 2000);
    EXPECT_EQ(m_clicks[8], 1) << "got " << m_clicks[8] << " clicks, expected 1";
}

TEST_F(ButtonTest, FourStateEllipseButtonHasNoFocusPartAndCarriesItsShape)
{
    CEllipseButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(60, 20, 70, 30), Parent(), 9));
    ASSERT_TRUE(button.SetButtonImage(IDB_TEST_BUTTON4, Module(), 4, TRUE));
    EXPECT_EQ(button.GetWidth(), 30);
    EXPECT_EQ(button.GetHeight(), 20);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // FixButtonRgn is not called here: setting the picture was enough.
    EXPECT_NE(button.GetWindowRgn(region), ERROR) << "an ellipse button takes its picture's shape at once";
    ::DeleteObject(region);

    button.SetFocus();
    uint32_t got = Centre(button);
    // Four parts leave none for the focus, so the button falls back to part 0. Disabled is then
    // part 3, where counting starts at 0.
    EXPECT_EQ(got, MarkerColour(TEST_BUTTON4_MARKER, 0)) << "focus: got " << Hex(got) << ", expected the normal part";
    button.EnableWindow(FALSE);
    got = Centre(button);
    EXPECT_EQ(got, MarkerColour(TEST_BUTTON4_MARKER, 3))
        << "disabled: got " << Hex(got) << ", expected the fourth part";

    button.EnableWindow(TRUE);
    button.MoveWindow(60, 60, button.GetWidth(), button.GetHeight(), TRUE);
    button.SetButtonText("A", true, RGB(255, 255, 255));
    // Called for the repaint alone; the colour it returns is not needed, as the caption is
    // searched over the whole button.
    Centre(button);
    const wintest::Capture capture = wintest::Capture::FromWindow(button.m_hWnd);
    // Any white pixel will do, since the exact shape of the letter depends on the font.
    EXPECT_GT(capture.Count(RECT{0, 0, 30, 20}, 0xFFFFFF), 0) << "got no caption pixels, expected a white caption";
}

// Notes the label's font right after the base initialisation, which is the moment a derived dialog
// would begin its own work with the controls.
class RecordingSkinDialog : public CSkinDialogEx
{
public:
    RecordingSkinDialog() : CSkinDialogEx(IDD_TEST_SKIN, nullptr) {}
    BOOL OnInitDialog() override
    {
        CSkinDialogEx::OnInitDialog();
        labelFont = reinterpret_cast<HFONT>(::SendMessageA(::GetDlgItem(m_hWnd, IDC_TEST_LABEL), WM_GETFONT, 0, 0));
        return TRUE;
    }
    HFONT labelFont = nullptr;
};

TEST(SkinDialog, BaseInitialisationGivesTheSkinFontAndFace)
{
    // Has to come before the dialog, which takes its font and face colour from these shared
    // attributes.
    ASSERT_TRUE(CSkinAttribute::LoadSkinAttribute());
    RecordingSkinDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST_SKIN, nullptr));
    EXPECT_EQ(dialog.labelFont, static_cast<HFONT>(CSkinAttribute::m_DefaultFont.GetSafeHandle()))
        << "the controls have the skin's font once the base initialisation ran";
    // The zero width and height are ignored because of SWP_NOSIZE; the call just places and shows
    // the dialog.
    dialog.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    wintest::PumpMessages(50);
    const wintest::Capture capture = wintest::Capture::FromWindow(dialog.m_hWnd);
    // The attribute is a COLORREF and is converted to the byte order of the captured pixels.
    const uint32_t face = wintest::Rgb(CSkinAttribute::m_crBackground);
    EXPECT_EQ(capture.Pixel(capture.Width() - 3, 3), face)
        << "got " << Hex(capture.Pixel(capture.Width() - 3, 3)) << ", expected the skin's face " << Hex(face);
    // The dialog was made with Create, so it has no loop that would close it and is destroyed by
    // hand before the object goes.
    dialog.DestroyWindow();
}

}  // namespace
