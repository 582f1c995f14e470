/*
 * Runs one conversation window, with a message display, an input pane, a history viewer and a
 * skinned frame. The send button, the send key and the quick phrases meet in Send, which fills a
 * tagOutgoingChat for SendChatText; messages sent or received pass through AppendMessage into both
 * display and history. Size changes go through Resized to Layout, whose stored result PaintWindow
 * also uses. Nothing is laid out on a size message until OnInitDialog has set m_initialised. Close
 * only asks the owner to end the window, and the history is saved once during destruction.
 */
#include "MIVO_SendDlg.h"

#include <cstring>
#include <ctime>
#include <initializer_list>
#include <utility>

#include "ChatSkinRichEdit.h"
#include "ConversationMessages.h"
#include "ConversationPrompts.h"
#include "ExceptionLog.h"
#include "FaceImgMgr.h"
#include "MessengerConfig.h"
#include "Resource.h"
#include "SkinFrame.h"

namespace {

const char kSource[] = "MIVO_SendDlg";
const char kSystemTitle[] = "系统消息提示";
const char kWarningLine[] =
    "  交谈中请勿相信汇款、中奖等消息，更不要透露密码、银行帐号等个人信息。请勿点击可疑网址，勿随意添加陌生人为好友\n";
const char kTooLongTitle[] = "聊天提示";
const char kTooLongText[] = "    要发送的聊天内容过长，请删除部\n\n分您准备发送的聊天内容！";
// Indexed by command id minus ID_QUICK_PHRASE_FIRST, so the array needs one entry for every id up
// to ID_QUICK_PHRASE_LAST, in the same order.
const char* const kQuickPhrases[] = {"哦", "干嘛呢？", "好了，好了，我知道了", "最近可好？", "不会是真的吧"};
const int kPictureCount = 30;
const int kMenuOffset = 15;
const int kAvatarSize = 100;
// The display keeps this session's latest messages (each edit of Wine's rich edit passes over the
// whole content); the whole conversation stays in the history viewer.
const size_t kDisplayMostMessages = 60;
const size_t kDisplayKeptMessages = 40;

CHARFORMAT2A HeaderFormat(COLORREF colour)
{
    CHARFORMAT2A format{};
    format.cbSize = sizeof format;
    // The effects stand in the mask while dwEffects is 0, which switches bold, italic, underline
    // and strikeout off instead of leaving them as they are at the insertion point.
    format.dwMask = CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_SIZE | CFM_WEIGHT | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
                    CFM_STRIKEOUT;
    format.dwEffects = 0;
    // Twips, twenty to a point: 200 gives 10-point text.
    format.yHeight = 200;
    format.wWeight = FW_NORMAL;
    format.crTextColor = colour;
    format.bCharSet = 136;
    lstrcpynA(format.szFaceName, "宋体", LF_FACESIZE);
    return format;
}

// The part of the nearest screen that the taskbar leaves free, or the primary screen's when the
// monitor query fails. On a second screen left and top need not be 0 and can be negative, so
// callers use them as well as the width and height.
CRect WorkAreaOf(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return CRect(monitor.rcWork);
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return CRect(work);
}

}  // namespace

// A COLORREF is laid out as 0x00BBGGRR: 0x408000 is blue 0x40, green 0x80, red 0, and 0xFE0000
// below is almost pure blue.
CHARFORMAT2A OwnHeaderFormat() { return HeaderFormat(0x408000); }
CHARFORMAT2A PeerHeaderFormat() { return HeaderFormat(0xFE0000); }
CHARFORMAT2A NoticeFormat() { return HeaderFormat(0x78501E); }

