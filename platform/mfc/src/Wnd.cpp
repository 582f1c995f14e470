/*
 * Ties C++ window objects to Win32 windows and turns window messages into calls on those objects.
 * Creation arms a per-thread CBT hook that attaches the object and installs AfxWndProc before
 * WM_NCCREATE arrives; subclassing does the same for a window that already exists. A message then
 * passes through AfxWndProc, AfxCallWndProc, WindowProc, OnWndMsg and the message maps, and what
 * no handler takes falls to the procedure that was replaced. Commands and notifications are
 * offered first to the child control that sent them, then to the parent's own map. The message in
 * progress is kept per thread, and Default and the reflection calls read it from there, so they
 * belong inside a handler. WM_NCDESTROY breaks the tie and calls PostNcDestroy, after which the
 * object may no longer exist.
 */
#include "mfc/afxwnd.h"

#include "mfc/afxmenu.h"
#include "HandleMap.h"

#include <cstdio>
#include <set>
#include <string>

void AfxDeleteGdiTempMaps();
void AfxDeleteMenuTempMaps();

namespace {

CHandleMap<HWND, CWnd>& WndMap()
{
    // Never destroyed: window objects with static lifetime (wndTop, an application's members)
    // still look themselves up while static destructors run.
    static auto* map = new CHandleMap<HWND, CWnd>([](CWnd* wnd) { wnd->m_hWnd = nullptr; });
    return *map;
}

// Per-thread state of the window procedure: the message being handled (for Default), how deep
// the handlers are nested (temporaries are only freed outside them), and the window that the
// creation hook attaches next.
thread_local MSG t_currentMessage;
// AfxCallWndProc raises and lowers this around each message; a handler that sends another message
// to an attached window on the same thread brings it to 2.
thread_local int t_handlerDepth = 0;
// Set just before CreateWindowExA and cleared by the hook when it takes a window. If it is still
// set afterwards, no window was ever seen.
thread_local CWnd* t_windowToAttach = nullptr;
thread_local HHOOK t_createHook = nullptr;

void DefaultExceptionHook(CWnd*, const MSG& msg)
{
    char text[96];
    std::snprintf(text, sizeof(text), "exception in the handler of message 0x%04X\n", msg.message);
    ::OutputDebugStringA(text);
}

// Shared by all threads, unlike the state above. It is not null, because
// AfxSetWndProcExceptionHook puts the default back when given null, so callers need no check.
AfxWndProcExceptionHook g_exceptionHook = &DefaultExceptionHook;

bool IsImeWindow(HWND hwnd)
{
    // Wine creates the thread's default IME window along with its first top-level window; the
    // creation hook must not attach the object to it.
    char className[16] = "";
    ::GetClassNameA(hwnd, className, sizeof(className));
    // If the class name cannot be read the buffer stays empty and the window counts as an ordinary
    // one.
    return lstrcmpiA(className, "IME") == 0;
}

// Runs inside CreateWindowExA, before the new window gets WM_NCCREATE. Attaching and swapping the
// procedure here is what lets the object handle its own WM_NCCREATE and WM_CREATE.
LRESULT CALLBACK CreateHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_windowToAttach) {
        HWND hwnd = (HWND)wParam;
        if (!IsImeWindow(hwnd)) {
            CWnd* wnd = t_windowToAttach;
            // Cleared before any other call, because PreSubclassWindow or a WM_CREATE handler may
            // create further windows while the hook is still installed, and those must not be
            // attached to this object.
            t_windowToAttach = nullptr;
            // An exception must not unwind through the system code that called the hook. It is
            // reported and creation goes on, with the procedure still swapped below.
            try {
                wnd->Attach(hwnd);
                wnd->PreSubclassWindow();
            } catch (...) {
                // No message is being handled yet, so the report names WM_NCCREATE, the one about
                // to come.
                MSG msg = {hwnd, WM_NCCREATE, 0, 0, 0, {0, 0}};
                AfxReportWndProcException(wnd, msg);
            }
            // Read before the swap, since afterwards it would name AfxWndProc. The ANSI and wide
            // calls may return different values for the same window, and DefWindowProc needs each
            // to go with its own CallWindowProc variant.
            WNDPROC oldWide = (WNDPROC)::GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
            WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
            // If AfxWndProc was already installed, storing it as the previous procedure would make
            // DefWindowProc call back into AfxWndProc without end.
            if (old != &AfxWndProc) {
                wnd->m_pfnSuper = old;
                wnd->m_pfnSuperWide = oldWide;
            }
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// -1 from WM_CREATE makes Windows destroy the window and CreateWindowExA return null, so an
// exception in that handler becomes a failed creation. For other messages the answer is 0.
LRESULT FailedResult(UINT message) { return message == WM_CREATE ? -1 : 0; }

// Works because the Win32 WM_CTLCOLOR* values are consecutive, from WM_CTLCOLORMSGBOX (0x0132) to
// WM_CTLCOLORSTATIC (0x0138).
bool IsCtlColorMessage(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

}  // namespace

// Must be followed by AfxUnhookWindowCreate on the same thread once the creation call returns, or
// the next window made on this thread would be attached to this object.
void AfxHookWindowCreate(CWnd* wnd)
{
    // A window created from another window's WM_CREATE handler finds the hook already installed
    // and reuses it.
    if (!t_createHook)
        t_createHook = ::SetWindowsHookExA(WH_CBT, &CreateHookProc, nullptr, ::GetCurrentThreadId());
    t_windowToAttach = wnd;
}

// False when the hook never saw the window (creation failed before it existed).
bool AfxUnhookWindowCreate()
{
    // After a nested creation the inner call has already removed the hook, so the outer call finds
    // null here. That does no harm, as the outer object was attached before its WM_CREATE ran.
    if (t_createHook) {
        ::UnhookWindowsHookEx(t_createHook);
        t_createHook = nullptr;
    }
    if (t_windowToAttach) {
        // Forget the object, so that a window created later is not attached to it.
        t_windowToAttach = nullptr;
        return false;
    }
    return true;
}

// Frees the temporary wrappers of windows, GDI objects and menus. Pointers obtained from
// FromHandle may dangle after this call, so a handler must not store them for later.
void AfxDeleteTempMaps()
{
    // A handler further up the stack may still hold a temporary pointer. A modal loop started from
    // a button handler therefore frees nothing until that handler has returned.
    if (t_handlerDepth > 0)
        return;
    WndMap().DeleteTemporaries();
    AfxDeleteGdiTempMaps();
    AfxDeleteMenuTempMaps();
}

// Returns the previous hook so that a caller can put it back; null restores the default hook.
AfxWndProcExceptionHook AfxSetWndProcExceptionHook(AfxWndProcExceptionHook hook)
{
    AfxWndProcExceptionHook previous = g_exceptionHook;
    g_exceptionHook = hook ? hook : &DefaultExceptionHook;
    return previous;
}

// The callers here are catch blocks, so the exception is still current and a hook can rethrow it
// with a bare throw to find out its type.
void AfxReportWndProcException(CWnd* wnd, const MSG& msg)
{
    try {
        g_exceptionHook(wnd, msg);
    } catch (...) {
        // A failing hook must not break the boundary it serves.
    }
}

// Runs one message through the object with the per-thread state set up around it. No exception
// from WindowProc or PostNcDestroy gets past this point into the system's message code.
LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler may send another message and come back here before it ends. Saving and restoring
    // the record lets the outer handler still call Default with its own message. The time and pt
    // fields are not filled in.
    MSG saved = t_currentMessage;
    t_currentMessage.hwnd = hwnd;
    t_currentMessage.message = message;
    t_currentMessage.wParam = wParam;
    t_currentMessage.lParam = lParam;
    ++t_handlerDepth;

    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        AfxReportWndProcException(wnd, t_currentMessage);
        result = FailedResult(message);
    }

    // WindowProc has already run, so a WM_NCDESTROY handler still sees a valid m_hWnd. If that
    // handler detached the object itself, the handles differ and this teardown is skipped. The old
    // procedure is put back only while AfxWndProc is still the installed one, so a later
    // subclasser keeps its place.
    if (message == WM_NCDESTROY && wnd->m_hWnd == hwnd) {
        // The window is gone: give the procedure back, drop the object's handle, and let the
        // object end its own life (PostNcDestroy may delete it, so nothing touches it after).
        if ((WNDPROC)::GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == &AfxWndProc && wnd->m_pfnSuper)
            ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)wnd->m_pfnSuper);
        wnd->m_pfnSuper = nullptr;
        wnd->m_pfnSuperWide = nullptr;
        wnd->m_pendingLeadByte = 0;
        wnd->Detach();
        try {
            wnd->PostNcDestroy();
        } catch (...) {
            AfxReportWndProcException(wnd, t_currentMessage);
        }
    }

    // From here on only locals and thread state are used, since wnd may have been deleted by
    // PostNcDestroy.
    --t_handlerDepth;
    t_currentMessage = saved;
    return result;
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Detach leaves AfxWndProc installed, so messages can still arrive for a window that has no
    // object; these get default processing.
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    return AfxCallWndProc(wnd, hwnd, message, wParam, lParam);
}

