/*
 * Loads a picture into frames or one single picture plus an off-screen bitmap, and Show then draws
 * into that bitmap, which OnPaint copies to the window. An animated GIF gets a thread that repeats
 * undo, draw, invalidate and wait. m_lock guards the off-screen bitmap between that thread and the
 * window's own, while the exit flag and the stop event together end the thread. Clear leads back
 * to the empty state and runs before each load, after a failed one and in the destructor. The
 * window must exist before a load, and Show must follow it for the picture to appear.
 */
#include "PictureEx.h"

#include <cstring>

#include "GifWalker.h"

// Serialises the animation thread's drawing with painting and with freeing the pictures.
class CPictureEx::CLock
{
public:
    // Held for a scope and let go on any exit, exceptions included. Whoever holds it must not wait
    // for the animation thread, which needs the same lock to finish a frame.
    explicit CLock(CPictureEx& control) : m_section(control.m_lock) { ::EnterCriticalSection(&m_section); }
    ~CLock() { ::LeaveCriticalSection(&m_section); }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

private:
    CRITICAL_SECTION& m_section;
};

namespace {

const DWORD kShortDelayMs = 100;

}  // namespace

BEGIN_MESSAGE_MAP(CPictureEx, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPictureEx::CPictureEx() : m_background(RGB(255, 255, 255))
{
    ::InitializeCriticalSection(&m_lock);
    // Manual reset: once set, the event stays set until code resets it, so a thread that is busy
    // drawing when the stop comes still finds it set at its next wait.
    m_stopEvent = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

CPictureEx::~CPictureEx()
{
    // Clear waits for the thread to end, so the event and the critical section it uses can be
    // freed afterwards, but not before.
    Clear();
    if (m_stopEvent)
        ::CloseHandle(m_stopEvent);
    ::DeleteCriticalSection(&m_lock);
}

bool CPictureEx::LoadFromResource(LPCSTR name, LPCSTR type)
{
    HINSTANCE module = AfxFindResourceHandle(name, type);
    HRSRC resource = ::FindResourceA(module, name, type);
    if (!resource)
        return false;
    const DWORD size = ::SizeofResource(module, resource);
    HGLOBAL loaded = ::LoadResource(module, resource);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes || size == 0)
        return false;
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    void* target = copy ? ::GlobalLock(copy) : nullptr;
    if (!target) {
        if (copy)
            ::GlobalFree(copy);
        return false;
    }
    std::memcpy(target, bytes, size);
    ::GlobalUnlock(copy);
    const bool shown = LoadFromData(copy, size);
    ::GlobalFree(copy);
    return shown;
}

bool CPictureEx::LoadFromData(HGLOBAL data, DWORD size)
{
    Clear();
    if (!data || size == 0 || size > ::GlobalSize(data))
        return false;
    const auto* bytes = static_cast<const uint8_t*>(::GlobalLock(data));
    if (!bytes)
        return false;
    const bool loaded = HasGifSignature(bytes, size) ? LoadGif(bytes, size) : LoadWhole(bytes, size);
    ::GlobalUnlock(data);
    if (!loaded)
        Clear();
    return loaded;
}

bool CPictureEx::LoadWhole(const uint8_t* data, size_t size)
{
    if (!m_single.LoadFromMemory(data, size))
        return false;
    const SIZE pixels = m_single.PixelSize();
    return PrepareOffscreen(pixels.cx, pixels.cy);
}

bool CPictureEx::LoadGif(const uint8_t* data, size_t size)
{
    // The walker vets the file first: the platform's decoder crashes or stalls on some files.
    const tagGifWalk walk = WalkGif(data, size);
    if (!walk.Readable())
        return false;
    m_isGif = true;
    if (walk.frames.size() == 1) {
        if (!m_single.LoadFromMemory(data, size))
            return false;
        return PrepareOffscreen(walk.screenWidth, walk.screenHeight);
    }
    for (const tagGifFrame& cut : walk.frames) {
        const std::vector<uint8_t> single = SingleFrameGif(data, size, walk, cut);
        GifFrame frame;
        if (single.empty() || !frame.picture.LoadFromMemory(single.data(), single.size()))
            continue;  // a frame that does not decode is skipped
        // The picture is drawn at its declared place and size, whereas disposal works on visible,
        // the part inside the picture. A RECT's right and bottom are exclusive: left 10 and width
        // 20 give right 30.
        frame.width = cut.declared.width;
        frame.height = cut.declared.height;
        frame.left = cut.declared.left;
        frame.top = cut.declared.top;
        frame.delay = cut.delay;
        frame.disposal = cut.disposal;
        frame.visible = RECT{cut.visible.left, cut.visible.top, cut.visible.left + cut.visible.width,
                             cut.visible.top + cut.visible.height};
        m_frames.push_back(std::move(frame));
    }
    if (m_frames.empty())
        return false;
    return PrepareOffscreen(walk.screenWidth, walk.screenHeight);
}

bool CPictureEx::PrepareOffscreen(int width, int height)
{
    if (width <= 0 || height <= 0 || !m_hWnd)
        return false;
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HDC window = ::GetDC(m_hWnd);
    if (!window)
        return false;
    m_memoryDC = ::CreateCompatibleDC(window);
    // Made from the window's DC: a new memory DC holds a 1 by 1 monochrome bitmap, and a bitmap
    // compatible with that would have no colours.
    m_memoryBitmap = m_memoryDC ? ::CreateCompatibleBitmap(window, width, height) : nullptr;
    ::ReleaseDC(m_hWnd, window);
    if (!m_memoryBitmap) {
        ReleaseOffscreen();
        return false;
    }
    m_memoryPrevious = ::SelectObject(m_memoryDC, m_memoryBitmap);
    m_width = width;
    m_height = height;
    m_background = ::GetSysColor(COLOR_BTNFACE);
    RECT all{0, 0, width, height};
    ::FillRect(m_memoryDC, &all, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1)));
    m_loaded = true;
    return true;
}

