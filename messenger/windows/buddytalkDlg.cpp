/*
 * Runs the friends window from creation to destruction: layout, painting, timers and the commands
 * that reach it from the lobby and the contact menu. The constructor wires lists, event handlers
 * and menu commands together; OnInitDialog then creates the lists and makes the first layout, and
 * until that is done size changes are ignored. Lobby messages arrive in OnCopyData and are
 * dispatched back to the On... methods at the end, where the game names start the session and the
 * timer that drains its events. Closing only hides the window and saves its place.
 */
#include "buddytalkDlg.h"

#include <cmath>

#include "DararOrivadAriVID.h"
#include "ExceptionLog.h"
#include "FaceImgMgr.h"
#include "Level.h"
#include "LobbyShareView.h"
#include "MIVO_AddCath.h"
#include "MIVO_Blacklist.h"
#include "SkinPrompts.h"
#include "MessengerConfig.h"
#include "NameTables.h"
#include "Resource.h"
#include "SkinFrame.h"

namespace {

const char kSource[] = "buddytalkDlg";
const UINT kEventIntervalMs = 1000;
const UINT kReconnectIntervalMs = 10000;
const int kListColumnWidth = 650;
// Distance of the own-user panel from the left edge and from the bottom of the caption.
const int kPanelInset = 15;
// Both tables are indexed by FriendsGroup, so their order must match that of the group constants;
// a swapped pair would put a list or header under the wrong group.
const UINT kListIds[kGroupCount] = {IDC_LIST_FRIENDS, IDC_LIST_STRANGERS, IDC_LIST_BLACKLIST};
const UINT kHeaderIds[kGroupCount] = {IDC_HEADER_FRIENDS, IDC_HEADER_STRANGERS, IDC_HEADER_BLACKLIST};

// Turns the layout's cursor kind into a system cursor name; a kind without a case of its own gets
// the arrow.
LPCSTR CursorName(SizingCursor cursor)
{
    switch (cursor) {
    case CURSOR_WEST_EAST:
        return IDC_SIZEWE;
    case CURSOR_NORTH_SOUTH:
        return IDC_SIZENS;
    case CURSOR_NORTHWEST_SOUTHEAST:
        return IDC_SIZENWSE;
    case CURSOR_NORTHEAST_SOUTHWEST:
        return IDC_SIZENESW;
    default:
        return IDC_ARROW;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CbuddytalkDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_QUERYDRAGICON()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_COPYDATA()
    ON_BN_CLICKED(IDC_HIDE, OnHide)
    ON_BN_CLICKED(IDC_HEADER_FRIENDS, OnOpenFriends)
    ON_BN_CLICKED(IDC_HEADER_STRANGERS, OnOpenStrangers)
    ON_BN_CLICKED(IDC_HEADER_BLACKLIST, OnOpenBlacklist)
    ON_COMMAND_RANGE(kFirstContactCommand, kLastContactCommand, OnContactCommand)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_FRIENDS, OnFriendsDoubleClick)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_STRANGERS, OnStrangersDoubleClick)
END_MESSAGE_MAP()

CbuddytalkDlg::CbuddytalkDlg(tagMessengerContext& context)
    : CDialog(IDD_FRIENDS, nullptr),
      m_context(context),
      m_link(context.shareBlock),
      m_reporter(m_link),
      m_hideButton(IDB_HIDE_BUTTON),
      m_settingsButton(IDB_SETTINGS_BUTTON),
      m_frameTopLeft(IDB_FRAME_TOP_LEFT),
      m_frameTop(IDB_FRAME_TOP),
      m_frameTopRight(IDB_FRAME_TOP_RIGHT),
      m_frameLeft(IDB_FRAME_LEFT),
      m_frameRight(IDB_FRAME_RIGHT),
      m_frameBottomLeft(IDB_FRAME_BOTTOM_LEFT),
      m_frameBottom(IDB_FRAME_BOTTOM),
      m_frameBottomRight(IDB_FRAME_BOTTOM_RIGHT),
      m_captionLeft(IDB_CAPTION_LEFT),
      m_captionMiddle(IDB_CAPTION_MIDDLE),
      m_captionRight(IDB_CAPTION_RIGHT),
      m_session(context.session),
      m_personConfig(context.personConfigFile),
      m_events(m_lists[GROUP_FRIENDS], m_lists[GROUP_STRANGERS], m_lists[GROUP_BLACKLIST], *this, m_reporter, m_session,
               context.config),
      m_commands(m_lists[GROUP_FRIENDS], m_lists[GROUP_STRANGERS], m_lists[GROUP_BLACKLIST]),
      m_prompts(m_session),
      m_menuCommands(m_session, m_reporter, m_personConfig, m_prompts, m_lists[GROUP_FRIENDS], m_lists[GROUP_BLACKLIST])
{
    m_icon = ::LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_MAINFRAME), (LPCSTR)RT_GROUP_ICON),
                         MAKEINTRESOURCEA(IDR_MAINFRAME));
    // The caption is as high as its left bitmap; painting, the drag area and the panel's position
    // all follow from this value.
    m_captionHeight = m_captionLeft.GetHeight();
    const char* const names[kGroupCount] = {kGroupFriends, kGroupStrangers, kGroupBlacklist};
    // The services point into the context and at members of this dialog. m_session and
    // m_personConfig are handed on by address, so they have to live as long as the lists use them.
    tagListServices services;
    services.faces = &context.faces;
    services.names = &context.names;
    services.session = &m_session;
    services.personConfig = &m_personConfig;
    services.menuListKind = &context.menuListKind;
    services.menuAccount = &context.menuAccount;
    for (int group = 0; group < kGroupCount; ++group) {
        m_lists[group].SetGroupName(names[group]);
        m_lists[group].Bind(services);
    }
    // Handlers are installed while no window exists yet; they run only later, from the event timer
    // and from contact commands.
    m_events.Install(m_dispatcher);
    m_menuCommands.Install(m_commands);
    m_commands.SetCommand(ID_CONTACT_SEND_MESSAGE,
                          [this](const tagContactTarget& target) { OpenConversation(target.group); });
}

