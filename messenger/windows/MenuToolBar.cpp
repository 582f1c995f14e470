// The system bitmaps (OBM_CHECK) are declared only with OEMRESOURCE.
#define OEMRESOURCE

#include "MenuToolBar.h"

#include <cctype>
#include <cstring>

#include "BmpMenu.h"
#include "ExceptionLog.h"

namespace {

const char kSource[] = "MenuToolBar";
const UINT kToolBarId = 0xE800;
// Wrapable, flat, list, custom erase.
const DWORD kBarStyle = 0x3A00;
const COLORREF kHotText = 0xFFFFFF;
// A COLORREF keeps blue in its high byte, so this is a dark blue: blue 0x9B, red and green 0.
const COLORREF kHotBackground = 0x9B0000;

int CheckWidth() { return ::GetSystemMetrics(SM_CXMENUCHECK); }
int CheckHeight() { return ::GetSystemMetrics(SM_CYMENUCHECK); }

// The item's mnemonic: the character after a single '&', lower case; 0 for none.
int MnemonicOf(const char* text)
{
    for (const char* c = text; *c; ++c) {
        if (*c != '&')
            continue;
        // A doubled '&' is a literal ampersand, so both characters are skipped: "A && &B" gives
        // 'b'.
        if (c[1] == '&') {
            ++c;
            continue;
        }
        // A single '&' at the very end marks nothing and gives 0.
        return c[1] ? std::tolower(static_cast<unsigned char>(c[1])) : 0;
    }
    return 0;
}

// A copy of a menu bitmap with its four system greys replaced, as a menu draws its marks.
HBITMAP RecolouredCopy(HBITMAP source, int width, int height, const COLORREF (&from)[4], const COLORREF (&to)[4])
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The negative height makes the rows run top-down. At 32 bits a row has no padding, so the
    // pixels can be walked below as one flat array.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP copy = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC sourceDc = ::CreateCompatibleDC(screen);
    HDC copyDc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    // If one of the three objects is missing, those that were made are freed and the caller gets
    // null.
    if (!copy || !sourceDc || !copyDc) {
        if (copy)
            ::DeleteObject(copy);
        if (sourceDc)
            ::DeleteDC(sourceDc);
        if (copyDc)
            ::DeleteDC(copyDc);
        return nullptr;
    }
    HGDIOBJ oldSource = ::SelectObject(sourceDc, source);
    HGDIOBJ oldCopy = ::SelectObject(copyDc, copy);
    ::SetTextColor(copyDc, RGB(0, 0, 0));
    ::SetBkColor(copyDc, RGB(255, 255, 255));
    ::BitBlt(copyDc, 0, 0, width, height, sourceDc, 0, 0, SRCCOPY);
    ::GdiFlush();
    // GDI batches its drawing, so the flush has to come before the bits are read directly. A
    // monochrome source has by now become black for 0 bits and white for 1 bits, through the text
    // and background colours set above.
    auto* pixel = static_cast<uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
        // The old colour is kept in rgb, so a replacement that happens to equal a later entry of
        // `from` is not replaced a second time.
        const uint32_t rgb = pixel[i] & 0xFFFFFF;  // 0x00RRGGBB
        for (int k = 0; k < 4; ++k) {
            const COLORREF c = from[k];
            // A COLORREF has red in the low byte and the bitmap has blue there, so the channels
            // are swapped for the comparison: COLORREF 0x9B0000 is pixel 0x00009B.
            if (rgb == ((uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c))) {
                const COLORREF n = to[k];
                pixel[i] = (uint32_t(GetRValue(n)) << 16) | (uint32_t(GetGValue(n)) << 8) | GetBValue(n);
                break;
            }
        }
    }
    ::SelectObject(sourceDc, oldSource);
    ::SelectObject(copyDc, oldCopy);
    ::DeleteDC(sourceDc);
    ::DeleteDC(copyDc);
    // The caller owns the copy and has to delete it.
    return copy;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMenuToolBar, CToolBarCtrl)
    ON_WM_CREATE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_MENUBAR_CLICK, OnMenuBarClick)
    ON_MESSAGE(WM_MENU_CLEAR_PRESSED, OnClearPressed)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT(TBN_HOTITEMCHANGE, OnHotItemChange)
