// CImage and CDC on generated pictures: a gradient bitmap resource (red top row, blue bottom
// row) and a PNG file, read through the DIB bits, GetPixel and drawing into a memory DC.
#include "mfc/afxwin.h"

#include "MfcTestIds.h"
#include "WinTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The bytes of a 24-bit pixel, as B, G, R in memory.
COLORREF PixelAt(CImage& image, int x, int y)
{
    // Reads the DIB memory directly instead of asking GDI, so a test can check one against the
    // other. A true-colour image is assumed, because a palette index would be misread as three
    // colour bytes.
    const BYTE* p = static_cast<const BYTE*>(image.GetPixelAddress(x, y));
    return RGB(p[2], p[1], p[0]);
}

TEST(ImageTest, ResourceLoadsAsBottomUpDibSection)
{
    CImage image;
    image.LoadFromResource(GetModuleHandleA(nullptr), IDB_GRADIENT);
    ASSERT_FALSE(image.IsNull());
    EXPECT_TRUE(image.IsDIBSection());
    EXPECT_EQ(image.GetWidth(), 6);
    EXPECT_EQ(image.GetHeight(), 4);
    EXPECT_EQ(image.GetBPP(), 24);
    EXPECT_EQ(image.GetPitch(), -20) << "6 pixels of 3 bytes padded to 20, negative for bottom-up";

    // GetBits is the top row whatever the memory order.
    const BYTE* top = static_cast<const BYTE*>(image.GetBits());
    EXPECT_EQ(RGB(top[2], top[1], top[0]), RGB(255, 0, 0));
    // The last pixel of the bottom row: with pitch -20 it lies 3 * -20 + 5 * 3 = -45 bytes from
    // GetBits, so this covers the sign of the pitch as well as the byte order.
    EXPECT_EQ(PixelAt(image, 5, 3), RGB(0, 0, 255));
    EXPECT_EQ(image.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(image.GetPixel(3, 3), RGB(0, 0, 255));

    // Writes through the DC land in the bits and the other way round.
    image.SetPixel(2, 1, RGB(1, 2, 3));
    EXPECT_EQ(PixelAt(image, 2, 1), RGB(1, 2, 3));
    BYTE* p = static_cast<BYTE*>(image.GetPixelAddress(4, 2));
    // Three different values, so that swapped channels would show: B=9, G=8, R=7 must read back as
    // RGB(7, 8, 9).
    p[0] = 9;
    p[1] = 8;
    p[2] = 7;
    EXPECT_EQ(image.GetPixel(4, 2), RGB(7, 8, 9));

    CImage missing;
    missing.LoadFromResource(GetModuleHandleA(nullptr), 9999);
    EXPECT_TRUE(missing.IsNull());
}

// The sign of the height given to Create picks the row order: positive gives a bottom-up bitmap
// with negative pitch, negative a top-down one with positive pitch. GetHeight drops the sign.
TEST(ImageTest, CreateGivesTheOrientationAskedFor)
{
    struct Case
    {
        int height;
        int bpp;
        int pitch;
    };
    // Four pixels take 16 bytes at 32 bits and 12 at 24 bits; both are multiples of 4, so no row
    // is padded.
    const Case cases[] = {{3, 32, -16}, {-3, 32, 16}, {5, 24, -12}, {-5, 24, 12}};
    for (const Case& c : cases) {
        CImage image;
        ASSERT_TRUE(image.Create(4, c.height, c.bpp));
        EXPECT_EQ(image.GetPitch(), c.pitch) << "height " << c.height << " bpp " << c.bpp;
        EXPECT_EQ(image.GetHeight(), c.height < 0 ? -c.height : c.height);
        image.SetPixel(0, 0, RGB(10, 20, 30));
        const BYTE* top = static_cast<const BYTE*>(image.GetBits());
        EXPECT_EQ(RGB(top[2], top[1], top[0]), RGB(10, 20, 30)) << "pixel (0,0) is at GetBits()";
    }
    CImage none;
    // A width of zero must fail and leave the object without a bitmap.
    EXPECT_FALSE(none.Create(0, 5, 24));
    EXPECT_TRUE(none.IsNull());
}

TEST(ImageTest, LoadsAFileThroughGdiplusAndDraws)
{
    CImage image;
    ASSERT_EQ(image.Load(MFC_TEST_ASSET_DIR "/mfc_test_picture.png"), S_OK);
    EXPECT_EQ(image.GetWidth(), 5);
    EXPECT_EQ(image.GetHeight(), 3);
    EXPECT_EQ(image.GetPixel(4, 2), RGB(0x20, 0xA0, 0x40));

    CDC screen;
    // The wrapper only borrows the screen DC. It is detached again below because a DC from GetDC
    // goes back through ReleaseDC, while a CDC that still holds a handle deletes it.
    screen.Attach(GetDC(nullptr));
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap target;
    // Made compatible with the screen, not with the new memory DC: that one still holds its
    // initial monochrome bitmap, and a bitmap matching it could not store the colours checked
    // below.
    ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, 20, 10));
    ReleaseDC(nullptr, screen.Detach());
    CBitmap* old = memory.SelectObject(&target);
    memory.FillSolidRect(0, 0, 20, 10, RGB(255, 255, 255));
    EXPECT_TRUE(image.Draw(memory, 10, 5));
    // Drawn at (10, 5), the 5x3 picture covers x 10 to 14 and y 5 to 7, so this is its pixel (2,
    // 1) and x = 9 is one column outside.
    EXPECT_EQ(memory.GetPixel(12, 6), RGB(0x20, 0xA0, 0x40));
    EXPECT_EQ(memory.GetPixel(9, 6), RGB(255, 255, 255)) << "nothing drawn left of the picture";
    image.SetTransparentColor(RGB(0x20, 0xA0, 0x40));
    memory.FillSolidRect(0, 0, 20, 10, RGB(255, 255, 255));
    EXPECT_TRUE(image.Draw(memory, 0, 0));
    EXPECT_EQ(memory.GetPixel(1, 1), RGB(255, 255, 255)) << "the transparent colour is left out";
    // target is declared after memory and so destroyed first; a bitmap must not be deleted while
    // it is selected into a DC.
    memory.SelectObject(old);

    CImage missing;
    EXPECT_NE(missing.Load("Z:/no/such/picture.png"), S_OK);
    EXPECT_TRUE(missing.IsNull());
}

