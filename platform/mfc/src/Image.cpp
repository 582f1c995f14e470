/*
 * Holds one bitmap, loads it from a file or resource, and draws it. New bitmaps pass through
 * Attach, which reads size, depth and pixel layout from the handle. For a DIB section m_pBits
 * points at the top row and m_nPitch is signed, so one address formula serves both row orders.
 * Drawing goes through a memory DC shared by nested GetDC calls, each of which needs its
 * ReleaseDC.
 */
#include "mfc/atlimage.h"

#include <objidl.h>
#include <gdiplus.h>

#include <mutex>
#include <vector>

#include "TextConversion.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// GDI+ is started once for the process and left running: images may be loaded at any time
// until exit, and shutting GDI+ down from a static destructor is unsafe.
bool StartGdiplus()
{
    // The first outcome is kept, a failure included, so a failed start is not tried again. Threads
    // that arrive during the start wait for it.
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        GdiplusStartupInput input;
        input.GdiplusVersion = 1;
        input.DebugEventCallback = nullptr;
        input.SuppressBackgroundThread = FALSE;
        input.SuppressExternalCodecs = FALSE;
        // The token is needed only for shutdown, which never happens, so it is dropped.
        ULONG_PTR token = 0;
        started = GdiplusStartup(&token, &input, nullptr) == Ok;
    });
    return started;
}

}  // namespace

BOOL CImage::Create(int width, int height, int bitsPerPixel, DWORD flags)
{
    Destroy();
    // A negative height is valid and asks for a top-down bitmap; only zero is refused.
    if (width <= 0 || height == 0)
        return FALSE;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = (WORD)bitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return FALSE;
    Attach(bitmap, height < 0 ? DIBOR_TOPDOWN : DIBOR_BOTTOMUP);
    // Must follow Attach, which resets the flag through Destroy and Detach.
    m_bHasAlphaChannel = bitsPerPixel == 32 && (flags & createAlphaChannel) != 0;
    return TRUE;
}

HRESULT CImage::Load(LPCSTR fileName)
{
    Destroy();
    if (!fileName || !StartGdiplus())
        return E_FAIL;
    const std::u16string path = AnsiToUtf16(fileName);
    GpBitmap* source = nullptr;
    if (GdipCreateBitmapFromFile(AsWide(path), &source) != Ok || !source)
        return E_FAIL;

    UINT width = 0;
    UINT height = 0;
    PixelFormat format = 0;
    GdipGetImageWidth(source, &width);
    GdipGetImageHeight(source, &height);
    GdipGetImagePixelFormat(source, &format);
    bool alpha = (format & PixelFormatAlpha) != 0;

    HRESULT result = E_FAIL;
    if (width > 0 && height > 0 &&
        Create((int)width, (int)height, alpha ? 32 : 24, alpha ? (DWORD)createAlphaChannel : 0u)) {
        // Decode straight into the DIB section, top row first (negative pitch walks a bottom-up DIB).
        BitmapData data{};
        // ImageLockModeUserInputBuf makes GDI+ write into the buffer described here, converting to
        // the requested format on the way. The premultiplied format (PARGB) is used for alpha
        // images because the Win32 AlphaBlend expects colours already multiplied by alpha.
        data.Width = width;
        data.Height = height;
        data.Stride = m_nPitch;
        data.PixelFormat = alpha ? PixelFormat32bppPARGB : PixelFormat24bppRGB;
        data.Scan0 = m_pBits;
        GpRect rect = {0, 0, (INT)width, (INT)height};
        if (GdipBitmapLockBits(source, &rect, ImageLockModeRead | ImageLockModeUserInputBuf, data.PixelFormat, &data) ==
            Ok) {
            GdipBitmapUnlockBits(source, &data);
            result = S_OK;
        }
    }
    // Runs on success and failure alike, and also lets go of the file, which GDI+ keeps open while
    // its bitmap exists.
    GdipDisposeImage(source);
    if (result != S_OK)
        Destroy();
    return result;
}

void CImage::LoadFromResource(HINSTANCE instance, LPCSTR name)
{
    Destroy();
    // LR_CREATEDIBSECTION keeps the pixels directly addressable; zero sizes mean the resource's
    // own size. After a failed load the image stays empty.
    HBITMAP bitmap = (HBITMAP)::LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (bitmap)
        Attach(bitmap);
}