END_MESSAGE_MAP()

CMenuToolBar::CMenuToolBar(CBmpMenu& menu) : m_menu(menu) {}

CMenuToolBar::~CMenuToolBar() = default;

BOOL CMenuToolBar::CreateBar(CWnd* parent)
{
    // The CCS_ styles stop the toolbar from sizing and placing itself, and it is created with an
    // empty rectangle, so its size and position must be set from outside.
    return Create(WS_CHILD | kBarStyle | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN, CRect(0, 0, 0, 0), parent,
                  kToolBarId);
}

int CMenuToolBar::OnCreate(LPCREATESTRUCT cs)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        if (CToolBarCtrl::OnCreate(cs) == -1)
            return -1;
        ModifyStyle(WS_VISIBLE, 0);
        ModifyStyleEx(0, WS_EX_TOOLWINDOW);
        SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = sizeof metrics;
        // If the menu font cannot be read or created, the toolbar keeps its own font and DrawItem
        // falls back to the stock GUI font.
        if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) &&
            m_menuFont.CreateFontIndirect(&metrics.lfMenuFont))
            SetFont(&m_menuFont, FALSE);
        return 0;
    });
}

// Appends a button for each readable item of the menu. Existing buttons stay, so a refill needs
// FreeItems first.
void CMenuToolBar::Fill(CMenu& menu)
{
    // The toolbar must know the structure size before the first button is added.
    SetButtonStructSize(sizeof(TBBUTTON));
    SetBitmapSize(CSize(CheckWidth(), CheckHeight()));
    const int count = menu.GetMenuItemCount();
    for (int position = 0; position < count; ++position) {
        auto copy = std::make_unique<tagItemCopy>();
        std::memset(copy.get(), 0, sizeof *copy);
        MENUITEMINFOA& info = copy->info;
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_DATA | MIIM_STRING;
        info.dwTypeData = copy->text;
        // One character less than the buffer, which was zeroed above, so a long text is cut and
        // still ends in a zero.
        info.cch = sizeof copy->text - 1;
        // An item that cannot be read gets no button, and the later buttons then have indexes
        // lower than their menu positions.
        if (!menu.GetMenuItemInfo(position, &info, TRUE))
            continue;
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;
        const bool disabled = (info.fState & (MFS_GRAYED | MFS_DISABLED)) != 0;
        TBBUTTON button{};
        button.iBitmap = 0;
        button.idCommand = static_cast<int>(info.wID);
        // One item a row: every button wraps, a disabled one too.
        button.fsState = static_cast<BYTE>((disabled || separator ? 0 : TBSTATE_ENABLED) | TBSTATE_WRAP);
        button.fsStyle = static_cast<BYTE>(separator ? BTNS_SEP : BTNS_BUTTON);
        // The button carries a raw pointer to the copy. Moving the unique_ptr into m_items leaves
        // the copy where it is, so this pointer and the text pointer stay valid until FreeItems
        // clears the list.
        button.dwData = reinterpret_cast<DWORD_PTR>(copy.get());
        button.iString = separator ? 0 : reinterpret_cast<INT_PTR>(copy->text);
        m_items.push_back(std::move(copy));
        AddButtons(1, &button);
    }
    // The toolbar sized the buttons for its own layout. Each is widened by a check mark's width,
    // because DrawItem puts a square for the mark before the label: 80 with a mark of 15 becomes
    // 95.
    for (int index = 0; index < GetButtonCount(); ++index) {
        const tagItemCopy* item = ItemOf(index);
        if (!item || (item->info.fType & MFT_SEPARATOR))
            continue;
        TBBUTTONINFOA size{};
        size.cbSize = sizeof size;
        size.dwMask = TBIF_SIZE | TBIF_BYINDEX;
        if (GetButtonInfo(index, &size)) {
            size.cx = static_cast<WORD>(size.cx + CheckWidth());
            SetButtonInfo(index, &size);
        }
    }
}