// Builds the class name from the arguments, so equal arguments give the same name and the class is
// registered once.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // Elements of a std::set keep their address when others are inserted, so the returned pointer
    // stays valid after further calls.
    static std::set<std::string> names;
    // With 64-bit handles the longest name has four pointers of up to 18 characters, eight hex
    // digits and 8 characters of prefix and separators: 88 in all, within the buffer.
    char name[96];
    std::snprintf(name, sizeof(name), "Afx:%p:%x:%p:%p:%p", (void*)AfxGetInstanceHandle(), classStyle, (void*)cursor,
                  (void*)background, (void*)icon);
    auto inserted = names.insert(name);
    LPCSTR className = inserted.first->c_str();
    WNDCLASSA wc{};
    if (!::GetClassInfoA(AfxGetInstanceHandle(), className, &wc)) {
        wc.style = classStyle;
        // The class itself uses the default procedure. The creation hook replaces it window by
        // window and keeps it as m_pfnSuper.
        wc.lpfnWndProc = &::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = className;
        ::RegisterClassA(&wc);
    }
    return className;
}

// ---- CCmdTarget

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    // The null base function marks the root of the chain and ends the loops that climb from
    // derived to base maps.
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Returns the first match, so the order of entries decides where id ranges overlap. Both ends are
// included: an entry for 100 to 109 takes 100, 105 and 109.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(const AFX_MSGMAP_ENTRY* entries, UINT message, UINT code, UINT id)
{
    for (const AFX_MSGMAP_ENTRY* entry = entries; entry->nSig != AfxSig_end; ++entry) {
        if (entry->nMessage == message && entry->nCode == code && id >= entry->nID && id <= entry->nLastID)
            return entry;
    }
    return nullptr;
}