// Takes ownership of the bitmap: it is deleted by the next Destroy unless Detach hands it back
// first.
void CImage::Attach(HBITMAP bitmap, DIBOrientation orientation)
{
    Destroy();
    if (!bitmap)
        return;
    m_hBitmap = bitmap;
    DIBSECTION section{};
    // GetObject fills a whole DIBSECTION only for a DIB section, so the returned size tells the
    // two kinds of bitmap apart.
    if (::GetObjectA(bitmap, sizeof(section), &section) == (int)sizeof(DIBSECTION) && section.dsBm.bmBits) {
        m_bIsDIBSection = true;
        m_nWidth = section.dsBm.bmWidth;
        m_nHeight = section.dsBm.bmHeight;
        m_nBPP = section.dsBm.bmBitsPixel;
        int stride = section.dsBm.bmWidthBytes;
        bool bottomUp = orientation == DIBOR_DEFAULT ? section.dsBmih.biHeight > 0 : orientation == DIBOR_BOTTOMUP;
        BYTE* base = static_cast<BYTE*>(section.dsBm.bmBits);
        if (bottomUp) {
            // The top row comes last in memory. At 5 pixels of 24 bits, a row's 15 bytes are
            // padded to a stride of 16; with 4 rows the top one starts at 16 * 3 = 48, and a pitch
            // of -16 leads to row 3 at offset 0.
            m_pBits = base + (size_t)stride * (size_t)(m_nHeight - 1);
            m_nPitch = -stride;
        } else {
            m_pBits = base;
            m_nPitch = stride;
        }
    } else {
        BITMAP plain{};
        ::GetObjectA(bitmap, sizeof(plain), &plain);
        m_bIsDIBSection = false;
        m_nWidth = plain.bmWidth;
        m_nHeight = plain.bmHeight;
        m_nBPP = plain.bmBitsPixel;
        // No direct pixel access for this kind: GetPixelAddress returns null, and GetPixel and
        // SetPixel work through the DC.
        m_nPitch = 0;
        m_pBits = nullptr;
    }
}

HBITMAP CImage::Detach()
{
    HBITMAP bitmap = m_hBitmap;
    // Drops all outstanding DC references, because a bitmap still selected into a DC can't be
    // deleted or selected into another. A DC got from GetDC earlier is invalid afterwards.
    while (m_nDCRefCount > 0)
        ReleaseDC();
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_nWidth = m_nHeight = m_nPitch = m_nBPP = 0;
    m_bIsDIBSection = false;
    m_bHasAlphaChannel = false;
    m_clrTransparent = CLR_INVALID;
    return bitmap;
}

void CImage::Destroy()
{
    HBITMAP bitmap = Detach();
    if (bitmap)
        ::DeleteObject(bitmap);
}

void* CImage::GetPixelAddress(int x, int y)
{
    if (!m_pBits)
        return nullptr;
    // Coordinates are not range-checked. Multiplying before dividing also serves depths below 8
    // bits: x = 5 at 4 bits gives 20 / 8 = 2, the byte that holds the pixel.
    return static_cast<BYTE*>(m_pBits) + (ptrdiff_t)y * m_nPitch + ((ptrdiff_t)x * m_nBPP) / 8;
}

COLORREF CImage::GetPixel(int x, int y) const
{
    // For an empty image the DC is null, ::GetPixel returns CLR_INVALID, and ReleaseDC does
    // nothing.
    HDC dc = GetDC();
    COLORREF color = ::GetPixel(dc, x, y);
    ReleaseDC();
    return color;
}

void CImage::SetPixel(int x, int y, COLORREF color)
{
    HDC dc = GetDC();
    ::SetPixelV(dc, x, y, color);
    ReleaseDC();
}

COLORREF CImage::SetTransparentColor(COLORREF color)
{
    COLORREF old = m_clrTransparent;
    m_clrTransparent = color;
    return old;
}

HDC CImage::GetDC() const
{
    if (!m_hBitmap)
        return nullptr;
    // Only the first call creates the DC and selects the bitmap; nested calls just raise the
    // count.
    if (m_nDCRefCount++ == 0) {
        m_hDC = ::CreateCompatibleDC(nullptr);
        m_hOldBitmap = (HBITMAP)::SelectObject(m_hDC, m_hBitmap);
    }
    return m_hDC;
}