BEGIN_MESSAGE_MAP(CMIVO_SendDlg, CDialog)
    ON_BN_CLICKED(IDC_CHAT_SEND, OnSend)
    ON_BN_CLICKED(IDC_CHAT_CLOSE, OnCloseButton)
    ON_BN_CLICKED(IDC_CHAT_CLOSE_BOTTOM, OnCloseButton)
    ON_BN_CLICKED(IDC_CHAT_MINIMISE, OnMinimiseButton)
    ON_BN_CLICKED(IDC_CHAT_MAXIMISE, OnMaximiseButton)
    ON_BN_CLICKED(IDC_CHAT_RESTORE, OnRestoreButton)
    ON_BN_CLICKED(IDC_CHAT_SEND_KEY, OnSendKeyMenu)
    ON_COMMAND_RANGE(ID_QUICK_PHRASE_FIRST, ID_QUICK_PHRASE_LAST, OnQuickPhrase)
    ON_COMMAND(ID_SEND_ON_ENTER, OnSendOnEnter)
    ON_COMMAND(ID_SEND_ON_CTRL_ENTER, OnSendOnCtrlEnter)
    ON_MESSAGE(WM_EDIT_SEND, OnEditSend)
    ON_MESSAGE(WM_EDIT_CLOSE, OnEditClose)
    ON_MESSAGE(WM_EDIT_RELAYOUT, OnEditRelayout)
    ON_MESSAGE(WM_REFRESH_CONVERSATIONS, OnRefreshConversations)
    ON_MESSAGE(WM_CONVERSATION_MENU, OnConversationMenu)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_GETMINMAXINFO()
    ON_WM_SYSCOMMAND()
    ON_WM_SIZING()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_CONTROL(EN_KILLFOCUS, IDC_CHAT_DISPLAY, OnDisplayKillFocus)
    ON_WM_QUERYDRAGICON()
    ON_WM_ACTIVATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMIVO_SendDlg::CMIVO_SendDlg(tagConversationContext& context, HWND owner, CWnd* parent)
    : CDialog(IDD_CONVERSATION, parent),
      m_context(context),
      m_pane(context, this),
      m_owner(owner),
      m_topLeft(IDB_CHAT_TOP_LEFT),
      m_left(IDB_CHAT_LEFT),
      m_bottomLeft(IDB_CHAT_BOTTOM_LEFT),
      m_top(IDB_CHAT_TOP),
      m_bottom(IDB_CHAT_BOTTOM),
      m_topRight(IDB_CHAT_TOP_RIGHT),
      m_right(IDB_CHAT_RIGHT),
      m_bottomRight(IDB_CHAT_BOTTOM_RIGHT),
      m_separatorLeft(IDB_CHAT_SEPARATOR_LEFT),
      m_separator(IDB_CHAT_SEPARATOR),
      m_separatorRight(IDB_CHAT_SEPARATOR_RIGHT),
      m_shown(kDisplayMostMessages, kDisplayKeptMessages)
{
    m_icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

CMIVO_SendDlg::~CMIVO_SendDlg()
{
    // The window has to go while this class is still whole. Once the destructor of a base class
    // runs, the DestroyWindow override below is out of reach, and with it the saving of the
    // history.
    if (m_hWnd)
        DestroyWindow();
}

// Attaches the members to the template's controls. CDialog::OnInitDialog triggers it, so before
// that call the display and the buttons have no window.
void CMIVO_SendDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHAT_DISPLAY, m_display);
    DDX_Control(dx, IDC_CHAT_MINIMISE, m_minimiseButton);
    DDX_Control(dx, IDC_CHAT_MAXIMISE, m_maximiseButton);
    DDX_Control(dx, IDC_CHAT_RESTORE, m_restoreButton);
    DDX_Control(dx, IDC_CHAT_CLOSE, m_closeButton);
    DDX_Control(dx, IDC_CHAT_SEND, m_sendButton);
    DDX_Control(dx, IDC_CHAT_SEND_KEY, m_sendKeyButton);
    DDX_Control(dx, IDC_CHAT_CLOSE_BOTTOM, m_closeBottomButton);
}

BOOL CMIVO_SendDlg::OnInitDialog()
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        // First, because it attaches the controls that LoadButtons and Layout work on.
        CDialog::OnInitDialog();
        SetIcon(m_icon, TRUE);
        SetIcon(m_icon, FALSE);
        LoadButtons();

        CRect client, window;
        GetClientRect(&client);
        GetWindowRect(&window);
        m_pane.Create(IDD_INPUT_PANE, this);
        m_pane.SetOwnerWindow(m_hWnd);
        // Only the height lasts: Layout reads it back from the pane and then places the pane by
        // its own calculation. The width here is provisional, for example 500 - 133 - 11 = 356 in
        // a client area 500 wide.
        m_pane.SetWindowPos(nullptr, 11, client.Height() - 132, client.Width() - 133 - 11, kPaneFirstHeight,
                            SWP_NOZORDER | SWP_NOACTIVATE);
        m_pane.ShowWindow(SW_SHOW);
        m_pane.SetMaxTrackSize(window.Width(), window.Height() - kPaneHeightReserve);

        // Layout and PaintWindow work from this stored size and not from the live window, so it is
        // set before the first Layout.
        m_clientSize = CSize(client.Width(), client.Height());
        Layout();
        m_restoreButton.ShowWindow(SW_HIDE);
        m_restoreButton.EnableWindow(FALSE);
        m_maximiseButton.ShowWindow(SW_SHOW);
        m_maximiseButton.EnableWindow(TRUE);
        // From here on Resized acts. Size messages that arrive during creation find the flag false
        // and return before they touch a pane or button that has no window yet.
        m_initialised = true;
        m_logSaved = false;
        SetRoundRegion(*this, m_clientSize.cx, m_clientSize.cy);

        m_display.SetBackgroundColor(FALSE, RGB(255, 255, 255));
        // A system conversation is read-only: its input and send buttons are disabled here, and
        // Send refuses as well.
        if (m_system) {
            m_title = kSystemTitle;
            m_pane.EnableInput(false);
            m_sendButton.EnableWindow(FALSE);
            m_sendKeyButton.EnableWindow(FALSE);
            CBitmap picture;
            if (picture.LoadBitmap(IDB_SYSTEM_NOTICE))
                m_display.InsertImage(&picture);
        } else {
            m_title.Format("与 %s 聊天中", m_peer.nickname.c_str());
        }
        SetWindowText(m_title);

        const std::string faces = m_context.programFolder + "\\EP_RES";
        CChatRecordDlg& history = HistoryViewer();
        history.SetPath(faces, kPictureCount);
        // Without a path m_historyLoaded is not set here, and SaveHistoryOnce then writes no file
        // at the end.
        if (HistoryFilePath(m_context.programFolder, m_context.session.OwnAccount(), m_peer.account, m_historyPath)) {
            history.LoadMessage(m_historyPath);
            m_historyLoaded = true;
        }
        history.CountPages();
        history.UpdatePageButtons();
        history.LastPage();

        m_display.SetPath(faces.c_str(), kPictureCount);
        // The warning goes into the display alone, so it does not become part of the saved
        // history.
        m_display.InsertString(kWarningLine, NoticeFormat());
        // A window of its own on the taskbar: no owner.
        ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, 0);
        return TRUE;
    });
}