// Looks for a handler from the most derived map to the root. TRUE means that one ran, FALSE that
// the caller should go on looking.
BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, void*)
{
    UINT message = WM_COMMAND;
    UINT notifyCode = (UINT)code;
    // OnNotify adds CN_NOTIFY_BASE to tell its codes from WM_COMMAND codes. Many notification
    // codes are negative: NM_CLICK is -2, and the sum wraps to the base minus 2, which fails the
    // first test. The non-null extra still marks it as a notification, and the subtraction wraps
    // back to -2.
    if ((UINT)code >= CN_NOTIFY_BASE || extra) {
        message = WM_NOTIFY;
        notifyCode = (UINT)code - CN_NOTIFY_BASE;
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* entry = FindEntry(map->lpEntries, message, notifyCode, id);
        if (!entry)
            continue;
        switch (entry->nSig) {
        case AfxSig_cmd_v:
            (this->*entry->pfn)();
            return TRUE;
        case AfxSig_cmd_range:
            (this->*AfxMsgHandler<void (CCmdTarget::*)(UINT)>(entry->pfn))(id);
            return TRUE;
        // A handler of this kind needs extra to point to an AFX_NOTIFY, as OnNotify supplies.
        case AfxSig_notify: {
            AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(extra);
            (this->*AfxMsgHandler<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(entry->pfn))(notify->pNMHDR, notify->pResult);
            return TRUE;
        }
        // A matching entry with another signature ends the search; the base maps are not tried.
        default:
            return FALSE;
        }
    }
    return FALSE;
}

// ---- CWnd

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

const CWnd CWnd::wndTop(HWND_TOP);
// These constants hold the special HWND values that SetWindowPos takes as its insert-after
// argument, not real windows.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// Base entries for messages that a parent receives on behalf of its controls. A derived class's
// own entry for the same message is found first and replaces them.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // The map test keeps a temporary wrapper from destroying a window it merely refers to.
    // Messages sent during the destruction reach CWnd's own virtual methods, since the derived
    // part of the object has already been destroyed.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // The window outlived its object: destroy it now, so no message reaches a dead object.
        ::DestroyWindow(m_hWnd);
        // The handle is still set if WM_NCDESTROY did not come through AfxWndProc, as for a window
        // that was attached but not subclassed. The map entry must then go before the object does.
        if (m_hWnd)
            Detach();
    }
}

HWND CWnd::SafeHandleOf(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }

// A wrapper made here is a plain CWnd, whatever the kind of control, and lasts at most until the
// temporary maps are cleared.
CWnd* CWnd::FromHandle(HWND hwnd)
{
    return WndMap().FromHandle(hwnd, [](HWND h) { return std::make_unique<CWnd>(h); });
}

