// Message maps: each class with DECLARE_MESSAGE_MAP has a static table of entries and a link to
// its base class's table. Dispatch walks from the most derived table to CCmdTarget's and calls
// the first entry that matches, unpacking WPARAM/LPARAM by the entry's signature.
#pragma once
#include <windows.h>
#include <bit>

class CCmdTarget;
class CWnd;
class CDC;
class CScrollBar;
class CPoint;
class CMenu;

#define afx_msg

// The private message block used to hand a parent's notification back to its control.
#define WM_REFLECT_BASE 0xBC00
// The one-for-all colour message of the message map; the WM_CTLCOLOR* messages map onto it.
#define AFX_WM_CTLCOLOR 0x0019

// A common storage type for handlers. Calling through it as it stands would pass no arguments;
// AfxMsgHandler first restores the type that nSig names.
typedef void (CCmdTarget::*AFX_PMSG)();

// The names spell the return type, then the parameters: AfxSig_v_u_i_i is void (UINT, int, int). A
// handler of a new shape needs a value here, a macro that stores it and a matching case in the
// dispatch. The underlying type equals that of nSig, so values go into the table without
// narrowing.
enum AfxSig : UINT_PTR
{
    // Zero, so that the all-zero entry appended by END_MESSAGE_MAP marks the end of a table.
    AfxSig_end = 0,
    AfxSig_cmd_v,           // void ()                        commands and control notifications
    AfxSig_cmd_range,       // void (UINT id)                 command ranges
    AfxSig_notify,          // void (NMHDR*, LRESULT*)        WM_NOTIFY, direct or reflected
    AfxSig_l_w_l,           // LRESULT (WPARAM, LPARAM)       ON_MESSAGE
    // Same shape as AfxSig_cmd_v, but stored from a CWnd member pointer where the command macros
    // store a CCmdTarget one; dispatch has to cast each back to its own class.
    AfxSig_v_v,             // void ()
    AfxSig_i_pcreate,       // int (LPCREATESTRUCT)
    AfxSig_b_pdc,           // BOOL (CDC*)
    AfxSig_v_u_i_i,         // void (UINT, int, int)
    AfxSig_v_i_i,           // void (int, int)
    AfxSig_v_u_prect,       // void (UINT, LPRECT)
    AfxSig_v_pminmax,       // void (MINMAXINFO*)
    AfxSig_u_point,         // UINT (CPoint)
    AfxSig_v_u_point,       // void (UINT, CPoint)
    AfxSig_b_pwnd_u_u,      // BOOL (CWnd*, UINT, UINT)
    AfxSig_b_u_s_point,     // BOOL (UINT, short, CPoint)
    AfxSig_v_u_u_pscroll,   // void (UINT, UINT, CScrollBar*)
    AfxSig_v_u_u_u,         // void (UINT, UINT, UINT)
    AfxSig_v_u_l,           // void (UINT, LPARAM)
    AfxSig_hbr_pdc_pwnd_u,  // HBRUSH (CDC*, CWnd*, UINT)
    AfxSig_hbr_pdc_u,       // HBRUSH (CDC*, UINT)            reflected colour
    AfxSig_hcursor_v,       // HCURSOR ()
    AfxSig_v_u,             // void (UINT)
    AfxSig_v_pwnd,          // void (CWnd*)
    AfxSig_v_u_pwnd_b,      // void (UINT, CWnd*, BOOL)
    AfxSig_v_pwnd_point,    // void (CWnd*, CPoint)
    AfxSig_b_pwnd_pcds,     // BOOL (CWnd*, COPYDATASTRUCT*)
    AfxSig_v_i_pdis,        // void (int, LPDRAWITEMSTRUCT)
    AfxSig_v_i_pmis,        // void (int, LPMEASUREITEMSTRUCT)
    AfxSig_v_b_u,           // void (BOOL, UINT)
    AfxSig_b_b,             // BOOL (BOOL)
    AfxSig_v_pmenu,         // void (CMenu*)
    AfxSig_v_pmenu_u_b,     // void (CMenu*, UINT, BOOL)
    AfxSig_v_u_u_hmenu,     // void (UINT, UINT, HMENU)
    AfxSig_l_u_u_pmenu,     // LRESULT (UINT, UINT, CMenu*)
};

// Window message entries leave the code and both ids at 0, since the message number alone
// identifies them. Commands and notifications need the other fields too: ON_COMMAND_RANGE(100,
// 109, f) stores nID 100 and nLastID 109, so command 105 falls inside. A single id is stored in
// both fields, as a range of one.
struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;  // window message, or WM_COMMAND / WM_NOTIFY for commands and notifications
    UINT nCode;     // control notification code
    UINT nID;       // first control or command id
    UINT nLastID;   // last id of a range
    UINT_PTR nSig;  // AfxSig: how the handler takes its parameters
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    // A function, not a table address: each table is a static inside its function, set up by the
    // first call at the latest, so the link works whatever order the source files are initialised
    // in.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // The array carries no count, so a walk has to stop at the entry whose nSig is AfxSig_end.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Handlers are stored as one member-pointer type and cast back by signature at dispatch; the
