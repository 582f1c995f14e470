#pragma once

#include "TileCode.h"
#include "TileList.h"
#include "TileMeld.h"

#include <cstddef>
#include <cstdint>
#include <list>

// BYTE[4][10]: row s - 1 for suit s (1 to 4), column v the tiles of value v, column 0 the row total.
using TileCountTable = uint8_t[4][10];

// The client's mirror of the table: it applies the moves the server announces and answers what
// the own chair may do. User-interface thread only.
class CTileRules
{
public:
    static constexpr uint8_t kChairs = 4;
    static constexpr uint8_t kNoChair = 4;

    // Action codes of the table records.
    enum : uint16_t
    {
        kPass = 1,
        kDiscard = 2,
        kChow = 4,
        kPung = 8,
        kKong = 16,
        kHu = 64,
        kNone = 128,
    };
    // Kong kinds.
    enum : uint8_t
    {
        kKongAdded = 1,
        kKongExposed = 2,
        kKongConcealed = 4,
    };
    // pendingState values.
    enum : uint8_t
    {
        kPendingNothing = 0,
        kPendingDiscard = 1,
        kPendingAddedKong = 2,
        kPendingDrawn = 4,
    };

    CTileRules();

    static bool IsValidTile(CTileCode tile);
    static int GetFlowerGroup(CTileCode tile);
    static bool IsFlower(CTileCode tile);

    // The one way into a count or mark table: a flower or a tile that is not valid has no cell.
    static uint8_t* Cell(TileCountTable& table, CTileCode tile);
    static uint8_t CellValue(const TileCountTable& table, CTileCode tile);

    static void BuildCounts(TileCountTable& table, const CTileList& list);
    static void AddToCounts(TileCountTable& table, CTileCode tile);
    static void RemoveFromCounts(TileCountTable& table, CTileCode tile);

    void Reset();
    bool StartRound(uint8_t chair, uint8_t wallCount, const CTileList& hand, uint8_t bankerChair, CTileCode wind);
    void SetSeatWinds();
    void NextSeat();
    void SetPhase(uint8_t p) { phase = p; }
    uint8_t GetPhase() const { return phase; }
    bool IsPhase(uint8_t p) const { return phase == p; }
    bool StartTurn();
    bool TakeDrawnTile(uint8_t chair, CTileCode tile, uint8_t wallCount);
    bool TakeTiles(uint8_t chair, const CTileList& list, uint8_t wallCount);
    bool SetAsideFlowers(uint8_t chair, const CTileList& list);
    bool ApplyAction(uint8_t chair, uint16_t code, uint8_t param, CTileCode tile);
    bool ResolveAction(uint8_t chair, uint16_t code, uint8_t param, CTileCode tile, uint32_t newSerial);
    // The table's meld record is the whole picture of a chair's melds: it replaces the list.
    bool ReplaceMelds(uint8_t chair, const tagTileMeld* list, size_t n);

    // Claim tests and hand analysis; every search works on a private copy.
    uint16_t GetActionFlags(uint8_t chair) const;
    uint8_t CanChow(uint8_t chair) const;
    bool CanPung(uint8_t chair) const;
    uint8_t GetKongKind(uint8_t chair, CTileCode tile) const;
    bool FindKongTiles(uint8_t chair, CTileList& out) const;
    bool CanHu(uint8_t chair) const;
    bool SplitHand(uint8_t chair, TileCountTable& table) const;
    bool CanFormMelds(uint8_t chair, int suit, TileCountTable& table) const;
    bool FindListenDiscards(uint8_t chair, CTileList& out) const;
    bool FindListenKongs(uint8_t chair, CTileList& out) const;
    bool IsDiscardBarred(uint8_t chair, CTileCode tile) const;
    bool CanDiscard(uint8_t chair, CTileCode tile) const;
    int CountFlowerTai(uint8_t chair) const;

    uint8_t wallLeft = 0;
    TileCountTable counts[kChairs] = {};
    CTileList flowers[kChairs];
    CTileList discards[kChairs];
    std::list<tagTileMeld> melds[kChairs];
    uint8_t turnCount[kChairs] = {};
    TileCountTable discardBarred[kChairs] = {};
    TileCountTable pungPassed[kChairs] = {};
    TileCountTable huPassed[kChairs] = {};
    CTileCode drawnTile[kChairs];
    CTileCode seatWind[kChairs];
    CTileCode roundWind;
    uint8_t listening[kChairs] = {};
    uint8_t pendingState = 0;
    CTileCode lastTile;
    uint8_t currentSeat = kNoChair;
    uint8_t banker = kNoChair;
    uint32_t serial = 0;
    uint8_t ownChair = kNoChair;
    CTileList hands[kChairs];
    uint8_t phase = 0;

private:
    static bool IsChair(uint8_t chair) { return chair < kChairs; }
    static void Mark(TileCountTable& table, CTileCode tile);
    void TakeOneTile(uint8_t chair, CTileCode tile);
    void RemoveFromOwnHand(uint8_t chair, CTileCode tile, int copies);
    tagTileMeld NewMeld(uint16_t kind, uint8_t param, CTileCode key) const;
    void ApplyChow(uint8_t chair, uint8_t param, CTileCode tile);
    void ApplyPung(uint8_t chair, uint8_t param, CTileCode tile);
    void ApplyKong(uint8_t chair, uint8_t param, CTileCode tile);
    void ResolvePass();
    bool IsBankerOpening(uint8_t chair) const;
    static bool FormMelds(int suit, TileCountTable& table);
    static bool SplitRows(TileCountTable& table);
    static bool WinsAsIs(TileCountTable& table);
    static bool CompletesWithSomeTile(TileCountTable& table);
};