void CMenuToolBar::FreeItems()
{
    // The buttons go before the copies, since their data and drawing point into them.
    while (GetButtonCount() > 0)
        DeleteButton(0);
    m_items.clear();
}

// Gives the copy that Fill attached to the button, or null for a negative index or one the toolbar
// does not know. Callers may therefore pass the -1 of ItemAt or GetHotItem straight in.
const CMenuToolBar::tagItemCopy* CMenuToolBar::ItemOf(int index) const
{
    TBBUTTON button{};
    if (index < 0 || !GetButton(index, &button))
        return nullptr;
    return reinterpret_cast<const tagItemCopy*>(button.dwData);
}

// Asks the toolbar for the state that Fill set, not the menu. Separators count as disabled.
bool CMenuToolBar::IsEnabled(int index) const
{
    TBBUTTON button{};
    return index >= 0 && GetButton(index, &button) && (button.fsState & TBSTATE_ENABLED) &&
           !(button.fsStyle & BTNS_SEP);
}

int CMenuToolBar::ItemAt(CPoint point) const
{
    // HitTest answers a negative number for a point that is on a separator or on no button.
    const int index = HitTest(&point);
    if (index < 0 || index >= GetButtonCount())
        return -1;
    const tagItemCopy* item = ItemOf(index);
    return item && !(item->info.fType & MFT_SEPARATOR) ? index : -1;
}

HMENU CMenuToolBar::SubmenuOf(int index) const
{
    const tagItemCopy* item = ItemOf(index);
    return item ? item->info.hSubMenu : nullptr;
}

// ---- mouse --------------------------------------------------------------------------------------

void CMenuToolBar::OnMouseMove(UINT flags, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CToolBarCtrl::OnMouseMove(flags, point);
        // Windows also sends WM_MOUSEMOVE when the pointer has not moved, for example when a
        // window appears under it. Such repeats must not start a hover.
        if (point == m_lastMove)
            return;
        m_lastMove = point;
        const int index = ItemAt(point);
        // The hover is armed once on entering an item, not again for each move within it.
        if (index < 0 || !IsEnabled(index) || index == m_hoverIndex)
            return;
        m_hoverIndex = index;
        m_hoverPoint = point;
        // The last field is the hover time: 1 ms, so the item reacts almost as soon as the pointer
        // rests on it.
        TRACKMOUSEEVENT track{sizeof track, TME_HOVER, m_hWnd, 1};
        ::TrackMouseEvent(&track);
    });
}

// Resting on an item with a submenu opens it; on any other item it closes the open ones.
void CMenuToolBar::OnMouseHover(UINT, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        const int index = ItemAt(point);
        // The pointer may have gone to another item since tracking began; a late hover is dropped.
        if (index < 0 || index != m_hoverIndex)
            return;
        if (SubmenuOf(index)) {
            SimulatePress(point, false);
        } else {
            m_menu.CloseSubmenus();
            // With no item marked as pressed, the one whose submenu was just closed can be opened
            // again.
            m_pressedIndex = -1;
        }
    });
}

// The toolbar's own press handling is not used: an enabled item that is not the pressed one
// closes this menu's submenus and is taken in a posted click.
void CMenuToolBar::OnLButtonDown(UINT flags, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        const int index = ItemAt(point);
        // A click on an item whose submenu a hover has already opened stops here, so the submenu
        // is not closed and reopened.
        if (index < 0 || !IsEnabled(index) || index == m_pressedIndex)
            return;
        m_menu.CloseSubmenus();
        // Posted, so the press handler has returned before a submenu opens or the chain closes.
        // The flags travel along, and with them the keyboard mark from SimulatePress.
        PostMessage(WM_MENUBAR_CLICK, flags, MAKELPARAM(point.x, point.y));
        m_pressedIndex = index;
    });
}