TEST(ImageTest, AttachDetachKeepsOwnershipClear)
{
    CImage image;
    ASSERT_TRUE(image.Create(2, 2, 24));
    HBITMAP bitmap = image.Detach();
    EXPECT_TRUE(image.IsNull());
    BITMAP info;
    ASSERT_EQ(GetObjectA(bitmap, sizeof(info), &info), (int)sizeof(info)) << "detached bitmap still alive";
    image.Attach(bitmap);
    EXPECT_EQ(image.GetWidth(), 2);
    // 2 * 3 = 6 bytes padded to 8. Attach gets nothing but the handle, yet the pitch is negative
    // again.
    EXPECT_EQ(image.GetPitch(), -8);
    image.Destroy();
    EXPECT_EQ(GetObjectA(bitmap, sizeof(info), &info), 0) << "Destroy deletes the bitmap";
}

TEST(GdiTest, SelectReturnsThePreviousObjectAndTextIsMeasured)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont font;
    // The size is in tenths of a point, so 120 asks for 12 points.
    ASSERT_TRUE(font.CreatePointFont(120, "宋体"));
    CFont* previous = dc.SelectObject(&font);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(dc.GetCurrentFont(), &font) << "the selected font's own object comes back, not a copy";
    CSize wide = dc.GetTextExtent("好友好友");
    CSize narrow = dc.GetTextExtent("好友");
    EXPECT_GT(wide.cx, narrow.cx);
    TEXTMETRICA metrics;
    EXPECT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_GT(metrics.tmHeight, 0);
    dc.SelectObject(previous);

    // Stock and system objects are shared: several wrappers may hold one, and a temporary
    // wrapper handed out earlier stays valid when an object attaches the same handle.
    CBrush red(RGB(255, 0, 0));
    CBrush* previousBrush = dc.SelectObject(&red);  // a temporary for the DC's own white brush
    ASSERT_NE(previousBrush, nullptr);
    HGDIOBJ current = previousBrush->GetSafeHandle();
    EXPECT_EQ(current, GetStockObject(WHITE_BRUSH));
    CBrush first, second;
    EXPECT_TRUE(first.CreateStockObject(NULL_BRUSH));
    EXPECT_TRUE(second.CreateStockObject(NULL_BRUSH)) << "a second wrapper of the same stock object";
    EXPECT_EQ(first.GetSafeHandle(), second.GetSafeHandle());
    CBrush sameAsCurrent;
    EXPECT_TRUE(sameAsCurrent.Attach(current));
    EXPECT_EQ(previousBrush->GetSafeHandle(), current) << "the earlier temporary is still intact";
    EXPECT_EQ(CBrush::FromHandle((HBRUSH)current), &sameAsCurrent) << "lookups find the attached object first";
    sameAsCurrent.Detach();
    dc.SelectObject(previousBrush);

    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 10, 10));
    CRgn other;
    other.CreateEllipticRgn(5, 5, 30, 30);
    // The destination may also be a source. (20, 20) lies only in the ellipse, (25, 2) is right of
    // the rectangle and above the ellipse.
    EXPECT_NE(region.CombineRgn(&region, &other, RGN_OR), ERROR);
    EXPECT_TRUE(region.PtInRegion(20, 20));
    EXPECT_FALSE(region.PtInRegion(25, 2));
}

}  // namespace
