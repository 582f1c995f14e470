// The Windows path end to end: a resource compiled from a UTF-8 script with Chinese text,
// generated art and sound linked in, GDI+ and keyed blits drawing under Wine.
#include <windows.h>
#include <gdiplus.h>
#include <objidl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MarkerColour.h"
#include "SkinStates.h"
#include "SmokeResource.h"
#include "WinTest.h"

namespace {

using wintest::Hex;

// The strip the build generates: 4 round cells of 40x50 in marker colours of strip 3.
const int kCellWidth = 40;
const int kCellHeight = 50;
const int kStripId = 3;

// Ties GDI+ to a scope. Declare it ahead of the GDI+ objects that use it: locals are destroyed in
// reverse order, and those objects must be gone before the shutdown.
class GdiplusSession
{
public:
    GdiplusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        m_ok = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession()
    {
        // A failed startup gave no valid token, so there is nothing to shut down.
        if (m_ok)
            Gdiplus::GdiplusShutdown(m_token);
    }
    bool Ok() const { return m_ok; }

private:
    ULONG_PTR m_token = 0;
    bool m_ok = false;
};

// A 32-bit memory DC of the given size, filled white.
class MemoryCanvas
{
public:
    MemoryCanvas(int width, int height) : m_width(width), m_height(height)
    {
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        // Made from the screen DC, not m_dc: a fresh memory DC holds a 1x1 monochrome bitmap, and
        // a bitmap compatible with that would be monochrome too.
        m_bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, width, height};
        // A new bitmap's contents are not defined; the tests compare against white, so it has to
        // be painted first.
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~MemoryCanvas()
    {
        // The order matters: a bitmap still selected into a DC cannot be deleted, so the original
        // one goes back first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    wintest::Capture Read() const { return wintest::Capture::FromDC(m_dc, 0, 0, m_width, m_height); }

private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// Copies a resource of the running module into a string. A missing resource gives an empty string,
// which the callers catch by asserting the size before they read at offsets.
std::string ResourceBytes(const char* type, int id)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const char* data = static_cast<const char*>(LockResource(loaded));
    // The length comes from the resource, not from a terminator, because binary data may hold zero
    // bytes. A locked resource needs no unlocking or freeing.
    return data ? std::string(data, SizeofResource(module, found)) : std::string();
}

// TRUE for WM_INITDIALOG lets Windows set the initial focus; FALSE for other messages leaves them
// to the default dialog handling.
INT_PTR CALLBACK SmokeDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

TEST(WindowsSmoke, DialogFromResourceHasGbkTexts)
{
    // A modeless dialog returns at once, so the test itself has to pump its messages and destroy
    // it at the end.
    HWND dialog =
        CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SMOKE), nullptr, SmokeDialogProc, 0);
    ASSERT_NE(dialog, nullptr) << "error " << GetLastError();
    ShowWindow(dialog, SW_SHOW);
    wintest::PumpMessages(50);
    // "游戏大厅" and "开始游戏" in code page 936.
    EXPECT_EQ(wintest::WindowText(dialog), "\xD3\xCE\xCF\xB7\xB4\xF3\xCC\xFC");
    HWND button = wintest::Child(dialog, IDC_SMOKE_START);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(wintest::WindowText(button), "\xBF\xAA\xCA\xBC\xD3\xCE\xCF\xB7");
    EXPECT_EQ(wintest::ClassName(button), "Button");
    EXPECT_FALSE(wintest::SaveScreenshot(dialog, "smoke_dialog").empty());
    DestroyWindow(dialog);
}

