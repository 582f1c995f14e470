/*
 * Starts programs, finds their windows, feeds them input and reads back text, state and pixels.
 * Waiting is built on PumpMessages, so this thread's own windows stay responsive while a test
 * waits for another process. Input takes two routes: messages posted straight to a window, or
 * SendInput events that go through the system's queue. Pixels travel from a DC through a 32-bit
 * section into a Capture, which can then be probed, counted or saved as PNG. Posted input is
 * handled later, so a test has to pump or wait before it reads the result.
 */
#include "WinTest.h"

#include "TextConversion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#ifndef SUITE_BINARY_DIR
#define SUITE_BINARY_DIR "."
#endif

namespace wintest {

// The body runs before the time is checked, so 0 still empties the queue once.
void PumpMessages(DWORD milliseconds)
{
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps: from 0xFFFFFFF0
    // to 0x10 is 32 ms.
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        // The wide calls: Wine's PeekMessageA/DispatchMessageA pair turns a GBK character posted as
        // two WM_CHAR bytes into "??", while DispatchMessageW hands an ANSI window both bytes.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (milliseconds == 0)
            break;
        // Sleeps until a message arrives or 10 ms pass, which spares the processor and still lets
        // the loop look at the clock.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() - start < milliseconds);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        // The condition gets a last look after the deadline, since the final pump may have made it
        // true.
        if (GetTickCount() - start >= timeoutMs)
            return condition();
        PumpMessages(10);
    }
}

double PerformanceMs()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    // Converted to double before the multiplication, so large counters cannot overflow: 25000000
    // ticks at 10000000 a second give 2500 ms.
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// ---- processes ----

namespace {

// Shared by Start and StartProgram. On success the process and thread handles in `info` belong to
// the caller, and Process closes them in its destructor.
bool Create(const char* program, const std::string& commandLine, const std::string& workingDirectory,
            const std::string& errorFile, PROCESS_INFORMATION& info)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    HANDLE error = INVALID_HANDLE_VALUE;
    if (!errorFile.empty()) {
        // The TRUE makes the file handle inheritable; without it the child could not write to the
        // file.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        error = CreateFileA(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (error == INVALID_HANDLE_VALUE)
            return false;
        // This flag makes the child take all three standard handles from `startup`, so input and
        // output are filled with our own along with the redirected error.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = error;
    }
    // CreateProcess takes a writable, null-terminated buffer, which the const string is not.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    const BOOL started =
        CreateProcessA(program, line.data(), nullptr, nullptr, error != INVALID_HANDLE_VALUE, 0, nullptr,
                       workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup, &info);
    // A started child holds its own inherited copy, so ours is closed whether or not the start
    // succeeded.
    if (error != INVALID_HANDLE_VALUE)
        CloseHandle(error);
    return started != FALSE;
}

}  // namespace

std::unique_ptr<Process> Process::Start(const std::string& commandLine, const std::string& workingDirectory,
                                        const std::string& errorFile)
{
    std::unique_ptr<Process> process(new Process);
    // On failure the unique_ptr destroys a Process whose handles are still null, and the
    // destructor skips those.
    if (!Create(nullptr, commandLine, workingDirectory, errorFile, process->m_info))
        return nullptr;
    return process;
}

std::unique_ptr<Process> Process::StartProgram(const std::string& program, const std::string& commandLine,
                                               const std::string& workingDirectory)
{
    std::unique_ptr<Process> process(new Process);
    if (!Create(program.c_str(), commandLine, workingDirectory, "", process->m_info))
        return nullptr;
    return process;
}

std::unique_ptr<Process> Process::Open(DWORD processId)
{
    std::unique_ptr<Process> process(new Process);
    // The rights match the methods: SYNCHRONIZE for the waits, query for the exit code, terminate
    // for Terminate. No thread handle is obtained, so hThread stays null.
    process->m_info.hProcess =
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, processId);
    if (!process->m_info.hProcess)
        return nullptr;
    process->m_info.dwProcessId = processId;
    return process;
}

Process::~Process()
{
    if (m_info.hProcess) {
        // Ending the process needs the handle, so this comes before CloseHandle. It applies to
        // processes taken over by Open as well.
        if (IsRunning())
            Terminate();
        CloseHandle(m_info.hProcess);
    }
    if (m_info.hThread)
        CloseHandle(m_info.hThread);
}

