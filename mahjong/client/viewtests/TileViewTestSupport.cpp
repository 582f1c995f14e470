/*
 * Runs the table dialog for view tests and observes it from two sides: the tile messages its
 * window receives, and the pixels its view paints. Set-up starts a table, deals a round into it
 * and only then hooks the dialog's window procedure, so the log begins after the deal. The hook
 * and the log object meet in file-level variables, so one log can be active at a time. Painting
 * helpers call the view's backdrop and paint methods directly on a memory DC, in that order,
 * without waiting for WM_PAINT.
 */
#include "TileViewTestSupport.h"

#include "MarkerColour.h"
#include "TileImageStrip.h"
#include "TileTableDlg.h"

#include <cstdio>

namespace {
CDialogMessageLog* g_log = nullptr;
std::vector<DialogMessage> g_messages;
}  // namespace

std::string Describe(const std::vector<DialogMessage>& messages)
{
    std::string s = "[";
    for (const DialogMessage& m : messages) {
        // The longest entry takes 35 characters, so 64 is enough; both parameters are cut to 32
        // bits for printing.
        char line[64];
        std::snprintf(line, sizeof line, " 0x%X(%u,%ld)", m.message, static_cast<unsigned>(m.wParam),
                      static_cast<long>(m.lParam));
        s += line;
    }
    return s + " ]";
}

CDialogMessageLog::CDialogMessageLog(HWND dialog) : m_dialog(dialog)
{
    // Set before the procedure is swapped, because Hook reads g_log for every message it forwards.
    g_log = this;
    g_messages.clear();
    m_previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CDialogMessageLog::Hook)));
}

CDialogMessageLog::~CDialogMessageLog()
{
    ::SetWindowLongPtrA(m_dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
    g_log = nullptr;
}

LRESULT CALLBACK CDialogMessageLog::Hook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TILE_START || message == WM_TILE_DISCARD || message == WM_TILE_AUTOPLAY ||
        message == WM_TILE_ACTION)
        g_messages.push_back({message, wParam, lParam});
    return ::CallWindowProcA(g_log->m_previous, window, message, wParam, lParam);
}

// Pumps for 30 ms first so that posted messages reach Hook, then swaps the list out, so each call
// returns only what came since the last one.
std::vector<DialogMessage> CDialogMessageLog::Take()
{
    wintest::PumpMessages(30);
    std::vector<DialogMessage> taken;
    taken.swap(g_messages);
    return taken;
}

void CViewTest::SetUp()
{
    CScratchFolderTest::SetUp();
    CopyOverlay("black.tga");
    CopyOverlay("ACTION_BACK.tga");
    m_table = std::make_unique<CRunningTable>();
    ASSERT_TRUE(m_table->IsRunning());
    const std::vector<uint8_t> hand = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x21, 0x22, 0x23, 0x24};
    const std::vector<uint8_t> start = RoundStartRecord(0, hand);
    ASSERT_TRUE(Dialog().InjectTableCommand(100, start.data(), static_cast<WORD>(start.size())));
    wintest::PumpMessages(50);
    m_log = std::make_unique<CDialogMessageLog>(Dialog().GetSafeHwnd());
}

void CViewTest::TearDown()
{
    // The log goes first: its destructor puts the old window procedure back while the dialog still
    // exists.
    m_log.reset();
    m_table.reset();
    CScratchFolderTest::TearDown();
}

wintest::Capture CViewTest::PaintTable()
{
    CRect client;
    View().GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, so row 0 is the top line of the view.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    CDC dc;
    dc.Attach(memory);
    View().OnViewBackdrop(&dc, w, h);
    View().OnViewPaint(&dc, w, h);
    // Without Detach the CDC destructor would delete the DC that is still read and freed below.
    dc.Detach();
    wintest::Capture capture = wintest::Capture::FromDC(memory, 0, 0, w, h);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return capture;
}

void CViewTest::HoverAt(int x, int y)
{
    POINT screen{x, y};
    ::ClientToScreen(View().GetSafeHwnd(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::SendMessageA(View().GetSafeHwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(View().GetSafeHwnd()),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

POINT CViewTest::HandPoint(WORD slot)
{
    const CHandControl& hand = View().ownHand;
    // Tiles are 42 pixels apart and end at the right: with 13 tiles, slot 0 starts at 42 * 5 = 210
    // and slot 12 at 714. Slot 18 is the separate place at 764.
    const int x = slot == 18 ? hand.GetLeft() + 764 : hand.GetLeft() + 42 * (18 - hand.GetCount() + slot);
    return POINT{x + 21, hand.GetTop() + 30};
}

uint32_t Marker(int picture, int cell) { return MarkerColour(picture & 0x7F, cell); }

int Cell(BYTE code) { return TileStripCell(code); }

double CViewTest::TimeTablePaint(int width, int height, int times)
{
    // Lays the view out for the measured size, outside the timed span; the real client size is
    // restored before returning.
    View().OnViewLayout(width, height);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    CDC dc;
    dc.Attach(memory);
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < times; ++i) {
        View().OnViewBackdrop(&dc, width, height);
        View().OnViewPaint(&dc, width, height);
    }
    ::QueryPerformanceCounter(&end);
    dc.Detach();
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    CRect client;
    View().GetClientRect(&client);
    View().OnViewLayout(client.Width(), client.Height());
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) /
           times;
}