// The faces the programs name are substitutes for Debian's CJK fonts: every ASCII mark of a score
// line must leave ink at the sizes the dialogs use (a strike without a minus shows -24 as 24).
TEST(WindowsSmoke, SubstitutedFontsDrawTheMarksOfAScoreLine)
{
    for (const char* face : {"宋体", "MS Shell Dlg", "Tahoma"}) {
        for (int height : {-12, -13, -16}) {
            // A negative height asks for the character height without internal leading; a positive
            // one would mean the whole cell.
            HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
            ASSERT_NE(font, nullptr);
            for (char mark : std::string("-+:%")) {
                // A new white canvas for each mark, so ink from the previous mark cannot hide a
                // missing one.
                MemoryCanvas canvas(24, 24);
                HGDIOBJ old = SelectObject(canvas.Dc(), font);
                TextOutA(canvas.Dc(), 4, 2, &mark, 1);
                // Takes the font out of the DC so that DeleteObject can free it after the loop.
                SelectObject(canvas.Dc(), old);
                const RECT all{0, 0, 24, 24};
                // Fewer than 576 white pixels means that the mark changed at least one.
                EXPECT_LT(canvas.Read().Count(all, 0xFFFFFF), 24 * 24)
                    << "'" << mark << "' in " << face << " at " << height << ": got no ink";
            }
            DeleteObject(font);
        }
    }
}

TEST(WindowsSmoke, GdiplusFillsTheRequestedPixels)
{
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Ok());
    MemoryCanvas canvas(64, 64);
    {
        // The inner block ends the Graphics before the pixels are read and before the GDI+ session
        // closes.
        Gdiplus::Graphics graphics(canvas.Dc());
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0x12, 0x34, 0x56));
        ASSERT_EQ(graphics.FillRectangle(&brush, 10, 20, 30, 15), Gdiplus::Ok);
    }
    const auto pixels = canvas.Read();
    // The fill starts at (10, 20) and is 30 by 15, so it covers x 10 to 39 and y 20 to 34. These
    // probes take its first and last pixel and two points just outside.
    EXPECT_EQ(pixels.Pixel(10, 20), 0x123456u) << "got " << Hex(pixels.Pixel(10, 20));
    EXPECT_EQ(pixels.Pixel(39, 34), 0x123456u) << "got " << Hex(pixels.Pixel(39, 34));
    EXPECT_EQ(pixels.Pixel(40, 35), 0xFFFFFFu) << "got " << Hex(pixels.Pixel(40, 35));
    EXPECT_EQ(pixels.Pixel(9, 20), 0xFFFFFFu) << "got " << Hex(pixels.Pixel(9, 20));
}

// A keyed blit of one cell: the marker colour of that cell inside, the background where the
// strip is magenta (the round corners), nothing of the neighbouring cells.
TEST(WindowsSmoke, MagentaKeyedBlitOfAGeneratedStripCell)
{
    HBITMAP strip = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SMOKE_STRIP));
    ASSERT_NE(strip, nullptr);
    BITMAP info{};
    GetObjectA(strip, sizeof info, &info);
    ASSERT_EQ(info.bmWidth, 4 * kCellWidth);
    ASSERT_EQ(info.bmHeight, kCellHeight);

    MemoryCanvas canvas(100, 100);
    HDC source = CreateCompatibleDC(canvas.Dc());
    HGDIOBJ old = SelectObject(source, strip);
    const int cell = 2;
    // Cell 2 starts at x = 80 in the strip and lands on x 10 to 49, y 10 to 59 of the canvas.
    // Source and target sizes are equal, so nothing is scaled and the key colour is compared with
    // unmixed pixels.
    ASSERT_TRUE(TransparentBlt(canvas.Dc(), 10, 10, kCellWidth, kCellHeight, source, cell * kCellWidth, 0, kCellWidth,
                               kCellHeight, RGB(255, 0, 255)));
    // The strip has to leave the source DC before it can be deleted.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(strip);

    const auto pixels = canvas.Read();
    const std::uint32_t marker = MarkerColour(kStripId, cell);
    EXPECT_EQ(pixels.Pixel(10 + kCellWidth / 2, 10 + kCellHeight / 2), marker)
        << "got " << Hex(pixels.Pixel(30, 35)) << ", expected " << Hex(marker);
    EXPECT_EQ(pixels.Pixel(10, 10), 0xFFFFFFu) << "corner: got " << Hex(pixels.Pixel(10, 10)) << ", expected white";
    EXPECT_EQ(pixels.Count(RECT{0, 0, 100, 100}, 0xFF00FFu), 0) << "magenta leaked through the key";
    for (int other : {0, 1, 3})
        EXPECT_EQ(pixels.Count(RECT{0, 0, 100, 100}, MarkerColour(kStripId, other)), 0) << "cell " << other << " drawn";
    // The bound is 1000 of the cell's 2000 pixels. An ellipse filling the cell covers about 1570,
    // so a cell drawn only in part fails while the cut corners are allowed for.
    EXPECT_GT(pixels.Count(RECT{10, 10, 10 + kCellWidth, 10 + kCellHeight}, marker), kCellWidth * kCellHeight / 2);
}

