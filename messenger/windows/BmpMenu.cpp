/*
 * Runs a popup menu as a window of its own: Track builds the window and its toolbar, places them,
 * blocks in a modal loop and tears them down once EndLoop has ended that loop. A submenu is opened
 * by a message whose handler builds another menu on the stack and calls its Track, so the loops
 * nest as deep as the open menus. The m_parentMenu and m_child links join them: keys travel down
 * the links, and closing runs from the innermost menu back up. AttachMenu has to come before
 * Track, which fails without a menu handle.
 */
#include "BmpMenu.h"

#include <vector>

#include "mfc/afxapp.h"

#include "ExceptionLog.h"
#include "FaceImgMgr.h"
#include "MenuToolBar.h"

namespace {

const char kSource[] = "BmpMenu";
const char kClassName[] = "BitmapMenu";
// Dialog modal frame, topmost, tool window, window edge, control parent.
const DWORD kMenuExStyle = 0x00010189;
// A pop-up with a border that clips its children. (The child style is left out: a menu window
// must not be clipped to its owner.)
const DWORD kMenuStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER;

// Registers, on first use, a copy of the MFC default window class under a name of its own, by
// which IsMenuWindow later tells these windows from others.
LPCSTR MenuClass()
{
    WNDCLASSA wc{};
    if (!::GetClassInfoA(AfxGetInstanceHandle(), kClassName, &wc)) {
        ::GetClassInfoA(AfxGetInstanceHandle(), AfxDefaultWndClass(), &wc);
        wc.lpszClassName = kClassName;
        ::RegisterClassA(&wc);
    }
    return kClassName;
}

// Touching an edge still fits: with a right edge of 1920 and a width of 200, x = 1720 passes and
// 1721 does not.
bool Fits(const CRect& desktop, int x, int y, int width, int height)
{
    return x >= desktop.left && y >= desktop.top && x + width <= desktop.right && y + height <= desktop.bottom;
}

}  // namespace

BEGIN_MESSAGE_MAP(CBmpMenu, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_MESSAGE(WM_SYSKEYDOWN, OnSystemKey)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MENU_CLEAR_PRESSED, OnClearPressed)
    ON_MESSAGE(WM_MENU_OPEN_SUBMENU, OnOpenSubmenu)
END_MESSAGE_MAP()

CBmpMenu::CBmpMenu(int leftWidth, int passOn1, HBITMAP background, int passOn2, CImage* picture, CSkinImage* strip)
    : m_picture(picture),
      m_strip(strip),
      m_background(background),
      m_passOn1(passOn1),
      m_passOn2(passOn2),
      m_leftWidth(leftWidth)
{
    m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_STROKE_PRECIS,
                      CLIP_STROKE_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH, "宋体");
}

CBmpMenu::~CBmpMenu()
{
    // CMenu's destructor destroys the handle it still holds, so a borrowed one is let go first.
    if (!m_ownsMenu)
        m_menu.Detach();
}

void CBmpMenu::AttachMenu(HMENU menu, bool owns)
{
    // m_ownsMenu still describes the previous handle here, so it must be read before it is
    // overwritten below.
    if (!m_ownsMenu)
        m_menu.Detach();
    else
        m_menu.DestroyMenu();
    m_menu.Attach(menu);
    m_ownsMenu = owns;
}

void CBmpMenu::SetLevelRow(bool on, int level, CSkinImage* oneLevel, CSkinImage* fourLevels, CSkinImage* sixteenLevels)
{
    // The image pointers are kept as they are, so the images must outlive the painting of this
    // menu.
    m_levelRow = on;
    m_level = level;
    m_levelImages[0] = oneLevel;
    m_levelImages[1] = fourLevels;
    m_levelImages[2] = sixteenLevels;
}

bool CBmpMenu::IsMenuWindow(HWND window)
{
    char name[32] = "";
    return window && ::GetClassNameA(window, name, sizeof name) && lstrcmpA(name, kClassName) == 0;
}

// ---- the loop ------------------------------------------------------------------------------------

