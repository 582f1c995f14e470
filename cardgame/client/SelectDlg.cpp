/*
 * Draws the options held in the round logic's CCardMeldChoice and turns mouse events into a
 * choice. The window keeps no option data: place, size, cells and hover index come from that
 * shared object, so Reposition has to follow a change of options or anchor. A release that yields
 * a choice is reported to the owner, and the window is then hidden for later use, not destroyed.
 */
#include "SelectDlg.h"

#include "CardTableDlg.h"
#include "Resource.h"

IMPLEMENT_DYNAMIC(CSelectDlg, CDialog)

BEGIN_MESSAGE_MAP(CSelectDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CSelectDlg::CSelectDlg(CWnd* parent, CCardMeldChoice& choice) : CDialog(IDD_SELECT, parent), m_choice(choice)
{
    m_choice.active = 0;
    m_choice.optionCount = 0;
    m_choice.mode = CCardMeldChoice::MODE_IDLE;
    m_choice.anchor = tagCardRect();
}

BOOL CSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_choice.active = 1;
    m_cardImage.SetLoadInfo(IDB_CARD_FACES, ::GetModuleHandleA(nullptr), TRUE);
    // An index of -1 equals no column, so DrawOptions draws no frame until a mouse move selects
    // one.
    m_choice.hoverIndex = -1;
    Reposition();
    ShowWindow(SW_HIDE);
    return TRUE;
}

void CSelectDlg::OnCancel()
{
    m_choice.Cancel();
    CDialog::OnCancel();
}

void CSelectDlg::Reposition()
{
    MoveWindow(m_choice.Left(), m_choice.Top(), m_choice.Width(), m_choice.Height(), TRUE);
    // The options can change while the rectangle stays the same, and a move alone need not repaint
    // then.
    Invalidate(FALSE);
}

void CSelectDlg::OnPaint()
{
    CPaintDC paint(this);
    DrawOptions(&paint);
}

void CSelectDlg::DrawOptions(CDC* dc)
{
    if (m_choice.optionCount < 1 || m_cardImage.IsNull())
        return;
    for (int option = 0; option < m_choice.optionCount; ++option) {
        const int x = CCardMeldChoice::CELL_WIDTH * option;
        for (int row = 0; row < 4; ++row) {
            // Rows may differ in length; a shorter row leaves its cell in this column blank.
            if (static_cast<int>(m_choice.rows[row].count) <= option)
                continue;
            int srcX = 0, srcY = 0;
            if (!CCardMeldChoice::CardCell(m_choice.rows[row].cards[option].Byte(), srcX, srcY))
                continue;
            m_cardImage.AlphaDrawImage(dc, x, CCardMeldChoice::ROW_STEP * row, CCardMeldChoice::CELL_WIDTH,
                                       CCardMeldChoice::CELL_HEIGHT, srcX, srcY, RGB(255, 0, 255));
        }
        if (option == m_choice.hoverIndex) {
            const COLORREF yellow = RGB(255, 255, 0);
            // Four 2-pixel bars frame a 30 by 150 area, drawn after the cards so they stay on top.
            // The sizes are literals and do not follow CELL_WIDTH.
            dc->FillSolidRect(x, 0, 30, 2, yellow);
            dc->FillSolidRect(x, 0, 2, 150, yellow);
            dc->FillSolidRect(x + 28, 0, 2, 150, yellow);
            dc->FillSolidRect(x, 148, 30, 2, yellow);
        }
    }
}

void CSelectDlg::OnMouseMove(UINT, CPoint point)
{
    if (m_choice.MouseMove(point.x, point.y)) {
        // The old frame is painted over by the whole popup.
        CClientDC dc(this);
        dc.FillSolidRect(0, 0, m_choice.Width(), m_choice.Height(), ::GetSysColor(COLOR_BTNFACE));
        DrawOptions(&dc);
    }
    Default();
}

void CSelectDlg::OnLButtonDown(UINT, CPoint) { Default(); }

void CSelectDlg::OnLButtonUp(UINT, CPoint)
{
    if (m_choice.Release()) {
        // The owner is told before the popup hides and is null until SetOwner.
        if (m_owner != nullptr)
            m_owner->OnMeldChoice();
        ShowWindow(SW_HIDE);
    }
    Default();
}
