/*
 * Wraps the standard Windows controls as thin classes over a window handle, with each operation
 * turned into a message to the control. Create passes the system's window class name to
 * CWnd::Create. Owner-draw messages arrive through OnChildNotify, which hands them to DrawItem or
 * MeasureItem and passes the rest to CWnd. The list view methods fill an item structure whose mask
 * says which fields count, and the text readers borrow a CString's buffer and then set its length.
 * Image lists own their handle, unlike the controls that display them.
 */
#include "mfc/afxctl.h"

#include "mfc/afxapp.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

// ---- CStatic, CButton, CEdit, CListBox, CComboBox

namespace {

// The list box and the combo box read an item's text the same way, with
// their own pair of messages.
void ReadItemText(HWND hwnd, UINT lengthMessage, UINT textMessage, int index, CString& text)
{
    // The control answers a bad index with a negative error code, which leaves the caller with an
    // empty string.
    int length = (int)::SendMessageA(hwnd, lengthMessage, (WPARAM)index, 0);
    if (length < 0) {
        text.Empty();
        return;
    }
    // Room for two bytes a character, in case the count is in characters.
    ::SendMessageA(hwnd, textMessage, (WPARAM)index, (LPARAM)text.GetBuffer(length * 2));
    // Without a length, this cuts the text at the terminator the control wrote, dropping the
    // unused room.
    text.ReleaseBuffer();
}

// Hands an owner-draw control's WM_DRAWITEM to it; false for any other message.
template <class Control>
bool ForwardDrawItem(Control& control, UINT message, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return false;
    control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // TRUE is the reply that tells the sender the message was processed.
    if (result)
        *result = TRUE;
    return true;
}

// Hands an owner-draw list's WM_DRAWITEM or WM_MEASUREITEM to the control;
// false for any other message.
template <class List>
bool ForwardOwnerDraw(List& list, UINT message, LPARAM lParam, LRESULT* result)
{
    if (message == WM_DRAWITEM)
        list.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    else if (message == WM_MEASUREITEM)
        list.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    else
        return false;
    if (result)
        *result = TRUE;
    return true;
}

}  // namespace

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("STATIC", text, style, rect, parent, id);
}

// Paints nothing, yet OnChildNotify still reports WM_DRAWITEM as handled, so CWnd does not see it.
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (ForwardDrawItem(*this, message, lParam, result))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("BUTTON", caption, style, rect, parent, id);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (ForwardDrawItem(*this, message, lParam, result))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("EDIT", nullptr, style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    // A range of 0 to -1 selects all the text, and a start of -1 removes the selection. The
    // control does not scroll by itself, hence the second message.
    SendMessage(EM_SETSEL, (WPARAM)start, (LPARAM)end);
    if (!noScroll)
        SendMessage(EM_SCROLLCARET, 0, 0);
}

int CEdit::GetLine(int index, LPSTR buffer, int maxLength) const
{
    // EM_GETLINE reads the buffer size from its first word.
    if (maxLength < (int)sizeof(WORD))
        return 0;
    *reinterpret_cast<WORD*>(buffer) = (WORD)maxLength;
    // The control adds no terminator, so the caller must use the returned count as the length.
    return (int)::SendMessageA(m_hWnd, EM_GETLINE, (WPARAM)index, (LPARAM)buffer);
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("LISTBOX", nullptr, style, rect, parent, id);
}

void CListBox::GetText(int index, CString& text) const { ReadItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, index, text); }

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}

// Leaves the sizes in the structure as they came in.
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (ForwardOwnerDraw(*this, message, lParam, result))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("COMBOBOX", nullptr, style, rect, parent, id);
}

