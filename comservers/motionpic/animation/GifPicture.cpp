#include "GifPicture.h"

#include <algorithm>
#include <cstring>

// <gdiplus.h> needs min/max and the COM types in scope before it.
#include <objidl.h>
using std::max;
using std::min;
#include <gdiplus.h>

#include "GifWalker.h"

namespace {

// GDI+'s tag for the GIF frame delays: u32 hundredths of a second, one per frame.
constexpr PROPID kFrameDelayTag = 0x5100;

// GDI+ hands the frame over as a 32-bit DIB whose top byte is alpha. Windows ignores that byte
// when TransparentBlt matches the key colour; Wine compares it too, so opaque black (alpha 255)
// would never match black. Clearing it keeps the key colour working on both.
void DropAlpha(HBITMAP frame)
{
    DIBSECTION section{};
    if (GetObjectW(frame, sizeof(section), &section) != sizeof(section) || section.dsBm.bmBitsPixel != 32 ||
        !section.dsBm.bmBits)
        return;
    auto* pixels = static_cast<DWORD*>(section.dsBm.bmBits);
    size_t count = static_cast<size_t>(section.dsBm.bmWidthBytes / 4) * static_cast<size_t>(section.dsBm.bmHeight);
    for (size_t i = 0; i < count; ++i)
        pixels[i] &= 0x00FFFFFF;
}

// A file's bytes in a movable global block, or null when it cannot be read or is larger than
// any picture the walker accepts.
HGLOBAL ReadFileToGlobal(const wchar_t* fileName)
{
    HANDLE file = CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    HGLOBAL memory = nullptr;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 &&
        static_cast<unsigned long long>(size.QuadPart) <= tagGifLimits().maxDataSize) {
        const DWORD bytes = static_cast<DWORD>(size.QuadPart);
        memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        void* data = memory ? GlobalLock(memory) : nullptr;
        DWORD read = 0;
        const bool ok = data && ReadFile(file, data, bytes, &read, nullptr) && read == bytes;
        if (data)
            GlobalUnlock(memory);
        if (!ok && memory) {
            GlobalFree(memory);
            memory = nullptr;
        }
    }
    CloseHandle(file);
    return memory;
}

bool GifVetted(HGLOBAL memory)
{
    const SIZE_T size = GlobalSize(memory);
    const auto* data = static_cast<const uint8_t*>(GlobalLock(memory));
    if (!data)
        return false;
    // Anything else is left to GDI+'s other decoders.
    const bool vetted = !HasGifSignature(data, size) || WalkGif(data, size).Readable();
    GlobalUnlock(memory);
    return vetted;
}

}  // namespace

void CGifPicture::StreamReleaser::operator()(IStream* stream) const { stream->Release(); }

void CGifPicture::DCDeleter::operator()(HDC dc) const { DeleteDC(dc); }

void CGifPicture::BitmapDeleter::operator()(Gdiplus::Bitmap* bitmap) const { delete bitmap; }

CGifPicture::CGifPicture() = default;

CGifPicture::~CGifPicture() { Release(); }

void CGifPicture::Load(const wchar_t* fileName)
{
    if (!m_picture || !m_loaded) {
        m_picture.reset();
        m_stream.reset(ReadVettedFile(fileName ? fileName : L""));
        m_loaded = false;
        if (!m_stream)
            return;
        // GDI+'s own operator new answers null rather than throwing.
        m_picture.reset(new Gdiplus::Bitmap(m_stream.get()));
        if (!m_picture) {
            Record(Gdiplus::OutOfMemory);
            return;
        }
        Gdiplus::Status status = m_picture->GetLastStatus();
        m_loaded = status == Gdiplus::Ok;
        Record(status);
    }
    ReadFrames();
}

IStream* CGifPicture::ReadVettedFile(const wchar_t* fileName)
{
    HGLOBAL memory = ReadFileToGlobal(fileName);
    if (!memory) {
        Record(Gdiplus::Win32Error);
        return nullptr;
    }
    if (!GifVetted(memory)) {
        GlobalFree(memory);
        Record(Gdiplus::UnknownImageFormat);
        return nullptr;
    }
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        Record(Gdiplus::OutOfMemory);
        return nullptr;
    }
    return stream;
}

void CGifPicture::ReadFrames()
{
    if (!m_picture) {
        m_dimensionCount = 0;
        m_frameCount = 0;
        return;
    }
    m_dimensionCount = static_cast<int>(m_picture->GetFrameDimensionsCount());
    Record(m_picture->GetLastStatus());
    if (m_dimensionCount <= 0) {
        m_dimensionCount = 0;
        return;
    }
    m_dimensions.assign(static_cast<size_t>(m_dimensionCount), GUID_NULL);
    Record(m_picture->GetFrameDimensionsList(m_dimensions.data(), static_cast<UINT>(m_dimensionCount)));
    m_pixelSize.cx = static_cast<LONG>(m_picture->GetWidth());
    m_pixelSize.cy = static_cast<LONG>(m_picture->GetHeight());
    m_frameCount = static_cast<int>(m_picture->GetFrameCount(&m_dimensions[0]));
    Record(m_picture->GetLastStatus());
    if (m_frameCount < 0)
        m_frameCount = 0;
    ReadDelays();
    m_elapsed = 0;
    m_currentFrame = 0;
    if (m_frameCount > 0)
        Record(m_picture->SelectActiveFrame(&m_dimensions[0], 0));
}