// Undoes PrepareOffscreen and SaveBackground and copes with a half-made state, such as a DC
// without a bitmap. The old bitmap goes back into each DC first, as GDI does not delete a bitmap
// that is still selected.
void CPictureEx::ReleaseOffscreen()
{
    if (m_savedDC) {
        ::SelectObject(m_savedDC, m_savedPrevious);
        ::DeleteDC(m_savedDC);
        m_savedDC = nullptr;
    }
    if (m_savedBitmap) {
        ::DeleteObject(m_savedBitmap);
        m_savedBitmap = nullptr;
    }
    if (m_memoryDC) {
        if (m_memoryPrevious)
            ::SelectObject(m_memoryDC, m_memoryPrevious);
        ::DeleteDC(m_memoryDC);
        m_memoryDC = nullptr;
    }
    if (m_memoryBitmap) {
        ::DeleteObject(m_memoryBitmap);
        m_memoryBitmap = nullptr;
    }
    m_memoryPrevious = nullptr;
    m_savedPrevious = nullptr;
}

bool CPictureEx::Show()
{
    if (!m_loaded)
        return false;
    if (IsAnimated()) {
        if (m_thread)
            return true;  // one thread per picture
        ::InterlockedExchange(&m_exitRequested, 0);
        ::ResetEvent(m_stopEvent);
        // Created suspended so that m_thread and m_threadId are filled in before the thread runs
        // its first line.
        m_thread = ::CreateThread(nullptr, 0, &CPictureEx::AnimationThread, this, CREATE_SUSPENDED, &m_threadId);
        if (!m_thread)
            return false;
        ::ResumeThread(m_thread);
        return true;
    }
    {
        CLock lock(*this);
        if (m_memoryDC && !m_single.IsNull())
            m_single.Render(m_memoryDC, 0, 0, m_width, m_height);
    }
    Invalidate(FALSE);
    return true;
}