// Left empty on purpose: the base class would complete a click of its own here and send the
// command itself.
void CMenuToolBar::OnLButtonUp(UINT, CPoint) {}

// Runs the same path as a real click. The key flags of the mouse message double as the mark that
// tells OnMenuBarClick whether the keyboard was used.
void CMenuToolBar::SimulatePress(CPoint point, bool fromKeyboard)
{
    const WPARAM keys = fromKeyboard ? kMenuFromKeyboard : MK_LBUTTON;
    SendMessage(WM_LBUTTONDOWN, keys, MAKELPARAM(point.x, point.y));
    SendMessage(WM_LBUTTONUP, fromKeyboard ? kMenuFromKeyboard : 0, MAKELPARAM(point.x, point.y));
}

LRESULT CMenuToolBar::OnMenuBarClick(WPARAM wParam, LPARAM lParam)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        // The casts to short restore the sign of the packed coordinates: 0xFFFB is -5, not 65531.
        const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        const int index = ItemAt(point);
        // The point is looked up afresh; if it is on no item, ItemAt gives -1, ItemOf gives null
        // and the click is ignored.
        const tagItemCopy* item = ItemOf(index);
        if (!item)
            return LRESULT(0);
        if (item->info.hSubMenu) {
            // The mask passes on the keyboard mark and drops the mouse key flags.
            m_menu.SendMessage(WM_MENU_OPEN_SUBMENU, MAKEWPARAM(point.x, point.y), wParam & kMenuFromKeyboard);
            return LRESULT(0);
        }
        // An item without a submenu is a command. It is posted to the owner, so this handler can
        // go on to close the chain without waiting for the command to run.
        if (CWnd* owner = m_menu.Owner())
            owner->PostMessage(WM_COMMAND, item->info.wID, 0);
        m_menu.CloseChain();
        return LRESULT(0);
    });
}

LRESULT CMenuToolBar::OnClearPressed(WPARAM, LPARAM)
{
    // No item has index -1, so the next press on an enabled item is accepted, whichever it is.
    m_pressedIndex = -1;
    return 0;
}

// ---- keyboard -------------------------------------------------------------------------------------

void CMenuToolBar::PressHotItem(bool fromKeyboard)
{
    const int hot = GetHotItem();
    CRect item;
    if (hot < 0 || !GetItemRect(hot, &item))
        return;
    // Without this reset OnLButtonDown would drop the press when the highlighted item is already
    // the pressed one.
    m_pressedIndex = -1;
    // One pixel inside the corner is enough for the hit test: an item at (0, 20) is pressed at (1,
    // 21).
    SimulatePress(CPoint(item.left + 1, item.top + 1), fromKeyboard);
}

void CMenuToolBar::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        switch (key) {
        case VK_RETURN:
            PressHotItem(true);
            return;
        case VK_RIGHT:
            // With no highlighted item the index is -1 and SubmenuOf gives null, so the key does
            // nothing.
            if (SubmenuOf(GetHotItem()))
                PressHotItem(true);
            return;
        case VK_ESCAPE:
            m_menu.CloseChain();
            return;
        case VK_LEFT:
            // Left closes this submenu through its parent and then clears the parent's pressed
            // item, so that the same item can be opened again. A menu without a parent ignores the
            // key.
            if (CBmpMenu* parent = m_menu.ParentMenu()) {
                parent->CloseSubmenus();
                parent->SendMessage(WM_MENU_CLEAR_PRESSED, 0, 0);
            }
            return;
        default:
            // Up and down move the highlight as the toolbar does.
            CToolBarCtrl::OnKeyDown(key, repeat, flags);
        }
    });
}