bool CBmpMenu::Track(UINT, int x, int y, CWnd* ownerOrParent, const RECT* exclude)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        // The submenu flag must be set before Track: it decides whether ownerOrParent is cast to a
        // menu or taken as the owner.
        if (IsSubmenu()) {
            m_parentMenu = static_cast<CBmpMenu*>(ownerOrParent);
            m_owner = m_parentMenu ? m_parentMenu->Owner() : nullptr;
        } else {
            m_owner = ownerOrParent;
        }
        if (!m_owner || !::IsWindow(m_owner->GetSafeHwnd()) || !m_menu.m_hMenu)
            return false;
        // Sent before the toolbar is filled, so that changes the owner makes to the menu in its
        // handler come in time.
        if (IsSubmenu())
            m_owner->SendMessage(WM_INITMENUPOPUP, (WPARAM)m_menu.m_hMenu, MAKELPARAM(m_indexInParent, FALSE));
        else
            m_owner->SendMessage(WM_INITMENU, (WPARAM)m_menu.m_hMenu, 0);
        if (!CreateMenuWindow(ownerOrParent))
            return false;
        if (m_parentMenu)
            m_parentMenu->m_child = this;

        // CreateMenuWindow has refused a menu without buttons, so count is at least 1 and both
        // indexes are valid.
        CRect first, last;
        const int count = m_toolbar->GetButtonCount();
        m_toolbar->GetItemRect(0, &first);
        m_toolbar->GetItemRect(count - 1, &last);
        // An item 150 wide beside a left column of 28 gives a window 184 wide.
        const int width = first.Width() + m_leftWidth + 6;
        const int height = last.bottom - first.top + 6;
        Place(x, y, width, height, exclude);
        m_toolbar->SetWindowPos(nullptr, m_leftWidth, 0, first.Width() + 6, height,
                                SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);

        // Not for a submenu: activating the owner would deactivate the parent menu, and its
        // OnActivate would close the whole chain.
        if (!IsSubmenu())
            m_owner->SetForegroundWindow();
        ShowWindow(SW_SHOWNOACTIVATE);
        SetFocus();
        if (m_flags & kMenuFromKeyboard)
            m_toolbar->SetHotItem(0);
        m_flags &= ~kMenuFromKeyboard;
        m_owner->SendMessage(WM_ENTERMENULOOP, (WPARAM)m_menu.m_hMenu, (LPARAM)m_hWnd);

        // Blocks until EndLoop; submenus opened meanwhile run their own Track inside this call.
        RunModalLoop();

        // CloseSubmenus may already have cleared the link, or another submenu may have taken it,
        // so it is reset only if it still points here.
        if (m_parentMenu && m_parentMenu->m_child == this)
            m_parentMenu->m_child = nullptr;
        m_toolbar->FreeItems();
        m_toolbar->DestroyWindow();
        m_toolbar.reset();
        // Sets off OnDestroy, which tells the owner that the loop is over and gives the focus back
        // to a parent menu.
        DestroyWindow();
        return true;
    });
}

// On failure, which includes a menu that yields no buttons, neither window nor toolbar is left
// behind, so Track can simply return false.
bool CBmpMenu::CreateMenuWindow(CWnd* parent)
{
    if (!CreateEx(kMenuExStyle, MenuClass(), "", kMenuStyle, 0, 0, 0, 0, parent->GetSafeHwnd(), nullptr))
        return false;
    m_toolbar = std::make_unique<CMenuToolBar>(*this);
    if (!m_toolbar->CreateBar(this)) {
        m_toolbar.reset();
        DestroyWindow();
        return false;
    }
    m_toolbar->Fill(m_menu);
    if (m_toolbar->GetButtonCount() == 0) {
        m_toolbar->DestroyWindow();
        m_toolbar.reset();
        DestroyWindow();
        return false;
    }
    return true;
}

void CBmpMenu::EndLoop()
{
    // Hiding an active menu moves the activation elsewhere: that is not a click outside.
    m_ending = true;
    if (m_hWnd)
        ShowWindow(SW_HIDE);
    // Ends the loop only; the windows are destroyed by the Track call that was waiting in it.
    EndModalLoop(0);
}

