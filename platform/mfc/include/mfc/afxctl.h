// Control wrappers: each holds the control's HWND (created here, or subclassed from a dialog
// template through DDX_Control/SubclassDlgItem) and a method sends one control message.
// Owner-drawn controls get the parent's WM_DRAWITEM/WM_MEASUREITEM back through OnChildNotify.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <richole.h>

#include "mfc/afxwnd.h"

// Non-const methods here go through the inherited SendMessage, while const getters call
// ::SendMessageA on m_hWnd directly. Both need a live window, so a control must be created or
// subclassed before its methods are used.
class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    // Returns the bitmap shown before, or null on the first call. The message does not free that
    // handle, so a caller that made it must still delete it, and must keep the new one alive while
    // it is shown.
    HBITMAP SetBitmap(HBITMAP bitmap) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap); }
    HBITMAP GetBitmap() const { return (HBITMAP)::SendMessageA(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0); }
    // STM_SETICON carries the handle in wParam, unlike STM_SETIMAGE above, where wParam is the
    // image type and lParam the handle.
    HICON SetIcon(HICON icon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)icon, 0); }
    HICON GetIcon() const { return (HICON)::SendMessageA(m_hWnd, STM_GETICON, 0, 0); }

    // Owner-drawn statics (SS_OWNERDRAW) paint here.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Gives BST_UNCHECKED (0), BST_CHECKED (1) or BST_INDETERMINATE (2), so a three-state box must
    // be compared with a value and not just tested for nonzero.
    int GetCheck() const { return (int)::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, (WPARAM)check, 0); }
    // A bit mask, not a single value: the low two bits hold the check state, 0x0004 means pushed
    // and 0x0008 means focused. A checked box with the focus gives 0x0009, so mask it before
    // comparing.
    UINT GetState() const { return (UINT)::SendMessageA(m_hWnd, BM_GETSTATE, 0, 0); }
    // Changes the pushed look alone. The check state stays as it was and the parent gets no click
    // notification.
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, (WPARAM)highlight, 0); }
    // The button's own BS_ styles live in the low 16 bits and the WS_ styles above them. A visible
    // auto check box with a tab stop, 0x50010003, gives 0x0003 (BS_AUTOCHECKBOX).
    UINT GetButtonStyle() const { return (UINT)GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    HBITMAP SetBitmap(HBITMAP bitmap) { return (HBITMAP)SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap); }
    HBITMAP GetBitmap() const { return (HBITMAP)::SendMessageA(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0); }
    HICON SetIcon(HICON icon) { return (HICON)SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)icon); }
    HICON GetIcon() const { return (HICON)::SendMessageA(m_hWnd, BM_GETIMAGE, IMAGE_ICON, 0); }

    // Owner-drawn buttons (BS_OWNERDRAW) paint here.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    // Takes the packed form that GetSel() returns: start in the low word, end in the high word.
    // The casts through short keep -1 meaningful: 0xFFFF0000 becomes start 0, end -1, which
    // selects the whole text. Since 0x8000 and up turn negative, positions past 32767 belong in
    // the int overload.
    void SetSel(DWORD selection, BOOL noScroll = FALSE)
    {
        SetSel((int)(short)LOWORD(selection), (int)(short)HIWORD(selection), noScroll);
    }
    // The control writes two 32-bit positions through the pointers, so this form has no 16-bit
    // limit. The end is the position after the last selected character; start equals end when
    // nothing is selected.
    void GetSel(int& start, int& end) const { ::SendMessageA(m_hWnd, EM_GETSEL, (WPARAM)&start, (LPARAM)&end); }
    // With both pointers null, the positions come back packed in the result, 16 bits each. If
    // either is above 65535 the control returns -1, so long texts need the other overload.
    DWORD GetSel() const { return (DWORD)::SendMessageA(m_hWnd, EM_GETSEL, 0, 0); }
    void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE) { SendMessage(EM_REPLACESEL, canUndo, (LPARAM)text); }
    // Zero does not forbid input; it sets the largest limit the control supports. The limit
    // applies to what the user enters and does not cut text that is already there or set by the
    // program.
    void LimitText(int maxChars = 0) { SendMessage(EM_LIMITTEXT, (WPARAM)maxChars, 0); }
    void SetLimitText(UINT maxChars) { SendMessage(EM_SETLIMITTEXT, maxChars, 0); }
    UINT GetLimitText() const { return (UINT)::SendMessageA(m_hWnd, EM_GETLIMITTEXT, 0, 0); }
    int GetLineCount() const { return (int)::SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0); }
    int GetLine(int index, LPSTR buffer, int maxLength) const;
    // Returns the position of the line's first character. -1 asks for the line with the caret, and
    // a line number past the end gives -1.
    int LineIndex(int line = -1) const { return (int)::SendMessageA(m_hWnd, EM_LINEINDEX, (WPARAM)line, 0); }
    // The argument is a character position, not a line number, so pair it with LineIndex. For
    // "ab", a line break and "cdef", LineIndex(1) is 4 and LineLength(4) is 4, whereas
    // LineLength(1) is 2, the length of the first line. With -1 the result counts the unselected
    // characters on the lines the selection touches.
    int LineLength(int charIndex = -1) const
    {
        return (int)::SendMessageA(m_hWnd, EM_LINELENGTH, (WPARAM)charIndex, 0);
    }
    // The message wants the horizontal amount in wParam and the lines in lParam, so the arguments
    // swap places here.
    void LineScroll(int lines, int chars = 0) { SendMessage(EM_LINESCROLL, (WPARAM)chars, lines); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, readOnly, 0); }
    // char is signed on this platform, so the BYTE cast stops characters above 127 from being
    // sign-extended: 0xB7 would otherwise arrive as 0xFFFFFFB7. Zero turns masking off and shows
    // the typed text.
    void SetPasswordChar(char ch) { SendMessage(EM_SETPASSWORDCHAR, (BYTE)ch, 0); }
    BOOL GetModify() const { return (BOOL)::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified, 0); }
    void SetMargins(UINT left, UINT right)
    {
        // Both flags are set, so both margins change together; the left one goes in the low word
        // and the right one in the high word, in pixels.
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(left, right));
    }
    BOOL CanUndo() const { return (BOOL)::SendMessageA(m_hWnd, EM_CANUNDO, 0, 0); }
    BOOL Undo() { return (BOOL)SendMessage(EM_UNDO, 0, 0); }
    void Clear() { SendMessage(WM_CLEAR, 0, 0); }
    void Copy() { SendMessage(WM_COPY, 0, 0); }
    void Cut() { SendMessage(WM_CUT, 0, 0); }
    void Paste() { SendMessage(WM_PASTE, 0, 0); }
};