// Gives the buttons their pictures. A null caption marks a button that is picture only; the send
// and lower close buttons share one bitmap and differ by their text. It runs before Layout, which
// asks the buttons for their widths.
void CMIVO_SendDlg::LoadButtons()
{
    const HINSTANCE instance = AfxGetResourceHandle();
    const struct
    {
        CEllipseButton* button;
        UINT bitmap;
        const char* caption;
    } buttons[] = {
        {&m_minimiseButton, IDB_CHAT_MINIMISE, nullptr},         {&m_maximiseButton, IDB_CHAT_MAXIMISE, nullptr},
        {&m_restoreButton, IDB_CHAT_RESTORE, nullptr},           {&m_closeButton, IDB_CHAT_CLOSE, nullptr},
        {&m_sendButton, IDB_CHAT_TEXT_BUTTON, "发送(S)"},        {&m_sendKeyButton, IDB_CHAT_SEND_KEY, nullptr},
        {&m_closeBottomButton, IDB_CHAT_TEXT_BUTTON, "关闭(C)"},
    };
    for (const auto& button : buttons) {
        button.button->SetButtonImage(button.bitmap, instance, 5, TRUE);
        if (button.caption)
            button.button->SetButtonText(button.caption, true, 0);
    }
}

// ---- layout and size ----------------------------------------------------------------------

void CMIVO_SendDlg::Layout()
{
    // The pane's present height is an input of the calculation and the other places follow from
    // it. Code that changes the pane's height therefore only needs to have Layout run again.
    CRect pane;
    m_pane.GetWindowRect(&pane);
    const tagConversationButtons widths{m_closeButton.GetWidth(),      m_restoreButton.GetWidth(),
                                        m_maximiseButton.GetWidth(),   m_minimiseButton.GetWidth(),
                                        m_sendKeyButton.GetWidth(),    m_sendButton.GetWidth(),
                                        m_closeBottomButton.GetWidth()};
    // Kept in a member because painting needs it too: PaintWindow takes the separator's position
    // and both avatar places from it.
    m_layout = ComputeConversationLayout(m_clientSize.cx, m_clientSize.cy, pane.Height(), widths);
    const tagLayoutRect& paneRect = m_layout.pane;
    m_pane.SetWindowPos(nullptr, paneRect.left, paneRect.top, paneRect.Width(), paneRect.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    m_pane.LayoutPane();
    const tagLayoutRect& display = m_layout.display;
    m_display.SetWindowPos(nullptr, display.left, display.top, display.Width(), display.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    const struct
    {
        CEllipseButton* button;
        int x, y;
    } places[] = {
        {&m_closeButton, m_layout.closeX, m_layout.buttonsTop},
        {&m_restoreButton, m_layout.restoreX, m_layout.buttonsTop},
        {&m_maximiseButton, m_layout.maximiseX, m_layout.buttonsTop},
        {&m_minimiseButton, m_layout.minimiseX, m_layout.buttonsTop},
        {&m_sendKeyButton, m_layout.sendKeyX, m_layout.bottomButtonsTop},
        {&m_sendButton, m_layout.sendX, m_layout.bottomButtonsTop},
        {&m_closeBottomButton, m_layout.closeBottomX, m_layout.bottomButtonsTop},
    };
    for (const auto& place : places)
        place.button->SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Brings layout, rounded outline and pane limit into line with the window's real size, which it
// measures itself, so callers need not pass one.
void CMIVO_SendDlg::Resized()
{
    if (!m_initialised)
        return;
    CRect window;
    GetWindowRect(&window);
    const CSize size(window.Width(), window.Height());
    // A minimised window reports the small rectangle of its icon. Skipping it keeps the last real
    // layout for the restore, and an unchanged size costs no new layout or repaint.
    if (size != m_clientSize && !IsIconic()) {
        m_clientSize = size;
        Layout();
        SetRoundRegion(*this, size.cx, size.cy);
        Invalidate(FALSE);
    }
    m_pane.SetMaxTrackSize(size.cx, size.cy - kPaneHeightReserve);
}

// While WM_SIZING is handled the window has not yet taken the proposed rectangle, so Resized sees
// the size before this step. The WM_SIZE that follows brings the layout up to date.
void CMIVO_SendDlg::OnSizing(UINT edge, LPRECT rect)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CDialog::OnSizing(edge, rect);
        Resized();
    });
}