// Creates nothing: null means that no object is attached. Message routing uses this form because a
// temporary wrapper has no handlers of its own.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return hwnd ? WndMap().LookupPermanent(hwnd) : nullptr; }

// Records the tie but leaves the window procedure alone, so messages reach the object only after
// SubclassWindow or the creation hook has also swapped the procedure. On failure m_hWnd is
// unchanged.
BOOL CWnd::Attach(HWND hwnd)
{
    if (!hwnd || !WndMap().SetPermanent(hwnd, this, false))
        return FALSE;
    m_hWnd = hwnd;
    return TRUE;
}

// The window lives on and keeps its current procedure. Use UnsubclassWindow to restore the old one
// as well.
HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (hwnd)
        WndMap().RemovePermanent(hwnd, this);
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param)
{
    // Win32 uses one argument for both purposes: a child window reads it as its control id, any
    // other window as a menu handle. A rectangle from 10 to 110 becomes a width of 100.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent->GetSafeHwnd(), (HMENU)(UINT_PTR)id, param);
}

// Creates the window from a CREATESTRUCTA that PreCreateWindow may change in any field. After a
// FALSE return the object may be gone, as PostNcDestroy has then run in a class that may delete
// itself there.
BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    CREATESTRUCTA cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hwnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // If WM_CREATE refused the window, the hook had already attached it and WM_NCDESTROY has run
    // PostNcDestroy, so it is not called a second time here.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();  // the window never existed, so WM_NCDESTROY will not come
    // Tests the local handle rather than m_hWnd, because this object may already have been
    // deleted.
    return hwnd != nullptr;
}

LPCSTR AfxDefaultWndClass()
{
    WNDCLASSA wc{};
    if (!::GetClassInfoA(AfxGetInstanceHandle(), AFX_WND_CLASS, &wc)) {
        // Without CS_DBLCLKS, windows of this class would get no double-click messages.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
        // A class background may be a system colour index plus one, so that index 0 is not taken
        // for no brush.
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = AFX_WND_CLASS;
        ::RegisterClassA(&wc);
    }
    return AFX_WND_CLASS;
}

// Supplies the default class when none was named. An override that does not call this must set
// lpszClass itself when the caller passed null.
BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxDefaultWndClass();
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    HWND hwnd = m_hWnd;
    if (!hwnd)
        return FALSE;
    // Worked out before the call, because destroying the window may delete this object. For an
    // attached object the test below stops at this local and does not read m_hWnd.
    bool permanent = FromHandlePermanent(hwnd) == this;
    BOOL result = ::DestroyWindow(hwnd);
    if (!permanent && m_hWnd == hwnd)
        m_hWnd = nullptr;  // a wrapper that never attached sees no WM_NCDESTROY
    return result;
}

// Attaches first, because AfxWndProc finds the object through the map. PreSubclassWindow therefore
// sees a valid m_hWnd, but the window still runs its old procedure.
BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC oldWide = (WNDPROC)::GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
    if (old != &AfxWndProc) {
        m_pfnSuper = old;
        m_pfnSuperWide = oldWide;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND control = ::GetDlgItem(parent->GetSafeHwnd(), (int)id);
    return control ? SubclassWindow(control) : FALSE;
}

// The old procedure must go back before Detach, which clears the m_hWnd needed for it. A held lead
// byte is dropped.
HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_pfnSuper = nullptr;
    m_pfnSuperWide = nullptr;
    m_pendingLeadByte = 0;
    return Detach();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Applies only to single-byte WM_CHAR messages on a window whose previous procedure is known;
    // the rest pass straight on.
    if (m_pfnSuperWide && message == WM_CHAR && wParam < 0x100) {
        // Wine's system controls read an ANSI WM_CHAR one byte at a time, so a GBK character
        // passed on as two bytes becomes "??": hold the lead byte and give the previous
        // procedure the whole character through its wide form.
        BYTE byte = (BYTE)wParam;
        // On code page 936 the bytes 0xD6 0xD0 form one character: the first call stores 0xD6 and
        // returns 0, the second converts the pair and passes on the single wide character U+4E2D.
        if (m_pendingLeadByte) {
            char pair[2] = {(char)m_pendingLeadByte, (char)byte};
            m_pendingLeadByte = 0;
            WCHAR wide = 0;
            // If the pair is not a valid character, the held byte is dropped and the second byte
            // goes on alone through the ANSI path below.
            if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pair, 2, &wide, 1) == 1)
                return ::CallWindowProcW(m_pfnSuperWide, m_hWnd, WM_CHAR, wide, lParam);
        } else if (::IsDBCSLeadByte(byte)) {
            m_pendingLeadByte = byte;
            return 0;
        }
    }
    // Without a stored procedure, as when the class itself uses AfxWndProc, the system default
    // takes the message.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Forwards the message as it arrived: changes a handler makes to its own arguments are not seen
