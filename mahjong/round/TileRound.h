#pragma once

// The game dialog's round: it mirrors the server's table commands into the rules engine and the
// view, offers claims, runs the turn clocks and answers for the player when time runs out.
// User-interface thread only; the frame and the view are borrowed and outlive it.

#include "IRoundFrame.h"
#include "IRoundView.h"
#include "TileRules.h"
#include "TileTableFeed.h"
#include "TileWall.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct tagTileActionNotice;

class CTileRound
{
public:
    // Frame game clocks.
    static constexpr uint32_t kReadyClock = 200;
    static constexpr uint32_t kClaimClock = 202;
    static constexpr uint32_t kDiscardClock = 2001;
    static constexpr uint32_t kRejoinClock = 2002;
    static constexpr uint32_t kClaimSeconds = 10;
    static constexpr uint32_t kDiscardSeconds = 20;
    static constexpr size_t kTileIndexCount = 43;
    static constexpr uint16_t kNoChair = 0xFFFF;

    // Panel codes of WM_TILE_ACTION.
    enum : uint32_t
    {
        kPanelPass = 0,
        kPanelPung = 8,
        kPanelKong = 16,
        kPanelHu = 32,
    };

    CTileRound(IRoundFrame& frame, IRoundView& view);

    // Server table commands by sub-command; false when the record is refused.
    bool OnTableCommand(uint16_t subCommand, const void* data, size_t size);
    bool OnTableSnapshot(uint8_t status, const void* data, size_t size);
    bool OnClockTick(uint16_t chair, uint32_t secondsLeft, uint32_t id);
    // Window timer 201.
    void OnIdleWatch();
    // The frame resets the table: no round state of the last table stays.
    void OnFrameReset();

    // The dialog's messages.
    void OnStart();
    void OnDiscard(uint8_t displayTile);
    void OnAction(uint32_t code, uint8_t displayTile);
    void SetAutoPlay(bool on);
    // The listen buttons of the panel and the view arm it; a right click on the table disarms it
    // until a declaration (the offer stays while listening is open).
    void ArmListen();
    void CancelListen();

    // Read back by the dialog and the tests.
    const CTileRules& Rules() const { return m_rules; }
    const CTileWall& Wall() const { return m_wall; }
    uint8_t WallCount() const { return m_wallCount; }
    uint16_t CurrentChair() const { return m_currentChair; }
    uint16_t OwnChair() const { return m_ownChair; }
    uint16_t BankerChair() const { return m_bankerChair; }
    bool IsAutoPlay() const { return m_autoPlay; }
    bool IsListenArmed() const { return m_listenArmed; }
    bool IsListenDeclared() const { return m_listenDeclared; }
    bool MayDiscard() const { return m_mayDiscard; }
    int TimeoutCount() const { return m_timeoutCount; }
    uint8_t CurrentTile() const { return m_currentTile; }
    const uint8_t* OwnTileCounts() const { return m_ownCounts; }
    unsigned OwnTileTotal() const;
    uint8_t ReplacementCount() const { return m_replacementCount; }
    const DisplayTiles& ListenCandidates() const { return m_listenCandidates; }
    // The nickname each chair had at the round start or the snapshot (at most 31 bytes); the
    // round end names the players by it, also one who has left since.
    const std::string& PlayerName(uint16_t chair) const;

    static int TileIndex(uint8_t displayTile);
    static DisplayTiles Sorted(DisplayTiles tiles);

private:
    struct MeldSlot
    {
        DisplayTiles tiles;
    };

    bool OnRoundStart(const void* data, size_t size);
    bool OnDraw(const void* data, size_t size);
    bool OnHand(const void* data, size_t size);
    bool OnFlower(const void* data, size_t size);
    bool OnTurn();
    bool OnActionNotice(const void* data, size_t size);
    void OnDiscardNotice(const tagTileActionNotice& notice);
    void ShowMeld(const tagTileActionNotice& notice);
    bool OnListen(const void* data, size_t size);
    bool OnMelds(const void* data, size_t size);
    bool OnRoundEnd(const void* data, size_t size);
    bool OnSceneFree(size_t size);
    bool OnScenePlay(const void* data, size_t size);
    // The offer of the turn in progress after a play snapshot; false when it returns at once.
    bool RestoreOffer();

    bool IsPlayer() { return !m_frame.IsWatchMode(); }
    bool IsRunning() const { return m_rules.GetPhase() != 0; }
    int Seat(uint16_t chair) const;
    bool IsOwnTurnHand() const;
    DisplayTiles OwnKongTiles(bool needWall) const;
    uint8_t ClaimMask(uint8_t discarder, DisplayTiles& kongs) const;
    void RefreshOwnHand();
    void RebuildOwnCounts();
    void ShowOwnSorted(bool lastIsCurrent);
    void RemoveOwnCount(uint8_t displayTile);
    void ShowWallSide(uint8_t side);
    void ShowWall();
    void TakeFromHead();
    void TakeFromTail();
    void RefillFlowerRows();
    void ClearHiddenDrawn();
    void SetMeldSlot(uint16_t chair, int slot, const DisplayTiles& tiles, bool faceUp, int claimedPosition);
    // No melds counted or kept for any chair (the view's slots are the caller's).
    void ClearMeldSlots();
    void ClearTable();

    void SendNone();
    bool SendAction(uint16_t code, uint8_t param, uint8_t displayTile);
    void StartDiscardClock(uint16_t chair);
    void StartClaimClock(uint16_t chair);
    void ComputeListenCandidates();
    void DisarmListen();
    // At the own turn, when a discard would keep the hand ready and listen is not armed yet: the
    // view's listen button offers it, or the panel's when the panel is up with a claim.
    void OfferListen();
    void CopyPlayerNames();
    uint8_t TimedDiscardTile() const;
    void TimeoutRule();

    IRoundFrame& m_frame;
    IRoundView& m_view;
    CTileRules m_rules;
    CTileTableFeed m_feed{m_rules};
    CTileWall m_wall;

    uint16_t m_ownChair = 0;
    uint16_t m_currentChair = kNoChair;
    uint16_t m_bankerChair = kNoChair;
    uint8_t m_lastDiscarder = 0;
    uint8_t m_wallCount = 0;
    uint8_t m_replacementCount = 0;
    uint8_t m_meldCount[4] = {};
    MeldSlot m_meldSlots[4][4];
    DisplayTiles m_discardRows[4];
    uint8_t m_ownCounts[kTileIndexCount] = {};
    uint8_t m_currentTile = 0;
    bool m_mayDiscard = false;
    bool m_claimPending = false;
    bool m_answered = false;
    bool m_listenArmed = false;
    bool m_listenDeclared = false;
    DisplayTiles m_listenCandidates;
    bool m_autoPlay = false;
    int m_timeoutCount = 0;
    // Seconds the discard clock showed last: a failed discard gives the turn back with them.
    uint32_t m_discardSecondsLeft = kDiscardSeconds;
    std::string m_playerNames[4];
};