// A single match is highlighted and pressed, several matches just move the highlight, and with no
// match the owner is asked.
void CMenuToolBar::ChooseByMnemonic(UINT ch)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // The mask keeps the value in the range tolower accepts; MnemonicOf lowers its side too,
        // so case does not matter.
        const int wanted = std::tolower(static_cast<int>(ch & 0xFF));
        std::vector<int> matches;
        for (int index = 0; index < GetButtonCount(); ++index) {
            const tagItemCopy* item = ItemOf(index);
            if (item && !(item->info.fType & MFT_SEPARATOR) && MnemonicOf(item->text) == wanted)
                matches.push_back(index);
        }
        if (matches.size() == 1) {
            SetHotItem(matches[0]);
            PressHotItem(true);
            return;
        }
        if (matches.size() > 1) {
            const int hot = GetHotItem();
            // The highlight goes to the first match after the current one and wraps round: with
            // matches 1, 4 and 6, hot item 4 leads to 6, and 6 leads back to 1.
            int next = matches[0];
            for (int index : matches) {
                if (index > hot) {
                    next = index;
                    break;
                }
            }
            SetHotItem(next);
            return;
        }
        CWnd* owner = m_menu.Owner();
        if (!owner)
            return;
        // As a system menu does, the unmatched character goes to the owner as WM_MENUCHAR, and the
        // high word of the answer selects the action.
        const LRESULT answer =
            owner->SendMessage(WM_MENUCHAR, MAKEWPARAM(ch, MF_POPUP), reinterpret_cast<LPARAM>(m_menu.MenuHandle()));
        if (HIWORD(answer) == MNC_CLOSE)
            m_menu.CloseChain();
        else if (HIWORD(answer) == MNC_EXECUTE)
            owner->SendMessage(WM_COMMAND, LOWORD(answer), 0);
    });
}

// ---- drawing ---------------------------------------------------------------------------------------

// A disabled item never lights up (Wine's toolbar would light it); any other new hot item is
// reported to the owner.
void CMenuToolBar::OnHotItemChange(NMHDR* header, LRESULT* result)
{
    *result = 0;
    GuardedCallFrom(kSource, __LINE__, [&] {
        const auto* change = reinterpret_cast<const NMTBHOTITEM*>(header);
        // When the pointer leaves the bar there is no new item to check or report, and the zero
        // result lets the highlight go.
        if (change->dwFlags & HICF_LEAVING)
            return;
        // The notification names the item by command, not by index. An unknown command gives -1,
        // which IsEnabled rejects, and the non-zero result then refuses the change.
        const int newIndex = static_cast<int>(SendMessage(TB_COMMANDTOINDEX, static_cast<WPARAM>(change->idNew), 0));
        if (!IsEnabled(newIndex)) {
            *result = 1;
            return;
        }
        // The owner hears of an item once, however often the toolbar repeats the notification for
        // it.
        if (change->idNew == m_hotCommand)
            return;
        m_hotCommand = change->idNew;
        const int index = static_cast<int>(SendMessage(TB_COMMANDTOINDEX, static_cast<WPARAM>(change->idNew), 0));
        const tagItemCopy* item = ItemOf(index);
        CWnd* owner = m_menu.Owner();
        if (!item || !owner)
            return;
        // Rebuilds the flags a system menu would send with WM_MENUSELECT: a checked item with a
        // submenu gives MF_HILITE, MF_CHECKED and MF_POPUP.
        UINT state = MF_HILITE;
        if (item->info.fState & MFS_CHECKED)
            state |= MF_CHECKED;
        if (item->info.fState & (MFS_GRAYED | MFS_DISABLED))
            state |= MF_GRAYED | MF_DISABLED;
        // WM_MENUSELECT identifies an item with a submenu by its index and a plain item by its
        // command.
        const UINT id = item->info.hSubMenu ? static_cast<UINT>(index) : item->info.wID;
        if (item->info.hSubMenu)
            state |= MF_POPUP;
        owner->SendMessage(WM_MENUSELECT, MAKEWPARAM(id, state), reinterpret_cast<LPARAM>(m_menu.MenuHandle()));
    });
}