// here.
LRESULT CWnd::Default()
{
    const MSG& msg = t_currentMessage;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// Points at the thread's live record, so copy it if it must outlast the current handler.
const MSG* CWnd::GetCurrentMessage() { return &t_currentMessage; }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        // OnCommand covers both reflection and the command maps, so FALSE goes straight to default
        // processing.
        if (OnCommand(wParam, lParam)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        // OnNotify sends the message back to its sender first, so a header without a sender window
        // is left to default processing.
        if (header && header->hwndFrom)
            return OnNotify(wParam, lParam, result);
        return FALSE;
    }

    if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message))
        return DispatchEntry(entry, message, wParam, lParam, result);
    // The WM_CTLCOLOR* messages without an entry of their own go to ON_WM_CTLCOLOR (CWnd's
    // own map has one, which reflects the message to the control).
    if (IsCtlColorMessage(message)) {
        if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(AFX_WM_CTLCOLOR))
            return DispatchEntry(entry, message, wParam, lParam, result);
    }
    return FALSE;
}

// Searches the most derived map first, so a class's own entry hides the one in its base.
const AFX_MSGMAP_ENTRY* CWnd::FindMessageEntry(UINT message) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry) {
            // Plain window messages have no code or id; WM_COMMAND/WM_NOTIFY entries go through
            // OnCmdMsg and reflected entries through ReflectChildNotify.
            if (entry->nMessage == message && entry->nCode == 0 && entry->nID == 0 && entry->nSig != AfxSig_cmd_v &&
                entry->nSig != AfxSig_cmd_range && entry->nSig != AfxSig_notify)
                return entry;
        }
    }
    return nullptr;
}

