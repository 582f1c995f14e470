// Each message-map signature unpacks WPARAM/LPARAM once: signed coordinates, the high and low
// words in the right places, window handles as objects, and the handler's result as the
// message's answer.
#include "mfc/afxwin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Formats like printf into a fixed buffer; vsnprintf cuts text longer than 159 characters and
// still terminates it. The arguments must match the format exactly, which is why callers cast the
// LONG members of points and rectangles to int for %d.
std::string Text(const char* format, ...)
{
    char buffer[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

// Turns each mapped message into text: a handler writes the typed arguments it got into seen, and
// those with a result return a value the test can recognise. Comparing seen and the SendMessage
// result then checks both directions of the unpacking.
class CUnpackWnd : public CWnd
{
public:
    // Holds the latest message only, as handlers overwrite it; the test clears it before each
    // send.
    std::string seen;
    CWnd* other = nullptr;  // the window that handle parameters name

    // Compares object addresses, so "other" means that the handle arrived as the very CWnd that
    // owns the window; a temporary wrapper around the same handle would give "unknown".
    const char* Name(CWnd* wnd) const { return !wnd ? "null" : (wnd == other ? "other" : "unknown"); }

protected:
    // delta has to stay signed: the test packs -120 into the high word as 0xFF88, which must not
    // come out as 65416.
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point)
    {
        seen = Text("wheel %u %d %d,%d", flags, delta, (int)point.x, (int)point.y);
        return TRUE;
    }
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
    {
        seen = Text("cursor %s %u 0x%X", Name(wnd), hitTest, message);
        return TRUE;
    }
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar)
    {
        seen = Text("vscroll %u %d %s", code, (int)position, bar ? "bar" : "null");
    }
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags) { seen = Text("key 0x%X %u 0x%X", ch, repeat, flags); }
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags) { seen = Text("char 0x%X %u 0x%X", ch, repeat, flags); }
    afx_msg void OnSysCommand(UINT id, LPARAM lParam) { seen = Text("syscommand 0x%X %d", id, (int)lParam); }
    afx_msg void OnActivate(UINT state, CWnd* wnd, BOOL minimized)
    {
        seen = Text("activate %u %s %d", state, Name(wnd), minimized);
    }
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point)
    {
        seen = Text("context %s %d,%d", Name(wnd), (int)point.x, (int)point.y);
    }
    afx_msg BOOL OnCopyData(CWnd* wnd, COPYDATASTRUCT* data)
    {
        seen = Text("copydata %s %lu %lu", Name(wnd), (unsigned long)data->dwData, (unsigned long)data->cbData);
        return TRUE;
    }
    afx_msg UINT OnNcHitTest(CPoint point)
    {
        seen = Text("hittest %d,%d", (int)point.x, (int)point.y);
        return HTCAPTION;
    }
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point)
    {
        seen = Text("nclbutton %u %d,%d", hitTest, (int)point.x, (int)point.y);
    }
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point)
    {
        seen = Text("dblclk 0x%X %d,%d", flags, (int)point.x, (int)point.y);
    }
    afx_msg void OnRButtonDown(UINT flags, CPoint point)
    {
        seen = Text("rbutton 0x%X %d,%d", flags, (int)point.x, (int)point.y);
    }
    afx_msg void OnSizing(UINT side, LPRECT rect)
    {
        seen = Text("sizing %u %d", side, (int)rect->right);
        // rect points at the sender's own RECT, so this write is visible in the test after
        // SendMessage returns.
        rect->right = 500;
    }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info)
    {
        seen = "minmax";
        info->ptMinTrackSize.x = 321;
    }
    afx_msg void OnKillFocus(CWnd* wnd) { seen = Text("killfocus %s", Name(wnd)); }
    afx_msg HCURSOR OnQueryDragIcon()
    {
        seen = "dragicon";
        // An invented handle that is only compared with the message's result and never used as a
        // cursor.
        return (HCURSOR)(INT_PTR)0x1234;
    }
    afx_msg BOOL OnEraseBkgnd(CDC* dc)
    {
        // 0x42 is the invented DC handle the test sends in WPARAM. It is compared and never drawn
        // with; the check is that the CDC wraps exactly that value.
        seen = Text("erase %s", dc && dc->m_hDC == (HDC)(INT_PTR)0x42 ? "dc" : "?");
        return TRUE;
    }
    afx_msg void OnTimer(UINT id) { seen = Text("timer %u", id); }
    afx_msg void OnMove(int x, int y) { seen = Text("move %d,%d", x, y); }
    afx_msg void OnMouseHover(UINT flags, CPoint point)
    {
        seen = Text("hover 0x%X %d,%d", flags, (int)point.x, (int)point.y);
    }
    afx_msg void OnMouseLeave() { seen = "leave"; }
    // Unlike Name, this compares the handles inside the objects, so any CMenu wrapping the test's
    // menu counts as "popup".
    const char* MenuName(CMenu* menu) const { return !menu ? "null" : (menu->m_hMenu == popup ? "popup" : "unknown"); }
    afx_msg void OnInitMenu(CMenu* menu) { seen = Text("initmenu %s", MenuName(menu)); }
    afx_msg void OnInitMenuPopup(CMenu* menu, UINT index, BOOL systemMenu)
    {
        seen = Text("initpopup %s %u %d", MenuName(menu), index, systemMenu);
    }
    afx_msg void OnMenuSelect(UINT item, UINT flags, HMENU menu)
    {
        seen = Text("menuselect %u 0x%X %s", item, flags, menu == popup ? "popup" : "other");
    }
    afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu)
    {
        seen = Text("menuchar %c 0x%X %s", (char)ch, flags, MenuName(menu));
        // Item 2 in the low word and the action in the high word; both halves have to survive as
        // the message's answer.
        return MAKELRESULT(2, MNC_EXECUTE);
    }