CbuddytalkDlg::~CbuddytalkDlg()
{
    // The lobby must not reach a window that is gone.
    m_context.shareBlock.SetFriendsWindow(nullptr);
    m_context.shareBlock.SetFriendsShown(false);
}

// Attaches the template's controls to their members. CDialog::OnInitDialog triggers it, so headers
// and buttons have no window before that call. The contact lists are absent because CreateLists
// makes them in code.
void CbuddytalkDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    for (int group = 0; group < kGroupCount; ++group)
        DDX_Control(dx, kHeaderIds[group], m_headers[group]);
    DDX_Control(dx, IDC_HIDE, m_hideButton);
    DDX_Control(dx, IDC_SETTINGS, m_settingsButton);
}

int CbuddytalkDlg::OnCreate(LPCREATESTRUCT cs)
{
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    // No taskbar button: exactly the tool-window style.
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    return 0;
}

BOOL CbuddytalkDlg::OnInitDialog()
{
    // The order matters: controls are attached first, then the lobby learns the handle, the window
    // gets its place, the lists are created, and only then is anything laid out.
    return GuardedCallFrom(kSource, __LINE__, [&] {
        CDialog::OnInitDialog();
        // The reporter was built on m_link, so the link gets its sender window before Ready is
        // called.
        m_link.SetSender(m_hWnd);
        m_context.shareBlock.SetFriendsWindow(m_hWnd);
        m_reporter.Ready();
        SetIcon(m_icon, TRUE);
        SetIcon(m_icon, FALSE);
        ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, GetExStyle() ^ WS_EX_WINDOWEDGE);

        tagMessengerConfig& config = m_context.config;
        // The lobby's flag decides the start. If set, the window appears at the configured place
        // and size; otherwise it keeps the template's size and goes to the hidden position.
        if (m_context.shareBlock.FriendsShown()) {
            SetWindowPos(&wndTopMost, config.friendsLeft, config.friendsTop, config.friendsWidth, config.friendsHeight,
                         SWP_SHOWWINDOW);
        } else {
            // The place is taken before the move below; taken afterwards, it would be the hidden
            // position.
            CRect window;
            GetWindowRect(&window);
            ::StoreWindowPlace(config, window.left, window.top, window.Width(), window.Height());
            SetWindowPos(&wndTopMost, kHiddenWindowX, kHiddenWindowY, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        }

        SetWindowText("好友");
        for (CbuddytalkButton& header : m_headers) {
            CRect area;
            header.GetWindowRect(&area);
            ScreenToClient(&area);
            // Only the height is forced here, the width stays as it was; Layout later sets
            // position and width.
            header.SetWindowPos(nullptr, 0, 0, area.Width(), kHeaderHeight, SWP_NOMOVE | SWP_NOZORDER);
        }
        CRect header;
        m_headers[GROUP_FRIENDS].GetWindowRect(&header);
        // The height is read back from the window, and Layout gives this value to each header.
        m_headerHeight = header.Height();
        CRect client;
        GetClientRect(&client);
        m_clientSize = CSize(client.Width(), client.Height());
        m_captionRect.SetRect(0, 0, client.Width(), m_captionHeight);
        m_listHeight = ListHeight(client.Height());

        CreateLists();
        // The skin buttons take the size of one part of their image, whatever the template says.
        // Layout moves them without resizing.
        for (CMIVO_SkinButton* button : {&m_hideButton, &m_settingsButton}) {
            int width = 0, height = 0;
            button->GetPartSize(&width, &height);
            button->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        }
        Layout();
        SetRoundRegion(*this, m_clientSize.cx, m_clientSize.cy);
        // From here on OnSize and OpenGroup lay the window out. The SetWindowPos calls above can
        // already raise WM_SIZE, at a time when the lists do not exist.
        m_layoutDone = true;
        OpenGroup(GROUP_FRIENDS);
        // Captions are written last, when the headers have windows to show them.
        m_events.UpdateAllCaptions();
        return TRUE;
    });
}