// Unpacks wParam and lParam as the entry's signature demands. The cast must match the handler's
// real type exactly, since calling through another member function type is undefined behaviour.
// Void handlers give 0 unless a case sets something else.
BOOL CWnd::DispatchEntry(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    AFX_PMSG pfn = entry->pfn;
    LRESULT r = 0;
    switch (entry->nSig) {
    case AfxSig_l_w_l:
        r = (this->*AfxMsgHandler<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
        break;
    case AfxSig_v_v:
        (this->*AfxMsgHandler<void (CWnd::*)()>(pfn))();
        break;
    case AfxSig_i_pcreate:
        r = (this->*AfxMsgHandler<int (CWnd::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_b_pdc:
        r = (this->*AfxMsgHandler<BOOL (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle((HDC)wParam));
        break;
    // The casts to short keep negative coordinates: a low word of 0xFFF6 becomes -10, not 65526.
    case AfxSig_v_u_i_i:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, int, int)>(pfn))((UINT)wParam, (short)LOWORD(lParam),
                                                                    (short)HIWORD(lParam));
        break;
    case AfxSig_v_i_i:
        (this->*AfxMsgHandler<void (CWnd::*)(int, int)>(pfn))((short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_v_u_prect:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, LPRECT)>(pfn))((UINT)wParam, reinterpret_cast<LPRECT>(lParam));
        // Windows expects TRUE from a program that has handled WM_SIZING or WM_MOVING, whose
        // parameters have this shape.
        r = TRUE;
        break;
    case AfxSig_v_pminmax:
        (this->*AfxMsgHandler<void (CWnd::*)(MINMAXINFO*)>(pfn))(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case AfxSig_u_point:
        r = (LRESULT)(this->*AfxMsgHandler<UINT (CWnd::*)(CPoint)>(pfn))(CPoint(lParam));
        break;
    case AfxSig_v_u_point:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, CPoint)>(pfn))((UINT)wParam, CPoint(lParam));
        break;
    case AfxSig_b_pwnd_u_u:
        r = (this->*AfxMsgHandler<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(FromHandle((HWND)wParam), LOWORD(lParam),
                                                                           HIWORD(lParam));
        break;
    // The high word is read as signed, as in WM_MOUSEWHEEL, where turning the wheel back one notch
    // gives -120.
    case AfxSig_b_u_s_point:
        r = (this->*AfxMsgHandler<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(LOWORD(wParam), (short)HIWORD(wParam),
                                                                             CPoint(lParam));
        break;
    case AfxSig_v_u_u_pscroll:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(
            LOWORD(wParam), (UINT)(short)HIWORD(wParam), static_cast<CScrollBar*>(FromHandle((HWND)lParam)));
        break;
    case AfxSig_v_u_u_u:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, UINT, UINT)>(pfn))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_v_u_l:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, LPARAM)>(pfn))((UINT)wParam, lParam);
        break;
    // The subtraction turns the message into the CTLCOLOR_* type: WM_CTLCOLORSTATIC gives 0x0138 -
    // 0x0132 = 6.
    case AfxSig_hbr_pdc_pwnd_u:
        r = (LRESULT)(this->*AfxMsgHandler<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(
            CDC::FromHandle((HDC)wParam), FromHandle((HWND)lParam), message - WM_CTLCOLORMSGBOX);
        break;
    case AfxSig_hcursor_v:
        r = (LRESULT)(this->*AfxMsgHandler<HCURSOR (CWnd::*)()>(pfn))();
        break;
    case AfxSig_v_u:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT)>(pfn))((UINT)wParam);
        break;
    case AfxSig_v_pwnd:
        (this->*AfxMsgHandler<void (CWnd::*)(CWnd*)>(pfn))(FromHandle((HWND)wParam));
        break;
    case AfxSig_v_u_pwnd_b:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn))(LOWORD(wParam), FromHandle((HWND)lParam),
                                                                       HIWORD(wParam));
        break;
    case AfxSig_v_pwnd_point:
        (this->*AfxMsgHandler<void (CWnd::*)(CWnd*, CPoint)>(pfn))(FromHandle((HWND)wParam), CPoint(lParam));
        break;
    case AfxSig_b_pwnd_pcds:
        r = (this->*AfxMsgHandler<BOOL (CWnd::*)(CWnd*, COPYDATASTRUCT*)>(pfn))(
            FromHandle((HWND)wParam), reinterpret_cast<COPYDATASTRUCT*>(lParam));
        break;
    case AfxSig_v_i_pdis:
        (this->*AfxMsgHandler<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))((int)wParam,
                                                                           reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        r = TRUE;
        break;
    case AfxSig_v_i_pmis:
        (this->*AfxMsgHandler<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))(
            (int)wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        r = TRUE;
        break;
    case AfxSig_v_b_u:
        (this->*AfxMsgHandler<void (CWnd::*)(BOOL, UINT)>(pfn))((BOOL)wParam, (UINT)lParam);
        break;
    case AfxSig_b_b:
        r = (this->*AfxMsgHandler<BOOL (CWnd::*)(BOOL)>(pfn))((BOOL)wParam);
        break;
    case AfxSig_v_pmenu:
        (this->*AfxMsgHandler<void (CWnd::*)(CMenu*)>(pfn))(CMenu::FromHandle((HMENU)wParam));
        break;
    case AfxSig_v_pmenu_u_b:
        (this->*AfxMsgHandler<void (CWnd::*)(CMenu*, UINT, BOOL)>(pfn))(CMenu::FromHandle((HMENU)wParam),
                                                                        LOWORD(lParam), (BOOL)HIWORD(lParam));
        break;
    case AfxSig_v_u_u_hmenu:
        (this->*AfxMsgHandler<void (CWnd::*)(UINT, UINT, HMENU)>(pfn))(LOWORD(wParam), HIWORD(wParam), (HMENU)lParam);
        break;
    case AfxSig_l_u_u_pmenu:
        r = (this->*AfxMsgHandler<LRESULT (CWnd::*)(UINT, UINT, CMenu*)>(pfn))(LOWORD(wParam), HIWORD(wParam),
                                                                               CMenu::FromHandle((HMENU)lParam));
        break;
    // An unknown signature leaves *result untouched, and the message goes on to default
    // processing.
    default:
        return FALSE;
    }
    *result = r;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    HWND control = (HWND)lParam;
    // lParam is null for menu commands and accelerators, which have no control to reflect to.
    if (control) {
        // A control's notification goes back to the control first (ON_CONTROL_REFLECT).
        if (ReflectLastMsg(control))
            return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

// Offers the notification to the sending control first. The header and the result pointer then
// travel together in one AFX_NOTIFY, so that a map handler can write the answer directly.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectLastMsg(header->hwndFrom, result))
        return TRUE;
    AFX_NOTIFY notify = {result, header};
    return OnCmdMsg((UINT)header->idFrom, (int)(header->code + CN_NOTIFY_BASE), &notify, nullptr);
}

