/*
 * Holds one GDI bitmap that is loaded from a resource, created or attached, and draws it whole, in
 * part or with one colour left out. Every new bitmap passes through Attach, which frees the old
 * one and reads the size and pitch the other methods rely on. Resource images are counted:
 * CImageHandle pairs each LoadImage with an UnloadImage, and the bitmap goes when the count
 * reaches zero. Drawing with a key colour uses a cached keyed copy, which is rebuilt once outside
 * code may have changed the pixels.
 */
#include "SkinImage.h"

#include <vector>

#include "KeyedPicture.h"
#include "mfc/afxwin.h"
#include "SkinGeometry.h"

CSkinImage::CSkinImage() = default;

CSkinImage::~CSkinImage() { Destroy(); }

void CSkinImage::SetLoadInfo(UINT bitmapId, HINSTANCE instance, BOOL keepLoaded)
{
    // Resetting the count forgets loads still outstanding, so set the load info before handles
    // attach to the image.
    Destroy();
    m_loadCount = 0;
    m_bitmapId = bitmapId;
    m_instance = instance;
    m_keepLoaded = keepLoaded != FALSE;
    if (m_keepLoaded)
        LoadFromResource(m_instance, m_bitmapId);
}

bool CSkinImage::LoadImage()
{
    if (!IsSetLoadInfo())
        return !IsNull();
    if (m_keepLoaded)
        return !IsNull();
    // The count rises even when the load fails, so each call still needs its UnloadImage, and a
    // failed load is not retried until the count is back at zero. With two users the count goes 1,
    // 2, 1, 0: the first loads, the last frees.
    if (m_loadCount++ == 0)
        LoadFromResource(m_instance, m_bitmapId);
    return !IsNull();
}

void CSkinImage::UnloadImage()
{
    if (!IsSetLoadInfo() || m_keepLoaded || m_loadCount == 0)
        return;
    if (--m_loadCount == 0)
        Destroy();
}

