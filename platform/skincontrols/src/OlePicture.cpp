/*
 * Loads a picture from memory or a file through OLE and draws it scaled to a rectangle. Files are
 * read whole and handed to LoadFromMemory, which does the decoding. Both loads drop the old
 * picture first, so a failed load leaves the object empty. Sizes come from OLE in HIMETRIC and are
 * turned into pixels at the screen's resolution.
 */
#include "OlePicture.h"

#include <cstring>

#include "GifWalker.h"

COlePicture& COlePicture::operator=(COlePicture&& other) noexcept
{
    // Moving onto itself would release the picture it is meant to keep.
    if (this != &other) {
        Release();
        m_picture = other.m_picture;
        other.m_picture = nullptr;
    }
    return *this;
}

bool COlePicture::LoadFromMemory(const void* data, size_t size)
{
    Release();
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || size == 0 || size > tagGifLimits().maxDataSize)
        return false;
    // Data with a GIF signature must pass the walk before OLE decodes it; other formats go
    // straight on.
    if (HasGifSignature(bytes, size) && !WalkGif(bytes, size).Readable())
        return false;
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return false;
    void* target = ::GlobalLock(memory);
    if (!target) {
        ::GlobalFree(memory);
        return false;
    }
    std::memcpy(target, bytes, size);
    ::GlobalUnlock(memory);
    IStream* stream = nullptr;
    // TRUE hands the memory to the stream, which frees it with its last reference; if this call
    // fails, the memory is still ours to free.
    if (FAILED(::CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        ::GlobalFree(memory);
        return false;
    }
    IPicture* picture = nullptr;
    const HRESULT result =
        ::OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
    stream->Release();
    if (FAILED(result) || !picture)
        return false;
    m_picture = picture;
    return true;
}

bool COlePicture::LoadFromFile(LPCSTR path)
{
    Release();
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool loaded = false;
    // An empty file is refused, and the limit is checked before memory is taken for the contents.
    if (::GetFileSizeEx(file, &size) && size.QuadPart > 0 &&
        static_cast<unsigned long long>(size.QuadPart) <= tagGifLimits().maxDataSize) {
        const DWORD bytes = static_cast<DWORD>(size.QuadPart);
        if (void* data = ::HeapAlloc(::GetProcessHeap(), 0, bytes)) {
            DWORD read = 0;
            if (::ReadFile(file, data, bytes, &read, nullptr) && read == bytes)
                loaded = LoadFromMemory(data, bytes);
            ::HeapFree(::GetProcessHeap(), 0, data);
        }
    }
    ::CloseHandle(file);
    return loaded;
}

void COlePicture::Release()
{
    if (m_picture) {
        m_picture->Release();
        m_picture = nullptr;
    }
}

SIZE COlePicture::HiMetricSize() const
{
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    if (m_picture) {
        m_picture->get_Width(&width);
        m_picture->get_Height(&height);
    }
    return SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
}

// One inch is 2540 HIMETRIC units: a width of 1270 at 96 dpi gives 1270 * 96 / 2540 = 48 pixels.
// Without a picture the result is 0 by 0.
SIZE COlePicture::PixelSize() const
{
    const SIZE hiMetric = HiMetricSize();
    HDC screen = ::GetDC(nullptr);
    const int dpiX = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 96;
    const int dpiY = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return SIZE{::MulDiv(hiMetric.cx, dpiX, 2540), ::MulDiv(hiMetric.cy, dpiY, 2540)};
}

bool COlePicture::Render(HDC dc, int x, int y, int width, int height) const
{
    if (!m_picture || !dc)
        return false;
    const SIZE hiMetric = HiMetricSize();
    // HIMETRIC runs upwards: the source starts at the bottom and has a negative height.
    return SUCCEEDED(m_picture->Render(dc, x, y, width, height, 0, hiMetric.cy, hiMetric.cx, -hiMetric.cy, nullptr));
}
