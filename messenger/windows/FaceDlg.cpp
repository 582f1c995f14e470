/*
 * Creates the picker window once, binds its controls to emoticons, and from then on works by cell
 * arithmetic. OpenPicker leads to OnInitDialog, which must run SetUpItems before LayOut because
 * the grid is sized from a loaded picture. The mouse handlers turn a point into an index through
 * HitTest and a cell's frame comes from CellRect. m_current links hovering, clicking and losing
 * focus: it holds the last cell hit, and a value of 30 or more means there is no item to animate
 * or stop.
 */
#include "FaceDlg.h"

#include "res/Resource.h"

namespace {

// The control each item is bound to, by item index.
const UINT kItemControls[CFaceChatDlg::kFaceCount] = {
    IDC_FACE_CELL_02, IDC_FACE_CELL_01, IDC_FACE_CELL_04, IDC_FACE_CELL_03, IDC_FACE_CELL_05, IDC_FACE_CELL_06,
    IDC_FACE_CELL_07, IDC_FACE_CELL_09, IDC_FACE_CELL_08, IDC_FACE_CELL_11, IDC_FACE_CELL_10, IDC_FACE_CELL_12,
    IDC_FACE_CELL_13, IDC_FACE_CELL_14, IDC_FACE_CELL_16, IDC_FACE_CELL_15, IDC_FACE_CELL_18, IDC_FACE_CELL_17,
    IDC_FACE_CELL_19, IDC_FACE_CELL_20, IDC_FACE_CELL_21, IDC_FACE_CELL_22, IDC_FACE_CELL_23, IDC_FACE_CELL_24,
    IDC_FACE_CELL_26, IDC_FACE_CELL_25, IDC_FACE_CELL_28, IDC_FACE_CELL_27, IDC_FACE_CELL_29, IDC_FACE_CELL_30,
};

const COLORREF kHoverFrame = RGB(255, 0, 0);
const DWORD kStopPauseMs = 10;

}  // namespace

BEGIN_MESSAGE_MAP(CFaceChatDlg, CDialog)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFaceChatDlg::CFaceChatDlg() : CDialog(IDD_FACE_PICKER, nullptr) {}

BOOL CFaceChatDlg::OpenPicker(CWnd* owner)
{
    // The owner is stored before the early return, so a later call with another owner redirects
    // WM_FACE_CHOSEN even though the window is not created again.
    m_owner = owner;
    if (m_hWnd)
        return TRUE;
    if (!Create(IDD_FACE_PICKER, owner))
        return FALSE;
    BringWindowToTop();
    return TRUE;
}

BOOL CFaceChatDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpItems();
    LayOut();
    return TRUE;
}

void CFaceChatDlg::SetUpItems()
{
    if (m_itemsLoaded)
        return;
    // An item whose control or GIF fails stays unloaded. Layout, animation and clean-up pass over
    // it by IsFaceLoaded, and its cell stays blank.
    for (int i = 0; i < kFaceCount; ++i)
        if (m_items[i].SubclassDlgItem(kItemControls[i], this))
            m_items[i].SetupFace(i);
    m_itemsLoaded = 1;
}