BOOL CSkinImage::LoadFromResource(HINSTANCE instance, UINT bitmapId)
{
    Destroy();
    HBITMAP bitmap = static_cast<HBITMAP>(
        ::LoadImageA(instance, MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (bitmap == nullptr)
        return FALSE;
    Attach(bitmap);
    return TRUE;
}

BOOL CSkinImage::Create(int width, int height, int bitsPerPixel, DWORD)
{
    Destroy();
    // A negative height is let through: CreateDIBSection takes it as a top-down bitmap.
    if (width <= 0 || height == 0)
        return FALSE;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // Bottom-up like the platform's image: a positive height gives a negative pitch.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        return FALSE;
    Attach(bitmap);
    return TRUE;
}

void CSkinImage::Attach(HBITMAP bitmap)
{
    Destroy();
    m_bitmap = bitmap;
    ReadBitmapInfo();
}

HBITMAP CSkinImage::Detach()
{
    // A bitmap cannot be deleted while selected into a DC, so every loan ends here. A DC obtained
    // from GetDC is no longer valid afterwards.
    while (m_dcCount > 0)
        ReleaseDC();
    HBITMAP bitmap = m_bitmap;
    m_bitmap = nullptr;
    m_width = m_height = m_pitch = m_bitsPerPixel = 0;
    // A later bitmap may get the same handle value: never match a copy of this one.
    m_keyed.reset();
    return bitmap;
}

void CSkinImage::Destroy()
{
    HBITMAP bitmap = Detach();
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
}

void CSkinImage::ReadBitmapInfo()
{
    DIBSECTION section{};
    // GetObject fills the whole DIBSECTION only for a DIB section; for other bitmaps the size
    // differs and the plain BITMAP below is used.
    if (::GetObjectA(m_bitmap, sizeof(section), &section) == sizeof(section)) {
        m_width = section.dsBm.bmWidth;
        m_height = section.dsBmih.biHeight < 0 ? -section.dsBmih.biHeight : section.dsBmih.biHeight;
        m_bitsPerPixel = section.dsBm.bmBitsPixel;
        // Rows are padded to 32 bits: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 is 8,
        // times 4 gives 32 bytes.
        const int stride = ((m_width * m_bitsPerPixel + 31) / 32) * 4;
        m_pitch = section.dsBmih.biHeight < 0 ? stride : -stride;
        return;
    }
    BITMAP plain{};
    if (::GetObjectA(m_bitmap, sizeof(plain), &plain) != 0) {
        m_width = plain.bmWidth;
        m_height = plain.bmHeight;
        m_bitsPerPixel = plain.bmBitsPixel;
        m_pitch = plain.bmWidthBytes;
    }
}

void* CSkinImage::GetBits() const
{
    // The caller can write through the returned pointer, so the keyed copy can no longer be
    // trusted to match.
    m_keyedStale = true;
    DIBSECTION section{};
    if (m_bitmap == nullptr || ::GetObjectA(m_bitmap, sizeof(section), &section) != sizeof(section) ||
        section.dsBm.bmBits == nullptr)
        return nullptr;
    BYTE* first = static_cast<BYTE*>(section.dsBm.bmBits);
    // In a bottom-up bitmap the top row lies last in memory. With a pitch of -32 and 10 rows it
    // starts 288 bytes in, and adding the pitch then steps down the picture.
    if (m_pitch < 0)
        first += static_cast<size_t>(-m_pitch) * static_cast<size_t>(m_height - 1);
    return first;
}

HDC CSkinImage::GetDC() const
{
    // Only this public route marks the copy stale; BitBlt borrows through LendDC because it just
    // reads.
    m_keyedStale = true;
    return LendDC();
}

HDC CSkinImage::LendDC() const
{
    if (m_bitmap == nullptr)
        return nullptr;
    // Nested loans share one DC, since GDI lets a bitmap be selected into only one DC at a time.
    // Each successful loan needs its own ReleaseDC.
    if (m_dcCount++ == 0) {
        m_dc = ::CreateCompatibleDC(nullptr);
        m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
    }
    return m_dc;
}

void CSkinImage::ReleaseDC() const
{
    if (m_dcCount == 0 || --m_dcCount > 0)
        return;
    ::SelectObject(m_dc, m_oldBitmap);
    ::DeleteDC(m_dc);
    m_dc = nullptr;
    m_oldBitmap = nullptr;
}

BOOL CSkinImage::BitBlt(HDC destination, int x, int y, DWORD rop) const
{
    return BitBlt(destination, x, y, m_width, m_height, 0, 0, rop);
}

BOOL CSkinImage::BitBlt(HDC destination, int x, int y, int width, int height, int srcX, int srcY, DWORD rop) const
{
    HDC source = LendDC();
    if (source == nullptr)
        return FALSE;
    const BOOL done = ::BitBlt(destination, x, y, width, height, source, srcX, srcY, rop);
    ReleaseDC();
    return done;
}

bool CSkinImage::AlphaDrawImage(CDC* dc, int x, int y, COLORREF key)
{
    return AlphaDrawImage(dc, x, y, m_width, m_height, 0, 0, key);
}

bool CSkinImage::AlphaDrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, COLORREF key)
{
    if (dc == nullptr || dc->GetSafeHdc() == nullptr || IsNull())
        return false;
    if (!ClipCellToPicture(x, y, width, height, srcX, srcY, m_width, m_height))
        return false;
    // A key of 0 means a plain opaque copy, so black cannot serve as the transparent colour.
    if (key == 0)
        return BitBlt(dc->GetSafeHdc(), x, y, width, height, srcX, srcY, SRCCOPY) != FALSE;
    const CKeyedPicture* keyed = KeyedCopy(key);
    return keyed != nullptr && keyed->Draw(dc->GetSafeHdc(), x, y, width, height, srcX, srcY);
}

// The returned copy belongs to the image and lasts until the next rebuild or Detach, so use it at
// once and don't keep it.
const CKeyedPicture* CSkinImage::KeyedCopy(COLORREF key)
{
    if (m_keyed && !m_keyedStale && m_keyed->Matches(m_bitmap, m_width, m_height, key))
        return m_keyed.get();
    m_keyed = std::make_unique<CKeyedPicture>();
    if (!m_keyed->Build(m_bitmap, m_width, m_height, key)) {
        m_keyed.reset();
        return nullptr;
    }
    // While the DC is still lent its holder may draw more: such a copy serves this draw only.
    m_keyedStale = m_dcCount > 0;
    return m_keyed.get();
}

// Returns a region covering the pixels that differ from the key, or null on failure. The caller
// owns the region.
HRGN CSkinImage::CreateImageRegion(COLORREF key)
{
    if (IsNull())
        return nullptr;
    std::vector<uint32_t> pixels;
    if (!ReadTopDownPixels(m_bitmap, m_width, m_height, pixels))
        return nullptr;
    const std::vector<SkinSpan> runs = OpaqueRuns(pixels.data(), m_width, m_height, m_width, KeyPixel(key));

    // ExtCreateRegion wants the header and the rectangles in one block: 3 runs take 32 + 3 * 16 =
    // 80 bytes.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    RGNDATA* region = reinterpret_cast<RGNDATA*>(data.data());
    region->rdh.dwSize = sizeof(RGNDATAHEADER);
    region->rdh.iType = RDH_RECTANGLES;
    region->rdh.nCount = static_cast<DWORD>(runs.size());
    region->rdh.nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
    SetRect(&region->rdh.rcBound, 0, 0, m_width, m_height);
    RECT* rects = reinterpret_cast<RECT*>(region->Buffer);
    // Right and bottom edges are exclusive: a run at x 4 with width 3 spans 4 to 7 and covers
    // pixels 4, 5 and 6.
    for (size_t i = 0; i < runs.size(); ++i)
        SetRect(&rects[i], runs[i].x, runs[i].y, runs[i].x + runs[i].width, runs[i].y + runs[i].height);
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), region);
}

CImageHandle::CImageHandle(CSkinImage* image) { AttachResource(image); }

CImageHandle::~CImageHandle() { DetachResource(); }

bool CImageHandle::AttachResource(CSkinImage* image)
{
    DetachResource();
    m_image = image;
    if (m_image == nullptr)
        return false;
    // Set before the result is known because LoadImage counts a failed load too, and
    // DetachResource must balance it. The image has to outlive this handle.
    m_loaded = true;
    return m_image->LoadImage();
}

void CImageHandle::DetachResource()
{
    if (m_image != nullptr && m_loaded)
        m_image->UnloadImage();
    m_image = nullptr;
    m_loaded = false;
}