TEST(WindowsSmoke, GeneratedWaveLoadsAsPcm16Mono)
{
    const std::string wave = ResourceBytes("WAVE", IDR_SMOKE_WAVE);
    // 44 bytes is the plain PCM header: 12 for RIFF and WAVE, 24 for the format chunk and 8 for
    // the data chunk's header.
    ASSERT_GT(wave.size(), 44u);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(wave.substr(8, 4), "WAVE");
    // Searched for, not taken at a fixed place. Offsets count from the chunk id: after 4 bytes of
    // id and 4 of size come the format tag at 8, the channels at 10 and the bits per sample at 22.
    const std::size_t fmt = wave.find("fmt ");
    ASSERT_NE(fmt, std::string::npos);
    std::uint16_t format, channels, bits;
    std::memcpy(&format, wave.data() + fmt + 8, 2);
    std::memcpy(&channels, wave.data() + fmt + 10, 2);
    std::memcpy(&bits, wave.data() + fmt + 22, 2);
    EXPECT_EQ(format, 1) << "not PCM";
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(bits, 16);
    EXPECT_GT(wave.size(), 8000u) << "too short to hold speech";
}

TEST(WindowsSmoke, GeneratedGifLoadsWithItsFramesAndDelays)
{
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Ok());
    const std::string gif = ResourceBytes("GIF", IDR_SMOKE_GIF);
    ASSERT_GT(gif.size(), 6u);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    // CreateStreamOnHGlobal needs a movable block, which is why the pointer is taken by GlobalLock
    // just for the copy.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, gif.size());
    std::memcpy(GlobalLock(memory), gif.data(), gif.size());
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    // TRUE makes the stream own the memory and free it on its last release, so there is no
    // GlobalFree here.
    ASSERT_EQ(CreateStreamOnHGlobal(memory, TRUE, &stream), S_OK);
    {
        // GDI+ may go on reading from the stream while the bitmap lives, so the block ends the
        // bitmap before the stream is released.
        Gdiplus::Bitmap picture(stream);
        ASSERT_EQ(picture.GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(picture.GetWidth(), 48u);
        GUID dimension = Gdiplus::FrameDimensionTime;
        EXPECT_EQ(picture.GetFrameCount(&dimension), 3u);
        // The size covers the PropertyItem header and the values stored behind it, hence more than
        // the struct alone.
        const UINT size = picture.GetPropertyItemSize(PropertyTagFrameDelay);
        ASSERT_GT(size, sizeof(Gdiplus::PropertyItem));
        std::string buffer(size, '\0');
        auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
        ASSERT_EQ(picture.GetPropertyItem(PropertyTagFrameDelay, size, item), Gdiplus::Ok);
        // Points into buffer, so it is valid only as long as buffer is.
        const auto* delays = static_cast<const std::uint32_t*>(item->value);  // hundredths of a second
        // length is in bytes: three frames of 4 bytes make 12.
        ASSERT_EQ(item->length, 3 * sizeof(std::uint32_t));
        EXPECT_EQ(delays[0], 10u);
        EXPECT_EQ(delays[1], 20u);
        EXPECT_EQ(delays[2], 30u);
    }
    stream->Release();
}

}  // namespace
