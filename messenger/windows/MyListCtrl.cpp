/*
 * Keeps the records of one group and the items of a small-icon list view in step, linked through
 * the item data, which holds a record's serial. Edits call Changing before they touch the items
 * and ask for a repaint last; inside a batch, repaints and sorts are only noted, and EndBatch
 * carries them out. Painting reads item rectangles back from the control, finds each record by its
 * serial and draws into a back buffer. A right click posts a message to the list itself, whose
 * handler builds the menu from a copy of the selected record.
 */
#include "MyListCtrl.h"

#include "BmpMenu.h"
#include "ContactMenu.h"
#include "ExceptionLog.h"
#include "FaceImgMgr.h"
#include "Level.h"
#include "NameTables.h"
#include "FriendsEvents.h"
#include "PersonConfig.h"

namespace {

const char kSource[] = "MyListCtrl";
// A COLORREF is laid out 0x00BBGGRR, so this is blue 200 without red or green.
const COLORREF kHoverFrame = 0xC80000;
const COLORREF kPlainFrame = 0xFFFFFF;
const UINT kTextFormat = DT_SINGLELINE | DT_END_ELLIPSIS;  // 0x8020

}  // namespace

BEGIN_MESSAGE_MAP(CMyListCtrl, CListCtrl)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_LIST_MENU, OnListMenu)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

CMyListCtrl::CMyListCtrl()
{
    m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_STROKE_PRECIS,
                      CLIP_STROKE_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH, "宋体");
}

CMyListCtrl::~CMyListCtrl() = default;

// The small-icon view keeps item positions; a list view (LVS_LIST) would ignore them and the
// column could never be made. Selection stays shown when the list loses the focus.
BOOL CMyListCtrl::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The view type is a two-bit number, not a set of flags, so the old value must be cleared
    // first: LVS_LIST (3) combined with LVS_SMALLICON (2) would stay 3.
    cs.style = (cs.style & ~LVS_TYPEMASK) | LVS_SMALLICON | LVS_SHOWSELALWAYS;
    // With auto-arrange on, the control would put items back in its own layout and undo
    // StackItems.
    cs.style &= ~LVS_AUTOARRANGE;
    return CListCtrl::PreCreateWindow(cs);
}

// ---- records and items ----------------------------------------------------------------------

bool CMyListCtrl::AddEntry(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                           int32_t faceId, const std::string& genderText, int32_t online)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        FriendEntry* entry = m_records.Add(account, nickname, userId, experience, faceId, genderText, online);
        if (!entry)
            return false;
        Changing();
        // The item goes to the end whatever its online state; putting it in order is left to Sort.
        const int item = InsertItem(GetItemCount(), nickname.c_str(), 0);
        if (item < 0) {
            m_records.Remove(account);  // a failed insertion adds no record
            return false;
        }
        // This is the item's only link to its record: without it, EntryOfItem could not find what
        // to paint.
        SetItemData(item, static_cast<DWORD_PTR>(ItemDataOf(*entry)));
        // Only the new last row needs a place; the rows before it keep theirs.
        StackItems(item);
        RepaintNow();
        return true;
    });
}

void CMyListCtrl::UpdateEntry(const std::string& account, const std::string& nickname, int32_t userId, int32_t faceId,
                              int32_t experience, uint16_t gameId, uint16_t roomId, int32_t online, bool full)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // Stands in while no name table is bound, so Update gets a valid reference either way.
        static const CNameTables noNames;
        const FriendEntry* entry = m_records.Update(account, nickname, userId, faceId, experience, gameId, roomId,
                                                    online, full, m_services.names ? *m_services.names : noNames);
        if (!entry)
            return;
        // A record without an item keeps its new values; only the display part is skipped.
        const int item = ItemOfId(entry->serial);
        if (item < 0)
            return;
        Changing();
        // The online bit may have changed, so the data is written again. The item keeps its row
        // until the next Sort.
        SetItemData(item, static_cast<DWORD_PTR>(ItemDataOf(*entry)));
        if (full)
            SetItemText(item, 0, entry->nickname.c_str());
    });
}

bool CMyListCtrl::RemoveEntry(const std::string& account)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        FriendEntry* entry = m_records.Find(account);
        const int item = entry ? ItemOfId(entry->serial) : -1;
        if (item < 0)
            return false;
        Changing();
        DeleteItem(item);
        // Later items have moved down one index, so their rows must follow. After item 2 of five
        // goes, the former item 3 is item 2 and moves from 3 x height to 2 x height.
        StackItems(item);
        // Must come before the record is removed, since the conversation pointer is read from it.
        if (entry->conversation && m_closeConversation)
            m_closeConversation(entry->conversation);
        m_records.Remove(account);
        RepaintNow();
        return true;
    });
}