// round trip keeps the pointer (and its this-adjustment) unchanged.
template <class Handler>
inline AFX_PMSG AfxMsgCast(Handler handler)
{
    // bit_cast needs equal sizes. Some compilers vary the size of a member pointer with the
    // inheritance of its class, and this stops the build there with a readable message.
    static_assert(sizeof(Handler) == sizeof(AFX_PMSG), "member function pointers share one size");
    return std::bit_cast<AFX_PMSG>(handler);
}

// Handler has to be exactly the type the macro cast to before storing, since the stored bits
// cannot reveal a mismatch. For AfxSig_v_u_point that is void (CWnd::*)(UINT, CPoint).
template <class Handler>
inline Handler AfxMsgHandler(AFX_PMSG pfn)
{
    return std::bit_cast<Handler>(pfn);
}

// Two ways to the same table: the static function gives a derived class's map its base link, and
// the virtual one lets dispatch start at the most derived class from a base pointer. The macro
// leaves the class in a protected section, so members declared after it need their own access
// specifier.
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function body and an array initialiser that END_MESSAGE_MAP closes, so the entry macros
// belong between the two. They reach the class through ThisClass; maybe_unused covers a map with
// no entries. The baseClass argument should be the direct base, because the handlers of a class
// left out of the chain are not found.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the zero sentinel, closes the array and links it to the base. A base without a map of its
// own still works, because name lookup then finds the nearest inherited GetThisMessageMap. Both
// objects are static, so the returned pointer stays valid.
#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, AfxSig_end, nullptr                                                                                \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};                      \
    return &messageMap;                                                                                                \
    }

// Commands, control notifications and WM_NOTIFY.
#define ON_COMMAND(id, memberFxn)                                                                                      \
    {WM_COMMAND,   0,                                                                                                  \
     (UINT)(id),   (UINT)(id),                                                                                         \
     AfxSig_cmd_v, AfxMsgCast(static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn))},
// The static_cast picks the overload that takes a UINT and fails to compile for a handler with
// another signature. It casts to CCmdTarget, not CWnd, so classes without a window can handle
// commands too.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
    {WM_COMMAND,       0,                                                                                              \
     (UINT)(id),       (UINT)(idLast),                                                                                 \
     AfxSig_cmd_range, AfxMsgCast(static_cast<void (CCmdTarget::*)(UINT)>(&ThisClass::memberFxn))},
// A control sends its notification as WM_COMMAND with the code in the high word, so the entry
// differs from that of ON_COMMAND just in nCode.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                                         \
    {WM_COMMAND, (UINT)(wNotifyCode), (UINT)(id),                                                                      \
     (UINT)(id), AfxSig_cmd_v,        AfxMsgCast(static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn))},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                           \
    {WM_COMMAND,     (UINT)(wNotifyCode), (UINT)(id),                                                                  \
     (UINT)(idLast), AfxSig_cmd_range,    AfxMsgCast(static_cast<void (CCmdTarget::*)(UINT)>(&ThisClass::memberFxn))},
// BN_CLICKED is 0, the code ON_COMMAND stores, so for one id and handler the two macros make
// identical entries; with different handlers, the one listed first gets the click.
#define ON_BN_CLICKED(id, memberFxn)       ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// Can also fire when the program sets the text of a single-line edit, so the handler may run while
// a dialog is still filling its controls.
#define ON_EN_CHANGE(id, memberFxn)        ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn)    ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
// The handler gives its answer through the LRESULT pointer, not a return value. Codes are negative
// numbers held as unsigned: NM_CLICK, which is -2, is stored as 0xFFFFFFFE.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                          \
    {WM_NOTIFY,     (UINT)(wNotifyCode),                                                                               \
     (UINT)(id),    (UINT)(id),                                                                                        \
     AfxSig_notify, AfxMsgCast(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn))},
// Stores the same signature as ON_NOTIFY, so unlike ON_COMMAND_RANGE the handler gets no id
// argument; it reads idFrom in the NMHDR instead.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                            \
    {WM_NOTIFY,     (UINT)(wNotifyCode),                                                                               \
     (UINT)(id),    (UINT)(idLast),                                                                                    \
     AfxSig_notify, AfxMsgCast(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn))},

// Notifications the parent hands back to the control that sent them.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                                      \
    {WM_REFLECT_BASE + WM_NOTIFY,                                                                                      \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_notify,                                                                                                    \
     AfxMsgCast(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn))},