void CMenuToolBar::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    *result = CDRF_DODEFAULT;
    GuardedCallFrom(kSource, __LINE__, [&] {
        auto* draw = reinterpret_cast<NMTBCUSTOMDRAW*>(header);
        switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREERASE: {
            // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background
            // colour, without a brush. The skip result keeps the toolbar from erasing over it.
            CRect client;
            GetClientRect(&client);
            ::SetBkColor(draw->nmcd.hdc, ::GetSysColor(COLOR_MENU));
            ::ExtTextOutA(draw->nmcd.hdc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
            *result = CDRF_SKIPDEFAULT;
            break;
        }
        // The toolbar sends the item stage below only if this answer asks for it; otherwise
        // DrawItem would not be called.
        case CDDS_PREPAINT:
            *result = CDRF_NOTIFYITEMDRAW;
            break;
        case CDDS_ITEMPREPAINT:
            *result = DrawItem(draw);
            break;
        default:
            break;
        }
    });
}

LRESULT CMenuToolBar::DrawItem(NMTBCUSTOMDRAW* draw)
{
    // This is the pointer Fill stored as the button's data. Separators are left to the toolbar's
    // own drawing.
    const auto* item = reinterpret_cast<const tagItemCopy*>(draw->nmcd.lItemlParam);
    if (!item || (item->info.fType & MFT_SEPARATOR))
        return CDRF_DODEFAULT;
    const HDC dc = draw->nmcd.hdc;
    const bool hot = (draw->nmcd.uItemState & CDIS_HOT) != 0;
    const bool disabled = (item->info.fState & (MFS_GRAYED | MFS_DISABLED)) != 0;
    CRect rect(draw->nmcd.rc);
    rect.left += 1;
    const COLORREF background = hot ? kHotBackground : ::GetSysColor(COLOR_MENU);
    // Hot is tested before disabled, so a hot row has white text in either state.
    const COLORREF text = hot ? kHotText : ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
    ::SetBkColor(dc, background);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);

    // The mark's square is as wide as the row is high: in a row 18 high starting at 1 it spans 1
    // to 19, and the label starts at 21.
    const CRect square(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
    DrawCheck(dc, square, *item, hot, disabled);

    CRect label(square.right + 2, rect.top, rect.right, rect.bottom);
    ::SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc, m_menuFont.GetSafeHandle() ? m_menuFont.GetSafeHandle()
                                                                    : ::GetStockObject(DEFAULT_GUI_FONT));
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    // A highlight copy one pixel down and right, with the grey text drawn over it, gives the
    // engraved look of a disabled item.
    if (disabled && !hot) {
        CRect raised = label;
        raised.OffsetRect(1, 1);
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::DrawTextA(dc, item->text, -1, &raised, format);
    }
    ::SetTextColor(dc, text);
    ::DrawTextA(dc, item->text, -1, &label, format);
    ::SelectObject(dc, oldFont);
    // The arrow takes the text colour, so it turns white together with the label on a hot row.
    if (item->info.hSubMenu)
        DrawArrow(dc, rect, text);
    return CDRF_SKIPDEFAULT;
}