void CImage::ReleaseDC() const
{
    if (m_nDCRefCount <= 0)
        return;
    // The last release puts the DC's original bitmap back before deleting it, which leaves
    // m_hBitmap free for other use.
    if (--m_nDCRefCount == 0) {
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
        m_hDC = nullptr;
        m_hOldBitmap = nullptr;
    }
}

BOOL CImage::Draw(HDC dest, int x, int y) const
{
    return Draw(dest, x, y, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC dest, int x, int y, int width, int height) const
{
    return Draw(dest, x, y, width, height, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC dest, const RECT& destRect) const
{
    // Right and bottom are exclusive: left 10 and right 50 give a width of 40.
    return Draw(dest, destRect.left, destRect.top, destRect.right - destRect.left, destRect.bottom - destRect.top, 0, 0,
                m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC dest, const RECT& destRect, const RECT& srcRect) const
{
    return Draw(dest, destRect.left, destRect.top, destRect.right - destRect.left, destRect.bottom - destRect.top,
                srcRect.left, srcRect.top, srcRect.right - srcRect.left, srcRect.bottom - srcRect.top);
}

BOOL CImage::Draw(HDC dest, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight) const
{
    if (!m_hBitmap)
        return FALSE;
    HDC source = GetDC();
    BOOL done;
    // An alpha channel takes precedence over a transparent colour; with neither, the pixels are
    // copied as they are. A constant alpha of 0xFF leaves the per-pixel alpha unchanged.
    if (m_bHasAlphaChannel) {
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 0xFF, AC_SRC_ALPHA};
        done = ::AlphaBlend(dest, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, blend);
    } else if (m_clrTransparent != CLR_INVALID) {
        done = ::TransparentBlt(dest, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, m_clrTransparent);
    } else {
        done = ::StretchBlt(dest, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, SRCCOPY);
    }
    ReleaseDC();
    return done;
}

BOOL CImage::BitBlt(HDC dest, int x, int y, DWORD rop) const
{
    return BitBlt(dest, x, y, m_nWidth, m_nHeight, 0, 0, rop);
}

// Copies without scaling and ignores both the alpha channel and the transparent colour.
BOOL CImage::BitBlt(HDC dest, int x, int y, int width, int height, int srcX, int srcY, DWORD rop) const
{
    if (!m_hBitmap)
        return FALSE;
    HDC source = GetDC();
    BOOL done = ::BitBlt(dest, x, y, width, height, source, srcX, srcY, rop);
    ReleaseDC();
    return done;
}

BOOL CImage::BitBlt(HDC dest, const RECT& destRect, POINT src, DWORD rop) const
{
    return BitBlt(dest, destRect.left, destRect.top, destRect.right - destRect.left, destRect.bottom - destRect.top,
                  src.x, src.y, rop);
}

BOOL CImage::StretchBlt(HDC dest, int x, int y, int width, int height, DWORD rop) const
{
    return StretchBlt(dest, x, y, width, height, 0, 0, m_nWidth, m_nHeight, rop);
}

BOOL CImage::StretchBlt(HDC dest, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                        DWORD rop) const
{
    if (!m_hBitmap)
        return FALSE;
    HDC source = GetDC();
    BOOL done = ::StretchBlt(dest, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, rop);
    ReleaseDC();
    return done;
}

BOOL CImage::TransparentBlt(HDC dest, int x, int y, int width, int height, UINT transparent) const
{
    if (!m_hBitmap)
        return FALSE;
    // CLR_INVALID as argument selects the colour stored by SetTransparentColor.
    UINT key = transparent != CLR_INVALID ? transparent : m_clrTransparent;
    HDC source = GetDC();
    BOOL done = ::TransparentBlt(dest, x, y, width, height, source, 0, 0, m_nWidth, m_nHeight, key);
    ReleaseDC();
    return done;
}

BOOL CImage::AlphaBlend(HDC dest, int x, int y, BYTE sourceAlpha, BYTE blendOp) const
{
    if (!m_hBitmap)
        return FALSE;
    // sourceAlpha scales the whole image, on top of the per-pixel alpha if there is any; 128 is
    // about half strength.
    BLENDFUNCTION blend = {blendOp, 0, sourceAlpha, (BYTE)(m_bHasAlphaChannel ? AC_SRC_ALPHA : 0)};
    HDC source = GetDC();
    BOOL done = ::AlphaBlend(dest, x, y, m_nWidth, m_nHeight, source, 0, 0, m_nWidth, m_nHeight, blend);
    ReleaseDC();
    return done;
}