public:
    // Set by the test before it sends menu messages, for MenuName and OnMenuSelect to compare
    // with.
    HMENU popup = nullptr;

protected:
    // One handler serves the whole family of colour messages, and kind tells them apart: it is the
    // message's distance from WM_CTLCOLORMSGBOX, giving 4 for a dialog and 6 for a static control.
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd* wnd, UINT kind)
    {
        seen = Text("ctlcolor %s %u", Name(wnd), kind);
        return (HBRUSH)(INT_PTR)0x77;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUnpackWnd, CWnd)
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SYSCOMMAND()
    ON_WM_ACTIVATE()
    ON_WM_CONTEXTMENU()
    ON_WM_COPYDATA()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_SIZING()
    ON_WM_GETMINMAXINFO()
    ON_WM_KILLFOCUS()
    ON_WM_QUERYDRAGICON()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_MOVE()
    ON_WM_CTLCOLOR()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_INITMENU()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_MENUCHAR()
END_MESSAGE_MAP()

class CColourMessagesWnd : public CWnd
{
protected:
    afx_msg LRESULT OnEditColour(WPARAM, LPARAM) { return 0x11; }
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return (HBRUSH)(INT_PTR)0x22; }
    DECLARE_MESSAGE_MAP()
};

// Two entries can match WM_CTLCOLOREDIT here, its own and the common one. The different return
// values, 0x11 and 0x22, show which was taken; WM_CTLCOLORBTN has only the common entry.
BEGIN_MESSAGE_MAP(CColourMessagesWnd, CWnd)
    ON_MESSAGE(WM_CTLCOLOREDIT, OnEditColour)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(UnpackTest, ColourMessageEntryOfItsOwnWinsOverTheCommonOne)
{
    CColourMessagesWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "colours", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.SendMessage(WM_CTLCOLOREDIT, 0, 0), 0x11);
    EXPECT_EQ(wnd.SendMessage(WM_CTLCOLORBTN, 0, 0), 0x22);
    wnd.DestroyWindow();
}

