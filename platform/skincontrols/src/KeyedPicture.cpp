/*
 * Turns a bitmap and a key colour into two 32-bit canvases, and later draws cells from them
 * without looking at the key again. Build reads the pixels once and fills both canvases through
 * their bits. Draw needs a Build that succeeded, and Matches tells whether the recorded source,
 * size and key are still the ones asked for.
 */
#include "KeyedPicture.h"

namespace {

BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top one, so index y * width + x finds a pixel.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

bool ReadTopDownPixels(HBITMAP bitmap, int width, int height, std::vector<uint32_t>& pixels)
{
    if (bitmap == nullptr || width <= 0 || height <= 0)
        return false;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    BITMAPINFO info = TopDown32(width, height);
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return rows == height;
}

CKeyedPicture::CCanvas::~CCanvas()
{
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    if (m_dc != nullptr) {
        if (m_oldBitmap != nullptr)
            ::SelectObject(m_dc, m_oldBitmap);
        ::DeleteDC(m_dc);
    }
    if (m_bitmap != nullptr)
        ::DeleteObject(m_bitmap);
}

bool CKeyedPicture::CCanvas::Create(int width, int height)
{
    BITMAPINFO info = TopDown32(width, height);
    m_dc = ::CreateCompatibleDC(nullptr);
    m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    if (m_dc == nullptr || m_bitmap == nullptr)
        return false;
    m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
    return true;
}

bool CKeyedPicture::Build(HBITMAP source, int width, int height, COLORREF key)
{
    m_source = source;
    m_width = width;
    m_height = height;
    m_key = key;
    std::vector<uint32_t> pixels;
    if (!ReadTopDownPixels(source, width, height, pixels) || !m_image.Create(width, height) ||
        !m_mask.Create(width, height))
        return false;
    const uint32_t keyPixel = KeyPixel(key);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t colour = pixels[i] & 0xFFFFFF;
        const bool keyed = colour == keyPixel;
        // With key RGB(255, 0, 255) the pixel 0xFF00FF becomes image 0 and mask 0xFFFFFF, so the
        // target stays; 0x102030 gets mask 0, which blackens the target before the OR puts
        // 0x102030 there.
        m_image.Bits()[i] = keyed ? 0 : colour;
        m_mask.Bits()[i] = keyed ? 0xFFFFFF : 0;
    }
    ::GdiFlush();
    return true;
}

bool CKeyedPicture::Matches(HBITMAP source, int width, int height, COLORREF key) const
{
    return source == m_source && width == m_width && height == m_height && key == m_key;
}

bool CKeyedPicture::Draw(HDC target, int x, int y, int width, int height, int srcX, int srcY) const
{
    return ::BitBlt(target, x, y, width, height, m_mask.Dc(), srcX, srcY, SRCAND) &&
           ::BitBlt(target, x, y, width, height, m_image.Dc(), srcX, srcY, SRCPAINT);
}