class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Returns where the item landed, which in a sorted list need not be the end. Use that index
    // for SetItemData. Failure gives LB_ERR (-1) or LB_ERRSPACE (-2).
    int AddString(LPCSTR text) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)text); }
    // Index -1 appends. Unlike AddString this does not sort, even in a list with LBS_SORT.
    int InsertString(int index, LPCSTR text) { return (int)SendMessage(LB_INSERTSTRING, (WPARAM)index, (LPARAM)text); }
    // Later items move down by one, so a loop that deletes several should run from the highest
    // index to the lowest. The result is the number of items left.
    int DeleteString(UINT index) { return (int)SendMessage(LB_DELETESTRING, index, 0); }
    void ResetContent() { SendMessage(LB_RESETCONTENT, 0, 0); }
    int GetCount() const { return (int)::SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return (int)::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0); }
    // -1 clears the selection, and the control then returns LB_ERR although it succeeded.
    // Selecting from code sends the parent no LBN_SELCHANGE, so the caller must do any follow-up
    // work itself.
    int SetCurSel(int index) { return (int)SendMessage(LB_SETCURSEL, (WPARAM)index, 0); }
    void GetText(int index, CString& text) const;
    DWORD_PTR GetItemData(int index) const
    {
        return (DWORD_PTR)::SendMessageA(m_hWnd, LB_GETITEMDATA, (WPARAM)index, 0);
    }
    int SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(LB_SETITEMDATA, (WPARAM)index, (LPARAM)data); }

    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    // A fixed-height owner-drawn list asks for its item height once, while it is being created. A
    // list subclassed from a dialog template has already asked by then, so an override here comes
    // too late for it; the parent has to answer WM_MEASUREITEM or the height be set later.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(LPCSTR text) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)text); }
    int InsertString(int index, LPCSTR text) { return (int)SendMessage(CB_INSERTSTRING, (WPARAM)index, (LPARAM)text); }
    int DeleteString(UINT index) { return (int)SendMessage(CB_DELETESTRING, index, 0); }
    void ResetContent() { SendMessage(CB_RESETCONTENT, 0, 0); }
    int GetCount() const { return (int)::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return (int)::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0); }
    // -1 clears the selection and returns CB_ERR. No CBN_SELCHANGE reaches the parent for a change
    // made from code.
    int SetCurSel(int index) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)index, 0); }
    // No buffer size is passed to the control, so text must have room for GetLBTextLen(index) + 1
    // characters, the extra one being the terminator.
    int GetLBText(int index, LPSTR text) const
    {
        return (int)::SendMessageA(m_hWnd, CB_GETLBTEXT, (WPARAM)index, (LPARAM)text);
    }
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const { return (int)::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, (WPARAM)index, 0); }
    DWORD_PTR GetItemData(int index) const
    {
        return (DWORD_PTR)::SendMessageA(m_hWnd, CB_GETITEMDATA, (WPARAM)index, 0);
    }
    int SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(CB_SETITEMDATA, (WPARAM)index, (LPARAM)data); }
    // Finds an item that starts with text, ignoring case. The search begins after startAfter and
    // wraps round; -1 starts at the top. With "Red", "Reddish" and "Blue", searching "red" after 0
    // gives 1, and after 1 it wraps and gives 0.
    int FindString(int startAfter, LPCSTR text) const
    {
        return (int)::SendMessageA(m_hWnd, CB_FINDSTRING, (WPARAM)startAfter, (LPARAM)text);
    }
    // Same search order as FindString, but the whole item must match, still ignoring case.
    int FindStringExact(int startAfter, LPCSTR text) const
    {
        return (int)::SendMessageA(m_hWnd, CB_FINDSTRINGEXACT, (WPARAM)startAfter, (LPARAM)text);
    }
    // Matches by prefix like FindString, then selects the item. If nothing matches, it returns
    // CB_ERR and the current selection stays.
    int SelectString(int startAfter, LPCSTR text)
    {
        return (int)SendMessage(CB_SELECTSTRING, (WPARAM)startAfter, (LPARAM)text);
    }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show, 0); }
    BOOL GetDroppedState() const { return (BOOL)::SendMessageA(m_hWnd, CB_GETDROPPEDSTATE, 0, 0); }
    int SetDroppedWidth(UINT width) { return (int)SendMessage(CB_SETDROPPEDWIDTH, width, 0); }
    // Index -1 sets the height of the selection field. For the list use 0, unless the combo box
    // has CBS_OWNERDRAWVARIABLE, where the height is kept per item.
    int SetItemHeight(int index, UINT height)
    {
        return (int)SendMessage(CB_SETITEMHEIGHT, (WPARAM)index, (LPARAM)height);
    }
    BOOL LimitText(int maxChars) { return (BOOL)SendMessage(CB_LIMITTEXT, (WPARAM)maxChars, 0); }
    DWORD GetEditSel() const { return (DWORD)::SendMessageA(m_hWnd, CB_GETEDITSEL, 0, 0); }
    // Both positions are cut to 16 bits by the packing. An end of -1 becomes 0xFFFF and selects to
    // the end of the text; a start of -1 removes the selection.
    BOOL SetEditSel(int start, int end) { return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end)); }

    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// Owns an image list handle and destroys it along with the object. Copying is disabled because two