// Every record goes at once (one by one, each removal would move every item after it).
void CMyListCtrl::RemoveAll()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        Changing();
        for (const FriendEntry& entry : m_records.Entries()) {
            // The closer must not add or remove records of this list, because the loop is still
            // walking the container.
            if (entry.conversation && m_closeConversation)
                m_closeConversation(entry.conversation);
        }
        DeleteAllItems();
        m_records.Clear();
        RepaintNow();
    });
}

// Called by the control during SortItems. The first two arguments are item data, not indexes, and
// the third is the list passed by Sort.
int CALLBACK CMyListCtrl::CompareItems(LPARAM first, LPARAM second, LPARAM self)
{
    const auto* list = reinterpret_cast<const CMyListCtrl*>(self);
    // The shift drops the online bit: data 14 and 15 both lead to id 7. The comparison below gets
    // the unshifted data, so it still sees that bit.
    const auto a = list->m_sortKeys.find(static_cast<int32_t>(first >> 1));
    const auto b = list->m_sortKeys.find(static_cast<int32_t>(second >> 1));
    // An item without a record compares equal to the others instead of being dereferenced.
    if (a == list->m_sortKeys.end() || b == list->m_sortKeys.end())
        return 0;
    return CompareFriendItems(first, a->second.entry->nickname, a->second.position, second, b->second.entry->nickname,
                              b->second.position);
}

// The tie-break of equal texts is the position an item had before the sort, taken once.
void CMyListCtrl::Sort()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        if (m_batchDepth > 0) {
            // Any number of requests within a batch end in one sort, run by EndBatch once the
            // depth is back to 0.
            m_sortPending = true;
            return;
        }
        Changing();
        const int count = GetItemCount();
        m_sortKeys.clear();
        m_sortKeys.reserve(static_cast<size_t>(count));
        for (int item = 0; item < count; ++item) {
            const int id = IdOfItem(item);
            if (const FriendEntry* entry = m_records.FindBySerial(id))
                m_sortKeys[id] = {entry, item};
        }
        SortItems(&CMyListCtrl::CompareItems, reinterpret_cast<DWORD_PTR>(this));
        // The keys hold plain pointers to records, which a later removal would leave dangling, so
        // they do not outlive the sort.
        m_sortKeys.clear();
        // A row follows from the item's index, and sorting can change every index, so the whole
        // column is placed again.
        StackItems(0);
        RepaintNow();
    });
}

void CMyListCtrl::Refresh()
{
    GuardedCallFrom(kSource, __LINE__, [&] { RepaintNow(); });
}

int CMyListCtrl::IdOfAccount(const std::string& account) const
{
    const FriendEntry* entry = m_records.Find(account);
    return entry ? entry->serial : -1;
}

bool CMyListCtrl::CopyEntry(const std::string& account, FriendEntry& copy) const
{
    const FriendEntry* entry = m_records.Find(account);
    if (!entry)
        return false;
    copy = *entry;
    return true;
}

FriendEntry* CMyListCtrl::EntryOfItem(int item)
{
    const int id = IdOfItem(item);
    // The records belong to this non-const list, so removing const from the result of the look-up
    // is allowed.
    return id < 0 ? nullptr : const_cast<FriendEntry*>(m_records.FindBySerial(id));
}

int CMyListCtrl::IdOfItem(int item) const
{
    if (item < 0 || item >= GetItemCount())
        return -1;
    // Halving drops the online bit, and the signed cast keeps a negative value negative.
    return static_cast<int>(static_cast<intptr_t>(GetItemData(item)) >> 1);
}

// The item data is the id twice plus the online bit: the list view's own search finds it in
// one call for either bit, where reading every item's data would cost a message each.
int CMyListCtrl::ItemOfId(int32_t id) const
{
    if (id < 0)
        return -1;
    // Id 7 is looked for as 14 (offline), then as 15 (online).
    for (const LPARAM data : {static_cast<LPARAM>(id) * 2, static_cast<LPARAM>(id) * 2 + 1}) {
        LVFINDINFOA find{};
        find.flags = LVFI_PARAM;
        find.lParam = data;
        const int item = FindItem(&find);
        if (item >= 0)
            return item;
    }
    return -1;
}