void CMIVO_SendDlg::OnSize(UINT type, int width, int height)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CDialog::OnSize(type, width, height);
        Resized();
        // A window restored from the taskbar shows the latest message (a minimised one does not
        // scroll while messages arrive).
        if ((m_openedMinimised || m_scrollOnRestore) && type != SIZE_MINIMIZED && m_initialised) {
            m_openedMinimised = 0;
            m_scrollOnRestore = false;
            ScrollRichEditToEnd(m_display);
        }
    });
}

// This message can arrive during creation, before OnInitDialog, so the handler relies on constants
// and on no control.
void CMIVO_SendDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = kConversationMinWidth;
    info->ptMinTrackSize.y = kConversationMinHeight;
}

// Calls Layout directly: the window's own size has not changed, and Resized would skip the layout
// for that reason.
LRESULT CMIVO_SendDlg::OnEditRelayout(WPARAM, LPARAM)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        Layout();
        Invalidate(FALSE);
        return LRESULT(0);
    });
}

// The placement's show state, and which of the maximise and restore buttons stands in the header.
void CMIVO_SendDlg::SetShowState(UINT showCommand)
{
    // The placement is read first and only showCmd is changed, so the normal position that a later
    // restore returns to is kept. Both calls depend on the length field being set.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(&placement);
    placement.showCmd = showCommand;
    SetWindowPlacement(&placement);
    const bool maximised = showCommand == SW_SHOWMAXIMIZED;
    m_maximiseButton.ShowWindow(maximised ? SW_HIDE : SW_SHOW);
    m_maximiseButton.EnableWindow(!maximised);
    m_restoreButton.ShowWindow(maximised ? SW_SHOW : SW_HIDE);
    m_restoreButton.EnableWindow(maximised);
}

// Maximises in two steps: the show state first, which also swaps the header buttons, then the
// exact work area so that the taskbar stays uncovered. The posted WM_SIZE makes OnSize run once
// more after this handler; Resized then measures the window and does not use the size in the
// message.
void CMIVO_SendDlg::MaximiseToWorkArea()
{
    SetShowState(SW_SHOWMAXIMIZED);
    const CRect work = WorkAreaOf(m_hWnd);
    SetWindowPos(nullptr, work.left, work.top, work.Width(), work.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(work.Width(), work.Height()));
}

void CMIVO_SendDlg::Restore()
{
    SetShowState(SW_RESTORE);
    CRect client;
    GetClientRect(&client);
    // The type is not SIZE_MINIMIZED, so besides the layout OnSize also makes up a scroll to the
    // latest message that was put off while the window was minimised.
    PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

// A window taller than the work area is placed over the whole of it.
void CMIVO_SendDlg::FitToWorkArea()
{
    if (!m_hWnd || IsIconic())
        return;
    CRect window;
    GetWindowRect(&window);
    const CRect work = WorkAreaOf(m_hWnd);
    // Only the height decides. With a work area 1040 high, a window 1100 high is moved and resized
    // to fill it, while one 1000 high stays where it is, even if part of it lies outside.
    if (window.Height() > work.Height())
        SetWindowPos(nullptr, work.left, work.top, work.Width(), work.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMIVO_SendDlg::OnSysCommand(UINT command, LPARAM lParam)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // The system uses the low four bits of the command for itself, for example the edge in a
        // sizing command: 0xF003 becomes 0xF000 for the comparison. The default branch passes the
        // unmasked value on, so the edge is not lost.
        switch (command & 0xFFF0) {
        case SC_CLOSE:
            Close();
            break;
        case SC_MAXIMIZE:
            MaximiseToWorkArea();
            break;
        case SC_MINIMIZE:
            ShowWindow(SW_MINIMIZE);
            break;
        case SC_RESTORE:
            Restore();
            m_pane.Input().SetFocus();
            break;
        default:
            CDialog::OnSysCommand(command, lParam);
            break;
        }
        // Runs after the command has finished. For moving and sizing, the default handling returns
        // when the drag ends, so the fit applies to the final size. After SC_CLOSE the window
        // still exists here, because Close only posts a message.
        FitToWorkArea();
    });
}

void CMIVO_SendDlg::OnMinimiseButton()
{
    GuardedCallFrom(kSource, __LINE__, [&] { ShowWindow(SW_MINIMIZE); });
}

void CMIVO_SendDlg::OnMaximiseButton()
{
    GuardedCallFrom(kSource, __LINE__, [&] { MaximiseToWorkArea(); });
}

void CMIVO_SendDlg::OnRestoreButton()
{
    GuardedCallFrom(kSource, __LINE__, [&] { Restore(); });
}

// ---- frame and mouse ----------------------------------------------------------------------

