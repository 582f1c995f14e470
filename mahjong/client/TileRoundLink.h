// The round's frame and view over the game dialog and its table view: every call of the round
// lands on the dialog's frame operations, its voices and timers, or on the view's controls.
// User-interface thread only; owned by the dialog, which outlives it.
#pragma once

#include "IRoundFrame.h"
#include "IRoundView.h"

// Declared only: the dialog's header includes this one because it holds the link by value, so
// including it back would be circular.
class CTileTableDlg;
class CTileTableView;

// One object serves both interfaces, and the dialog passes it twice to the round's constructor.
// Chair arguments go to the dialog's user lookups, while seat arguments index the view's arrays;
// the dialog converts a chair to a seat with SwitchViewChairID.
class CTileRoundLink final : public IRoundFrame, public IRoundView
{
public:
    // Only binds the references. The dialog builds this while its own later members, the round and
    // the voices among them, do not exist yet, so nothing may be called through them here.
    CTileRoundLink(CTileTableDlg& dialog, CTileTableView& view) : m_dialog(dialog), m_view(view) {}

    // ---- IRoundFrame ----
    uint16_t GetMeChairID() override;
    bool IsWatchMode() override;
    bool IsRandomSitDown() override;
    uint16_t GetGameGenre() override;
    bool GetNickname(uint16_t chair, std::string& name) override;
    uint8_t GetUserStatus(uint16_t chair) override;
    // Returns the result of the dialog's own SendData unchanged.
    bool SendData(uint16_t subCommand, const void* data, uint16_t size) override;
    bool SendUserReady() override;
    void SetGameTimer(uint16_t chair, uint32_t id, uint32_t seconds) override;
    void KillGameTimer(uint32_t id) override;
    void PlayTileVoice(uint16_t chair, uint8_t displayTile) override;
    void PlayVoice(uint16_t chair, const char* name) override;
    void PlayFlowerVoice(uint16_t chair) override;
    void PlayPlainSound(const char* name) override;
    void InsertSystemString(const char* text) override;
    void InsertGeneralString(const char* text, uint32_t colour) override;
    // Returns before the action is carried out, so the caller must not count on its effects yet.
    void PostAction(uint32_t code, uint8_t displayTile) override;
    void PostDiscard(uint8_t displayTile) override;
    void FlashWindow() override;
    void SetReplayPeriod(uint32_t milliseconds) override;
    void StartIdleWatch(uint32_t milliseconds) override;
    void KillIdleWatch() override;
    void ClearRoundEndValues() override;
    void ClearChowChoice() override;

    // ---- IRoundView ----
    void ClearSeat(int seat) override;
    void SetShownHand(int seat, const DisplayTiles& tiles) override;
    void AddDiscard(int seat, uint8_t tile) override;
    void RemoveNewestDiscard(int seat) override;
    void ClearDiscards(int seat) override;
    void SetFlowers(int seat, const DisplayTiles& tiles) override;
    // faceUp becomes a 1 or 0 flag on the meld, stored with claimedPosition before the tiles are
    // set.
    void SetMeld(int seat, int slot, const DisplayTiles& tiles, bool faceUp, int claimedPosition) override;
    void SetWall(int seat, int takenAtHead, int takenAtTail, int sideTiles) override;
    void SetHiddenCount(int seat, int count, bool drawn) override;
    void SetHiddenDrawn(int seat, bool drawn) override;
    void SetOwnHand(const DisplayTiles& sorted, uint8_t currentTile) override;
    void EnableOwnHover(bool enable) override;
    // Does nothing here; the dialog offers the candidates through its ListenCandidates.
    void SetListenCandidates(const DisplayTiles& tiles) override;
    void SetPrompts(bool discardPrompt, bool hourglass) override;
    void SetBankerChair(uint16_t chair) override;
    void SetLastDiscard(int seat, uint8_t tile) override;
    void ClearLastDiscard() override;
    void SetActionMark(int seat, uint16_t code) override;
    void ClearActionMarks() override;
    // The mask goes to the panel unchanged; the call is ignored while the panel has no window.
    void ShowActions(uint8_t claimedTile, uint8_t mask, const DisplayTiles& kongTiles) override;
    void HideActions() override;
    bool IsActionPanelVisible() override;
    void ShowListenOnly() override;
    void EnablePanelListen(bool enable) override;
    void ShowStartButton(bool show) override;
    void FocusStartButton() override;
    void ShowListenButton(bool show) override;
    void ShowAutoPlayButtons() override;
    // Takes the state from the caller and does not switch the round's auto-play itself.
    void SetAutoPlayButtons(bool on) override;
    void ShowResult(const tagTileRoundResult& result, bool notWon) override;
    void HideResult() override;
    void AddRoundScores(const int32_t scores[4]) override;
    void ShowScoreHistory() override;
    void Redraw() override;
    void Update() override;

private:
    // Guards the view's four-element arrays: 0 and 3 pass, -1 and 4 fail.
    static bool IsSeat(int seat) { return seat >= 0 && seat < 4; }

    // References, not owners: both objects must outlive the link. The view is a member declared
    // before it in the dialog, so it is destroyed after it.
    CTileTableDlg& m_dialog;
    CTileTableView& m_view;
};