// The stored message is 0xBC00 + 0x0111 = 0xBD11, which keeps it apart from the WM_COMMAND that
// the control receives from its own children. The ids are 0 because the control is itself the
// sender.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                                     \
    {WM_REFLECT_BASE + WM_COMMAND,                                                                                     \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_cmd_v,                                                                                                     \
     AfxMsgCast(static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn))},
// The handler must be named CtlColor. It takes no CWnd*, as ON_WM_CTLCOLOR's does, because the
// control being coloured is the object itself. The stored message is 0xBC00 + 0x19 = 0xBC19.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    {WM_REFLECT_BASE + AFX_WM_CTLCOLOR,                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_hbr_pdc_u,                                                                                                 \
     AfxMsgCast(static_cast<HBRUSH (CWnd::*)(CDC*, UINT)>(&ThisClass::CtlColor))},

// Gives the handler WPARAM and LPARAM unpacked no further, which suits application-defined
// messages. The cast is to a CWnd member, so the class has to derive from CWnd.
#define ON_MESSAGE(message, memberFxn)                                                                                 \
    {(UINT)(message),                                                                                                  \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     AfxSig_l_w_l,                                                                                                     \
     AfxMsgCast(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn))},

// The ON_WM_ macros below supply the message, the signature and a fixed handler name. The
// static_cast checks the handler against type, but nothing compares type with sig, so the two have
// to be changed together.
#define AFX_ON_WM(message, sig, type, memberFxn)                                                                       \
    {(UINT)(message), 0, 0, 0, sig, AfxMsgCast(static_cast<type>(&ThisClass::memberFxn))},