void CComboBox::GetLBText(int index, CString& text) const
{
    ReadItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (ForwardOwnerDraw(*this, message, lParam, result))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// ---- CImageList

HIMAGELIST CImageList::SafeHandleOf(const CImageList* list) { return list ? list->m_hImageList : nullptr; }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // Attach rejects a null handle before touching the current list, so a failed creation keeps
    // the old one.
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

// Takes ownership of the handle and destroys the list held so far, so the argument must not be the
// handle already held.
BOOL CImageList::Attach(HIMAGELIST list)
{
    if (!list)
        return FALSE;
    DeleteImageList();
    m_hImageList = list;
    return TRUE;
}

// Ownership passes to the caller, who must destroy the list.
HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList()
{
    // Clearing the member first means no destroyed handle stays behind; a repeated call finds null
    // and returns FALSE.
    HIMAGELIST list = Detach();
    return list ? ImageList_Destroy(list) : FALSE;
}

// ---- CListCtrl

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("SysListView32", nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem)
{
    LVCOLUMNA lvc{};
    lvc.mask = LVCF_FMT | LVCF_TEXT;
    lvc.fmt = format;
    lvc.pszText = const_cast<LPSTR>(heading);
    // A width or subItem of -1 means not given: the mask bit stays off and the control ignores the
    // field.
    if (width != -1) {
        lvc.mask |= LVCF_WIDTH;
        lvc.cx = width;
    }
    if (subItem != -1) {
        lvc.mask |= LVCF_SUBITEM;
        lvc.iSubItem = subItem;
    }
    return (int)SendMessage(LVM_INSERTCOLUMNA, (WPARAM)column, (LPARAM)&lvc);
}

int CListCtrl::InsertItem(int index, LPCSTR text)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    // The result is the index the item really got, which in a sorted list can differ from the one
    // asked for, or -1 on failure.
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int index, LPCSTR text, int image)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    item.iImage = image;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCSTR text)
{
    LVITEMA item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<LPSTR>(text);
    // This message takes the item from wParam and needs no mask, unlike SetItem.
    return (BOOL)SendMessage(LVM_SETITEMTEXTA, (WPARAM)index, (LPARAM)&item);
}

// length includes the terminator, while the returned count leaves it out.
int CListCtrl::GetItemText(int index, int subItem, LPSTR text, int length) const
{
    LVITEMA item{};
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = length;
    return (int)::SendMessageA(m_hWnd, LVM_GETITEMTEXTA, (WPARAM)index, (LPARAM)&item);
}

CString CListCtrl::GetItemText(int index, int subItem) const
{
    // The control gives no length up front: grow the buffer until the text fits.
    CString text;
    for (int size = 256;; size *= 2) {
        int copied = GetItemText(index, subItem, text.GetBuffer(size), size);
        text.ReleaseBuffer(copied);
        // A completely filled buffer may mean cut text: 255 bytes copied into 256 leads to another
        // try with 512. The limit of 1 << 20 bytes ends the growth, and the text read by then is
        // returned as it is.
        if (copied < size - 1 || size >= (1 << 20))
            return text;
    }
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    LVITEMA item{};
    // With just this bit set, the item's text, image and state stay unchanged.
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = (LPARAM)data;
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    // Zeroed first, so the result is 0 if GetItem fills nothing in.
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    GetItem(&item);
    return (DWORD_PTR)item.lParam;
}

// Only the bits in mask change; the others keep their value. An index of -1 applies the change to
// all items.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEMA item{};
    item.state = state;
    item.stateMask = mask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)index, (LPARAM)&item);
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int index = GetNextItem(-1, LVNI_SELECTED);
    // A position is the index plus one, so that item 0 becomes 1 and "nothing selected", -1,
    // becomes null.
    return reinterpret_cast<POSITION>((INT_PTR)(index + 1));
}