void CbuddytalkDlg::CreateLists()
{
    // Cells are 38 x 38 pixels; the list starts empty and grows by four images at a time.
    m_images.Create(38, 38, ILC_COLOR32 | ILC_MASK, 0, 4);
    CBitmap strip;
    strip.LoadBitmap(IDB_FRIEND_IMAGES);
    // White is the mask colour, so white pixels of the strip come out transparent. Add copies the
    // strip and cuts it into cells 38 pixels wide, which is why the bitmap may be local.
    m_images.Add(&strip, RGB(255, 255, 255));
    for (int group = 0; group < kGroupCount; ++group) {
        CMyListCtrl& list = m_lists[group];
        // The 10 x 10 rectangle is only a placeholder; Layout gives each list its real place. The
        // control id comes from kListIds, which ties the list to its double-click handler in the
        // message map.
        list.Create(WS_CHILD | WS_TABSTOP | LVS_SMALLICON, CRect(0, 0, 10, 10), this, kListIds[group]);
        list.InsertColumn(0, "", LVCFMT_CENTER, kListColumnWidth);
        list.SetImageList(&m_images, LVSIL_SMALL);
        list.ShowWindow(SW_SHOW);
    }
}

// Places headers, lists and the two skin buttons from m_clientSize and m_accordion alone, so both
// must be up to date before the call.
void CbuddytalkDlg::Layout()
{
    const tagFriendsLayout layout = ComputeFriendsLayout(m_clientSize.cx, m_clientSize.cy, m_accordion);
    for (int group = 0; group < kGroupCount; ++group) {
        const tagLayoutRect& header = layout.headers[group];
        m_headers[group].SetWindowPos(nullptr, header.left, header.top, header.Width(), m_headerHeight,
                                      SWP_NOZORDER | SWP_NOACTIVATE);
        const tagLayoutRect& list = layout.lists[group];
        m_lists[group].SetWindowPos(nullptr, list.left, list.top, list.Width(), list.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
        m_lists[group].ShowWindow(layout.listShown[group] ? SW_SHOW : SW_HIDE);
    }
    // Only x follows the window's width. The buttons keep the height at which they already stand,
    // so their top is read back in client coordinates and passed on unchanged.
    for (auto [button, x] :
         {std::pair{&m_hideButton, layout.hideButtonX}, {&m_settingsButton, layout.settingsButtonX}}) {
        CRect area;
        button->GetWindowRect(&area);
        ScreenToClient(&area);
        button->SetWindowPos(nullptr, x, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Records the open group in m_accordion through the global function of the same name; without the
// leading :: the method would call itself. Before the first layout only this state changes.
void CbuddytalkDlg::OpenGroup(FriendsGroup group)
{
    ::OpenGroup(m_accordion, group);
    if (m_layoutDone)
        Layout();
}

void CbuddytalkDlg::OnOpenFriends()
{
    GuardedCallFrom(kSource, __LINE__, [&] { OpenGroup(GROUP_FRIENDS); });
}

void CbuddytalkDlg::OnOpenStrangers()
{
    GuardedCallFrom(kSource, __LINE__, [&] { OpenGroup(GROUP_STRANGERS); });
}

void CbuddytalkDlg::OnOpenBlacklist()
{
    GuardedCallFrom(kSource, __LINE__, [&] { OpenGroup(GROUP_BLACKLIST); });
}

// ---- size, frame and mouse --------------------------------------------------------------

void CbuddytalkDlg::OnSize(UINT type, int width, int height)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CDialog::OnSize(type, width, height);
        // Nothing is done before the first layout or when the client size is unchanged, which
        // spares a needless relayout and repaint.
        if (!m_layoutDone || (width == m_clientSize.cx && height == m_clientSize.cy))
            return;
        // The new size is stored first because Layout, the round region and painting all read it.
        m_clientSize = CSize(width, height);
        m_captionRect.SetRect(0, 0, width, m_captionHeight);
        m_listHeight = ListHeight(height);
        Layout();
        SetRoundRegion(*this, m_clientSize.cx, m_clientSize.cy);
        Invalidate();
    });
}

// Limits apply to tracking, that is to sizing with the mouse.
void CbuddytalkDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        info->ptMinTrackSize.x = kMinFriendsWidth;
        info->ptMinTrackSize.y = kMinFriendsHeight;
        info->ptMaxTrackSize.x = kMaxFriendsWidth;
        info->ptMaxTrackSize.y = kMaxFriendsHeight;
    });
}

