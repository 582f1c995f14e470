#pragma once
// One animated picture decoded by GDI+: its frames, their delays, the selected frame and the time
// spent on it, and the memory DC that draws it. Apartment-bound like the control that owns it;
// GDI+ must be started while a picture is held. The file is read once and, when it is a GIF,
// vetted by the GIF walker before GDI+ sees it: Wine's GIF decoding crashes or stalls on some
// valid-looking files, which are treated as unreadable instead.
#include <windows.h>

#include <memory>
#include <vector>

struct IStream;
namespace Gdiplus {
class Bitmap;
}

class CGifPicture
{
public:
    // A frame lasts at least this long, whatever the file says.
    static constexpr DWORD kMinimumDelayMs = 100;

    CGifPicture();
    ~CGifPicture();
    CGifPicture(const CGifPicture&) = delete;
    CGifPicture& operator=(const CGifPicture&) = delete;

    // Decodes `fileName` unless a picture that loaded is held already, in which case the name is
    // ignored and the held picture starts again at frame 0. A picture that failed to load is
    // replaced, so a bad name does not block a good one given later. A missing, unreadable or
    // refused file leaves no frames and a failure status, as GDI+ does for an unreadable file.
    void Load(const wchar_t* fileName);
    // Drops the memory DC, the dimension list, the delays and the picture; all counts become 0.
    void Release();

    bool HasPicture() const { return m_picture != nullptr; }
    int DimensionCount() const { return m_dimensionCount; }
    int FrameCount() const { return m_frameCount; }
    int CurrentFrame() const { return m_currentFrame; }
    int Elapsed() const { return m_elapsed; }
    SIZE PixelSize() const { return m_pixelSize; }
    // The file's delay of `frame` in hundredths of a second; a frame past the delay table takes
    // the last delay, a picture without delays gives 0.
    UINT FrameDelay(int frame) const;
    // How long the current frame is shown, in milliseconds.
    DWORD CurrentDelayMs() const;

    // Adds `milliseconds` to the time on the current frame; when that reaches the frame's delay
    // the next frame (after the last: the first) is selected and true is returned.
    bool Advance(DWORD milliseconds);

    // Draws the selected frame at the top left of `bounds` on `target`, unscaled and clipped to
    // the frame, with black pixels left transparent. False when nothing was drawn.
    bool Draw(HDC target, const RECT& bounds);

    // The last GDI+ failure (a Gdiplus::Status), 0 while everything succeeded.
    int LastStatus() const { return m_lastStatus; }

private:
    // The file's bytes as a stream GDI+ may keep, or null (with the status recorded).
    IStream* ReadVettedFile(const wchar_t* fileName);
    void ReadFrames();
    void ReadDelays();
    void Record(int status);

    struct DCDeleter
    {
        void operator()(HDC dc) const;
    };
    struct BitmapDeleter
    {
        void operator()(Gdiplus::Bitmap* bitmap) const;
    };
    struct StreamReleaser
    {
        void operator()(IStream* stream) const;
    };

    // GDI+ reads a stream's picture lazily: the stream lives as long as the bitmap made from it
    // (declared first, so it is released after the bitmap).
    std::unique_ptr<IStream, StreamReleaser> m_stream;
    std::unique_ptr<Gdiplus::Bitmap, BitmapDeleter> m_picture;
    bool m_loaded = false;  // the picture decoded; a failed one is replaced by the next name
    int m_dimensionCount = 0;
    std::vector<GUID> m_dimensions;
    std::vector<UINT> m_delays;  // hundredths of a second, one per frame as the file gives them
    int m_elapsed = 0;
    int m_currentFrame = 0;
    int m_frameCount = 0;
    SIZE m_pixelSize{0, 0};
    std::unique_ptr<HDC__, DCDeleter> m_memoryDC;
    int m_lastStatus = 0;
};