// Returns the item the position stands for and moves the position to the next selected one. With
// items 2 and 5 selected, position 3 returns 2 and becomes 6; the next call returns 5 and leaves
// null, which ends the loop. The position passed in must not be null.
int CListCtrl::GetNextSelectedItem(POSITION& position) const
{
    int index = (int)reinterpret_cast<INT_PTR>(position) - 1;
    int next = GetNextItem(index, LVNI_SELECTED);
    position = reinterpret_cast<POSITION>((INT_PTR)(next + 1));
    return index;
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const
{
    // The control reads the wanted part of the item from left before it overwrites the rectangle,
    // so this must come before the message.
    rect->left = (LONG)code;
    return (BOOL)::SendMessageA(m_hWnd, LVM_GETITEMRECT, (WPARAM)index, (LPARAM)rect);
}

int CListCtrl::HitTest(POINT point, UINT* flags) const
{
    LVHITTESTINFO info{};
    info.pt = point;
    // The index is -1 when the point is on no item; the flags then tell where it lies.
    int index = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return index;
}

CImageList* CListCtrl::SetImageList(CImageList* list, int kind)
{
    // The caller keeps owning the list; the previous list is returned without a wrapper of ours.
    SendMessage(LVM_SETIMAGELIST, (WPARAM)kind, (LPARAM)list->GetSafeHandle());
    return nullptr;
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (ForwardDrawItem(*this, message, lParam, result))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// ---- CRichEditCtrl

BOOL CRichEditCtrl::LoadRichEdit()
{
    // The static makes the load happen once, on the first call, and its result, even a failure, is
    // kept. The library is not freed here, since its window class must stay registered while
    // controls use it.
    static HMODULE module = ::LoadLibraryA("riched20.dll");
    return module != nullptr;
}

BOOL AfxInitRichEdit2() { return CRichEditCtrl::LoadRichEdit(); }

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The window class named below exists only after the library has registered it.
    if (!LoadRichEdit())
        return FALSE;
    return CWnd::Create("RichEdit20A", nullptr, style, rect, parent, id);
}

void CRichEditCtrl::SetSel(long start, long end)
{
    // As with a plain edit, 0 to -1 selects everything.
    CHARRANGE range = {(LONG)start, (LONG)end};
    SendMessage(EM_EXSETSEL, 0, (LPARAM)&range);
}

void CRichEditCtrl::GetSel(long& start, long& end) const
{
    CHARRANGE range = {0, 0};
    ::SendMessageA(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&range);
    // The end is the position after the last selected character; equal values mean there is just a
    // caret.
    start = range.cpMin;
    end = range.cpMax;
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE range = {0, 0};
    ::SendMessageA(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&range);
    // Characters may be double-byte: room for two bytes each.
    int size = (range.cpMax - range.cpMin) * 2 + 1;
    CString text;
    // Three selected characters give a size of 7: six bytes of text and the terminator. The
    // returned count then trims what single-byte characters left unused.
    LRESULT copied = ::SendMessageA(m_hWnd, EM_GETSELTEXT, 0, (LPARAM)text.GetBuffer(size));
    text.ReleaseBuffer((int)copied);
    return text;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMATA& format) const
{
    format.cbSize = sizeof(CHARFORMATA);
    return (DWORD)::SendMessageA(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&format);
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMATA& format) const
{
    // The control tells the structure's version by its size, so this must be set before the
    // message. The returned mask lacks the attributes that vary within the selection.
    format.cbSize = sizeof(CHARFORMATA);
    return (DWORD)::SendMessageA(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&format);
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2A& format) const
{
    // The larger size is what makes the control fill the extended fields too.
    format.cbSize = sizeof(CHARFORMAT2A);
    return (DWORD)::SendMessageA(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&format);
}

IRichEditOle* CRichEditCtrl::GetIRichEditOle() const
{
    IRichEditOle* ole = nullptr;
    ::SendMessageA(m_hWnd, EM_GETOLEINTERFACE, 0, (LPARAM)&ole);
    // The control adds a reference for the caller, who must release it; the result stays null if
    // the control gives no interface.
    return ole;
}

CPoint CRichEditCtrl::GetCharPos(long charIndex) const
{
    POINTL point = {0, 0};
    ::SendMessageA(m_hWnd, EM_POSFROMCHAR, (WPARAM)&point, charIndex);
    // The message wrote the position through the pointer in wParam, with the character index
    // passed in lParam.
    return CPoint((int)point.x, (int)point.y);
}

// ---- CToolBarCtrl

BOOL CToolBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create("ToolbarWindow32", nullptr, style, rect, parent, id))
        return FALSE;
    // The toolbar needs the structure size before it receives any buttons, so it is sent as soon
    // as the window exists.
    SetButtonStructSize(sizeof(TBBUTTON));
    return TRUE;
}

int CToolBarCtrl::AddBitmap(int count, UINT bitmapId)
{
    // With a module given, the second field is a resource id in that module.
    TBADDBITMAP bitmap = {AfxFindResourceHandle(MAKEINTRESOURCEA(bitmapId), (LPCSTR)RT_BITMAP), bitmapId};
    return (int)SendMessage(TB_ADDBITMAP, (WPARAM)count, (LPARAM)&bitmap);
}

int CToolBarCtrl::AddBitmap(int count, CBitmap* bitmap)
{
    // A null module tells the toolbar that the second field is a bitmap handle instead of a
    // resource id.
    TBADDBITMAP added = {nullptr, (UINT_PTR)bitmap->GetSafeHandle()};
    return (int)SendMessage(TB_ADDBITMAP, (WPARAM)count, (LPARAM)&added);
}

CImageList* CToolBarCtrl::SetImageList(CImageList* list)
{
    // The toolbar borrows the list, so the caller must keep it alive while it is shown.
    SendMessage(TB_SETIMAGELIST, 0, (LPARAM)list->GetSafeHandle());
    return nullptr;
}