// The window has no system border, so its sizing edges are worked out here from the mouse point
// and the window rectangle, both in screen coordinates. The result drives OnSetCursor and
// OnNcLButtonDown.
UINT CbuddytalkDlg::OnNcHitTest(CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    return static_cast<UINT>(FriendsHitTest(point.x, point.y, {window.left, window.top, window.right, window.bottom}));
}

BOOL CbuddytalkDlg::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    ::SetCursor(::LoadCursorA(nullptr, CursorName(CursorOfHit(static_cast<int>(hitTest)))));
    // TRUE ends the processing; otherwise the default handling could replace the cursor just set.
    return TRUE;
}

void CbuddytalkDlg::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // Zero means that the hit is not a sizing edge and the press takes the default route. Any
        // other value is sent as a system command, which starts the system's own sizing loop.
        const unsigned command = SizeCommandOfHit(static_cast<int>(hitTest));
        if (command != 0)
            SendMessage(WM_SYSCOMMAND, command, MAKELPARAM(point.x, point.y));
        else
            CDialog::OnNcLButtonDown(hitTest, point);
    });
}

void CbuddytalkDlg::OnLButtonDown(UINT flags, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // The caption is painted in the client area, so a press on it is turned into a press on a
        // system caption and the window can be dragged. It is posted, not sent, so this handler
        // finishes first.
        if (m_captionRect.PtInRect(point))
            PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
        CDialog::OnLButtonDown(flags, point);
    });
}

// ---- painting -----------------------------------------------------------------------------

BOOL CbuddytalkDlg::OnEraseBkgnd(CDC*) { return TRUE; }

HCURSOR CbuddytalkDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_icon); }

void CbuddytalkDlg::OnPaint()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // The paint DC is made before the iconic test, since it also validates the update region;
        // without it WM_PAINT would keep coming.
        CPaintDC dc(this);
        if (IsIconic()) {
            DrawIconCentred(&dc, *this, m_icon);
            return;
        }
        PaintWindow(&dc);
    });
}

