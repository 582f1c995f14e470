// The mahjong table: places and paints the walls, hands, melds, discards and flowers of the
// four seats through the tile controls, the backdrop, seat winds, game clock, listen marks and
// the last action; hosts the action panel, the result window and four buttons; turns the
// player's clicks into messages to the game dialog. The dialog owns it as a member.
// View seats: 0 top, 1 right, 2 own (bottom), 3 left.
#pragma once

#include "ControlDlg.h"
#include "GameFrame.h"
#include "HandControl.h"
#include "ScoreListDlg.h"
#include "SkinButton.h"
#include "SkinImage.h"
#include "TgaOverlay.h"
#include "TileControls.h"
#include "TileViewGeometry.h"

#include <vector>

struct ITableInfo;
class CTileTableDlg;

class CTileTableView : public CGameFrameView
{
public:
    CTileTableView(ITableInfo* info, CTileTableDlg* dialog);
    ~CTileTableView() override;

    void OnViewReset() override;
    void OnViewLayout(int cx, int cy) override;
    void OnViewBackdrop(CDC* dc, int cx, int cy) override;
    void OnViewPaint(CDC* dc, int cx, int cy) override;
    void GetVideoRect(const char* reason) override;

    // ---- operations for the game dialog ----
    void SetBankerChair(WORD chair);
    void SetPrompts(int discardPrompt, int hourglass);
    void SetLastDiscard(WORD viewSeat, BYTE tile);
    // A seat of 4 or more clears all four.
    void SetActionMark(WORD viewSeat, BYTE flags);
    void EnableAutoPlayButtons(BOOL on);
    void AddRoundScores(const long scores[4]);
    void ShowScoreHistory();
    void RedrawHand();
    // nullptr: on a window DC of its own.
    void DrawClock(CDC* dc);
    // The own hidden tiles (display codes) in the order shown; the last one held apart when
    // `current` is set.
    void SetOwnHand(const std::vector<BYTE>& tiles, BYTE current = 0);
    std::vector<BYTE> OwnHand() const
    {
        return std::vector<BYTE>(ownHand.GetTiles(), ownHand.GetTiles() + ownHand.GetCount());
    }
    // Empties what the view shows for one seat (a player left).
    void ClearSeat(WORD viewSeat);

    // Read back by tests and the round logic.
    WORD GetBankerChair() const { return m_bankerChair; }
    BYTE GetActionMark(WORD viewSeat) const { return viewSeat < 4 ? m_actionMarks[viewSeat] : 0; }
    const long* TotalScores() const { return m_totalScores; }
    const long* LastScores() const { return m_lastScores; }
    const tileview::TableLayout& Layout() const { return m_layout; }

    // ---- the controls, written directly by the game dialog ----
    CWallTiles walls[4];
    CHiddenHand hiddenHands[4];  // seat 2 unused: the own hand is the hand control
    CShownHand shownHands[4];
    CMeldTiles melds[4][4];
    CDiscardTiles discards[4];
    CHandControl ownHand;
    CDiscardTiles flowers[4];
    BYTE ownListenDeclared = 0;
    CSkinButton startButton, listenButton, autoButton, autoCancelButton;
    CScoreListDlg resultWindow;
    CControlDlg actionPanel;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnStart();
    afx_msg void OnListen();
    afx_msg void OnAutoPlay();
    afx_msg void OnAutoPlayCancel();
    DECLARE_MESSAGE_MAP()

private:
    void ClearScoreHistory();
    void PaintRoundWind(CDC* dc);
    void PaintSeatMarkers(CDC* dc);
    void PaintListenMarks(CDC* dc);
    void PaintLastActions(CDC* dc);
    void PostToDialog(UINT message, WPARAM wParam, LPARAM lParam);
    void SendToDialog(UINT message, WPARAM wParam, LPARAM lParam);
    WORD ChairOfSeat(WORD viewSeat) const;

    ITableInfo* m_tableInfo;
    CTileTableDlg* m_gameDialog;
    int m_discardPrompt = 0;
    int m_hourglass = 0;
    WORD m_bankerChair = INVALID_CHAIR;
    BYTE m_lastDiscardTile = 0;
    WORD m_lastDiscardSeat = INVALID_CHAIR;
    BYTE m_actionMarks[4] = {};
    DWORD m_userIds[4] = {};
    long m_totalScores[4] = {};
    long m_lastScores[4] = {};
    POINT m_seatMarkers[4] = {};

    CSkinImage m_backdrop, m_tableCentre, m_discardPromptImage, m_seatMarkerImage, m_actionLabels, m_actionFrame;
    CSkinImage m_clockDials, m_clockDigits, m_listenMark, m_hourglassImage;
    // Deleted with the view, unlike the tile overlay: the view is the dialog's member and ends
    // while the application still runs GDI+.
    TgaOverlayPtr m_actionBack;
    CBitmap m_videoFrames[4];
    tileview::TableLayout m_layout;
};
