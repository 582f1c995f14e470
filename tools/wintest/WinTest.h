// The window-test library: drives real windows through real messages and reads results back.
// Used by every window test (windows and winelib builds). ANSI calls only: text is GBK bytes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PngWriter.h"

namespace wintest {

// ---- waiting and pumping -------------------------------------------------------------------

// Dispatches this thread's messages for about `milliseconds` (0: only what is queued now).
void PumpMessages(DWORD milliseconds = 0);

// Pumps messages until `condition` holds or `timeoutMs` passes; returns the last result.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// The performance counter in milliseconds, for the measuring runs.
double PerformanceMs();

// ---- processes ---------------------------------------------------------------------------------

// A started program; the destructor ends it if it is still running, so a failing test leaves nothing.
class Process
{
public:
    // `commandLine` is passed as it stands (quote the program path yourself when it has spaces).
    // With `errorFile` the program's standard error goes to that file (made afresh).
    static std::unique_ptr<Process> Start(const std::string& commandLine, const std::string& workingDirectory = "",
                                          const std::string& errorFile = "");
    // `program` by its path, with a command line that need not name it (it may be empty). A
    // Winelib program is started so by its NAME.exe.so: through its launcher script the process
    // handle would not report the program's exit.
    static std::unique_ptr<Process> StartProgram(const std::string& program, const std::string& commandLine,
                                                 const std::string& workingDirectory = "");
    // A running process that another one started; ended like the others when still running.
    static std::unique_ptr<Process> Open(DWORD processId);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    DWORD Id() const { return m_info.dwProcessId; }
    HANDLE Handle() const { return m_info.hProcess; }
    bool IsRunning() const;
    // True when the process ended within the time; its exit code goes to *exitCode.
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
    void Terminate(UINT exitCode = 1);

private:
    Process() = default;
    PROCESS_INFORMATION m_info{};
};

// ---- finding windows ----------------------------------------------------------------------

// A visible or hidden top-level window matching class and caption (nullptr/"" match anything),
// optionally owned by `processId`; waits up to `timeoutMs`, pumping this thread's messages.
HWND WaitForWindow(const char* className, const char* caption, DWORD timeoutMs = 10000, DWORD processId = 0);
HWND FindTopLevel(const char* className, const char* caption, DWORD processId = 0);
// A descendant matching class and text (nullptr matches anything).
HWND FindChild(HWND parent, const char* className, const char* text);
HWND Child(HWND parent, int controlId);

// ---- reading state ----------------------------------------------------------------------------

std::string WindowText(HWND window);  // the GBK bytes, as the window holds them
std::string ClassName(HWND window);
LONG Style(HWND window);
LONG ExStyle(HWND window);
RECT WindowRect(HWND window);  // screen coordinates
RECT ClientRect(HWND window);
bool IsShown(HWND window);
bool IsEnabled(HWND window);
int CheckState(HWND button);                      // BST_CHECKED, ...
std::vector<std::string> ComboItems(HWND combo);  // the list of a combo box
int ComboSelection(HWND combo);
std::vector<std::string> ListBoxItems(HWND listBox);

// ---- input through the message pump ---------------------------------------------------------

// Posts a mouse move, button down and button up at client point (x, y) of `window`.
void Click(HWND window, int x, int y);
void RightClick(HWND window, int x, int y);
void DoubleClick(HWND window, int x, int y);
void MouseMove(HWND window, int x, int y);
// Sends BM_CLICK, the way the dialog manager presses a button.
void PressButton(HWND button);
// Posts WM_CHAR for each byte (a GBK character arrives as lead and trail byte, as on Windows).
void TypeText(HWND window, const std::string& gbkText);
// Posts WM_KEYDOWN and WM_KEYUP for a virtual key.
void PressKey(HWND window, UINT virtualKey);

// ---- input through the system's input queue ---------------------------------------------

// The real pointer, as a user moves it: the messages reach whatever window lies under it (in any
// process), and the platform's own move and size loops follow it. Screen coordinates.
void MovePointer(int x, int y);
void PressLeftButton();
void ReleaseLeftButton();
// Presses at `from`, moves to `to` in a few steps and releases there.
void DragPointer(POINT from, POINT to);
// Whether the thread of `window` (in any process) is inside a move or size loop or holds the
// mouse capture: a drag sent to another program has ended only when this turns false.
bool InDrag(HWND window);

// ---- pixels ----------------------------------------------------------------------------------------

// Pixels as 0x00RRGGBB, top row first.
class Capture
{
public:
    Capture() = default;
    static Capture FromDC(HDC dc, int x, int y, int width, int height);
    // The client area of an on-screen window, read back from the screen after an update.
    static Capture FromWindow(HWND window);
    // A whole window with its frame, or the whole screen for nullptr.
    static Capture FromScreen(HWND window = nullptr);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_pixels.empty(); }
    // 0xFFFFFFFF outside the picture, so a probe off the edge never passes by accident.
    std::uint32_t Pixel(int x, int y) const;
    // How many pixels of the rectangle have exactly `colour`.
    int Count(const RECT& area, std::uint32_t colour) const;
    RgbImage ToRgb() const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

// A memory DC on a 32-bit picture of its own, filled with one colour: a canvas to draw on and
// read back.
class MemoryCanvas
{
public:
    MemoryCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;
    HDC Dc() const { return m_dc; }
    Capture Read() const { return Capture::FromDC(m_dc, 0, 0, m_width, m_height); }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
};

std::uint32_t Rgb(COLORREF colour);  // COLORREF (0x00BBGGRR) to 0x00RRGGBB
std::string Hex(std::uint32_t rgb);  // "0xRRGGBB", for failure messages

// Whether the caption's close and maximise buttons of a top-level window show symbols, read from
// a capture of the whole window (Capture::FromScreen(window)): each glyph must be the same seen
// in a mirror, as the cross and the box are. Without the Marlett font Wine draws its letters
// "r" and "1" there instead. `why` says what was found when false.
bool CaptionButtonsShowSymbols(HWND window, const Capture& whole, std::string* why = nullptr);

// The build tree's screenshot folder (created on first use), in the form this build's C runtime opens.
std::string ScreenshotDirectory();
// Saves `capture` as NAME.png in the screenshot folder; returns the path, or "" on failure.
std::string SaveScreenshot(const Capture& capture, const std::string& name);
std::string SaveScreenshot(HWND window, const std::string& name);

// ---- logs written by programs under test -------------------------------------------------

// The lines of a text file without their line ends, CR LF or LF (none when it cannot be opened),
// and lines joined for a failure message.
std::vector<std::string> ReadLines(const std::string& path);
std::string JoinLines(const std::vector<std::string>& lines);

// ---- a window of the test's own --------------------------------------------------------------

// A plain top-level window whose messages go to a handler first (return true when handled).
class TestWindow
{
public:
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
    TestWindow(const char* caption, int width, int height, Handler handler = {}, DWORD style = WS_OVERLAPPEDWINDOW);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Handle() const { return m_window; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_window = nullptr;
    Handler m_handler;
};

}  // namespace wintest