UINT CMIVO_SendDlg::OnNcHitTest(CPoint point)
{
    // WM_NCHITTEST delivers screen coordinates and GetWindowRect returns them too, so point and
    // rectangle are compared without conversion.
    CRect window;
    GetWindowRect(&window);
    return static_cast<UINT>(FriendsHitTest(point.x, point.y, {window.left, window.top, window.right, window.bottom}));
}

BOOL CMIVO_SendDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // The sizing cursors at the edges; the controls keep their own (the display its I-beam).
    const SizingCursor cursor = CursorOfHit(static_cast<int>(hitTest));
    if (window != this || cursor == CURSOR_ARROW)
        return CDialog::OnSetCursor(window, hitTest, message);
    ::SetCursor(::LoadCursorA(nullptr, SizingCursorName(cursor)));
    // TRUE ends the cursor handling; otherwise the default processing could put another cursor in
    // place of the sizing one.
    return TRUE;
}

void CMIVO_SendDlg::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // A press that SendSizingCommand does not take goes to the default handling, which also
        // starts the move for the caption press posted by OnLButtonDown.
        if (!SendSizingCommand(*this, hitTest, point))
            CDialog::OnNcLButtonDown(hitTest, point);
    });
}

void CMIVO_SendDlg::OnLButtonDown(UINT flags, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CDialog::OnLButtonDown(flags, point);
        // The skin's header acts as a title bar: a press in it is posted again as a caption press,
        // and the system then drags the window. Non-client messages carry screen coordinates,
        // hence the conversion.
        if (point.y < m_headerHeight) {
            CPoint screen = point;
            ClientToScreen(&screen);
            PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
        }
    });
}

void CMIVO_SendDlg::OnRButtonDown(UINT flags, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        if (point.y >= m_headerHeight) {
            CDialog::OnRButtonDown(flags, point);
            return;
        }
        CPoint screen = point;
        ClientToScreen(&screen);
        // Posted, so the menu opens after the mouse handler has returned. The two coordinates are
        // packed into 16 bits each and OnConversationMenu unpacks them.
        PostMessage(WM_CONVERSATION_MENU, MAKEWPARAM(screen.x, screen.y), 0);
    });
}

LRESULT CMIVO_SendDlg::OnConversationMenu(WPARAM wParam, LPARAM)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        // The cast to short brings back the sign on screens left of or above the primary one: x =
        // -100 is packed as 0xFF9C, which LOWORD alone would read as 65436.
        const CPoint point(static_cast<short>(LOWORD(wParam)), static_cast<short>(HIWORD(wParam)));
        if (m_context.contactMenu)
            m_context.contactMenu(*this, point);
        return LRESULT(0);
    });
}

void CMIVO_SendDlg::OnActivate(UINT state, CWnd* other, BOOL minimised)
{
    CDialog::OnActivate(state, other, minimised);
    // Activation ends the running flash by itself; clearing the flag lets the next incoming
    // message start a new one.
    if (state != WA_INACTIVE)
        m_flashing = false;
}

HCURSOR CMIVO_SendDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_icon); }

HBRUSH CMIVO_SendDlg::OnCtlColor(CDC* dc, CWnd* window, UINT kind)
{
    const int id = window ? window->GetDlgCtrlID() : 0;
    if (id == IDC_CHAT_DISPLAY || id == IDC_CHAT_INPUT)
        dc->SetBkMode(TRANSPARENT);
    return CDialog::OnCtlColor(dc, window, kind);
}

// Drops the selection when the display loses the focus and leaves the caret at its end: a
// selection from 10 to 25 becomes 25 to 25.
void CMIVO_SendDlg::OnDisplayKillFocus()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        long start = 0, end = 0;
        m_display.GetSel(start, end);
        m_display.SetSel(end, end);
    });
}

// ---- painting -----------------------------------------------------------------------------

BOOL CMIVO_SendDlg::OnEraseBkgnd(CDC*) { return TRUE; }

// Draws the window whole through the back buffer. OnEraseBkgnd reports the background as done, so
// no erased area flickers before the copy.
void CMIVO_SendDlg::OnPaint()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CPaintDC dc(this);
        if (IsIconic()) {
            DrawIconCentred(&dc, *this, m_icon);
            return;
        }
        PaintWindow(&dc);
    });
}