void CBmpMenu::CloseChain()
{
    CBmpMenu* top = this;
    while (top->m_parentMenu)
        top = top->m_parentMenu;
    // The chain is copied first, so the walk does not depend on links that may change as menus
    // close. With A open, its submenu B and B's submenu C, the order is C, B, A.
    std::vector<CBmpMenu*> chain;
    for (CBmpMenu* menu = top; menu; menu = menu->m_child)
        chain.push_back(menu);
    for (auto menu = chain.rbegin(); menu != chain.rend(); ++menu)
        (*menu)->EndLoop();
}

void CBmpMenu::CloseSubmenus()
{
    std::vector<CBmpMenu*> open;
    for (CBmpMenu* menu = m_child; menu; menu = menu->m_child)
        open.push_back(menu);
    // Cleared before the loops end, so that keys go to this menu's own toolbar at once and not to
    // a closing submenu.
    m_child = nullptr;
    for (auto menu = open.rbegin(); menu != open.rend(); ++menu)
        (*menu)->EndLoop();
}

// A submenu beside its item (the exclude rectangle), else flipped up or to the left; a top menu
// at the point, else flipped left or up, whichever fits the desktop.
void CBmpMenu::Place(int x, int y, int width, int height, const RECT* exclude)
{
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    int left = x, top = y;
    bool move = true;
    if (exclude) {
        const CRect item(*exclude);
        left = item.right;
        top = item.top;
        if (!Fits(desktop, left, top, width, height)) {
            if (item.right + width <= desktop.right && item.bottom - height >= desktop.top) {
                top = item.bottom - height;
            } else if (item.left - width >= desktop.left && item.top + height <= desktop.bottom) {
                // On a 1920 x 1080 desktop, take an item from 1700 to 1850 with its top at 500 and
                // a 200 x 300 submenu: 1850 + 200 is too far right, so left becomes 1500 and top
                // stays 500.
                left = item.left - width;
            } else if (Fits(desktop, item.left - width, item.bottom - height, width, height)) {
                left = item.left - width;
                top = item.bottom - height;
            } else {
                // No side fits: the window stays at (0, 0), where it was created, and only takes
                // its size.
                move = false;
            }
        }
    } else if (!Fits(desktop, x, y, width, height)) {
        // At (100, 1000) on a 1920 x 1080 desktop, a 200 x 300 menu cannot flip left (-100), so
        // its top moves up to 700. If no flip fits, it stays at the point.
        const int above = y - height;
        if (x - width >= desktop.left && y + height <= desktop.bottom) {
            left = x - width;
        } else if (above >= desktop.top && x + width <= desktop.right) {
            top = above;
        } else if (above >= desktop.top && x - width >= desktop.left) {
            left = x - width;
            top = above;
        }
    }
    if (move)
        SetWindowPos(&wndTopMost, left, top, width, height, SWP_NOACTIVATE);
    else
        SetWindowPos(&wndTopMost, 0, 0, width, height, SWP_NOACTIVATE | SWP_NOMOVE);
}

// ---- messages ---------------------------------------------------------------------------------------

BOOL CBmpMenu::OnEraseBkgnd(CDC*) { return TRUE; }

void CBmpMenu::OnPaint()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        // OnEraseBkgnd paints nothing, so this fill is what clears the background.
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        PaintPictures(&dc, client);
    });
}

void CBmpMenu::PaintPictures(CDC* dc, const CRect& client)
{
    const HDC hdc = dc->GetSafeHdc();
    const int stripWidth = m_strip ? m_strip->GetWidth() : 0;
    if (m_strip && !m_strip->IsNull()) {
        HDC source = m_strip->GetDC();
        ::SetStretchBltMode(hdc, HALFTONE);
        ::SetBrushOrgEx(hdc, 0, 0, nullptr);
        ::StretchBlt(hdc, 0, 0, stripWidth, client.Height(), source, 0, 0, stripWidth, m_strip->GetHeight(), SRCCOPY);
        m_strip->ReleaseDC();
    }
    int pictureHeight = 0;
    if (m_picture && !m_picture->IsNull()) {
        m_picture->BitBlt(hdc, stripWidth + 1, 0, SRCCOPY);
        pictureHeight = m_picture->GetHeight();
    }
    if (!m_levelRow)
        return;
    // A strip 24 wide and a picture 40 high give x = 25 and y = 42: the text starts at (25, 45)
    // and the level images at (50, 44).
    const int x = stripWidth + 1;
    const int y = pictureHeight ? pictureHeight + 2 : 0;
    CFont* old = dc->SelectObject(&m_font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_MENUTEXT));
    dc->TextOut(x, y + 3, CString("等级"));
    dc->SelectObject(old);
    CFaceImgMgr::DrawLevelRow(m_level, dc, POINT{x + 25, y + 2}, m_levelImages[0], m_levelImages[1], m_levelImages[2]);
}

