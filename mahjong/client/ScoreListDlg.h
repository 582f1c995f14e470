// The round result window over the table: the winning tile, banker, winners, fans with their
// 台, flowers, total and each player's score, or the one line of a drawn or abandoned round.
// A hidden child of the table view; shown by SetResult, hidden after its 20-second countdown
// or by its close button. It sends nothing and changes no game state.
#pragma once

#include "EllipseButton.h"
#include "SkinImage.h"
#include "TileRecords.h"
#include "mfc/afxdlg.h"

class CTileTableDlg;
struct ITableInfo;

constexpr UINT IDT_RESULT_COUNTDOWN = 1000;

class CScoreListDlg : public CDialog
{
    DECLARE_DYNAMIC(CScoreListDlg)
public:
    CScoreListDlg(ITableInfo* info, CWnd* parent);
    ~CScoreListDlg() override;

    void SetResult(const tagTileRoundResult& record, CTileTableDlg* dialog, BYTE noWinnerFlag);
    bool SetWindowRegion();
    int GetCountdown() const { return m_countdown; }
    int GetWidth() const { return m_skin.GetWidth(); }
    int GetHeight() const { return m_skin.GetHeight(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT id);
    afx_msg void OnClose();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DrawScoreResults(CDC* dc);
    void PlaceCountdown(int backgroundWidth, int backgroundHeight);
    void DrawBanner(CDC* dc, const char* text, int x, int y);

    ITableInfo* m_tableInfo;
    CSkinImage m_skin;
    CBitmap m_background;
    CTileTableDlg* m_gameDlg = nullptr;
    tagTileRoundResult m_result{};
    CEllipseButton m_closeButton;
    int m_countdown = 20;
    BYTE m_noWinner = 0;
    HBRUSH m_ctlBrush = nullptr;
};