void CMIVO_SendDlg::PaintWindow(CDC* dc)
{
    const int width = m_clientSize.cx, height = m_clientSize.cy;
    // Background mode and font are set only when Prepare returns true and must last in the
    // buffer's DC for later paints. Code that selects another font while painting has to put this
    // one back.
    if (m_backBuffer.Prepare(dc, width, height)) {
        CDC* buffer = m_backBuffer.Dc();
        buffer->SetBkMode(TRANSPARENT);
        buffer->SelectObject(GetFont());
    }
    CDC* buffer = m_backBuffer.Dc();
    buffer->FillSolidRect(0, 0, width, height, m_background);
    PaintFrame(buffer, width, height, m_layout.pane.top);
    buffer->SetTextColor(RGB(0, 0, 0));
    buffer->TextOut(10, 15, m_title);
    const struct
    {
        int32_t faceId;
        bool female;
        const tagLayoutRect& place;
    } avatars[] = {
        {m_peer.faceId, m_peer.genderText == "0", m_layout.peerAvatar},
        {m_context.session.OwnFaceId(), m_context.session.OwnGenderText() == "0", m_layout.ownAvatar},
    };
    // A face that cannot be found leaves the frame's background showing in its place. The pictures
    // are copied without scaling, 100 by 100 pixels from their top left corner.
    for (const auto& avatar : avatars)
        if (CImage* face = m_context.faces.GetFace(avatar.faceId, avatar.female))
            face->BitBlt(buffer->GetSafeHdc(), avatar.place.left, avatar.place.top, kAvatarSize, kAvatarSize, 0, 0);
    m_backBuffer.CopyTo(dc);
}

// The frame from its eleven pieces, each tiled in its direction by its own size; the band at the
// input pane's top splits the side edges.
void CMIVO_SendDlg::PaintFrame(CDC* dc, int width, int height, int paneTop)
{
    // The order of drawing hides the overruns: tiles may run past their end, and the corner drawn
    // afterwards covers them. With a width of 500, a left corner of 60 and tiles of 50, the last
    // tile starts at 460 and would end at 510. The tests for a width above 0 keep an image without
    // size from looping forever.
    m_topLeft.Draw(dc, 0, 0);
    for (int x = m_topLeft.GetWidth(); m_top.GetWidth() > 0 && x < width; x += m_top.GetWidth())
        m_top.Draw(dc, x, 0);
    m_topRight.Draw(dc, width - m_topRight.GetWidth(), 0);
    const int belowSeparator = paneTop + m_separatorLeft.GetHeight();
    // Each side is tiled in two runs, from its top corner to just past the pane's top and from
    // below the separator to the window's bottom. The first run may reach into the separator's
    // band, which is drawn later and covers it.
    for (const auto& edge : {std::pair{&m_left, 0}, {&m_right, width - m_right.GetWidth()}}) {
        const int step = edge.first->GetHeight();
        const int from = edge.first == &m_left ? m_topLeft.GetHeight() : m_topRight.GetHeight();
        for (int y = from; step > 0 && y < paneTop + 5; y += step)
            edge.first->Draw(dc, edge.second, y);
        for (int y = belowSeparator; step > 0 && y < height; y += step)
            edge.first->Draw(dc, edge.second, y);
    }
    m_separatorLeft.Draw(dc, 0, paneTop);
    const int separatorEnd = width - m_separatorRight.GetWidth();
    for (int x = m_separatorLeft.GetWidth(); m_separator.GetWidth() > 0 && x < separatorEnd;
         x += m_separator.GetWidth())
        m_separator.Draw(dc, x, paneTop);
    // One more piece set flush against the right end, so that the pattern meets the end piece with
    // a whole tile: with the end at 480 and a tile of 40 it starts at 440.
    m_separator.Draw(dc, separatorEnd - m_separator.GetWidth(), paneTop);
    m_separatorRight.Draw(dc, separatorEnd, paneTop);
    m_bottomLeft.Draw(dc, 0, height - m_bottomLeft.GetHeight());
    for (int x = m_bottomLeft.GetWidth(); m_bottom.GetWidth() > 0 && x < width; x += m_bottom.GetWidth())
        m_bottom.Draw(dc, x, height - m_bottom.GetHeight());
    m_bottomRight.Draw(dc, width - m_bottomRight.GetWidth(), height - m_bottomRight.GetHeight());
}

// ---- sending ------------------------------------------------------------------------------

void CMIVO_SendDlg::OnSend()
{
    // OnEditSend raises the flag around its own Send, so an ordinary click on the button passes
    // false.
    GuardedCallFrom(kSource, __LINE__, [&] { Send(m_noMenuFlag != 0); });
}

LRESULT CMIVO_SendDlg::OnEditSend(WPARAM, LPARAM)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        m_noMenuFlag = 1;
        Send(true);
        m_noMenuFlag = 0;
        return LRESULT(0);
    });
}

// The flag makes Send take the phrase instead of the input's content, so a draft in the pane is
// not what goes out. The message map limits the id to the phrase range: ID_QUICK_PHRASE_FIRST + 2
// picks the third phrase.
void CMIVO_SendDlg::OnQuickPhrase(UINT id)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        m_quickPhrase = kQuickPhrases[id - ID_QUICK_PHRASE_FIRST];
        m_quickPhraseFlag = 1;
        Send(false);
        m_quickPhraseFlag = 0;
    });
}

