/*
 * Joins the frame, the round logic and the view in one object that owns the latter two. The public
 * overrides are called by the frame and mostly pass on to m_table; the message handlers do the
 * same for input coming from the view. The private overrides run the other way, from the round
 * logic to the frame and the view. The window must have been initialised before the popup and the
 * music handle are available.
 */
#pragma once
// CCardTableDlg: cardhall's game dialog on the game frame. It holds the round logic with its
// rules engine, the table view, the meld-choice popup, the auto-play flag and the background
// music, and answers the frame's hooks; it is the round logic's window to the frame and view.
#include "CardTableController.h"
#include "CardTableView.h"
#include "GameFrame.h"

#include <memory>

// A forward declaration is enough for the unique_ptr member, provided the destructor is defined
// where CSelectDlg is complete, as it is in the source file.
class CSelectDlg;

// The host interface is inherited privately, so outside code cannot use the dialog as an
// ICardTableHost; the constructor can, and hands *this to m_table.
class CCardTableDlg : public CGameFrameDlg, private ICardTableHost
{
public:
    CCardTableDlg();
    ~CCardTableDlg() override;

    BOOL OnInitDialog() override;
    bool OnFrameInit() override;
    void OnFrameReset() override;
    void OnOptionDialog() override;
    bool OnClockTick(WORD chair, UINT secondsLeft, UINT id) override;
    void OnWatchModeChange(UINT chair, UINT watchAllowed, UINT userWatchAllowed) override;
    bool OnTableCommand(WORD sub, const void* data, WORD size) override;
    bool OnTableSnapshot(BYTE status, bool watcher, const void* data, WORD size) override;
    void OnEventUserEnter(tagUserData* user, WORD chair, bool watcher) override;

    // The popup's choice.
    void OnMeldChoice();

    CCardTableController& Table() { return m_table; }
    CCardTableView& View() { return m_view; }
    // Null until OnInitDialog has created the popup. The dialog keeps ownership, so callers must
    // not delete it.
    CSelectDlg* MeldChoiceWindow() const { return m_selectDlg.get(); }
    // Null before OnInitDialog and also when the music could not be started.
    void* MusicHandle() const { return m_music; }
    bool IsMusicPaused() const { return m_musicPaused; }

protected:
    afx_msg LRESULT OnAutoPlayMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStartMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCancelMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPlayMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEatMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBumpMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHuMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWaiMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLiuMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDrawMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    LRESULT PlayerAction(uint16_t code);
    // The music follows the frame's sound switch.
    void FollowSoundSwitch();

    // ICardTableHost
    void SendTableData(uint16_t sub, const void* data, uint16_t size) override;
    void SendUserReady() override;
    void PlayTableSound(const char* name) override;
    bool GetPlayer(uint16_t chair, tagCardPlayer& out) override;
    uint16_t GetMeChairID() override;
    bool IsWatchMode() override;
    bool IsWatchAllowed() override;
    uint16_t GetGameGenre() override;
    void SetGameStatus(uint8_t status) override;
    void InsertStyledString(const char* text, uint32_t colour) override;
    void InsertGeneralString(const char* text, uint32_t colour) override;
    void KillGameTimer(unsigned id) override;
    void CloseMainWindow() override;
    void ShowMessage(const char* text) override;
    void FlashIfInBackground() override;
    uint32_t Now() override;
    void ShowStartButton(bool show) override;
    void ShowAutoPlayButtons(bool autoPlayOn) override;
    void ShowActionButton(uint16_t action, bool show) override;
    void EnableActionButton(uint16_t action, bool enable) override;
    void HideAllButtons() override;
    void SetViewAutoPlay(bool on) override;
    void RedrawView() override;
    void UpdateView() override;
    void ShowMeldChoice() override;
    void HideMeldChoice() override;

    // Declared before m_view because members are constructed in this order and the view's
    // constructor takes a reference to m_table. The base class is built before both, so it
    // receives the address of a view that is not constructed yet.
    CCardTableController m_table;
    CCardTableView m_view;
    // Declared after m_table and so destroyed before it, which matters because the popup is
    // constructed with m_table.choice.
    std::unique_ptr<CSelectDlg> m_selectDlg;
    void* m_music = nullptr;  // the frame's; not released here
    bool m_musicPaused = false;
};
