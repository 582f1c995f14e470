// CPictureEx: a static control that shows a picture and plays an animated GIF with an animation
// thread of its own. The GIF walker finds and vets the frames, the platform's OLE picture loader
// decodes each one cut out as a one-image GIF, and the thread composes them into an off-screen
// picture at their delays and disposal; the paint handler copies that picture to the screen.
//
// Threading: one animation thread per picture, started by Show when none runs. The thread draws
// only into the off-screen picture, under the lock that painting takes too, and only invalidates
// the window. StopAnimation signals it and waits; the device contexts and frames are freed only
// once the thread has ended, so the control may be destroyed in any state.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "OlePicture.h"
#include "mfc/afxwin.h"

// One decoded frame.
struct GifFrame
{
    COlePicture picture;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    uint32_t delay = 0;  // hundredths of a second; all bits set without a graphic control extension
    int disposal = 0;
    RECT visible{0, 0, 0, 0};  // the frame's place cut to the picture
};

class CPictureEx : public CStatic
{
public:
    // StopAnimation waits this long for the thread before giving up on it (Clear then waits on).
    static constexpr DWORD kStopWaitMs = 5000;

    CPictureEx();
    ~CPictureEx() override;

    // Clears, then loads `size` bytes of the block; true when a picture is ready.
    bool LoadFromData(HGLOBAL data, DWORD size);
    bool LoadFromResource(LPCSTR name, LPCSTR type);
    // Starts the animation of an animated GIF (when no thread runs), or draws the single picture.
    bool Show();
    void StopAnimation();
    void Clear();
    void SetBackground(COLORREF colour);
    SIZE PictureSize() const { return SIZE{m_width, m_height}; }
    bool IsAnimated() const { return m_isGif && m_frames.size() > 1; }
    bool IsLoaded() const { return m_loaded; }
    // The animation thread's id, 0 when none runs.
    DWORD AnimationThreadId() const { return m_thread ? m_threadId : 0; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    class CLock;

    bool LoadGif(const uint8_t* data, size_t size);
    bool LoadWhole(const uint8_t* data, size_t size);
    bool PrepareOffscreen(int width, int height);
    void ReleaseOffscreen();
    void FillBackground(const RECT& area);
    void SaveBackground(const GifFrame& frame);
    void RestoreBackground(const GifFrame& frame);
    void UndoDisposal(const GifFrame& frame);
    static DWORD WINAPI AnimationThread(LPVOID control);
    void Animate();
    bool WaitForFrame(uint32_t delay);
    void WaitForThread(DWORD timeoutMs);

    int m_width = 0;
    int m_height = 0;
    COLORREF m_background;
    int m_currentFrame = 0;
    bool m_isGif = false;
    volatile LONG m_running = 0;
    volatile LONG m_exitRequested = 0;
    HDC m_memoryDC = nullptr;
    HBITMAP m_memoryBitmap = nullptr;
    HGDIOBJ m_memoryPrevious = nullptr;
    HDC m_savedDC = nullptr;
    HBITMAP m_savedBitmap = nullptr;
    HGDIOBJ m_savedPrevious = nullptr;
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
    HANDLE m_stopEvent = nullptr;
    COlePicture m_single;
    std::vector<GifFrame> m_frames;
    bool m_loaded = false;
    CRITICAL_SECTION m_lock;
};