void CMenuToolBar::DrawCheck(HDC dc, const CRect& square, const tagItemCopy& item, bool hot, bool disabled)
{
    const bool checked = (item.info.fState & MFS_CHECKED) != 0;
    HBITMAP mark = checked ? item.info.hbmpChecked : item.info.hbmpUnchecked;
    bool systemMark = false;
    if (checked && !mark) {
        mark = ::LoadBitmapA(nullptr, MAKEINTRESOURCEA(OBM_CHECK));
        // Remembers that the mark was loaded here and has to be deleted at the end; the item's own
        // bitmaps are not this function's to delete.
        systemMark = mark != nullptr;
    }
    if (checked) {
        CRect edge = square;
        if (!hot) {
            // A 50 % dither of the menu colour behind the mark.
            const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
            // Each WORD is one row of the 8 by 8 pattern, and alternate rows are shifted by a
            // pixel. A monochrome pattern brush takes the text colour for 0 bits and the
            // background colour for 1 bits, so both are set for the fill and put back afterwards.
            HBITMAP dither = ::CreateBitmap(8, 8, 1, 1, pattern);
            HBRUSH brush = ::CreatePatternBrush(dither);
            const COLORREF oldText = ::SetTextColor(dc, ::GetSysColor(COLOR_MENU));
            const COLORREF oldBack = ::SetBkColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            ::FillRect(dc, &edge, brush);
            ::SetTextColor(dc, oldText);
            ::SetBkColor(dc, oldBack);
            ::DeleteObject(brush);
            ::DeleteObject(dither);
        }
        ::DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
    // An unchecked item without a bitmap of its own ends here, with nothing drawn in its square.
    if (!mark)
        return;
    BITMAP size{};
    ::GetObjectA(mark, sizeof size, &size);
    // A mark larger than the square is cropped, not scaled. A smaller one is centred: 13 wide in a
    // square of 18 starts 2 pixels in.
    const int width = size.bmWidth < square.Width() ? size.bmWidth : square.Width();
    const int height = size.bmHeight < square.Height() ? size.bmHeight : square.Height();
    const int x = square.left + (square.Width() - width) / 2;
    const int y = square.top + (square.Height() - height) / 2;
    if (disabled) {
        ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(mark), 0, x, y, width, height,
                     DST_BITMAP | DSS_DISABLED);
    } else {
        // The two arrays pair up by index. Light grey stands for the background and becomes the
        // row's colour, so the mark blends in on hot and normal rows alike.
        const COLORREF from[4] = {RGB(0, 0, 0), RGB(0x80, 0x80, 0x80), RGB(0xC0, 0xC0, 0xC0), RGB(0xFF, 0xFF, 0xFF)};
        const COLORREF to[4] = {::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNSHADOW),
                                hot ? kHotBackground : ::GetSysColor(COLOR_MENU), ::GetSysColor(COLOR_BTNHIGHLIGHT)};
        if (HBITMAP copy = RecolouredCopy(mark, size.bmWidth, size.bmHeight, from, to)) {
            HDC source = ::CreateCompatibleDC(dc);
            // The copy is deselected again before it is deleted, because GDI does not delete a
            // bitmap that is still selected into a DC.
            HGDIOBJ old = ::SelectObject(source, copy);
            ::BitBlt(dc, x, y, width, height, source, 0, 0, SRCCOPY);
            ::SelectObject(source, old);
            ::DeleteDC(source);
            ::DeleteObject(copy);
        }
    }
    if (systemMark)
        ::DeleteObject(mark);
}

void CMenuToolBar::DrawArrow(HDC dc, const CRect& item, COLORREF colour)
{
    // A quarter of the check mark's width, but at least 2, so the arrow stays visible with small
    // marks. A width of 15 gives 3, and in an item ending at 100 the tip is at 95 and the base at
    // 92.
    const int half = CheckWidth() / 4 > 2 ? CheckWidth() / 4 : 2;
    const int tipX = item.right - half - 2;
    const int middleY = item.top + item.Height() / 2;
    const POINT triangle[3] = {{tipX - half, middleY - half}, {tipX - half, middleY + half}, {tipX, middleY}};
    HBRUSH brush = ::CreateSolidBrush(colour);
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    // The old brush and pen are selected back before the new ones are deleted, as the DC belongs
    // to the caller and must not keep deleted objects.
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    ::Polygon(dc, triangle, 3);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}