// objects holding one handle would both destroy it.
class CImageList : public CObject
{
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    ~CImageList() override { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return SafeHandleOf(this); }
    static HIMAGELIST SafeHandleOf(const CImageList* list);

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    // The image list copies the pixels, so the caller keeps both bitmaps and may delete them
    // afterwards. The number of images follows from the width: a 64-pixel bitmap added to a list
    // of 16-pixel images adds 4, and the result is the index of the first, or -1 on failure.
    int Add(CBitmap* bitmap, CBitmap* mask)
    {
        return ImageList_Add(m_hImageList, (HBITMAP)bitmap->GetSafeHandle(), (HBITMAP)mask->GetSafeHandle());
    }
    // Builds the mask from the bitmap: pixels of the given colour become transparent.
    int Add(CBitmap* bitmap, COLORREF mask)
    {
        return ImageList_AddMasked(m_hImageList, (HBITMAP)bitmap->GetSafeHandle(), mask);
    }
    int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
    BOOL Replace(int index, CBitmap* bitmap, CBitmap* mask)
    {
        return ImageList_Replace(m_hImageList, index, (HBITMAP)bitmap->GetSafeHandle(), (HBITMAP)mask->GetSafeHandle());
    }
    // Images after the removed one move down, so indexes stored elsewhere go stale. -1 removes the
    // whole set.
    BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL Draw(CDC* dc, int index, POINT p, UINT style)
    {
        return ImageList_Draw(m_hImageList, index, dc->GetSafeHdc(), p.x, p.y, style);
    }
    // With CLR_NONE images are drawn transparently through their masks; another colour fills the
    // masked area. Returns the previous colour.
    COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
};

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column) { return (BOOL)SendMessage(LVM_DELETECOLUMN, (WPARAM)column, 0); }
    int GetColumnWidth(int column) const { return (int)::SendMessageA(m_hWnd, LVM_GETCOLUMNWIDTH, (WPARAM)column, 0); }
    BOOL SetColumnWidth(int column, int width)
    {
        // The width travels in the low word, so LVSCW_AUTOSIZE (-1) is sent as 0xFFFF, as the
        // SDK's own macro does.
        return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)column, MAKELPARAM(width, 0));
    }
    int InsertItem(int index, LPCSTR text);
    int InsertItem(int index, LPCSTR text, int image);
    // Inserts whole items, so iSubItem must be 0; the text of further columns is set afterwards.
    // In a sorted list the returned index may differ from iItem.
    int InsertItem(const LVITEMA* item) { return (int)SendMessage(LVM_INSERTITEMA, 0, (LPARAM)item); }
    BOOL DeleteItem(int index) { return (BOOL)SendMessage(LVM_DELETEITEM, (WPARAM)index, 0); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS, 0, 0); }
    int GetItemCount() const { return (int)::SendMessageA(m_hWnd, LVM_GETITEMCOUNT, 0, 0); }
    BOOL SetItemText(int index, int subItem, LPCSTR text);
    CString GetItemText(int index, int subItem) const;
    int GetItemText(int index, int subItem, LPSTR text, int length) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    // The caller fills in mask, iItem and iSubItem first, and for text also pszText and
    // cchTextMax. The control may point pszText at its own storage instead of filling the buffer,
    // so read the text through item->pszText.
    BOOL GetItem(LVITEMA* item) const { return (BOOL)::SendMessageA(m_hWnd, LVM_GETITEMA, 0, (LPARAM)item); }
    BOOL SetItem(const LVITEMA* item) { return (BOOL)SendMessage(LVM_SETITEMA, 0, (LPARAM)item); }
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const
    {
        return (UINT)::SendMessageA(m_hWnd, LVM_GETITEMSTATE, (WPARAM)index, (LPARAM)mask);
    }
    // The search starts after index, so -1 includes the first item and passing back each result
    // walks the matches. It returns -1 when none is left.
    int GetNextItem(int index, int flags) const
    {
        return (int)::SendMessageA(m_hWnd, LVM_GETNEXTITEM, (WPARAM)index, MAKELPARAM(flags, 0));
    }
    UINT GetSelectedCount() const { return (UINT)::SendMessageA(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0); }
    // Selected items walk: the position is the item index plus one, 0 at the end.
    POSITION GetFirstSelectedItemPosition() const;
    // Returns the item for position and moves position on. With items 2 and 5 selected the walk
    // starts at 3; the first call returns 2 and leaves 6, the second returns 5 and leaves 0.
    // Positions are built from indexes, so deleting items during the walk shifts what they refer
    // to.
    int GetNextSelectedItem(POSITION& position) const;
    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    // Item positions, in view coordinates (icon and small-icon views place their items freely).
    BOOL SetItemPosition(int index, POINT point)
    {
        // The 32-bit message takes a pointer to the point, where LVM_SETITEMPOSITION packs both
        // coordinates into 16 bits each. The address of a parameter is fine because the send
        // returns after the control has read it.
        return (BOOL)SendMessage(LVM_SETITEMPOSITION32, (WPARAM)index, (LPARAM)&point);
    }
    BOOL GetItemPosition(int index, LPPOINT point) const
    {
        return (BOOL)::SendMessageA(m_hWnd, LVM_GETITEMPOSITION, (WPARAM)index, (LPARAM)point);
    }
    BOOL Arrange(UINT code) { return (BOOL)SendMessage(LVM_ARRANGE, (WPARAM)code, 0); }
    BOOL GetOrigin(LPPOINT point) const { return (BOOL)::SendMessageA(m_hWnd, LVM_GETORIGIN, 0, (LPARAM)point); }
    BOOL GetViewRect(LPRECT rect) const { return (BOOL)::SendMessageA(m_hWnd, LVM_GETVIEWRECT, 0, (LPARAM)rect); }
    // The item at start itself is skipped; -1 searches from the beginning. Returns -1 if nothing
    // matches.
    int FindItem(LVFINDINFOA* info, int start = -1) const
    {
        return (int)::SendMessageA(m_hWnd, LVM_FINDITEMA, (WPARAM)start, (LPARAM)info);
    }
    int HitTest(POINT point, UINT* flags = nullptr) const;
    // The caller sets info->pt in client coordinates; the control fills in flags and iItem. The
    // result is the item index, or -1 when the point is on no item.
    int HitTest(LVHITTESTINFO* info) const { return (int)::SendMessageA(m_hWnd, LVM_HITTEST, 0, (LPARAM)info); }
    // With partialOk TRUE, an item that is already partly visible causes no scrolling.
    BOOL EnsureVisible(int index, BOOL partialOk)
    {
        return (BOOL)SendMessage(LVM_ENSUREVISIBLE, (WPARAM)index, partialOk);
    }
    // Marks the items for repainting; they are drawn at the next WM_PAINT, or at once if the
    // window is updated afterwards.
    BOOL RedrawItems(int first, int last) { return (BOOL)SendMessage(LVM_REDRAWITEMS, (WPARAM)first, last); }
    BOOL Update(int index) { return (BOOL)SendMessage(LVM_UPDATE, (WPARAM)index, 0); }
    // The zero wParam means no mask, so style replaces the whole extended style. To add one flag,
    // combine it with GetExtendedStyle() first.
    DWORD SetExtendedStyle(DWORD style) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style); }
    DWORD GetExtendedStyle() const { return (DWORD)::SendMessageA(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
    // A list view destroys its image lists when it is destroyed, unless it has
    // LVS_SHAREIMAGELISTS. Since CImageList destroys its handle too, a list passed here needs that
    // style, and must outlive the control.
    CImageList* SetImageList(CImageList* list, int kind);
    HIMAGELIST GetImageList(int kind) const
    {
        return (HIMAGELIST)::SendMessageA(m_hWnd, LVM_GETIMAGELIST, (WPARAM)kind, 0);
    }
    BOOL SetBkColor(COLORREF color) { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, (LPARAM)color); }
    COLORREF GetBkColor() const { return (COLORREF)::SendMessageA(m_hWnd, LVM_GETBKCOLOR, 0, 0); }
    BOOL SetTextColor(COLORREF color) { return (BOOL)SendMessage(LVM_SETTEXTCOLOR, 0, (LPARAM)color); }
    BOOL SetTextBkColor(COLORREF color) { return (BOOL)SendMessage(LVM_SETTEXTBKCOLOR, 0, (LPARAM)color); }
    int GetTopIndex() const { return (int)::SendMessageA(m_hWnd, LVM_GETTOPINDEX, 0, 0); }
    int GetCountPerPage() const { return (int)::SendMessageA(m_hWnd, LVM_GETCOUNTPERPAGE, 0, 0); }
    BOOL Scroll(CSize size) { return (BOOL)SendMessage(LVM_SCROLL, (WPARAM)size.cx, size.cy); }
    // The compare function receives the items' data values, not their indexes, with data as its
    // third argument. Give the items meaningful SetItemData values first, and do not change the
    // list from inside the function. Indexes held from before the sort no longer fit.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
    {
        return (BOOL)SendMessage(LVM_SORTITEMS, (WPARAM)data, (LPARAM)compare);
    }
    CWnd* GetHeaderCtrl() const { return FromHandle((HWND)::SendMessageA(m_hWnd, LVM_GETHEADER, 0, 0)); }

    // Owner-drawn list views (LVS_OWNERDRAWFIXED) paint each item here.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CRichEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    // Rich Edit 2.0 (riched20.dll, class "RichEdit20A"), loaded on first use.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The window class exists once the library is loaded, so this must succeed before a rich edit
    // window is created, also from a dialog template.
    static BOOL LoadRichEdit();

    void SetSel(long start, long end);
    // CHARRANGE holds full 32-bit positions, so nothing is packed as in CEdit. cpMin 0 with cpMax
    // -1 selects the whole text.
    void SetSel(CHARRANGE& range) { SendMessage(EM_EXSETSEL, 0, (LPARAM)&range); }
    void GetSel(long& start, long& end) const;
    void GetSel(CHARRANGE& range) const { ::SendMessageA(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&range); }
    void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE) { SendMessage(EM_REPLACESEL, canUndo, (LPARAM)text); }
    CString GetSelText() const;
    // Counts a paragraph break as two characters, while Rich Edit 2.0 positions count it as one.
    // For "ab", a break and "cd" the length is 6 but the last position is 5, so do not use it as a
    // position for SetSel.
    long GetTextLength() const { return (long)::SendMessageA(m_hWnd, WM_GETTEXTLENGTH, 0, 0); }
    int GetLineCount() const { return (int)::SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0); }
    int GetFirstVisibleLine() const { return (int)::SendMessageA(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0); }
    void LineScroll(int lines, int chars = 0) { SendMessage(EM_LINESCROLL, (WPARAM)chars, lines); }
    int LineIndex(int line = -1) const { return (int)::SendMessageA(m_hWnd, EM_LINEINDEX, (WPARAM)line, 0); }
    long LineFromChar(long charIndex) const { return (long)::SendMessageA(m_hWnd, EM_EXLINEFROMCHAR, 0, charIndex); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, readOnly, 0); }
    // Zero means the default limit of 64K characters here, not unlimited; pass a large number for
    // long texts. Streaming in RTF is not held to the limit, but streaming plain text is.
    void LimitText(long maxChars = 0) { SendMessage(EM_EXLIMITTEXT, 0, maxChars); }
    // A nonzero systemColor selects the system window colour and color is ignored. Returns the
    // previous background.
    COLORREF SetBackgroundColor(BOOL systemColor, COLORREF color)
    {
        return (COLORREF)SendMessage(EM_SETBKGNDCOLOR, systemColor, (LPARAM)color);
    }
    // A new rich edit control has an empty mask, so notifications such as EN_CHANGE do not arrive
    // until their flags are set. The call replaces the whole mask and returns the old one, which
    // can be put back after a bulk change.
    DWORD SetEventMask(DWORD mask) { return (DWORD)SendMessage(EM_SETEVENTMASK, 0, mask); }
    DWORD GetEventMask() const { return (DWORD)::SendMessageA(m_hWnd, EM_GETEVENTMASK, 0, 0); }
    // The operation (ECOOP_SET, ECOOP_OR, ECOOP_AND or ECOOP_XOR) decides how flags combines with
    // the current options.
    DWORD SetOptions(WORD operation, DWORD flags) { return (DWORD)SendMessage(EM_SETOPTIONS, operation, flags); }
    BOOL SetDefaultCharFormat(CHARFORMATA& format)
    {
        return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&format);
    }
    // Sends the same message as the CHARFORMATA overload. The control tells the two structures
    // apart by cbSize, so the caller must set it, and dwMask must name the fields that are to
    // apply.
    BOOL SetDefaultCharFormat(CHARFORMAT2A& format)
    {
        return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&format);
    }
    DWORD GetDefaultCharFormat(CHARFORMATA& format) const;
    // With an empty selection the format goes to the insertion point and affects what is typed
    // there next.
    BOOL SetSelectionCharFormat(CHARFORMATA& format)
    {
        return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&format);
    }
    BOOL SetSelectionCharFormat(CHARFORMAT2A& format)
    {
        return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&format);
    }
    DWORD GetSelectionCharFormat(CHARFORMATA& format) const;
    DWORD GetSelectionCharFormat(CHARFORMAT2A& format) const;
    BOOL SetParaFormat(PARAFORMAT& format) { return (BOOL)SendMessage(EM_SETPARAFORMAT, 0, (LPARAM)&format); }
    // The control calls the stream's callback repeatedly before this returns, so the cookie need
    // not live longer than the call. SFF_SELECTION in format replaces the selection instead of the
    // whole text. Check stream.dwError afterwards for a failure reported by the callback.
    long StreamIn(int format, EDITSTREAM& stream)
    {
        return (long)SendMessage(EM_STREAMIN, (WPARAM)format, (LPARAM)&stream);
    }
    long StreamOut(int format, EDITSTREAM& stream)
    {
        return (long)SendMessage(EM_STREAMOUT, (WPARAM)format, (LPARAM)&stream);
    }
    IRichEditOle* GetIRichEditOle() const;
    // The control takes its own reference to the callback, so the caller still releases the one it
    // holds.
    BOOL SetOLECallback(IRichEditOleCallback* callback)
    {
        return (BOOL)SendMessage(EM_SETOLECALLBACK, 0, (LPARAM)callback);
    }
    BOOL CanUndo() const { return (BOOL)::SendMessageA(m_hWnd, EM_CANUNDO, 0, 0); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER, 0, 0); }
    void Clear() { SendMessage(WM_CLEAR, 0, 0); }
    void Copy() { SendMessage(WM_COPY, 0, 0); }
    void Cut() { SendMessage(WM_CUT, 0, 0); }
    void Paste() { SendMessage(WM_PASTE, 0, 0); }
    CPoint GetCharPos(long charIndex) const;
    // Rich edit wants a pointer to the point, where a plain edit control takes packed coordinates.
    // The point is in client coordinates.
    int CharFromPos(CPoint point) const { return (int)::SendMessageA(m_hWnd, EM_CHARFROMPOS, 0, (LPARAM)&point); }
};