// Composes the whole window in the back buffer and copies it in one go. Together with
// OnEraseBkgnd, which erases nothing, this avoids flicker. Later steps draw over earlier ones, so
// the white fill comes first.
void CbuddytalkDlg::PaintWindow(CDC* dc)
{
    const int width = m_clientSize.cx;
    const int height = m_clientSize.cy;
    // Colours and font are set only when Prepare returns true; on other paints the buffer's DC is
    // used with the settings it already has.
    if (m_backBuffer.Prepare(dc, width, height)) {
        CDC* buffer = m_backBuffer.Dc();
        buffer->SetBkColor(RGB(255, 255, 255));
        buffer->SetBkMode(TRANSPARENT);
        buffer->SelectObject(GetFont());
    }
    CDC* buffer = m_backBuffer.Dc();
    // The body between the frame's pieces is the white of the buffer's background.
    buffer->FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    const tagSkinCaption caption{&m_captionLeft, &m_captionMiddle, &m_captionRight};
    DrawSkinCaption(buffer, caption, width);
    const char title[] = "好友";
    const CSize text = buffer->GetTextExtent(title, sizeof title - 1);
    // Centres the title vertically: with a caption 30 high and text 12 high, y is 9. The size less
    // one leaves out the terminating zero.
    buffer->TextOut(10, (m_captionHeight - text.cy) / 2, title, sizeof title - 1);
    const tagSkinFrame frame{&m_frameTopLeft, &m_frameTop,        &m_frameTopRight, &m_frameLeft,
                             &m_frameRight,   &m_frameBottomLeft, &m_frameBottom,   &m_frameBottomRight};
    DrawSkinFrame(buffer, frame, m_captionHeight, width, height);
    PaintOwnPanel(buffer, kPanelInset, m_captionHeight + kPanelInset);
    m_backBuffer.CopyTo(dc);
}

void CbuddytalkDlg::PaintOwnPanel(CDC* dc, int x, int y)
{
    const CDararOrivadAriVID& session = m_context.session;
    const bool female = session.genderText == "0";
    // The avatar is grey while the session is not connected.
    CImage* face = session.connected ? m_context.faces.GetFace(session.faceId, female)
                                     : m_context.faces.GetGreyFace(session.faceId, female);
    // Without a face image the frame and avatar are left out, but name and level are still drawn.
    if (face) {
        // Each fill leaves one-pixel lines of the one before it, giving a bevelled frame. The
        // first stays visible at the left and top at x - 2, the second at the right and bottom at
        // x + 51, the third at x - 1, the fourth at x + 50. The 50 x 50 face covers the rest.
        dc->FillSolidRect(x - 2, y - 2, 54, 54, 0x99A8AC);
        dc->FillSolidRect(x - 1, y - 1, 53, 53, 0xE1FFFF);
        dc->FillSolidRect(x - 1, y - 1, 52, 52, 0x716F64);
        dc->FillSolidRect(x, y, 51, 51, 0xE1FFFF);
        // HALFTONE smooths the scaled avatar; Windows asks for the brush origin to be set again
        // after choosing this mode, or the brush pattern may be misaligned.
        dc->SetStretchBltMode(HALFTONE);
        ::SetBrushOrgEx(dc->GetSafeHdc(), 0, 0, nullptr);
        face->StretchBlt(dc->GetSafeHdc(), x, y, 50, 50, SRCCOPY);
    }
    CString nickname;
    nickname.Format("昵称：%s", session.nickname.c_str());
    dc->SetTextColor(RGB(0, 0, 0));
    dc->TextOut(x + 60, y + 10, nickname);
    dc->TextOut(x + 60, y + 30, CString("等级："));
    // The level is drawn on the same row as its label, 36 pixels further right.
    const POINT origin{x + 96, y + 30};
    m_context.faces.DrawLevel(LevelOfExperience(static_cast<uint32_t>(session.experience)), dc, origin);
}

// ---- hide, close and destroy --------------------------------------------------------------

void CbuddytalkDlg::StoreWindowPlace()
{
    CRect window;
    GetWindowRect(&window);
    ::StoreWindowPlace(m_context.config, window.left, window.top, window.Width(), window.Height());
}