// Takes the message from the per-thread record, not from its caller, so it works only while the
// parent is handling that very message. A child without an attached object gets nothing, and the
// parent carries on.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    CWnd* wnd = FromHandlePermanent(child);
    if (!wnd)
        return FALSE;
    const MSG& msg = t_currentMessage;
    return wnd->OnChildNotify(msg.message, msg.wParam, msg.lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT ignored = 0;
    // Callers that need no answer may pass null; the handlers below can then still write through
    // the pointer.
    if (!result)
        result = &ignored;
    UINT code = 0;
    // The offset keeps a message returned by the parent apart from the same message sent to the
    // control itself, so one map can handle both.
    UINT reflected = WM_REFLECT_BASE + message;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY)
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    else if (IsCtlColorMessage(message))
        reflected = WM_REFLECT_BASE + AFX_WM_CTLCOLOR;
    else
        return OnWndMsg(reflected, wParam, lParam, result);

    // Ids are not compared, because the control is itself the sender and the code is enough to
    // pick the entry.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry) {
            if (entry->nMessage != reflected || entry->nCode != code)
                continue;
            switch (entry->nSig) {
            case AfxSig_cmd_v:
                (this->*entry->pfn)();
                return TRUE;
            case AfxSig_notify:
                (this->*AfxMsgHandler<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(entry->pfn))(
                    reinterpret_cast<NMHDR*>(lParam), result);
                return TRUE;
            case AfxSig_hbr_pdc_u: {
                HBRUSH brush = (this->*AfxMsgHandler<HBRUSH (CWnd::*)(CDC*, UINT)>(entry->pfn))(
                    CDC::FromHandle((HDC)wParam), message - WM_CTLCOLORMSGBOX);
                if (!brush)
                    return FALSE;  // the control declined: the parent colours it
                *result = (LRESULT)brush;
                return TRUE;
            }
            default:
                return FALSE;
            }
        }
    }
    return FALSE;
}

