#pragma once
// CSelectDlg: the popup that offers every possible 吃 or 溜 as a column of cards; the column
// under the mouse is framed, a left-button release on it hands the choice to the game dialog.
// It paints itself from bitmap 309 and has no controls. Created hidden with the game dialog.
#include "CardMeldChoice.h"
#include "SkinImage.h"
#include "mfc/afxwin.h"

class CCardTableDlg;

class CSelectDlg : public CDialog
{
    DECLARE_DYNAMIC(CSelectDlg)
public:
    // The options live with the round logic; the popup shows and hit-tests them.
    CSelectDlg(CWnd* parent, CCardMeldChoice& choice);

    void SetOwner(CCardTableDlg* owner) { m_owner = owner; }
    BOOL OnInitDialog() override;
    void OnCancel() override;
    // Moves and sizes the window after the anchor and the option count, and repaints.
    void Reposition();
    void DrawOptions(CDC* dc);

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CCardMeldChoice& m_choice;
    CSkinImage m_cardImage;
    CCardTableDlg* m_owner = nullptr;
};