TEST(UnpackTest, HandlersGetTypedArgumentsAndAnswerTheMessage)
{
    CUnpackWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "unpack", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    wnd.other = &other;
    HWND otherHandle = other.m_hWnd;
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    wnd.popup = popup.m_hMenu;
    const LPARAM popupHandle = (LPARAM)popup.m_hMenu;

    // These structures are passed by address and must outlive the loop. The window belongs to this
    // thread, so SendMessage calls its procedure directly and the pointers arrive unchanged; that
    // also lets copy claim 12 bytes with a null data pointer, as OnCopyData reads only the two
    // numbers.
    RECT sizing = {0, 0, 200, 100};
    MINMAXINFO minMax{};
    COPYDATASTRUCT copy = {3001, 12, nullptr};

    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string seen;
        LRESULT result;
    };
    // Negative coordinates test sign extension: MAKELPARAM(-5, 700) holds 0xFFFB in its low word
    // and must give -5, and 65535 likewise gives -1. Combined flags stay whole, as in MK_LBUTTON |
    // MK_SHIFT = 0x5 or MF_POPUP | MF_HILITE = 0x90. Void handlers answer 0 except for WM_SIZING:
    // there TRUE is expected although OnSizing returns nothing, so the map entry has to supply it.
    const Case cases[] = {
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, (WORD)-120), MAKELPARAM(-5, 700), "wheel 8 -120 -5,700", TRUE},
        {WM_SETCURSOR, (WPARAM)otherHandle, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "cursor other 1 0x200", TRUE},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), 0, "vscroll 5 40 null", 0},
        {WM_KEYDOWN, VK_RETURN, MAKELPARAM(1, 0x1C), "key 0xD 1 0x1C", 0},
        {WM_CHAR, 0xBA, MAKELPARAM(2, 0x8000), "char 0xBA 2 0x8000", 0},
        {WM_SYSCOMMAND, SC_CLOSE, 77, "syscommand 0xF060 77", 0},
        {WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), (LPARAM)otherHandle, "activate 0 other 1", 0},
        {WM_CONTEXTMENU, (WPARAM)otherHandle, MAKELPARAM(-1, -1), "context other -1,-1", 0},
        {WM_COPYDATA, (WPARAM)otherHandle, (LPARAM)&copy, "copydata other 3001 12", TRUE},
        {WM_NCHITTEST, 0, MAKELPARAM(-20, 30), "hittest -20,30", HTCAPTION},
        {WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(15, -2), "nclbutton 2 15,-2", 0},
        {WM_LBUTTONDBLCLK, MK_LBUTTON | MK_SHIFT, MAKELPARAM(3, 4), "dblclk 0x5 3,4", 0},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(65535, 9), "rbutton 0x2 -1,9", 0},
        {WM_SIZING, WMSZ_RIGHT, (LPARAM)&sizing, "sizing 2 200", TRUE},
        {WM_GETMINMAXINFO, 0, (LPARAM)&minMax, "minmax", 0},
        {WM_KILLFOCUS, 0, 0, "killfocus null", 0},
        {WM_QUERYDRAGICON, 0, 0, "dragicon", 0x1234},
        {WM_ERASEBKGND, 0x42, 0, "erase dc", TRUE},
        {WM_TIMER, 203, 0, "timer 203", 0},
        {WM_MOVE, 0, MAKELPARAM(-8, 16), "move -8,16", 0},
        {WM_CTLCOLORSTATIC, 0x42, (LPARAM)otherHandle, "ctlcolor other 6", 0x77},
        {WM_CTLCOLORDLG, 0x42, (LPARAM)otherHandle, "ctlcolor other 4", 0x77},
        {WM_MOUSEHOVER, MK_LBUTTON, MAKELPARAM(-3, 12), "hover 0x1 -3,12", 0},
        {WM_MOUSELEAVE, 0, 0, "leave", 0},
        {WM_INITMENU, (WPARAM)popupHandle, 0, "initmenu popup", 0},
        {WM_INITMENUPOPUP, (WPARAM)popupHandle, MAKELPARAM(3, TRUE), "initpopup popup 3 1", 0},
        {WM_MENUSELECT, MAKEWPARAM(32773, MF_POPUP | MF_HILITE), popupHandle, "menuselect 32773 0x90 popup", 0},
        {WM_MENUCHAR, MAKEWPARAM('x', MF_POPUP), popupHandle, "menuchar x 0x10 popup", MAKELRESULT(2, MNC_EXECUTE)},
    };
    for (const Case& c : cases) {
        // Without this a message that reached no handler would be compared with the text of the
        // case before it.
        wnd.seen.clear();
        LRESULT result = wnd.SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(wnd.seen, c.seen) << "message 0x" << std::hex << c.message;
        EXPECT_EQ(result, c.result) << "message 0x" << std::hex << c.message;
    }
    EXPECT_EQ(sizing.right, 500) << "the handler's change to the rectangle reaches the sender";
    EXPECT_EQ(minMax.ptMinTrackSize.x, 321);
    other.DestroyWindow();
    wnd.DestroyWindow();
}

}  // namespace