void CMIVO_SendDlg::Send(bool fromKeyboard)
{
    // The disabled buttons alone are not enough, since the edit's send message and the menu
    // commands lead here as well.
    if (m_system)
        return;
    tagOutgoingChat chat;
    chat.peerAccount = m_peer.account;
    chat.ownNickname = m_context.session.OwnNickname();
    const std::time_t now = std::time(nullptr);
    // localtime can return null, and then sendTime keeps its initial value. The result is copied
    // because the library reuses its buffer.
    if (const std::tm* local = std::localtime(&now))
        chat.sendTime = *local;
    // The format is copied byte for byte between two types, so a change in the size of either has
    // to stop the build here.
    static_assert(sizeof chat.format == sizeof m_context.inputFormat, "the chat body's 60-byte format");
    std::memcpy(&chat.format, &m_context.inputFormat, sizeof chat.format);
    if (m_quickPhraseFlag) {
        chat.text = m_quickPhrase;
    } else {
        CString text;
        m_pane.Input().GetTranslateText(text, true);
        chat.text = static_cast<LPCSTR>(text);
    }
    chat.fromKeyboard = fromKeyboard;
    chat.closeAfterSend = m_context.config.closeWndAfterSendChatInfo;
    // This method itself neither shows the text nor clears the input; the window is passed along,
    // and ShowSent, ShowNotSent and ClearInput below do those parts.
    SendChatText(chat, m_context.session, *this);
}

void CMIVO_SendDlg::ShowQuickPhrases()
{
    CRect button;
    m_sendButton.GetWindowRect(&button);
    std::vector<tagChatMenuItem> items;
    for (UINT id = ID_QUICK_PHRASE_FIRST; id <= ID_QUICK_PHRASE_LAST; ++id)
        items.push_back({id, kQuickPhrases[id - ID_QUICK_PHRASE_FIRST], false});
    // The menu belongs to the top-level window of the button, which is this dialog, so the chosen
    // id arrives in its message map and reaches OnQuickPhrase.
    TrackChatMenu(CWnd::FromHandle(::GetAncestor(m_sendButton.GetSafeHwnd(), GA_ROOT)), items,
                  CPoint(button.left + kMenuOffset, button.top + kMenuOffset), m_context.faces);
}

void CMIVO_SendDlg::ShowTooLong() { ShowChatNotice(this, kTooLongTitle, kTooLongText); }

void CMIVO_SendDlg::ShowSent(const std::string& header, const std::string& text)
{
    // The display uses inputFormat2 while Send puts inputFormat into the message. A font change
    // has to reach both, or the sender sees another style than the one sent.
    AppendMessage(header, OwnHeaderFormat(), text, m_context.inputFormat2);
}

void CMIVO_SendDlg::ShowNotSent(const std::string& notice)
{
    // The notice is written to the display but not to the history, and m_shown is not told of it
    // as a message.
    m_display.InsertString(notice.c_str(), NoticeFormat());
    ScrollRichEditToEnd(m_display);
}

void CMIVO_SendDlg::ClearInput()
{
    // Forgets the phrase as well as the typed text. The font is applied after the clearing, to the
    // emptied input, and the focus returns so that typing can go on.
    m_quickPhrase.clear();
    m_pane.Input().OnClearAll();
    m_pane.ApplyInputFont();
    m_pane.Input().SetFocus();
}

// Does not destroy the window. It first unlinks the peer, so that nobody finds this conversation
// through it while the request is queued, then posts to the owner. Posting lets the handler that
// called Close finish while its window still exists. Without an owner no request is made.
void CMIVO_SendDlg::Close()
{
    m_peer.conversation = nullptr;
    if (m_owner)
        ::PostMessageA(m_owner, WM_CLOSE_CONVERSATION, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMIVO_SendDlg::OnCloseButton()
{
    GuardedCallFrom(kSource, __LINE__, [&] { Close(); });
}

LRESULT CMIVO_SendDlg::OnEditClose(WPARAM, LPARAM)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        Close();
        return LRESULT(0);
    });
}

void CMIVO_SendDlg::OnOK()
{
    // Enter in the window belongs to the input pane's send key.
}

void CMIVO_SendDlg::OnCancel()
{
    // Escape does not close a conversation.
}

// ---- the send key -------------------------------------------------------------------------

void CMIVO_SendDlg::OnSendKeyMenu()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CRect button;
        m_sendKeyButton.GetWindowRect(&button);
        const bool onEnter = m_context.config.sendOnEnter;
        // Both entries take their tick from the one setting, so exactly one of them is marked.
        TrackChatMenu(this,
                      {{ID_SEND_ON_ENTER, "按 Enter 键发送消息", onEnter},
                       {ID_SEND_ON_CTRL_ENTER, "按 Ctrl+Enter 键发送消息", !onEnter}},
                      CPoint(button.left + kMenuOffset, button.top + kMenuOffset), m_context.faces);
    });
}

// The choice is held in two places, the shared configuration and this window's pane, and both
// handlers change them together so that the menu's tick matches what the key does.
void CMIVO_SendDlg::OnSendOnEnter()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        m_context.config.sendOnEnter = true;
        m_pane.SetSendKey(true);
    });
}

void CMIVO_SendDlg::OnSendOnCtrlEnter()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        m_context.config.sendOnEnter = false;
        m_pane.SetSendKey(false);
    });
}