// Deactivation to anything but another bitmap menu ends the chain: a click outside, another
// program, the owner itself.
void CBmpMenu::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CWnd::OnActivate(state, other, minimized);
        // Opening a submenu passes the test because its window has the menu class. m_ending keeps
        // the hiding done by EndLoop from starting CloseChain again.
        if (state == WA_INACTIVE && !m_ending && !IsMenuWindow(other ? other->GetSafeHwnd() : nullptr))
            CloseChain();
    });
}

void CBmpMenu::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // Each menu hands the key to its child, so it ends up at the innermost toolbar whichever
        // menu has the focus.
        if (m_child)
            m_child->SendMessage(WM_KEYDOWN, key, MAKELPARAM(repeat, flags));
        else if (m_toolbar)
            m_toolbar->SendMessage(WM_KEYDOWN, key, MAKELPARAM(repeat, flags));
    });
}

void CBmpMenu::OnChar(UINT ch, UINT repeat, UINT flags)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // Same route as OnKeyDown, but the innermost menu looks the character up as a mnemonic.
        if (m_child)
            m_child->SendMessage(WM_CHAR, ch, MAKELPARAM(repeat, flags));
        else if (m_toolbar)
            m_toolbar->ChooseByMnemonic(ch);
    });
}

LRESULT CBmpMenu::OnSystemKey(WPARAM, LPARAM)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        // Alt and F10 arrive here; they close every open menu and get no default handling.
        CloseChain();
        return LRESULT(0);
    });
}

void CBmpMenu::OnDestroy()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CWnd::OnDestroy();
        // The owner may have been destroyed while the loop ran, so its window is checked again.
        if (m_owner && ::IsWindow(m_owner->GetSafeHwnd()))
            m_owner->SendMessage(WM_EXITMENULOOP, 0, 0);
        if (m_parentMenu && ::IsWindow(m_parentMenu->GetSafeHwnd()))
            m_parentMenu->SetFocus();
    });
}

LRESULT CBmpMenu::OnClearPressed(WPARAM, LPARAM)
{
    if (m_toolbar)
        m_toolbar->ForgetPressed();
    return 0;
}

// Opens the submenu of the item at the toolbar point in wParam, beside the item; returns when it
// has closed.
LRESULT CBmpMenu::OnOpenSubmenu(WPARAM wParam, LPARAM lParam)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        if (!m_toolbar)
            return LRESULT(0);
        // The casts to short keep negative coordinates negative.
        const CPoint point(static_cast<short>(LOWORD(wParam)), static_cast<short>(HIWORD(wParam)));
        const int index = m_toolbar->ItemAt(point);
        const HMENU submenu = m_toolbar->SubmenuOf(index);
        if (!submenu)
            return LRESULT(0);
        CRect item;
        m_toolbar->GetItemRect(index, &item);
        m_toolbar->ClientToScreen(&item);
        // Widened to the left over the picture column, so a submenu flipped left clears this whole
        // window, not just the toolbar.
        item.left -= m_leftWidth;
        CBmpMenu child(0, m_passOn1, m_background, m_passOn2, nullptr, nullptr);
        // The handle belongs to the parent's menu, so the child must not destroy it.
        child.AttachMenu(submenu, false);
        // Set before Track, which reads both bits: one for the parent link, one to highlight the
        // first item.
        child.m_flags = kSubmenu | (static_cast<UINT>(lParam) & kMenuFromKeyboard);
        child.m_indexInParent = index;
        child.Track(0, 0, 0, this, &item);
        return LRESULT(0);
    });
}

// A command that reaches a menu window belongs to the owner.
BOOL CBmpMenu::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Posted, not sent, so the owner's handler does not run inside this call.
    if (m_owner && ::IsWindow(m_owner->GetSafeHwnd()))
        m_owner->PostMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}
