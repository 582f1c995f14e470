#pragma once
// CCardTableView: the card table inside the game dialog: backdrop, seats with video frames,
// ready marks and the turn clock, the own hand with hover and play by click, passed cards,
// melds, the table card, the wall, action and banker marks, the result panel, and eleven
// bitmap buttons whose clicks become messages to the game dialog. It reads the round logic's
// engine and table values and changes the engine only by the eat-meld swap and OnViewReset.
#include "CardTableLayout.h"
#include "GameFrame.h"
#include "SkinControls.h"

#include <cstdint>
#include <vector>

class CCardTableController;
struct tagCardPanelItem;

class CCardTableView : public CGameFrameView
{
public:
    explicit CCardTableView(CCardTableController& table);

    void OnViewReset() override;
    void OnViewLayout(int cx, int cy) override;
    void OnViewBackdrop(CDC* dc, int cx, int cy) override;
    void OnViewPaint(CDC* dc, int cx, int cy) override;
    void GetVideoRect(const char* reason) override;

    // The dialog's timer 999: draws the clock when it runs.
    void RefreshClock();
    void ShowButton(unsigned id, bool show);
    void EnableButton(unsigned id, bool enable);
    void SetOrderFlag(int flag);
    void SetShowCards(int flag);

    const CCardTableLayout& Layout() const { return m_layout; }
    CSkinButton* Button(unsigned id);
    // The table's texts are written in a font of 12-pixel lines: the places the table gives them
    // (a wall count 12 pixels above the play hint, five-line labels 13 to 18 pixels apart, the
    // result lines on a 316-pixel panel) leave no room for the view DC's system font.
    CFont* TableFont() { return m_tableFont.GetSafeHandle() != nullptr ? &m_tableFont : nullptr; }
    // What the result panel draws now (the drawing steps of the paint).
    std::vector<tagCardPanelItem> ResultPanelItems();
    // Where "剩余:N" is written, for the font selected into `dc`; empty without a wall.
    CRect WallTextRect(CDC* dc) const;
    // The area of the own hand's strip (hover repaints only this).
    CRect HandStripRect() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnAutoOn();
    afx_msg void OnAutoOff();
    afx_msg void OnStartButton();
    afx_msg void OnCancelButton();
    afx_msg void OnEatButton();
    afx_msg void OnBumpButton();
    afx_msg void OnHuButton();
    afx_msg void OnWaiButton();
    afx_msg void OnLiuButton();
    afx_msg void OnDrawButton();
    DECLARE_MESSAGE_MAP()

private:
    void SendToDialog(UINT message, WPARAM wParam, LPARAM lParam);
    void PaintTable(CDC* dc, int cx, int cy);
    void DrawCard(CDC* dc, CSkinImage& image, int cellW, int cellH, uint8_t card, int x, int y);
    void DrawSeats(CDC* dc);
    void DrawClock(CDC* dc);
    void DrawOwnHand(CDC* dc);
    void RedrawOwnHand();
    void DrawTable(CDC* dc);
    void DrawMelds(CDC* dc, int seat);
    void DrawMarks(CDC* dc);
    void DrawWall(CDC* dc, int cx, int cy);
    void DrawResult(CDC* dc);
    void DrawText(CDC* dc, int x, int y, const char* text);
    void WallText(char (&text)[32]) const;
    void LoadImages();

    CCardTableController& m_table;
    CCardTableLayout m_layout;
    int m_cx = 0;
    int m_cy = 0;

    CSkinImage m_cards;
    CSkinImage m_cardsDim;
    CSkinImage m_cardsSmall;
    CSkinImage m_backdrop;
    CSkinImage m_centre;
    CSkinImage m_clock;
    CSkinImage m_marks[4];  // 吃 碰 胡 歪
    CSkinImage m_banker;
    CSkinImage m_resultPanel;
    CFont m_tableFont;
    CSkinImage m_spare[2];
    HBITMAP m_videoFrame = nullptr;

    CSkinButton m_buttons[CCardTableLayout::BUTTON_COUNT];
};