void CGifPicture::ReadDelays()
{
    m_delays.clear();
    UINT size = m_picture->GetPropertyItemSize(kFrameDelayTag);
    if (size < sizeof(Gdiplus::PropertyItem)) {
        // No delay property: every frame takes the minimum delay.
        m_picture->GetLastStatus();
        return;
    }
    std::vector<BYTE> buffer(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    Gdiplus::Status status = m_picture->GetPropertyItem(kFrameDelayTag, size, item);
    Record(status);
    if (status != Gdiplus::Ok || !item->value)
        return;
    // The item's length is the file's word; never read past what GDI+ handed back.
    BYTE* end = buffer.data() + buffer.size();
    BYTE* values = static_cast<BYTE*>(item->value);
    if (values < buffer.data() || values > end)
        return;
    size_t available = static_cast<size_t>(end - values);
    size_t count = std::min<size_t>(item->length, available) / sizeof(UINT);
    m_delays.resize(count);
    if (count)
        std::memcpy(m_delays.data(), values, count * sizeof(UINT));
}

void CGifPicture::Release()
{
    m_memoryDC.reset();
    m_dimensions.clear();
    m_dimensionCount = 0;
    m_delays.clear();
    m_picture.reset();
    m_stream.reset();
    m_loaded = false;
    m_frameCount = 0;
    m_currentFrame = 0;
    m_elapsed = 0;
    m_pixelSize = SIZE{0, 0};
}

UINT CGifPicture::FrameDelay(int frame) const
{
    if (m_delays.empty() || frame < 0)
        return 0;
    size_t index = std::min(static_cast<size_t>(frame), m_delays.size() - 1);
    return m_delays[index];
}

DWORD CGifPicture::CurrentDelayMs() const
{
    // Hundredths to milliseconds without overflowing on a hostile delay.
    unsigned long long delay = 10ULL * FrameDelay(m_currentFrame);
    return static_cast<DWORD>(
        std::min<unsigned long long>(std::max<unsigned long long>(delay, kMinimumDelayMs), 0x7FFFFFFF));
}

bool CGifPicture::Advance(DWORD milliseconds)
{
    if (m_frameCount <= 0 || !m_picture)
        return false;
    DWORD delay = CurrentDelayMs();
    unsigned long long elapsed = static_cast<unsigned long long>(m_elapsed) + milliseconds;
    if (elapsed < delay) {
        m_elapsed = static_cast<int>(elapsed);
        return false;
    }
    m_elapsed = 0;
    m_currentFrame = m_currentFrame + 1 >= m_frameCount ? 0 : m_currentFrame + 1;
    Record(m_picture->SelectActiveFrame(&m_dimensions[0], static_cast<UINT>(m_currentFrame)));
    return true;
}

bool CGifPicture::Draw(HDC target, const RECT& bounds)
{
    if (m_frameCount <= 0 || !m_picture || !target)
        return false;
    HBITMAP frame = nullptr;
    Gdiplus::Status status = m_picture->GetHBITMAP(Gdiplus::Color(0), &frame);
    if (status != Gdiplus::Ok || !frame) {
        Record(status != Gdiplus::Ok ? status : Gdiplus::GenericError);
        return false;
    }
    DropAlpha(frame);
    if (!m_memoryDC) {
        m_memoryDC.reset(CreateCompatibleDC(target));
        // A metafile target has no bitmap to be compatible with: take the screen's.
        if (!m_memoryDC)
            m_memoryDC.reset(CreateCompatibleDC(nullptr));
    }
    if (!m_memoryDC) {
        DeleteObject(frame);
        return false;
    }
    HDC memory = m_memoryDC.get();
    HGDIOBJ previous = SelectObject(memory, frame);
    SetBkMode(memory, TRANSPARENT);
    SetStretchBltMode(target, HALFTONE);
    // Unscaled: the same size on both sides, and no wider or taller than the frame, so the copy
    // never reads outside the frame bitmap.
    int width = std::max(0L, std::min(bounds.right - bounds.left, m_pixelSize.cx));
    int height = std::max(0L, std::min(bounds.bottom - bounds.top, m_pixelSize.cy));
    BOOL drawn =
        width > 0 && height > 0 &&
        TransparentBlt(target, bounds.left, bounds.top, width, height, memory, 0, 0, width, height, RGB(0, 0, 0));
    SelectObject(memory, previous);
    DeleteObject(frame);
    return drawn != FALSE;
}

void CGifPicture::Record(int status)
{
    if (status != Gdiplus::Ok)
        m_lastStatus = status;
}
