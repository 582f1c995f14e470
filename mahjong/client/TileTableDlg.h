// The mahjong game dialog on the game frame: it owns the rules engine, the table view and the
// replay queue, answers the frame's hooks, speaks the moves and keeps the round's fields.
// User-interface thread only. The frame deletes it.
#pragma once

#include "GameFrame.h"
#include "ITableInfo.h"
#include "TileCommandQueue.h"
#include "TileList.h"
#include "TileQuickPhrases.h"
#include "TileRules.h"
#include "TileTableFeed.h"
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

constexpr size_t kTileIndexCount = 43;

class CTileTableDlg : public CGameFrameDlg, public ITableInfo, private ITileReplayTarget, private ITileVoiceOutput {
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
    WORD GetBankerChair() override { return bankerChair; }
    bool IsChairReady(WORD chair) override;
    bool IsAutoPlay() override { return autoPlay != 0; }
    DWORD GetChairValue(WORD chair) override;
    DWORD GetTableValue() override { return tableValue; }
    bool GetPlayerNames(char names[4][32]) override;
    bool IsWatchMode() override { return CGameFrameDlg::IsWatchMode(); }
    bool IsUserWatchAllowed() override { return CGameFrameDlg::IsUserWatchAllowed(); }
    bool IsWatchAllowed() override { return CGameFrameDlg::IsWatchAllowed(); }
    bool IsEnableSound() override { return CGameFrameDlg::IsEnableSound(); }

    // Handler of window timer 203: replays the head of the queue.
    void PumpCommandQueue();

    // Read back by the window tests.
    bool IsMandarinVoice() const { return mandarinVoices != 0; }
    UINT ReplayPeriod() const { return m_replayPeriod; }
    size_t QueuedCommandCount() const { return commandQueue.Count(); }
    const BYTE* OwnTileCounts() const { return ownTileCounts; }
    CTileTableView& TableView() { return view; }

    // Read and set by the table view, its own hand and its action panel.
    WORD OwnChair() const { return ownChair; }
    WORD CurrentChair() const { return currentChair; }
    const CTileRules& Rules() const { return rules; }
    bool IsListenArmed() const { return listenArmed != 0; }
    void SetListenArmed(bool armed) { listenArmed = armed ? 1 : 0; }
    const CTileList& ListenCandidates() const { return listenCandidates; }
    BYTE* ChowChoice() { return chowChoice; }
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
    // ITileReplayTarget
    void SetReplayPeriod(uint32_t milliseconds) override;
    void ReplayCommand(uint16_t subCommand, const void* data, uint16_t size) override;
    // ITileVoiceOutput
    bool GetChairGender(uint16_t chair, bool& male) override;
    void PlaySound(const char* name) override;
    uint32_t GetTickCount() override;

    // The table commands.
    bool OnRoundStart(const void* data, WORD size);
    bool OnDraw(const void* data, WORD size);
    bool OnHand(const void* data, WORD size);
    bool OnFlower(const void* data, WORD size);
    bool OnTurn();
    bool OnAction(const void* data, WORD size);
    bool OnListen(const void* data, WORD size);
    bool OnMelds(const void* data, WORD size);
    bool OnRoundEnd(const void* data, WORD size);

    void ResetRoundFields();
    void CopyPlayerNames();
    void ShowOwnHand();
    unsigned OwnTileTotal() const;
    bool IsOwnChair(WORD chair) const { return chair == ownChair; }
    void FlashIfInBackground();

    CTileList listenCandidates;
    CTileRules rules;
    CTileTableFeed feed{rules};
    CTileTableView view;

    WORD ownChair = 0;
    uint32_t serial = 0;
    WORD currentChair = INVALID_CHAIR;
    WORD bankerChair = INVALID_CHAIR;
    BYTE wallCount = 0;
    WORD headSide = 0;
    WORD tailSide = 0;
    BYTE wallTaken[4][2] = {};
    BYTE replacementCount = 0;
    BYTE ownTileCounts[kTileIndexCount] = {};
    BYTE meldCount[4] = {};
    BYTE lastDiscarder = 0;
    BYTE mayDiscard = 0;
    BYTE claimPending = 0;
    BYTE answered = 0;
    BYTE listenArmed = 0;
    BYTE chowChoice[17] = {};
    DWORD autoPlay = 0;
    BYTE timeoutCount = 0;
    DWORD chairValues[4] = {};
    DWORD tableValue = 0;
    char playerNames[4][32] = {};
    CString quickPhrases[kTileQuickPhraseCount];
    DWORD mandarinVoices = 1;
    CTileCommandQueue commandQueue;

    CTileVoice m_voice{*this};
    UINT m_replayPeriod = 0;
    int m_refusedCommands = 0;
};