// Moves the window out of view instead of destroying it, so timers, session events and lobby
// commands go on working. If the shared block is not mapped, nothing happens and the window stays
// where it is.
void CbuddytalkDlg::Hide()
{
    if (!m_context.shareBlock.IsMapped())
        return;
    m_context.shareBlock.SetFriendsShown(false);
    // Must come before the move, so that the place written to the settings file is the one the
    // user chose.
    StoreWindowPlace();
    SetWindowPos(&wndTopMost, kHiddenWindowX, kHiddenWindowY, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    WriteWindowPlace(m_context.configFile, m_context.config);
}

void CbuddytalkDlg::OnHide()
{
    GuardedCallFrom(kSource, __LINE__, [&] { Hide(); });
}

// The base class is not called, so closing the window does not end the dialog.
void CbuddytalkDlg::OnClose()
{
    GuardedCallFrom(kSource, __LINE__, [&] { Hide(); });
}

void CbuddytalkDlg::OnDestroy()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        StoreWindowPlace();
        KillTimer(EVENT_TIMER);
        KillTimer(RECONNECT_TIMER);
        // A box may never have been opened, or may have lost its window already; hence the test of
        // both pointer and handle.
        for (auto* box : {&m_limitBox, &m_duplicateLoginBox}) {
            if (*box && (*box)->GetSafeHwnd())
                (*box)->DestroyWindow();
        }
        if (m_addFriendDialog && m_addFriendDialog->GetSafeHwnd())
            m_addFriendDialog->DestroyWindow();
        // The lists are emptied while their windows still exist; child windows are destroyed only
        // after the parent's WM_DESTROY has been handled.
        for (CMyListCtrl& list : m_lists)
            list.RemoveAll();
        CDialog::OnDestroy();
    });
}

// ---- timers -------------------------------------------------------------------------------

// A drain's changes to the lists are drawn once, when it is over.
void CbuddytalkDlg::OnTimer(UINT id)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        if (id == EVENT_TIMER) {
            // The batch covers this branch only and must be declared before the drain, since its
            // lifetime marks the span in which list changes are held together.
            CListsBatch batch{&m_lists[GROUP_FRIENDS], &m_lists[GROUP_STRANGERS], &m_lists[GROUP_BLACKLIST]};
            m_dispatcher.Drain(m_context.session.Events());
        } else if (id == RECONNECT_TIMER) {
            m_events.OnReconnectTimer();
        }
        CDialog::OnTimer(id);
    });
}

// Starting a timer that already runs just restarts its ten seconds, and stopping one that is not
// running does no harm, so callers need not track its state.
void CbuddytalkDlg::SetReconnectTimer(bool running)
{
    if (running)
        SetTimer(RECONNECT_TIMER, kReconnectIntervalMs);
    else
        KillTimer(RECONNECT_TIMER);
}

void CbuddytalkDlg::RepaintOwnPanel() { Invalidate(FALSE); }

void CbuddytalkDlg::SetGroupCaption(FriendsGroup group, const std::string& text)
{
    m_headers[group].SetWindowText(text.c_str());
    m_headers[group].Invalidate();
}

// The friends window holds no notice windows yet: they come with the sliding notice.
void CbuddytalkDlg::DeleteNotices() {}

// The box has only an OK button and is tied to the shared block so that it can notify the lobby.
void CbuddytalkDlg::ShowDuplicateLoginBox()
{
    ShowModelessBox(m_duplicateLoginBox, "好友系统", "  您的账号被重复登陆，请退出游戏！", true, true);
}

// The program's sounds come with its sound player; until then an event plays nothing.
void CbuddytalkDlg::PlayEventSound(const char*) {}

// ---- contacts: the menu's commands, its boxes and the add-friend dialog ------------------------------

void CbuddytalkDlg::OnContactCommand(UINT id)
{
    // The constructor gave the lists the addresses of menuListKind and menuAccount; the command
    // acts on the contact these two name, not on a selection read here.
    GuardedCallFrom(kSource, __LINE__, [&] { m_commands.Execute(id, m_context.menuListKind, m_context.menuAccount); });
}

void CbuddytalkDlg::OnFriendsDoubleClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    GuardedCallFrom(kSource, __LINE__, [&] { OpenConversation(GROUP_FRIENDS); });
}

void CbuddytalkDlg::OnStrangersDoubleClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    GuardedCallFrom(kSource, __LINE__, [&] { OpenConversation(GROUP_STRANGERS); });
}

// The conversation window is not built yet: a double click and 32773 open nothing.
void CbuddytalkDlg::OpenConversation(FriendsGroup) {}