FriendEntry* CMyListCtrl::SelectedEntry()
{
    POSITION position = GetFirstSelectedItemPosition();
    return position ? EntryOfItem(GetNextSelectedItem(position)) : nullptr;
}

// ---- the column ------------------------------------------------------------------------------

int CMyListCtrl::RowHeight() const
{
    CRect bounds;
    // Item 0 stands for all rows, which are taken to be equally high. StackItems and PaintItems
    // stop on 0, which also keeps PaintItems from dividing by it.
    if (GetItemCount() == 0 || !GetItemRect(0, &bounds, LVIR_BOUNDS))
        return 0;
    return bounds.Height();
}

// Wine's list view gives and takes item positions in client coordinates, and the small-icon view
// scrolls by pixels: row j stands at j x height less the scrolled distance.
void CMyListCtrl::StackItems(int first)
{
    const int height = RowHeight();
    if (height <= 0)
        return;
    const int left = -GetScrollPos(SB_HORZ);
    // Scrolled down by 40 with rows 20 high, item 3 belongs at -40 + 60 = 20, the second visible
    // row.
    const int top = -GetScrollPos(SB_VERT);
    const int count = GetItemCount();
    for (int item = first < 0 ? 0 : first; item < count; ++item) {
        const POINT row{left, top + item * height};
        CPoint at;
        // Only items out of place are moved, so a straight column costs no position changes.
        if (!GetItemPosition(item, &at) || at.x != row.x || at.y != row.y)
            SetItemPosition(item, row);
    }
}

bool CMyListCtrl::ItemsSideBySide(int firstPainted, int lastPainted) const
{
    const int count = GetItemCount();
    if (count < 2)
        return false;
    CPoint top;
    GetItemPosition(0, &top);
    auto besideFirst = [&](int item) {
        CPoint at;
        // One pixel of tolerance: with the first item at 0, an item at 1 counts as beside it and
        // one at 20 as below it.
        return GetItemPosition(item, &at) && at.y <= top.y + 1;
    };
    if (besideFirst(1))
        return true;
    // Starts at 1 at the lowest, because item 0 compared with itself would count as beside.
    for (int item = firstPainted < 1 ? 1 : firstPainted; item <= lastPainted && item < count; ++item) {
        if (besideFirst(item))
            return true;
    }
    return false;
}

void CMyListCtrl::RepaintNow()
{
    if (!m_hWnd)
        return;
    if (m_batchDepth > 0) {
        m_repaintPending = true;
        return;
    }
    // RDW_UPDATENOW paints before this returns, so items and records must already agree when it is
    // called. That is why edits call it last.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

// Batches nest, so each call needs its own EndBatch.
void CMyListCtrl::BeginBatch() { ++m_batchDepth; }

void CMyListCtrl::Changing()
{
    // Redraw is switched off once per batch, at the first change. Outside a batch this does
    // nothing.
    if (m_batchDepth > 0 && !m_redrawOff && m_hWnd) {
        SetRedraw(FALSE);
        m_redrawOff = true;
    }
}

// Only a batch that changed something lays the list out again and repaints it: turning the
// redraw back on costs a layout of every item.
void CMyListCtrl::EndBatch()
{
    // The depth is counted down inside the condition: from 2, the first call leaves 1 and returns,
    // and the second reaches 0 and does the work. A call without an open batch is ignored.
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_hWnd)
        return;
    if (m_redrawOff) {
        SetRedraw(TRUE);
        m_redrawOff = false;
    }
    if (m_sortPending) {
        m_sortPending = false;
        // The depth is 0 by now, so Sort does its work instead of setting the flag again.
        Sort();
    }
    if (m_repaintPending) {
        m_repaintPending = false;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    }
}

// ---- painting ----------------------------------------------------------------------------------

// The control's own item drawing is never used: each paint draws the items that meet the clip
// box into the back buffer, on the list's background, and copies that part to the window.
void CMyListCtrl::OnPaint()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        CRect clip;
        dc.GetClipBox(&clip);
        if (clip.IsRectEmpty())
            clip = client;
        // Text mode and font are set only when Prepare returns true; other paints rely on what the
        // buffer already has selected.
        if (m_backBuffer.Prepare(&dc, client.Width(), client.Height())) {
            m_backBuffer.Dc()->SetBkMode(TRANSPARENT);
            m_backBuffer.Dc()->SelectObject(&m_font);
        }
        CDC* buffer = m_backBuffer.Dc();
        buffer->FillSolidRect(&clip, GetBkColor());
        PaintItems(buffer, clip);
        // The same rectangle that was filled is copied, so anything an item draws beyond the clip
        // box stays in the buffer.
        dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top, SRCCOPY);
    });
}