void CFaceChatDlg::LayOut()
{
    const SIZE cell = m_items[0].PictureSize();
    m_cellWidth = cell.cx;
    m_cellHeight = cell.cy;
    for (int i = 0; i < kFaceCount; ++i) {
        if (!m_items[i].IsFaceLoaded())
            continue;
        // With a 24 by 24 picture and gaps of 2, index 9 is column 2, row 1 and lands at x = 2 *
        // 26 + 2 = 54, y = 1 * 26 + 2 = 28. The window's size then comes to 184 by 132.
        const int x = (i % kColumns) * (m_cellWidth + m_horizontalGap) + 2;
        const int y = (i / kColumns) * (m_cellHeight + m_verticalGap) + 2;
        m_items[i].SetWindowPos(nullptr, x, y, m_cellWidth, m_cellHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The picker keeps its top-left corner.
    SetWindowPos(nullptr, 0, 0, kColumns * (m_cellWidth + m_horizontalGap) + 2,
                 kRows * (m_cellHeight + m_verticalGap) + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CFaceItemChat* CFaceChatDlg::PickerItem(int index)
{
    return index >= 0 && index < kFaceCount ? &m_items[index] : nullptr;
}

void CFaceChatDlg::AnimateAll()
{
    for (CFaceItemChat& item : m_items)
        if (item.IsFaceLoaded())
            item.Show();
}

void CFaceChatDlg::StopAll()
{
    for (CFaceItemChat& item : m_items)
        if (item.IsFaceLoaded())
            item.StopAnimation();
}

int CFaceChatDlg::HitTest(CPoint point) const
{
    const int cellWidth = m_cellWidth + m_horizontalGap;
    const int cellHeight = m_cellHeight + m_verticalGap;
    if (cellWidth <= 0 || cellHeight <= 0)
        return kNoFace;
    // With cells of 26 and a margin of 1, point (60, 30) gives column 59 / 26 = 2 and row 29 / 26
    // = 1, so index 9. At x = 183 the quotient is 7, and the clamp takes it back to column 6.
    int column = (point.x - m_leftMargin) / cellWidth;
    int row = (point.y - m_topMargin) / cellHeight;
    if (column < 0 || column > kColumns - 1)
        column = kColumns - 1;
    if (row < 0 || row > kRows - 1)
        row = kRows - 1;
    return column + kColumns * row;
}

// The rectangle includes the gap and starts one pixel before the picture: for 24-pixel pictures
// index 9 spans x 53 to 79 while its picture fills 54 to 78. A one-pixel frame on its edge
// therefore surrounds the picture without covering it.
CRect CFaceChatDlg::CellRect(int index) const
{
    const int left = (m_cellWidth + m_horizontalGap) * (index % kColumns) + m_leftMargin;
    const int top = (m_cellHeight + m_verticalGap) * (index / kColumns) + m_topMargin;
    return CRect(left, top, left + m_cellWidth + m_horizontalGap, top + m_cellHeight + m_verticalGap);
}

void CFaceChatDlg::OnMouseMove(UINT, CPoint point)
{
    const int index = HitTest(point);
    if (index == m_current)
        return;
    if (m_current < kFaceCount) {
        // The hover frame is drawn straight on the client area and OnPaint knows nothing of it, so
        // invalidating the old cell is what removes it.
        InvalidateRect(CellRect(m_current), TRUE);
        ::Sleep(kStopPauseMs);
        m_items[m_current].StopAnimation();
    }
    if (index < kFaceCount) {
        CClientDC dc(this);
        CBrush red(kHoverFrame);
        CRect cell = CellRect(index);
        dc.FrameRect(&cell, &red);
        m_items[index].Show();
    }
    m_current = static_cast<uint16_t>(index);
}

void CFaceChatDlg::OnLButtonDown(UINT, CPoint point)
{
    const int index = HitTest(point);
    m_current = static_cast<uint16_t>(index);
    if (index < kFaceCount && m_owner && m_owner->GetSafeHwnd()) {
        // SendMessage returns only when the owner has handled the choice, so the picker is still
        // visible during that handler. A click on an empty cell sends nothing and leaves the
        // picker open.
        m_owner->SendMessage(WM_FACE_CHOSEN, static_cast<WPARAM>(index), static_cast<LPARAM>(index));
        ShowWindow(SW_HIDE);
    }
}

void CFaceChatDlg::OnKillFocus(CWnd* newWindow)
{
    CDialog::OnKillFocus(newWindow);
    if (m_current < kFaceCount)
        m_items[m_current].StopAnimation();
    // Hiding keeps the window and its loaded pictures, so the picker can be shown again without
    // another load.
    ShowWindow(SW_HIDE);
}

void CFaceChatDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&client, &black);
}

// The picker paints its whole face itself. (Clearing the dialog class's brush instead would take
// the background from every dialog of the program.)
BOOL CFaceChatDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CFaceChatDlg::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children are destroyed, so the items still have their
    // windows while they are cleared.
    for (CFaceItemChat& item : m_items)
        if (item.IsFaceLoaded())
            item.Clear();
    CDialog::OnDestroy();
}