// Passes the request on to the owner window and returns without waiting for it to be carried out.
LRESULT CMIVO_SendDlg::OnRefreshConversations(WPARAM, LPARAM)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        if (m_owner)
            ::PostMessageA(m_owner, WM_REFRESH_CONVERSATIONS, 0, 0);
        return LRESULT(0);
    });
}

// ---- messages in the display and the history ---------------------------------------------

void CMIVO_SendDlg::AppendMessage(const std::string& header, const CHARFORMAT2A& headerFormat, const std::string& text,
                                  const CHARFORMAT2A& textFormat)
{
    // Has to come before the insertions: the length at this moment is the position where the new
    // message starts.
    m_shown.Started(RichEditLength(m_display));
    // Wine's rich edit repaints a shown control at every insertion: the message's parts go in
    // unpainted and the display paints once.
    const bool frozen = m_display.IsWindowVisible() != FALSE;
    // Only for a visible display, because switching redraw on again would make a hidden control
    // visible.
    if (frozen)
        m_display.SendMessage(WM_SETREDRAW, FALSE, 0);
    m_display.InsertString(header.c_str(), headerFormat);
    m_display.TranslateInsert(text.c_str(), static_cast<int>(text.size()), &textFormat);
    // Trimming falls inside the frozen stretch, so the removal of old messages is not painted
    // separately.
    TrimDisplay();
    if (frozen) {
        m_display.SendMessage(WM_SETREDRAW, TRUE, 0);
        // Switching redraw on does not repaint what changed meanwhile, so the display is
        // invalidated explicitly.
        m_display.Invalidate(FALSE);
    }
    // The scroll is only noted for a minimised window; OnSize carries it out on restore.
    if (IsIconic())
        m_scrollOnRestore = true;
    else
        ScrollRichEditToEnd(m_display);
    // The history receives the same message and is not trimmed here. Its pages are counted again
    // after the insertion, and the viewer moves to the last one.
    CChatRecordDlg& history = HistoryViewer();
    history.InsertString(header, headerFormat);
    history.TranslateInsert(text, textFormat);
    history.CountPages();
    history.UpdatePageButtons();
    history.LastPage();
}

void CMIVO_SendDlg::TrimDisplay()
{
    long from = 0, to = 0;
    if (!m_shown.Trim(from, to))
        return;
    // Selecting the range and replacing it with nothing deletes it; the later text moves up by to
    // - from characters.
    m_display.SetSel(from, to);
    m_display.ReplaceSel("");
}

void CMIVO_SendDlg::AppendIncoming(const std::string& header, const std::string& text, const CHARFORMAT2A& format)
{
    AppendMessage(header, PeerHeaderFormat(), text, format);
    Flash();
}

// Once until the window is activated: it flashes on by itself (FLASHW_TIMERNOFG), and a flash
// asked again while it does costs Wine as much as the first.
void CMIVO_SendDlg::Flash()
{
    if (m_flashing)
        return;
    m_flashing = true;
    FLASHWINFO flash{};
    flash.cbSize = sizeof flash;
    flash.hwnd = m_hWnd;
    flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
    flash.uCount = 100;
    // In milliseconds, so the flash changes once a second.
    flash.dwTimeout = 1000;
    ::FlashWindowEx(&flash);
}

// Acts as a click on the pane's history button. The message is sent, not posted, so the pane has
// handled it when this returns.
void CMIVO_SendDlg::ShowHistory() { m_pane.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANE_HISTORY, BN_CLICKED), 0); }

// Empties the viewer and leaves the display as it is. SaveHistoryOnce later saves from this same
// viewer.
void CMIVO_SendDlg::ClearHistory()
{
    CChatRecordDlg& history = HistoryViewer();
    history.Clear();
}

// ---- the end ------------------------------------------------------------------------------

void CMIVO_SendDlg::SaveHistoryOnce()
{
    // DestroyWindow and OnDestroy both call this, and the second call must do nothing because the
    // viewer's window may be gone by then. The flag is set before the save, so a save that fails
    // is not tried again; OnInitDialog resets it when the window is created anew.
    if (m_logSaved)
        return;
    m_logSaved = true;
    // Only a history that was loaded goes back: a window that never opened writes nothing over it.
    if (m_historyLoaded)
        HistoryViewer().SaveMessage(m_historyPath);
}

BOOL CMIVO_SendDlg::DestroyWindow()
{
    // Size messages during the teardown are ignored from here on. The history is saved before the
    // viewer is destroyed, since it is saved out of the viewer, and the window itself goes last.
    m_initialised = false;
    SaveHistoryOnce();
    if (HistoryViewer().GetSafeHwnd())
        HistoryViewer().DestroyWindow();
    return CDialog::DestroyWindow();
}

// Covers a window that the system destroys without passing through the DestroyWindow override.
// WM_DESTROY reaches a window before its children are destroyed, so the save still comes in time;
// after DestroyWindow it does nothing more.
void CMIVO_SendDlg::OnDestroy()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        m_initialised = false;
        SaveHistoryOnce();
        CDialog::OnDestroy();
    });
}