DWORD WINAPI CPictureEx::AnimationThread(LPVOID control)
{
    // Nothing may leave a thread's entry point.
    try {
        static_cast<CPictureEx*>(control)->Animate();
    } catch (...) {
    }
    return 0;
}

// m_currentFrame survives a stop, so a later Show resumes there: the frame's disposal is undone
// first and then the same frame is drawn again, because shown is still null on the first pass.
void CPictureEx::Animate()
{
    ::InterlockedExchange(&m_running, 1);
    {
        CLock lock(*this);
        if (static_cast<size_t>(m_currentFrame) < m_frames.size())
            UndoDisposal(m_frames[static_cast<size_t>(m_currentFrame)]);
    }
    const GifFrame* shown = nullptr;
    while (!m_exitRequested && !m_frames.empty()) {
        bool drawn = false;
        uint32_t delay = 0;
        {
            // The last frame's disposal and the next frame's drawing in one step, so a paint never
            // shows the picture between the two.
            CLock lock(*this);
            if (shown) {
                UndoDisposal(*shown);
                // With 3 frames, index 2 is the last: 2 + 1 >= 3 sends the index back to 0, and
                // the whole canvas is cleared so that the new round does not draw over the old
                // one.
                if (static_cast<size_t>(m_currentFrame) + 1 >= m_frames.size()) {
                    m_currentFrame = 0;
                    RECT all{0, 0, m_width, m_height};
                    FillBackground(all);
                } else {
                    ++m_currentFrame;
                }
            }
            GifFrame& frame = m_frames[static_cast<size_t>(m_currentFrame) % m_frames.size()];
            // Disposal 3 means putting back what was there before the frame, so those pixels are
            // saved before the drawing covers them.
            if (frame.disposal == 3)
                SaveBackground(frame);
            drawn = frame.picture.Render(m_memoryDC, frame.left, frame.top, frame.width, frame.height);
            // Copied out so that the wait below runs without the lock; holding it there would
            // block painting for the whole delay.
            delay = frame.delay;
            shown = &frame;
        }
        if (drawn)
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        if (m_exitRequested || !WaitForFrame(delay))
            break;
    }
    ::InterlockedExchange(&m_running, 0);
}

// False when the stop event ended the wait. A frame without a graphic control extension names
// no delay: it gets the wait of the shortest delays rather than one only a stop would end.
bool CPictureEx::WaitForFrame(uint32_t delay)
{
    // Delays are hundredths of a second, so times 10 gives milliseconds: 5 waits 50 ms and 12
    // waits 120 ms, while 0 to 4 wait 100 ms.
    const DWORD wait = (delay < 5 || delay == 0xFFFFFFFFu) ? kShortDelayMs : delay * 10;
    return ::WaitForSingleObject(m_stopEvent, wait) == WAIT_TIMEOUT;
}

void CPictureEx::FillBackground(const RECT& area)
{
    if (!m_memoryDC)
        return;
    HBRUSH brush = ::CreateSolidBrush(m_background);
    ::FillRect(m_memoryDC, &area, brush);
    ::DeleteObject(brush);
}

void CPictureEx::SaveBackground(const GifFrame& frame)
{
    RestoreBackground(frame);
    const int width = frame.visible.right - frame.visible.left;
    const int height = frame.visible.bottom - frame.visible.top;
    if (width <= 0 || height <= 0 || !m_memoryDC)
        return;
    m_savedDC = ::CreateCompatibleDC(m_memoryDC);
    m_savedBitmap = m_savedDC ? ::CreateCompatibleBitmap(m_memoryDC, width, height) : nullptr;
    if (!m_savedBitmap) {
        if (m_savedDC)
            ::DeleteDC(m_savedDC);
        m_savedDC = nullptr;
        return;
    }
    m_savedPrevious = ::SelectObject(m_savedDC, m_savedBitmap);
    ::BitBlt(m_savedDC, 0, 0, width, height, m_memoryDC, frame.visible.left, frame.visible.top, SRCCOPY);
}