bool Process::IsRunning() const { return m_info.hProcess && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT; }

bool Process::WaitForExit(DWORD timeoutMs, DWORD* exitCode)
{
    const DWORD start = GetTickCount();
    // Pump while waiting: the program may send messages to windows of this thread.
    while (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
        // On a timeout the process keeps running and *exitCode is left untouched.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        PumpMessages(10);
    }
    if (exitCode)
        GetExitCodeProcess(m_info.hProcess, exitCode);
    return true;
}

void Process::Terminate(UINT exitCode)
{
    TerminateProcess(m_info.hProcess, exitCode);
    // TerminateProcess only starts the ending; the wait, five seconds at most, lets the process be
    // gone before the caller goes on.
    WaitForSingleObject(m_info.hProcess, 5000);
}

// ---- finding windows ----

namespace {

// A null or empty class matches anything. A null text does too, but an empty text matches only
// windows whose text is empty. The class is compared first, so the messages that read the text go
// only to windows of the right class.
bool Matches(HWND window, const char* className, const char* text)
{
    if (className && *className && ClassName(window) != className)
        return false;
    if (text && WindowText(window) != text)
        return false;
    return true;
}

// Carries the criteria into the enumeration callback and the result out. It lives on the caller's
// stack, which suffices because EnumWindows returns only when the enumeration is over.
struct TopLevelSearch
{
    const char* className;
    const char* caption;
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindTopLevelProc(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<TopLevelSearch*>(param);
    // Zero means any process. The owner is checked before the text, so windows of other processes
    // are not sent messages.
    if (search->processId) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != search->processId)
            return TRUE;
    }
    if (!Matches(window, search->className, search->caption))
        return TRUE;
    // Returning FALSE stops the enumeration, so the first match wins; with no match `found` stays
    // null.
    search->found = window;
    return FALSE;
}

struct ChildSearch
{
    const char* className;
    const char* text;
    HWND found;
};