void CMyListCtrl::PaintItems(CDC* dc, const CRect& clip)
{
    const int count = GetItemCount();
    const int height = RowHeight();
    if (count == 0 || height <= 0)
        return;
    // The items stand in one column: only the rows across the clip box can meet it.
    CRect first;
    GetItemRect(0, &first, LVIR_BOUNDS);
    // The spare row at each end makes up for rounding, and the loop below drops rows that miss the
    // clip box. With the first row at -40, height 20 and a clip from 0 to 60, from is 40 / 20 - 1
    // = 1 and to is 100 / 20 + 1 = 6.
    int from = (clip.top - first.top) / height - 1;
    int to = (clip.bottom - first.top) / height + 1;
    from = from < 0 ? 0 : from;
    to = to >= count ? count - 1 : to;
    if (ItemsSideBySide(from, to)) {
        // A column that came apart (the list moved its items itself) is put back once.
        StackItems(0);
        // Another paint is asked for only if the column is straight again; otherwise each paint
        // would request the next without end. This pass draws no items either way.
        if (!ItemsSideBySide(from, to))
            Invalidate(TRUE);
        return;
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // Item rectangles are in client coordinates, so the cursor must be too for the hover test.
    ScreenToClient(&cursor);
    for (int item = from; item <= to; ++item) {
        CRect bounds;
        if (!GetItemRect(item, &bounds, LVIR_BOUNDS) || !CRect().IntersectRect(&bounds, &clip))
            continue;
        if (const FriendEntry* entry = EntryOfItem(item))
            PaintItem(dc, item, *entry, cursor);
    }
}

void CMyListCtrl::PaintItem(CDC* dc, int item, const FriendEntry& entry, const CPoint& cursor)
{
    CRect icon, label;
    GetItemRect(item, &icon, LVIR_ICON);
    GetItemRect(item, &label, LVIR_LABEL);
    const HDC hdc = dc->GetSafeHdc();
    if (m_services.faces) {
        const bool female = entry.genderText == "0";
        CImage* face = entry.online ? m_services.faces->GetFace(entry.faceId, female)
                                    : m_services.faces->GetGreyFace(entry.faceId, female);
        if (face) {
            CRect picture = icon;
            // Leaves the icon's outer pixels to the frame, with a one-pixel gap inside it.
            picture.DeflateRect(2, 2);
            // HALFTONE blends pixels when the avatar is resized. Windows needs the brush origin
            // set again after this mode is chosen, or brushes may be misaligned.
            dc->SetStretchBltMode(HALFTONE);
            ::SetBrushOrgEx(hdc, 0, 0, nullptr);
            face->StretchBlt(hdc, picture.left, picture.top, picture.Width(), picture.Height(), SRCCOPY);
        }
    }
    CBrush frame;
    // Only the avatar reacts to the cursor, not the label. The frame is drawn even when there is
    // no face.
    frame.CreateSolidBrush(icon.PtInRect(cursor) ? kHoverFrame : kPlainFrame);
    ::FrameRect(hdc, &icon, static_cast<HBRUSH>(frame.GetSafeHandle()));

    CRect text = label;
    // Together these steps move the label 3 right and 6 down and widen it by 3: (50,0)-(150,40)
    // becomes (53,6)-(156,46).
    text.OffsetRect(0, -2);
    text.right += 3;
    text.OffsetRect(3, 8);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    dc->SetTextColor(entry.online ? RGB(0, 0, 0) : shadow);
    // DT_NOPREFIX keeps an '&' in a nickname as a character instead of turning it into an
    // underline.
    dc->DrawText(entry.nickname.c_str(), static_cast<int>(entry.nickname.size()), &text, kTextFormat | DT_NOPREFIX);

    CRect client;
    GetClientRect(&client);
    // The 2 counts bytes, for one double-byte character. The line height comes from this sample,
    // so an empty nickname does not change it.
    const int lineHeight = dc->GetTextExtent("国", 2).cy;
    CRect status = text;
    status.OffsetRect(0, lineHeight + 2);
    // The status may run past the label's width and is cut with an ellipsis 10 pixels before the
    // client edge.
    status.right = client.right - 10;
    dc->SetTextColor(shadow);
    dc->DrawText(entry.statusLine.c_str(), static_cast<int>(entry.statusLine.size()), &status,
                 kTextFormat | DT_NOPREFIX);
}

// The hover frame follows the cursor: every move repaints (without erasing).
void CMyListCtrl::OnMouseMove(UINT flags, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // No erase is needed because OnPaint supplies the background from the buffer; erasing
        // first would flicker.
        Invalidate(FALSE);
        CListCtrl::OnMouseMove(flags, point);
    });
}