// Loads Rich Edit 2.0 so dialog templates can hold "RichEdit20A" controls.
BOOL AfxInitRichEdit2();

// Buttons are addressed in two ways: parameters called index are positions on the bar, which shift
// when buttons are inserted or deleted, while those called id are command identifiers, which do
// not.
class CToolBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL SetButtonSize(CSize size) { return (BOOL)SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
    // Set the image size before adding bitmaps, since the toolbar uses it to divide them into
    // images.
    BOOL SetBitmapSize(CSize size) { return (BOOL)SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
    int AddBitmap(int count, UINT bitmapId);
    int AddBitmap(int count, CBitmap* bitmap);
    BOOL AddButtons(int count, LPTBBUTTON buttons)
    {
        return (BOOL)SendMessage(TB_ADDBUTTONSA, (WPARAM)count, (LPARAM)buttons);
    }
    BOOL InsertButton(int index, LPTBBUTTON button)
    {
        return (BOOL)SendMessage(TB_INSERTBUTTONA, (WPARAM)index, (LPARAM)button);
    }
    BOOL DeleteButton(int index) { return (BOOL)SendMessage(TB_DELETEBUTTON, (WPARAM)index, 0); }
    // The strings lie one after another, each ended by a null, with one more null after the last:
    // "Open\0Save\0" works as a literal because the compiler adds the final one. Returns the index
    // of the first new string for use in iString.
    int AddStrings(LPCSTR strings) { return (int)SendMessage(TB_ADDSTRINGA, 0, (LPARAM)strings); }
    int GetButtonCount() const { return (int)::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0); }
    BOOL GetButton(int index, LPTBBUTTON button) const
    {
        return (BOOL)::SendMessageA(m_hWnd, TB_GETBUTTON, (WPARAM)index, (LPARAM)button);
    }
    BOOL GetItemRect(int index, LPRECT rect) const
    {
        return (BOOL)::SendMessageA(m_hWnd, TB_GETITEMRECT, (WPARAM)index, (LPARAM)rect);
    }
    BOOL GetRect(int id, LPRECT rect) const
    {
        return (BOOL)::SendMessageA(m_hWnd, TB_GETRECT, (WPARAM)id, (LPARAM)rect);
    }
    BOOL SetButtonInfo(int id, TBBUTTONINFOA* info)
    {
        return (BOOL)SendMessage(TB_SETBUTTONINFOA, (WPARAM)id, (LPARAM)info);
    }
    BOOL GetButtonInfo(int id, TBBUTTONINFOA* info) const
    {
        return (BOOL)::SendMessageA(m_hWnd, TB_GETBUTTONINFOA, (WPARAM)id, (LPARAM)info);
    }
    // The point is in client coordinates. Zero or more is the index of the button hit; a negative
    // result means a separator or no button.
    int HitTest(LPPOINT point) const { return (int)::SendMessageA(m_hWnd, TB_HITTEST, 0, (LPARAM)point); }
    // -1 leaves no button hot. Returns the index that was hot before, or -1.
    int SetHotItem(int index) { return (int)SendMessage(TB_SETHOTITEM, (WPARAM)index, 0); }
    int GetHotItem() const { return (int)::SendMessageA(m_hWnd, TB_GETHOTITEM, 0, 0); }
    BOOL CheckButton(int id, BOOL check = TRUE)
    {
        return (BOOL)SendMessage(TB_CHECKBUTTON, (WPARAM)id, MAKELPARAM(check, 0));
    }
    // Changes how the button looks; no command is sent to the parent.
    BOOL PressButton(int id, BOOL press = TRUE)
    {
        return (BOOL)SendMessage(TB_PRESSBUTTON, (WPARAM)id, MAKELPARAM(press, 0));
    }
    BOOL EnableButton(int id, BOOL enable = TRUE)
    {
        return (BOOL)SendMessage(TB_ENABLEBUTTON, (WPARAM)id, MAKELPARAM(enable, 0));
    }
    BOOL IsButtonChecked(int id) const { return (BOOL)::SendMessageA(m_hWnd, TB_ISBUTTONCHECKED, (WPARAM)id, 0); }
    CImageList* SetImageList(CImageList* list);
    // Makes the toolbar work out its size again; call it after changing button or bitmap sizes, or
    // when the parent is resized.
    void AutoSize() { SendMessage(TB_AUTOSIZE, 0, 0); }
    // As in CListCtrl, the zero wParam makes this replace the whole extended style; the previous
    // style is returned.
    DWORD SetExtendedStyle(DWORD style) { return (DWORD)SendMessage(TB_SETEXTENDEDSTYLE, 0, style); }
    // Tells the toolbar which TBBUTTON layout the program was built with. Pass sizeof(TBBUTTON)
    // before adding bitmaps or buttons to a toolbar made with CreateWindowEx.
    void SetButtonStructSize(int size) { SendMessage(TB_BUTTONSTRUCTSIZE, (WPARAM)size, 0); }
};