// If the control offers no brush, the default procedure for the parent supplies one.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT)
{
    LRESULT result = 0;
    if (ReflectLastMsg(wnd->GetSafeHwnd(), &result))
        return (HBRUSH)result;
    return (HBRUSH)Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT drawItem)
{
    // For an owner-drawn menu, hwndItem holds a menu handle, so it must not be looked up as a
    // window.
    if (drawItem->CtlType != ODT_MENU && ReflectLastMsg(drawItem->hwndItem))
        return;
    Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT)
{
    // The structure carries no window handle, so the control is found by its id; an id of 0 means
    // a menu. If there is no such control, the lookup gets null and the message takes the default
    // path.
    if (id != 0 && ReflectLastMsg(::GetDlgItem(m_hWnd, id)))
        return;
    Default();
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Lets the target window and then its ancestors see the message before it is dispatched; the first
// to return TRUE consumes it.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        // Tested after the call, so the stop window itself still gets its turn.
        if (hwnd == stop)
            break;
        // Stop at the top-level window: GetParent of a popup names its owner, not a container.
        if (!(::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

// Pumps messages until EndModalLoop clears the continue flag, WM_QUIT arrives or the window is
// destroyed.
int CWnd::RunModalLoop(DWORD)
{
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    // Kept in a local because m_hWnd is cleared when the window goes, and the test at the end of
    // the loop needs the old handle.
    HWND self = m_hWnd;
    MSG msg;
    while (ContinueModal()) {
        // A program may live inside one modal run (a dialog as its main window): free the
        // temporary wrappers whenever the queue is empty and no handler is running.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            AfxDeleteTempMaps();
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            // WM_QUIT ends every loop up to the application's: post it again for the next one.
            ::PostQuitMessage((int)msg.wParam);
            m_nModalResult = -1;
            break;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // The window may have been destroyed without a call to EndModalLoop; without this test the
        // loop would wait on.
        if (!::IsWindow(self))
            break;
    }
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int result)
{
    // Stored before the flag is cleared, so the loop finds it on leaving. A second call replaces
    // the result but posts no further message.
    m_nModalResult = result;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wake the loop from GetMessage
    }
}

BOOL CWnd::ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD style = (DWORD)::GetWindowLongA(hwnd, GWL_STYLE);
    // Bits are removed first and then added, so a bit named in both ends up set: 0x5 with 0x1
    // removed and 0x2 added gives 0x6.
    DWORD updated = (style & ~remove) | add;
    // FALSE here means that there was nothing to change, not that the call failed.
    if (style == updated)
        return FALSE;
    ::SetWindowLongA(hwnd, GWL_STYLE, (LONG)updated);
    // Windows caches frame data, so a style that alters the border takes effect only with
    // SWP_FRAMECHANGED. With zero flags this step is skipped.
    if (swpFlags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD style = (DWORD)::GetWindowLongA(hwnd, GWL_EXSTYLE);
    DWORD updated = (style & ~remove) | add;
    if (style == updated)
        return FALSE;
    ::SetWindowLongA(hwnd, GWL_EXSTYLE, (LONG)updated);
    if (swpFlags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    // A null insertAfter gives the same handle value as HWND_TOP, so the window goes to the top
    // unless flags contain SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

// Treats the rectangle as two points, left/top and right/bottom, relying on the order of the
// fields in RECT.
void CWnd::ClientToScreen(LPRECT rect) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)rect);
    ::ClientToScreen(m_hWnd, ((LPPOINT)rect) + 1);
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)rect);
    ::ScreenToClient(m_hWnd, ((LPPOINT)rect) + 1);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    // Centre on the owner (or parent for a child), else on the work area of the screen.
    HWND center = alternateOwner ? alternateOwner->m_hWnd : nullptr;
    DWORD style = GetStyle();
    if (!center)
        center = (style & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    RECT self;
    ::GetWindowRect(m_hWnd, &self);
    // Held in screen coordinates in all three cases. A hidden or minimised owner gives no useful
    // position, so the work area is used instead.
    RECT area;
    if (style & WS_CHILD) {
        ::GetClientRect(center, &area);
        ::MapWindowPoints(center, nullptr, (LPPOINT)&area, 2);
    } else if (center && ::IsWindowVisible(center) && !::IsIconic(center)) {
        ::GetWindowRect(center, &area);
    } else {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    }
    int width = self.right - self.left;
    int height = self.bottom - self.top;
    // An area from 0 to 1000 and a width of 200 give a left edge of 400. A window larger than the
    // area sticks out equally on both sides.
    POINT topLeft = {(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
    // Windows positions a child relative to its parent's client area, even when the centring was
    // done on another window.
    if (style & WS_CHILD)
        ::ScreenToClient(::GetParent(m_hWnd), &topLeft);
    ::SetWindowPos(m_hWnd, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::GetWindowText(CString& text) const
{
    // Some controls (Rich Edit under Wine) count characters, not bytes: leave room for two
    // bytes a character, and take the length from the copy.
    int length = ::GetWindowTextLengthA(m_hWnd) * 2;
    ::GetWindowTextA(m_hWnd, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
}

// Returns the length in bytes; 0 stands for a missing control as well as for empty text.
int CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    if (!control) {
        text.Empty();
        return 0;
    }
    FromHandle(control)->GetWindowText(text);
    return text.GetLength();
}

// Checks both ends of the range and returns the first checked id, or 0 if none is checked.
int CWnd::GetCheckedRadioButton(int first, int last) const
{
    for (int id = first; id <= last; ++id) {
        if (::IsDlgButtonChecked(m_hWnd, id))
            return id;
    }
    return 0;
}

int CWnd::ReleaseDC(CDC* dc) { return ::ReleaseDC(m_hWnd, dc->GetSafeHdc()); }

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask)
{
    // Size and mask are filled in here, so the caller need not prepare them; fields outside the
    // mask are not fetched.
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageA(child, message, wParam, lParam);
        // A child receives the message before its own children do. Going through FromHandle lets
        // the recursion continue below windows that have no attached object.
        if (deep && ::GetTopWindow(child))
            FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, deep);
    }
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
    return ::MessageBoxA(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND hwnd = m_hWnd;
    // Stops at the first window without WS_CHILD, because GetParent would go on from there to its
    // owner.
    while (hwnd && (::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = ::GetParent(hwnd);
    return FromHandle(hwnd);
}

CWnd* CWnd::GetParentOwner() const
{
    HWND hwnd = m_hWnd;
    HWND parent;
    // Moves up only when there is a parent, so a child without one is itself the result, where
    // GetTopLevelParent would end with null.
    while ((::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) && (parent = ::GetParent(hwnd)) != nullptr)
        hwnd = parent;
    // The first window up the chain that is not a child: not its owner, which GetParent of a
    // pop-up would name.
    return FromHandle(hwnd);
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

// A null menu removes the window's menu bar.
BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }

CMenu* CWnd::GetSystemMenu(BOOL revert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert)); }

void CWnd::DoDataExchange(CDataExchange*) {}
