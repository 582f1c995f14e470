// The sample game: a table view with a backdrop and a start button, on the game frame. It
// answers the table script's commands the way a small client would:
//   command 100 (round start): starts a 10-second clock at the own chair and plays GAME_START;
//   command 101 (a move request): sends record 105 with the request's bytes back;
//   the clock running out: sends record 105 with the byte 0xFF (a pass).
// The start button says ready.
#pragma once

#include "GameFrame.h"
#include "SkinControls.h"

class CSampleView : public CGameFrameView
{
public:
    CSampleView();

    void OnViewReset() override;
    void OnViewLayout(int cx, int cy) override;
    void OnViewBackdrop(CDC* dc, int cx, int cy) override;
    void OnViewPaint(CDC* dc, int cx, int cy) override;

    void ShowStartButton(bool show);
    CSkinButton m_btStart;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnStart();
    DECLARE_MESSAGE_MAP()

private:
    CSkinImage m_backdrop;
};

class CSampleDlg : public CGameFrameDlg
{
public:
    CSampleDlg();

    BOOL OnInitDialog() override;
    bool OnFrameInit() override;
    void OnFrameReset() override;
    void OnOptionDialog() override;
    bool OnClockTick(WORD chair, UINT secondsLeft, UINT id) override;
    void OnWatchModeChange(UINT chair, UINT watchAllowed, UINT userWatchAllowed) override;
    bool OnTableCommand(WORD sub, const void* data, WORD size) override;
    bool OnTableSnapshot(BYTE status, bool watcher, const void* data, WORD size) override;
    void OnQuickPhrases() override;

    void StartPressed();

private:
    CSampleView m_view;
};

class CSampleApp : public CGameFrameApp
{
public:
    CGameFrameDlg* CreateTableDlg() override { return new CSampleDlg; }
};