// A handler result of -1 makes the window's creation fail; 0 lets it go on.
#define ON_WM_CREATE()     AFX_ON_WM(WM_CREATE, AfxSig_i_pcreate, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY()    AFX_ON_WM(WM_DESTROY, AfxSig_v_v, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY()  AFX_ON_WM(WM_NCDESTROY, AfxSig_v_v, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_CLOSE()      AFX_ON_WM(WM_CLOSE, AfxSig_v_v, void (CWnd::*)(), OnClose)
#define ON_WM_PAINT()      AFX_ON_WM(WM_PAINT, AfxSig_v_v, void (CWnd::*)(), OnPaint)
#define ON_WM_NCPAINT()    AFX_ON_WM(WM_NCPAINT, AfxSig_v_v, void (CWnd::*)(), OnNcPaint)
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, AfxSig_b_pdc, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE()       AFX_ON_WM(WM_SIZE, AfxSig_v_u_i_i, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE()       AFX_ON_WM(WM_MOVE, AfxSig_v_i_i, void (CWnd::*)(int, int), OnMove)
#define ON_WM_SIZING()     AFX_ON_WM(WM_SIZING, AfxSig_v_u_prect, void (CWnd::*)(UINT, LPRECT), OnSizing)
// Can arrive before WM_CREATE, so the handler cannot rely on members that OnCreate sets.
#define ON_WM_GETMINMAXINFO()                                                                                          \
    AFX_ON_WM(WM_GETMINMAXINFO, AfxSig_v_pminmax, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
// The point is in screen coordinates, and the result is a hit-test code that decides how the
// system treats the mouse there: HTCAPTION, for example, lets the user drag the window by that
// spot.
#define ON_WM_NCHITTEST() AFX_ON_WM(WM_NCHITTEST, AfxSig_u_point, UINT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_NCLBUTTONDOWN()                                                                                          \
    AFX_ON_WM(WM_NCLBUTTONDOWN, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_ON_WM(WM_NCLBUTTONUP, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK()                                                                                        \
    AFX_ON_WM(WM_NCLBUTTONDBLCLK, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_NCMOUSEMOVE() AFX_ON_WM(WM_NCMOUSEMOVE, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnNcMouseMove)
#define ON_WM_NCACTIVATE()  AFX_ON_WM(WM_NCACTIVATE, AfxSig_b_b, BOOL (CWnd::*)(BOOL), OnNcActivate)
#define ON_WM_SETCURSOR()   AFX_ON_WM(WM_SETCURSOR, AfxSig_b_pwnd_u_u, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP()   AFX_ON_WM(WM_LBUTTONUP, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
// Sent only to windows whose class has CS_DBLCLKS. It replaces the second button-down, so the
// handlers see down, up, double-click, up.
#define ON_WM_LBUTTONDBLCLK()                                                                                          \
    AFX_ON_WM(WM_LBUTTONDBLCLK, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP()   AFX_ON_WM(WM_RBUTTONUP, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK()                                                                                          \
    AFX_ON_WM(WM_RBUTTONDBLCLK, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnMouseMove)
// The short is the signed wheel movement, 120 for one notch: -240 is two notches towards the user.
// The point is in screen coordinates, where WM_MOUSEMOVE uses client coordinates.
#define ON_WM_MOUSEWHEEL()                                                                                             \
    AFX_ON_WM(WM_MOUSEWHEEL, AfxSig_b_u_s_point, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_VSCROLL()    AFX_ON_WM(WM_VSCROLL, AfxSig_v_u_u_pscroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_HSCROLL()    AFX_ON_WM(WM_HSCROLL, AfxSig_v_u_u_pscroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_KEYDOWN()    AFX_ON_WM(WM_KEYDOWN, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP()      AFX_ON_WM(WM_KEYUP, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR()       AFX_ON_WM(WM_CHAR, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnChar)
// The system uses the low four bits of the command itself, so mask them before comparing: 0xF012 &
// 0xFFF0 is 0xF010, which is SC_MOVE.
#define ON_WM_SYSCOMMAND() AFX_ON_WM(WM_SYSCOMMAND, AfxSig_v_u_l, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
// One entry serves the whole WM_CTLCOLOR* family, and the UINT tells the kinds apart. The system
// does not delete the returned brush, so keep it in a member instead of creating one on each call.
#define ON_WM_CTLCOLOR()                                                                                               \
    AFX_ON_WM(AFX_WM_CTLCOLOR, AfxSig_hbr_pdc_pwnd_u, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_QUERYDRAGICON() AFX_ON_WM(WM_QUERYDRAGICON, AfxSig_hcursor_v, HCURSOR (CWnd::*)(), OnQueryDragIcon)
// The id arrives as a UINT, which is 32 bits in 64-bit builds too, so timer ids have to fit in
// that; a pointer used as an id would be cut short.
#define ON_WM_TIMER()         AFX_ON_WM(WM_TIMER, AfxSig_v_u, void (CWnd::*)(UINT), OnTimer)
#define ON_WM_KILLFOCUS()     AFX_ON_WM(WM_KILLFOCUS, AfxSig_v_pwnd, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_SETFOCUS()      AFX_ON_WM(WM_SETFOCUS, AfxSig_v_pwnd, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_ACTIVATE()      AFX_ON_WM(WM_ACTIVATE, AfxSig_v_u_pwnd_b, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
// When the menu is asked for from the keyboard the point is (-1, -1), so the handler has to choose
// a position itself.
#define ON_WM_CONTEXTMENU()   AFX_ON_WM(WM_CONTEXTMENU, AfxSig_v_pwnd_point, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_COPYDATA()      AFX_ON_WM(WM_COPYDATA, AfxSig_b_pwnd_pcds, BOOL (CWnd::*)(CWnd*, COPYDATASTRUCT*), OnCopyData)
#define ON_WM_DRAWITEM()      AFX_ON_WM(WM_DRAWITEM, AfxSig_v_i_pdis, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
// For an owner-drawn list or combo box of fixed item height this comes before WM_INITDIALOG, so
// the handler cannot depend on what OnInitDialog prepares.
#define ON_WM_MEASUREITEM()                                                                                            \
    AFX_ON_WM(WM_MEASUREITEM, AfxSig_v_i_pmis, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, AfxSig_v_b_u, void (CWnd::*)(BOOL, UINT), OnShowWindow)
// TrackMouseEvent's reports.
#define ON_WM_MOUSEHOVER() AFX_ON_WM(WM_MOUSEHOVER, AfxSig_v_u_point, void (CWnd::*)(UINT, CPoint), OnMouseHover)
// One report for each request: tracking ends when the message is sent, so call TrackMouseEvent
// again the next time the mouse comes in.
#define ON_WM_MOUSELEAVE() AFX_ON_WM(WM_MOUSELEAVE, AfxSig_v_v, void (CWnd::*)(), OnMouseLeave)
// What a menu tells its owner.
#define ON_WM_INITMENU() AFX_ON_WM(WM_INITMENU, AfxSig_v_pmenu, void (CWnd::*)(CMenu*), OnInitMenu)
#define ON_WM_INITMENUPOPUP()                                                                                          \
    AFX_ON_WM(WM_INITMENUPOPUP, AfxSig_v_pmenu_u_b, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_MENUSELECT() AFX_ON_WM(WM_MENUSELECT, AfxSig_v_u_u_hmenu, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
// The high word of the result says what the menu does with the key, such as MNC_EXECUTE or
// MNC_SELECT, and the low word gives the item's position.
#define ON_WM_MENUCHAR()   AFX_ON_WM(WM_MENUCHAR, AfxSig_l_u_u_pmenu, LRESULT (CWnd::*)(UINT, UINT, CMenu*), OnMenuChar)