void CbuddytalkDlg::ShowModelessBox(std::unique_ptr<CMIVO_Blacklist>& slot, const char* title, const char* text,
                                    bool okOnly, bool notifyLobby)
{
    // An earlier box in the same slot loses its window before its object is replaced, so each slot
    // holds at most one box.
    if (slot && slot->GetSafeHwnd())
        slot->DestroyWindow();
    slot = std::make_unique<CMIVO_Blacklist>();
    // Everything is set before Create, because Create already runs the dialog's initialisation.
    slot->SetTitle(title);
    slot->SetText(text);
    slot->SetOkOnly(okOnly);
    if (notifyLobby)
        slot->SetNotifyLobby(&m_context.shareBlock, 0);
    slot->SetCentreOnScreen(true);
    if (slot->Create(IDD_MESSAGE_BOX, nullptr))
        slot->SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CbuddytalkDlg::ShowAddFriendDialog(const tagFriendProposal& proposal)
{
    // A new proposal replaces a dialog that is still open, along with whatever was entered in it.
    if (m_addFriendDialog && m_addFriendDialog->GetSafeHwnd())
        m_addFriendDialog->DestroyWindow();
    m_addFriendDialog = std::make_unique<CMIVO_AddCath>(proposal, m_session);
    m_addFriendDialog->SetSendsRequest(true);
    m_addFriendDialog->SetCentreOnScreen(true);
    if (m_addFriendDialog->Create(IDD_ADD_FRIEND, nullptr))
        m_addFriendDialog->SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

// ---- the lobby's commands -----------------------------------------------------------------

BOOL CbuddytalkDlg::OnCopyData(CWnd* sender, COPYDATASTRUCT* data)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        // The data belongs to the sender and is valid only during this message, so the command is
        // handled before returning. The handlers are this object's own ILobbyCommands methods.
        if (data)
            DispatchLobbyCommand(static_cast<uint32_t>(data->dwData), data->lpData, data->cbData, *this);
        return CDialog::OnCopyData(sender, data);
    });
}

// Within the friend limit the add-friend dialog offers the lobby's proposal and sends the
// request itself; at the limit a box says so.
void CbuddytalkDlg::OnAddFriendProposal(const tagFriendProposal& proposal)
{
    // Both the friends list and the blacklist go into the limit check.
    if (AtFriendLimit(m_lists[GROUP_FRIENDS], m_lists[GROUP_BLACKLIST])) {
        ShowModelessBox(m_limitBox, kFriendLimitTitle, kFriendLimitText, false, false);
        return;
    }
    ShowAddFriendDialog(proposal);
}

void CbuddytalkDlg::OnProfileChanged()
{
    CLobbyShareView& block = m_context.shareBlock;
    tagLobbyProfile profile;
    // The block is mapped on demand; if mapping or reading fails, the session keeps its old
    // values.
    if (!block.EnsureMapped() || !block.ReadProfile(profile))
        return;
    CDararOrivadAriVID& session = m_context.session;
    // Compared before UpdateOwnInfo, which is given the new values; afterwards there would be no
    // difference left to find. A change of room or seat alone is passed on to the session without
    // a repaint.
    const bool changed = OwnPanelChanged(profile, session.nickname, session.faceId, session.experience);
    session.UpdateOwnInfo(profile.lobbyState, profile.seatState, profile.nickname, profile.userId, profile.faceId,
                          profile.experience, profile.gameId, profile.roomId);
    if (changed)
        Invalidate(FALSE);
}

void CbuddytalkDlg::OnRoomNames(std::vector<NameTableEntry> table) { m_context.names.SetRooms(std::move(table)); }

// The arrival of the game names is the start signal: the session starts and events are drained
// from then on, once a second. The names are stored first so that they are there when the first
// events are handled.
void CbuddytalkDlg::OnGameNames(std::vector<NameTableEntry> table)
{
    m_context.names.SetGames(std::move(table));
    m_context.session.StartSession();
    SetTimer(EVENT_TIMER, kEventIntervalMs);
}

// Takes over the seat state alone, leaving the rest of the session's own data untouched and
// painting nothing.
void CbuddytalkDlg::OnSelfState()
{
    CLobbyShareView& block = m_context.shareBlock;
    tagLobbyProfile profile;
    if (block.EnsureMapped() && block.ReadProfile(profile))
        m_context.session.seatState = profile.seatState;
}