// Copies a saved background back over the frame and lets it go.
void CPictureEx::RestoreBackground(const GifFrame& frame)
{
    if (!m_savedDC)
        return;
    ::BitBlt(m_memoryDC, frame.visible.left, frame.visible.top, frame.visible.right - frame.visible.left,
             frame.visible.bottom - frame.visible.top, m_savedDC, 0, 0, SRCCOPY);
    ::SelectObject(m_savedDC, m_savedPrevious);
    ::DeleteDC(m_savedDC);
    ::DeleteObject(m_savedBitmap);
    m_savedDC = nullptr;
    m_savedBitmap = nullptr;
    m_savedPrevious = nullptr;
}

// Other disposal values, 0 and 1 among them, leave the frame's pixels for the next frame to draw
// over.
void CPictureEx::UndoDisposal(const GifFrame& frame)
{
    if (frame.disposal == 2)
        FillBackground(frame.visible);
    else if (frame.disposal == 3)
        RestoreBackground(frame);
}

void CPictureEx::WaitForThread(DWORD timeoutMs)
{
    if (!m_thread)
        return;
    if (::WaitForSingleObject(m_thread, timeoutMs) != WAIT_OBJECT_0)
        return;  // still drawing: kept, so nothing it uses is freed under it
    ::CloseHandle(m_thread);
    m_thread = nullptr;
    m_threadId = 0;
}

// The flag stops the loop at its next test, and the event cuts short a wait in progress. Both are
// reset only once the thread is gone, so that Show can start a new one.
void CPictureEx::StopAnimation()
{
    ::InterlockedExchange(&m_running, 0);
    ::InterlockedExchange(&m_exitRequested, 1);
    ::SetEvent(m_stopEvent);
    WaitForThread(kStopWaitMs);
    if (m_thread)
        return;  // the exit request stands until the thread has seen it
    ::ResetEvent(m_stopEvent);
    ::InterlockedExchange(&m_exitRequested, 0);
}

void CPictureEx::Clear()
{
    StopAnimation();
    // A thread that outlived the stop's wait still holds the pictures: wait for it to the end.
    WaitForThread(INFINITE);
    ::ResetEvent(m_stopEvent);
    ::InterlockedExchange(&m_exitRequested, 0);
    // Taken only after the waits: the thread needs this lock to finish its frame, so holding it
    // during a wait without limit could block both for good.
    CLock lock(*this);
    m_single.Release();
    m_frames.clear();
    ReleaseOffscreen();
    m_width = 0;
    m_height = 0;
    m_currentFrame = 0;
    m_isGif = false;
    m_loaded = false;
    m_background = RGB(255, 255, 255);
}

// Without a loaded picture the colour is ignored, and Clear resets it, so it has to be set after
// each load. The fill wipes the off-screen picture; a single picture needs Show afterwards to be
// seen again.
void CPictureEx::SetBackground(COLORREF colour)
{
    if (!m_loaded)
        return;
    {
        CLock lock(*this);
        m_background = colour;
        RECT all{0, 0, m_width, m_height};
        FillBackground(all);
    }
    if (m_hWnd)
        Invalidate(FALSE);
}

void CPictureEx::OnPaint()
{
    CPaintDC dc(this);
    CLock lock(*this);
    if (m_loaded && m_memoryDC)
        ::BitBlt(dc.GetSafeHdc(), 0, 0, m_width, m_height, m_memoryDC, 0, 0, SRCCOPY);
}

BOOL CPictureEx::OnEraseBkgnd(CDC*) { return m_loaded ? TRUE : static_cast<BOOL>(Default()); }

void CPictureEx::OnDestroy()
{
    // Stopped while the window still exists, because the thread invalidates m_hWnd after each
    // drawn frame.
    StopAnimation();
    CStatic::OnDestroy();
}