BOOL CALLBACK FindChildProc(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<ChildSearch*>(param);
    if (!Matches(window, search->className, search->text))
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND FindTopLevel(const char* className, const char* caption, DWORD processId)
{
    TopLevelSearch search{className, caption, processId, nullptr};
    // The return value is no use here: it is FALSE also when the callback stopped at a match.
    EnumWindows(FindTopLevelProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindow(const char* className, const char* caption, DWORD timeoutMs, DWORD processId)
{
    HWND found = nullptr;
    // The lambda stores the handle as it tests it, so the window that ended the wait is the one
    // returned; after a timeout it is null.
    WaitUntil([&] { return (found = FindTopLevel(className, caption, processId)) != nullptr; }, timeoutMs);
    return found;
}

HWND FindChild(HWND parent, const char* className, const char* text)
{
    ChildSearch search{className, text, nullptr};
    // EnumChildWindows also visits the children of children, so nested controls are found, unlike
    // with Child, which looks at direct children only.
    EnumChildWindows(parent, FindChildProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Child(HWND parent, int controlId) { return GetDlgItem(parent, controlId); }

// ---- reading state ----

std::string WindowText(HWND window)
{
    // WM_GETTEXT, not GetWindowText: it also reads controls of other processes.
    LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    // Wine's rich edit answers WM_GETTEXTLENGTH sent as A from another process with 0, though
    // WM_GETTEXT works: its length in characters bounds the GBK bytes (two at most each).
    if (length <= 0)
        length = 2 * SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0)
        return {};
    // The size passed to WM_GETTEXT includes the closing null, hence one more. The length may be
    // an upper bound: three characters counted wide reserve six bytes, and the resize below cuts
    // to what was copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

std::string ClassName(HWND window)
{
    // Zeroed first, so a failed call yields an empty string.
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

LONG Style(HWND window) { return GetWindowLongA(window, GWL_STYLE); }
LONG ExStyle(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE); }

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRect(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// Windows reports a window as visible only when its parents are too, but a window covered by
// others still counts.
bool IsShown(HWND window) { return IsWindowVisible(window) != FALSE; }
bool IsEnabled(HWND window) { return IsWindowEnabled(window) != FALSE; }
int CheckState(HWND button) { return static_cast<int>(SendMessageA(button, BM_GETCHECK, 0, 0)); }

namespace {

// The casts keep the low 16 bits, so negative coordinates survive: -1 travels as 0xFFFF and reads
// back as -1 when taken as signed.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

}  // namespace

namespace {

// The wide messages: under Wine, a list's A text messages sent to a window of another process
// come back as UTF-16 bytes, and its A length counts UTF-16 units, short of the GBK bytes (a
// buffer of that length overflows). Convert to the ANSI code page (GBK), as the program holds
// the text.
std::vector<std::string> ListItems(HWND window, UINT countMessage, UINT lengthMessage, UINT textMessage)
{
    std::vector<std::string> items;
    const LRESULT count = SendMessageW(window, countMessage, 0, 0);
    // An error count is negative, so the loop does not run and the list comes back empty.
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(window, lengthMessage, i, 0);
        // One unit more than the length for the closing null; a failed or zero length still leaves
        // room for that null.
        std::vector<WCHAR> wide(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, 0);
        const LRESULT copied = SendMessageW(window, textMessage, i, reinterpret_cast<LPARAM>(wide.data()));
        // An item that cannot be read becomes an empty string instead of being dropped, so
        // positions still match the control's indexes.
        items.push_back(copied > 0 ? Utf16ToAnsi(AsUtf16(wide.data(), static_cast<size_t>(copied))) : std::string());
    }
    return items;
}

}  // namespace

// Combo and list boxes use different message numbers for the same questions, so each passes its
// own set.
std::vector<std::string> ComboItems(HWND combo) { return ListItems(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT); }

// -1 (CB_ERR) when nothing is selected.
int ComboSelection(HWND combo) { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }

std::vector<std::string> ListBoxItems(HWND listBox)
{
    return ListItems(listBox, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

// ---- input ----

void MouseMove(HWND window, int x, int y) { PostMessageA(window, WM_MOUSEMOVE, 0, Point(x, y)); }

// The messages are posted, so this returns before the window has seen them. The move comes first,
// as with a real pointer.
void Click(HWND window, int x, int y)
{
    MouseMove(window, x, y);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
    PostMessageA(window, WM_LBUTTONUP, 0, Point(x, y));
}

void RightClick(HWND window, int x, int y)
{
    MouseMove(window, x, y);
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, Point(x, y));
    PostMessageA(window, WM_RBUTTONUP, 0, Point(x, y));
}

void DoubleClick(HWND window, int x, int y)
{
    // A double click reaches a window as down, up, double-click, up, so a complete single click
    // goes ahead.
    Click(window, x, y);
    PostMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(x, y));
    PostMessageA(window, WM_LBUTTONUP, 0, Point(x, y));
}

// Sent, not posted: the call returns only when the click has been handled. If the handler opens a
// modal dialog, that means after the dialog closes.
void PressButton(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

void TypeText(HWND window, const std::string& gbkText)
{
    // The unsigned type matters: as a signed char, byte 0xB0 would be extended to 0xFFFFFFB0 in
    // the WPARAM.
    for (unsigned char byte : gbkText)
        PostMessageA(window, WM_CHAR, byte, 1);
}

void PressKey(HWND window, UINT virtualKey)
{
    // Bits 16 to 23 of lParam hold the scan code and the low word the repeat count. Bits 30 and
    // 31, set for the release, say that the key was down and is going up. With scan code 0x1C the
    // two values are 0x001C0001 and 0xC01C0001.
    const UINT scan = MapVirtualKeyA(virtualKey, 0);
    PostMessageA(window, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    PostMessageA(window, WM_KEYUP, virtualKey, 1 | (scan << 16) | 0xC0000000u);
}

// ---- a canvas of the test's own ----

namespace {

// A 32-bit top-down DIB section of the size; its pixels go to *bits.
HBITMAP TopDownSection(HDC dc, int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    // Four bytes a pixel leave no padding between rows, so FromDC can copy the picture as one run
    // of width * height values. The memory belongs to the bitmap and goes with it.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

MemoryCanvas::MemoryCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = TopDownSection(m_dc, width, height, &bits);
    // The DC's first bitmap is kept because the destructor has to put it back.
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    HBRUSH brush = CreateSolidBrush(fill);
    const RECT all{0, 0, width, height};
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
}

MemoryCanvas::~MemoryCanvas()
{
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(m_dc, m_oldBitmap);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

// ---- input through the system's input queue ----

namespace {

// Without the absolute flag the position is left at zero, and a button event acts where the
// pointer already is.
void SendMouse(DWORD flags, int x = 0, int y = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    // The + 1 offsets rounding: on a screen 1920 wide, x = 1 scales to 34, which maps back to
    // 0.996 and would be cut to pixel 0, while 35 gives 1.025 and pixel 1.
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Absolute positions are in 0..65535 over the primary screen.
        input.mi.dx = MulDiv(x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
        input.mi.dy = MulDiv(y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    }
    SendInput(1, &input, sizeof input);
    // Gives windows of this thread time to handle the event before the next one is sent.
    PumpMessages(20);
}

}  // namespace

void MovePointer(int x, int y) { SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y); }

void PressLeftButton() { SendMouse(MOUSEEVENTF_LEFTDOWN); }

void ReleaseLeftButton() { SendMouse(MOUSEEVENTF_LEFTUP); }

void DragPointer(POINT from, POINT to)
{
    MovePointer(from.x, from.y);
    PressLeftButton();
    const int steps = 5;
    // Multiplying before dividing makes the last step land exactly on `to`: a distance of 3 gives
    // offsets 0, 1, 1, 2, 3. The intermediate moves let the target see motion instead of one jump.
    for (int step = 1; step <= steps; ++step)
        MovePointer(from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps);
    ReleaseLeftButton();
}

bool InDrag(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info))
        return false;
    // The capture test covers programs that run a drag of their own, outside the system's move and
    // size loop.
    return (info.flags & GUI_INMOVESIZE) != 0 || info.hwndCapture != nullptr;
}

// ---- pixels ----

Capture Capture::FromDC(HDC dc, int x, int y, int width, int height)
{
    Capture capture;
    // Empty sizes and a failed section both give an empty Capture, whose Pixel answers 0xFFFFFFFF
    // everywhere.
    if (width <= 0 || height <= 0)
        return capture;
    void* bits = nullptr;
    HBITMAP section = TopDownSection(dc, width, height, &bits);
    if (!section)
        return capture;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, section);
    BitBlt(memory, 0, 0, width, height, dc, x, y, SRCCOPY);
    // GDI may batch its calls; the flush makes sure the copy has reached the section before its
    // memory is read directly.
    GdiFlush();
    capture.m_width = width;
    capture.m_height = height;
    const auto* source = static_cast<const std::uint32_t*>(bits);
    capture.m_pixels.assign(source, source + static_cast<std::size_t>(width) * height);
    // The top byte of a 32-bit pixel carries no colour and may hold anything. Clearing it turns
    // 0xFF123456 into 0x00123456, so colours compare exactly and no stored pixel equals the
    // outside marker.
    for (auto& p : capture.m_pixels)
        p &= 0x00FFFFFF;
    // The pixels have been copied by now, so the section may go; it has to leave the DC before it
    // is deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(section);
    return capture;
}

namespace {

// Screen reads see whatever is on top: raise the window first.
void BringToTop(HWND window)
{
    // `window` may be a child, and stacking order on the screen is decided by its top-level
    // ancestor. SWP_NOACTIVATE keeps the activation as it was.
    HWND top = GetAncestor(window, GA_ROOT);
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

Capture Capture::FromWindow(HWND window)
{
    BringToTop(window);
    // Invalidates and repaints at once, children included; the pump then lets this thread handle
    // messages still queued before the screen is read.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages(50);
    // A client rectangle starts at (0, 0), so right and bottom are its size; ClientToScreen
    // supplies the place.
    RECT client = ClientRect(window);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // Read from the screen: what the user would see, children included.
    HDC screen = GetDC(nullptr);
    Capture capture = FromDC(screen, origin.x, origin.y, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    return capture;
}

Capture Capture::FromScreen(HWND window)
{
    // With no window the area is the primary screen as it stands, with nothing raised or redrawn.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window) {
        BringToTop(window);
        // RDW_FRAME adds the title bar and borders, which this capture includes and FromWindow
        // leaves out.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        PumpMessages(50);
        area = WindowRect(window);
    }
    HDC screen = GetDC(nullptr);
    Capture capture = FromDC(screen, area.left, area.top, area.right - area.left, area.bottom - area.top);
    ReleaseDC(nullptr, screen);
    return capture;
}

std::uint32_t Capture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0xFFFFFFFFu;
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

int Capture::Count(const RECT& area, std::uint32_t colour) const
{
    int count = 0;
    // Right and bottom are exclusive, as usual for a RECT. Parts of the area outside the picture
    // read as the marker and so match no real colour.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (Pixel(x, y) == colour)
                ++count;
    return count;
}

RgbImage Capture::ToRgb() const
{
    RgbImage image{m_width, m_height, {}};
    image.rgb.reserve(m_pixels.size() * 3);
    // Red sits in bits 16 to 23: 0x00123456 becomes the bytes 12, 34, 56.
    for (std::uint32_t p : m_pixels)
        image.rgb.insert(image.rgb.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
    return image;
}

// RGB(1, 2, 3) is stored as 0x00030201 and comes out as 0x00010203.
std::uint32_t Rgb(COLORREF colour) { return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour); }

std::string Hex(std::uint32_t rgb)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(rgb));
    return text;
}

namespace {

// The sum of the three channels, from 0 for black to 765 for white.
int Brightness(std::uint32_t p) { return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)); }

// Of the glyph pixels of `area` (clearly darker than its most common colour, the button face),
// the share whose mirror image across the middle of their bounding box is a glyph pixel too,
// with a pixel of slack for odd widths; -1 when there are none.
double MirrorShare(const Capture& whole, const RECT& area, int* glyphCount)
{
    std::vector<std::uint32_t> colours;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            colours.push_back(whole.Pixel(x, y));
    // Sorting puts equal colours side by side, so the longest run is the most common colour. On a
    // tie the smaller value stays, because only a longer run replaces it.
    std::sort(colours.begin(), colours.end());
    std::uint32_t face = 0;
    size_t best = 0;
    for (size_t i = 0; i < colours.size();) {
        size_t j = i;
        while (j < colours.size() && colours[j] == colours[i])
            ++j;
        if (j - i > best) {
            best = j - i;
            face = colours[i];
        }
        i = j;
    }
    // Tests the area as well as the darkness, since the mirrored neighbours asked about below can
    // lie outside it. On a face of 0xC0C0C0 (576), a pixel counts when its sum is below 486.
    const auto glyph = [&](int x, int y) {
        const std::uint32_t p = whole.Pixel(x, y);
        return x >= area.left && x < area.right && y >= area.top && y < area.bottom && p != 0xFFFFFFFFu &&
               Brightness(p) < Brightness(face) - 90;
    };
    // Starts inside out, so the first glyph pixel sets all four sides. Here right and bottom are
    // inclusive, unlike in an ordinary RECT.
    RECT box{area.right, area.bottom, area.left, area.top};
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (glyph(x, y)) {
                ++count;
                box.left = std::min<LONG>(box.left, x);
                box.right = std::max<LONG>(box.right, x);
                box.top = std::min<LONG>(box.top, y);
                box.bottom = std::max<LONG>(box.bottom, y);
            }
    *glyphCount = count;
    // Leaves before the division by `count` and before the inside-out box is used.
    if (count == 0)
        return -1;
    int mirrored = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            if (!glyph(x, y))
                continue;
            // In a box from 10 to 18, column 11 mirrors to 17. The neighbours on both sides are
            // accepted too.
            const int mirror = box.left + box.right - x;
            if (glyph(mirror, y) || glyph(mirror - 1, y) || glyph(mirror + 1, y))
                ++mirrored;
        }
    return static_cast<double>(mirrored) / count;
}

}  // namespace

// `whole` has to be a capture of this same window with its frame, because the button areas are
// counted from the window's top left corner. The first button that fails decides the result and
// the text in *why.
bool CaptionButtonsShowSymbols(HWND window, const Capture& whole, std::string* why)
{
    TITLEBARINFO title{};
    title.cbSize = sizeof title;
    const RECT frame = WindowRect(window);
    if (!GetTitleBarInfo(window, &title) || IsRectEmpty(&title.rcTitleBar)) {
        if (why)
            *why = "the window has no title bar";
        return false;
    }
    // The buttons sit at the right end of the title bar, one button width each; their 3-D edges
    // (two pixels of shadow at the right and the bottom) are left out.
    const int width = GetSystemMetrics(SM_CXSIZE);
    const int edge = 3;
    const int shadowEdge = 5;
    // The title bar comes in screen coordinates; subtracting the frame's corner turns them into
    // positions in the capture.
    const RECT bar{title.rcTitleBar.left - frame.left, title.rcTitleBar.top - frame.top,
                   title.rcTitleBar.right - frame.left, title.rcTitleBar.bottom - frame.top};
    // With the bar ending at 300 and buttons 18 wide, close covers columns 285 to 294 and maximise
    // 267 to 276.
    const struct
    {
        const char* name;
        RECT area;
    } buttons[] = {
        {"close", {bar.right - width + edge, bar.top + edge, bar.right - shadowEdge, bar.bottom - shadowEdge}},
        {"maximise",
         {bar.right - 2 * width + edge, bar.top + edge, bar.right - width - shadowEdge, bar.bottom - shadowEdge}}};
    for (const auto& button : buttons) {
        int glyph = 0;
        const double share = MirrorShare(whole, button.area, &glyph);
        // Fewer than six dark pixels are too few for a symbol, and 30 mirrored out of 40 (0.75) is
        // too lopsided. A share of -1 fails too and is reported as 0%.
        if (glyph < 6 || share < 0.85) {
            if (why) {
                char text[160];
                std::snprintf(text, sizeof text, "the %s button shows no symbol: %d glyph pixels, %.0f%% mirrored",
                              button.name, glyph, share < 0 ? 0.0 : share * 100);
                *why = text;
            }
            return false;
        }
    }
    return true;
}

std::string ScreenshotDirectory()
{
    // A Winelib program opens files with the Linux C runtime (Unix paths); a PE program with
    // msvcrt, which takes the same path on Wine's Z: drive.
#if defined(__WINE__)
    const std::string unixPath = std::string(SUITE_BINARY_DIR) + "/screenshots";
    const std::string dosPath = "Z:" + unixPath;
#else
    const std::string unixPath = "Z:" + std::string(SUITE_BINARY_DIR) + "/screenshots";
    const std::string& dosPath = unixPath;
#endif
    // Fails when the folder exists already, which is fine. Only the last level is created, so the
    // build directory has to be there.
    CreateDirectoryA(dosPath.c_str(), nullptr);
    return unixPath;
}

std::string SaveScreenshot(const Capture& capture, const std::string& name)
{
    const std::string path = ScreenshotDirectory() + "/" + name + ".png";
    // A picture that cannot be written gives an empty path, which callers can test.
    return SavePng(capture.ToRgb(), path) ? path : std::string();
}

std::string SaveScreenshot(HWND window, const std::string& name)
{
    return SaveScreenshot(Capture::FromScreen(window), name);
}

// ---- logs ----

std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    std::string line;
    // A last line without a line end is still delivered; a file that did not open gives no lines.
    while (std::getline(file, line)) {
        // A Windows program ends its lines with CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string all;
    // Each line gets a line feed, the last one included.
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// ---- the test's own window ----

namespace {
const char kTestWindowClass[] = "WinTestWindow";
}

// The handler is stored before the window is created, because creation already sends messages to
// it. During those m_window is still null, so a handler should use the HWND it is given.
TestWindow::TestWindow(const char* caption, int width, int height, Handler handler, DWORD style)
    : m_handler(std::move(handler))
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kTestWindowClass;
    RegisterClassA(&windowClass);  // fails harmlessly when already registered
    // `this` travels as the creation parameter, and Procedure picks it up in WM_NCCREATE.
    m_window = CreateWindowExA(0, kTestWindowClass, caption, style | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                               GetModuleHandleA(nullptr), this);
    UpdateWindow(m_window);
}

TestWindow::~TestWindow()
{
    // The window may have been closed already. Destroying it still sends messages to the handler,
    // which lives until this body ends.
    if (IsWindow(m_window))
        DestroyWindow(m_window);
}

LRESULT CALLBACK TestWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Null for messages that arrive ahead of WM_NCCREATE, such as WM_GETMINMAXINFO; those go to
    // the default procedure.
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // What a handler returns when it reports a message as handled without setting a result.
    LRESULT result = 0;
    if (self && self->m_handler && self->m_handler(window, message, wParam, lParam, &result))
        return result;
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace wintest