void CMyListCtrl::OnCustomDraw(NMHDR*, LRESULT* result) { *result = CDRF_NOTIFYITEMDRAW; }

void CMyListCtrl::OnColumnClick(NMHDR*, LRESULT* result) { *result = 0; }

// ---- the contact menu ----------------------------------------------------------------------------

void CMyListCtrl::OnContextMenu(CWnd*, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // Each coordinate is cut to 16 bits, and OnListMenu casts it back to short to regain the
        // sign: x = -5 travels as 0xFFFB. The keyboard's (-1,-1) survives in the same way.
        const WPARAM packed = (static_cast<WPARAM>(static_cast<WORD>(point.y)) << 16) | static_cast<WORD>(point.x);
        // Posting lets the handling of the right click finish before the menu starts its own loop.
        PostMessage(WM_LIST_MENU, packed, 0);
    });
}

LRESULT CMyListCtrl::OnListMenu(WPARAM wParam, LPARAM)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        const CPoint point(static_cast<short>(LOWORD(wParam)), static_cast<short>(HIWORD(wParam)));
        OpenContactMenu(point);
        return LRESULT(0);
    });
}

void CMyListCtrl::OpenContactMenu(CPoint point)
{
    const FriendEntry* selected = SelectedEntry();
    if (!selected || !m_services.session || !m_services.personConfig)
        return;
    // The menu runs its own loop, in which events may change the list: it works on a copy.
    const FriendEntry contact = *selected;
    // Written before Track, since a command can be chosen as soon as the menu is up.
    if (m_services.menuListKind)
        *m_services.menuListKind = MenuListKindOfGroup(m_groupName);
    if (m_services.menuAccount)
        *m_services.menuAccount = contact.account;
    const bool tipChecked = m_services.personConfig->IsPresenceTipChecked(contact.account);
    if (point.x == -1 && point.y == -1) {
        // From the keyboard (Shift+F10, the menu key): just inside the list's top-left corner.
        point = CPoint(0, 0);
        ClientToScreen(&point);
        point.Offset(5, 5);
    }
    CWnd* owner = GetParentOwner();
    const int group = GroupOfName(m_groupName);
    CMenu popup;
    if (!popup.CreatePopupMenu())
        return;
    // A group name that GroupOfName does not know gives a negative number and gets the strangers'
    // menu.
    for (const tagContactMenuItem& row :
         BuildContactMenu(static_cast<FriendsGroup>(group < 0 ? GROUP_STRANGERS : group), contact,
                          m_services.session->OwnPlace(), tipChecked)) {
        if (row.id == 0)
            popup.AppendMenu(MF_SEPARATOR);
        else
            popup.AppendMenu(MF_STRING | (row.checked ? MF_CHECKED : 0), row.id, row.text.c_str());
    }
    CImage* picture = nullptr;
    CSkinImage* strip = nullptr;
    CSkinImage* levels[3] = {};
    if (m_services.faces) {
        // The menu shows the colour avatar even for an offline contact, unlike the list.
        picture = m_services.faces->GetFace(contact.faceId, contact.genderText == "0");
        strip = m_services.faces->GetMenuStrip();
        levels[0] = m_services.faces->GetLevel1Image();
        levels[1] = m_services.faces->GetLevel4Image();
        levels[2] = m_services.faces->GetLevel16Image();
    }
    // A missing picture counts as 0: a strip of 20 and an avatar of 40 give 60, the strip alone
    // 20.
    const int leftWidth = (strip ? strip->GetWidth() : 0) + (picture ? picture->GetWidth() : 0);
    CBmpMenu menu(leftWidth, 0, nullptr, 0, picture, strip);
    // Detach takes the handle from popup, whose destructor would otherwise destroy the menu that
    // the bitmap menu now works with.
    menu.AttachMenu(popup.Detach(), true);
    menu.SetLevelRow(true, LevelOfExperience(static_cast<uint32_t>(contact.experience)), levels[0], levels[1],
                     levels[2]);
    menu.Track(0, point.x, point.y, owner, nullptr);
}
