// The mahjong game dialog on the game frame: it owns the table view, the replay queue and the
// round, answers the frame's hooks and hands the table commands, clocks and the player's
// messages to the round.
// User-interface thread only. The frame deletes it.
#pragma once

#include "ChowChoice.h"
#include "GameFrame.h"
#include "ITableInfo.h"
#include "TileCommandQueue.h"
#include "TileQuickPhrases.h"
#include "TileRound.h"
#include "TileRoundLink.h"
#include "TileTableView.h"
#include "TileVoice.h"

// The dialog's private window messages (all answer 0).
constexpr UINT WM_TILE_START = WM_USER + 100;     // start a new round
constexpr UINT WM_TILE_DISCARD = WM_USER + 101;   // wParam: the display tile
constexpr UINT WM_TILE_AUTOPLAY = WM_USER + 102;  // wParam 1: auto-play on, else off
constexpr UINT WM_TILE_ACTION = WM_USER + 300;    // wParam: panel code, lParam: a display tile

// Window timers of the dialog.
constexpr UINT IDT_TILE_REPLAY = 203;
constexpr UINT IDT_TILE_IDLE_WATCH = 201;
// Game clocks of the frame.
constexpr UINT IDI_TILE_READY_CLOCK = 200;

constexpr size_t kTileIndexCount = CTileRound::kTileIndexCount;

class CTileTableDlg : public CGameFrameDlg, public ITableInfo, private ITileReplayTarget, private ITileVoiceOutput
{
public:
    CTileTableDlg();
    ~CTileTableDlg() override;

    // ---- frame hooks ----
    BOOL OnInitDialog() override;
    bool OnFrameInit() override;
    void OnFrameReset() override;
    void OnOptionDialog() override;
    bool OnClockTick(WORD chair, UINT secondsLeft, UINT id) override;
    void OnWatchModeChange(UINT chair, UINT watchAllowed, UINT userWatchAllowed) override;
    bool OnTableCommand(WORD sub, const void* data, WORD size) override;
    bool OnTableSnapshot(BYTE status, bool watcher, const void* data, WORD size) override;
    void OnQuickPhrases() override;
    void OnEventUserLeft(tagUserData* user, WORD chair, bool watcher) override;
    void InsertChatMsg(const char* text) override;

    // ---- ITableInfo ----
    void Reserved0() override {}
    bool Reserved1(DWORD) override { return true; }
    bool Reserved2() override { return false; }
    WORD GetBankerChair() override { return m_round.BankerChair(); }
    bool IsChairReady(WORD chair) override;
    bool IsAutoPlay() override { return m_round.IsAutoPlay(); }
    DWORD GetChairValue(WORD chair) override;
    DWORD GetTableValue() override { return m_tableValue; }
    bool GetPlayerNames(char names[4][32]) override;
    bool IsWatchMode() override { return CGameFrameDlg::IsWatchMode(); }
    bool IsUserWatchAllowed() override { return CGameFrameDlg::IsUserWatchAllowed(); }
    bool IsWatchAllowed() override { return CGameFrameDlg::IsWatchAllowed(); }
    bool IsEnableSound() override { return CGameFrameDlg::IsEnableSound(); }

    // Handler of window timer 203: replays the head of the queue.
    void PumpCommandQueue();

    // Read back by the window tests.
    bool IsMandarinVoice() const { return m_mandarinVoices != 0; }
    UINT ReplayPeriod() const { return m_replayPeriod; }
    size_t QueuedCommandCount() const { return m_commandQueue.Count(); }
    const BYTE* OwnTileCounts() const { return m_round.OwnTileCounts(); }
    const CTileRound& Round() const { return m_round; }
    CTileTableView& TableView() { return m_view; }

    // Read and set by the table view, its own hand and its action panel.
    WORD OwnChair() const { return m_round.OwnChair(); }
    WORD CurrentChair() const { return m_round.CurrentChair(); }
    const CTileRules& Rules() const { return m_round.Rules(); }
    bool IsListenArmed() const { return m_round.IsListenArmed(); }
    bool IsListenDeclared() const { return m_round.IsListenDeclared(); }
    // Armed by the listen buttons; a right click on the table disarms it until a declaration.
    void SetListenArmed(bool armed);
    const DisplayTiles& ListenCandidates() const { return m_round.ListenCandidates(); }
    CChowChoice& ChowChoice() { return m_chowChoice; }
    // Refused (oversized) commands so far.
    int RefusedCommandCount() const { return m_refusedCommands; }

protected:
    afx_msg void OnTimer(UINT id);
    afx_msg LRESULT OnTileStart(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTileDiscard(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTileAutoPlay(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTileAction(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    friend class CTileRoundLink;

    // ITileReplayTarget
    void SetReplayPeriod(uint32_t milliseconds) override;
    void ReplayCommand(uint16_t subCommand, const void* data, uint16_t size) override;
    // ITileVoiceOutput
    bool GetChairGender(uint16_t chair, bool& male) override;
    void PlaySound(const char* name) override;
    uint32_t GetTickCount() override;

    // The frame's game status follows the round's start and end.
    void FollowGameStatus(uint16_t subCommand, bool accepted);

    CTileTableView m_view;
    CTileRoundLink m_link{*this, m_view};
    CTileRound m_round{m_link, m_link};

    CChowChoice m_chowChoice;
    DWORD m_chairValues[4] = {};
    DWORD m_tableValue = 0;
    CString m_quickPhrases[kTileQuickPhraseCount];
    DWORD m_mandarinVoices = 1;
    CTileCommandQueue m_commandQueue;

    CTileVoice m_voice{*this};
    UINT m_replayPeriod = 0;
    int m_refusedCommands = 0;
};
