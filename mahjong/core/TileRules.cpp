/*
 * Keeps the state of one mahjong table and changes it as draws, claims and passes arrive.
 * StartRound clears the table and deals; TakeDrawnTile and TakeTiles add tiles; ResolveAction
 * applies a move and, on a pass, settles what was pending. A discard or an added kong is only
 * parked in pendingState and lastTile until that pass, so the order of calls matters. Tiles in
 * hand are tracked for the own chair, and counts must change together with hands. Most public
 * calls refuse a bad chair before touching anything.
 */
#include "TileRules.h"

#include <cstring>

namespace {
// Keeps the suit in the high four bits and replaces the value. The result may be no real tile:
// 0x19 with value 10 gives 0x1A, which IsValidTile refuses.
CTileCode WithValue(CTileCode tile, int value)
{
    return CTileCode(static_cast<uint8_t>((tile.Get() & 0xF0) | (value & 0x0F)));
}
}  // namespace

CTileRules::CTileRules()
{
    // Set here because Reset leaves the round wind alone, as it does ownChair, banker and phase.
    roundWind = CTileCode(0x41);
    Reset();
}

bool CTileRules::IsValidTile(CTileCode tile)
{
    const int value = tile.Value();
    switch (tile.Suit()) {
    case 1:
    case 2:
    case 3:
        return value >= 1 && value <= 9;
    case 4:
        return value >= 1 && value <= 7;
    case 5:
        return value >= 1 && value <= 8;
    default:
        return false;
    }
}

int CTileRules::GetFlowerGroup(CTileCode tile)
{
    const uint8_t code = tile.Get();
    if (code >= 0x51 && code <= 0x54)
        return 0;
    if (code >= 0x55 && code <= 0x58)
        return 1;
    return -1;
}

bool CTileRules::IsFlower(CTileCode tile) { return GetFlowerGroup(tile) >= 0; }

// The row is the suit less one and the column the value, so 0x23 is table[1][3]. Column 0 is free
// for the suit's total, as no valid value is 0. Flowers and bad codes have no cell and give null.
uint8_t* CTileRules::Cell(TileCountTable& table, CTileCode tile)
{
    if (!IsValidTile(tile) || IsFlower(tile))
        return nullptr;
    return &table[tile.Suit() - 1][tile.Value()];
}

uint8_t CTileRules::CellValue(const TileCountTable& table, CTileCode tile)
{
    if (!IsValidTile(tile) || IsFlower(tile))
        return 0;
    return table[tile.Suit() - 1][tile.Value()];
}

void CTileRules::BuildCounts(TileCountTable& table, const CTileList& list)
{
    std::memset(table, 0, sizeof(TileCountTable));
    const uint32_t held = list.Held();
    for (uint32_t i = 0; i < held; ++i)
        AddToCounts(table, list.tiles[i]);
}

void CTileRules::AddToCounts(TileCountTable& table, CTileCode tile)
{
    uint8_t* cell = Cell(table, tile);
    if (cell == nullptr)
        return;
    ++*cell;
    ++table[tile.Suit() - 1][0];
}

void CTileRules::RemoveFromCounts(TileCountTable& table, CTileCode tile)
{
    uint8_t* cell = Cell(table, tile);
    // Stopping at 0 keeps the unsigned cell and the suit's total from wrapping to 255.
    if (cell == nullptr || *cell == 0)
        return;
    --*cell;
    --table[tile.Suit() - 1][0];
}

// For tables used as flags: sets the cell to 1 and leaves the total in column 0 as it was.
void CTileRules::Mark(TileCountTable& table, CTileCode tile)
{
    if (uint8_t* cell = Cell(table, tile))
        *cell = 1;
}

void CTileRules::Reset()
{
    wallLeft = 0;
    pendingState = kPendingNothing;
    lastTile = CTileCode();
    currentSeat = kNoChair;
    serial = 0;
    for (uint8_t c = 0; c < kChairs; ++c) {
        flowers[c].Clear();
        discards[c].Clear();
        hands[c].Clear();
        melds[c].clear();
        listening[c] = 0;
        drawnTile[c] = CTileCode();
        seatWind[c] = CTileCode();
    }
    std::memset(counts, 0, sizeof(counts));
    std::memset(turnCount, 0, sizeof(turnCount));
    std::memset(discardBarred, 0, sizeof(discardBarred));
    std::memset(pungPassed, 0, sizeof(pungPassed));
    std::memset(huPassed, 0, sizeof(huPassed));
}

bool CTileRules::StartRound(uint8_t chair, uint8_t wallCount, const CTileList& hand, uint8_t bankerChair,
                            CTileCode wind)
{
    if (!IsChair(chair) || !IsChair(bankerChair))
        return false;
    // Copied first, because hand may refer to one of the lists that Reset clears.
    const CTileList dealt = hand;
    Reset();
    phase = 1;
    wallLeft = wallCount;
    hands[chair] = dealt;
    currentSeat = bankerChair;
    banker = bankerChair;
    roundWind = wind;
    SetSeatWinds();
    BuildCounts(counts[chair], hands[chair]);
    // The deal is the banker's draw: its fourteenth tile may already make a kong or a win.
    pendingState = kPendingDrawn;
    if (chair == bankerChair && dealt.Held() > 0 && IsValidTile(dealt.tiles[dealt.Held() - 1]))
        drawnTile[chair] = dealt.tiles[dealt.Held() - 1];
    return true;
}

// Winds run in turn order, downwards by chair: with banker 2, chairs 2, 1, 0 and 3 get 0x41 to
// 0x44.
void CTileRules::SetSeatWinds()
{
    if (!IsChair(banker))
        return;
    uint8_t chair = banker;
    for (uint8_t wind = 0x41; wind <= 0x44; ++wind) {
        seatWind[chair] = CTileCode(wind);
        chair = static_cast<uint8_t>((chair + 3) % kChairs);
    }
}

void CTileRules::NextSeat()
{
    // Adding 3 modulo 4 steps one chair down without going below zero: 2 gives 1 and 0 gives 3.
    // With nobody to move it stays so.
    if (IsChair(currentSeat))
        currentSeat = static_cast<uint8_t>((currentSeat + 3) % kChairs);
}

bool CTileRules::StartTurn()
{
    if (!IsChair(currentSeat))
        return false;
    ++turnCount[currentSeat];
    phase = 2;
    return true;
}

// Another chair's tile is only remembered as drawnTile. An invalid tile changes nothing, so the
// previous drawnTile stays.
void CTileRules::TakeOneTile(uint8_t chair, CTileCode tile)
{
    if (!IsValidTile(tile))
        return;
    // A full hand list refuses the tile; then it is not counted either.
    if (chair == ownChair && hands[chair].Add(tile))
        AddToCounts(counts[chair], tile);
    drawnTile[chair] = tile;
}

bool CTileRules::TakeDrawnTile(uint8_t chair, CTileCode tile, uint8_t wallCount)
{
    if (!IsChair(chair))
        return false;
    wallLeft = wallCount;
    pendingState = kPendingDrawn;
    lastTile = CTileCode();
    // A draw lifts the chair's bars: the tiles it may not discard and the pungs and wins it passed
    // up.
    std::memset(discardBarred[chair], 0, sizeof(TileCountTable));
    std::memset(pungPassed[chair], 0, sizeof(TileCountTable));
    std::memset(huPassed[chair], 0, sizeof(TileCountTable));
    TakeOneTile(chair, tile);
    return true;
}

bool CTileRules::TakeTiles(uint8_t chair, const CTileList& list, uint8_t wallCount)
{
    if (!IsChair(chair))
        return false;
    // An empty list counts as success but leaves the wall count and the pending state as they
    // were.
    if (list.IsEmpty())
        return true;
    const CTileList source = list;
    const uint32_t held = source.Held();
    for (uint32_t i = 0; i < held; ++i)
        TakeDrawnTile(chair, source.tiles[i], wallCount);
    return true;
}

bool CTileRules::SetAsideFlowers(uint8_t chair, const CTileList& list)
{
    if (!IsChair(chair))
        return false;
    // Copied because list may be the very flowers or hand that the next lines change.
    const CTileList source = list;
    flowers[chair].Append(source);
    if (chair == ownChair) {
        const uint32_t held = source.Held();
        for (uint32_t i = 0; i < held; ++i)
            RemoveFromOwnHand(chair, source.tiles[i], 1);
    }
    return true;
}

void CTileRules::RemoveFromOwnHand(uint8_t chair, CTileCode tile, int copies)
{
    if (chair != ownChair)
        return;
    for (int i = 0; i < copies; ++i) {
        // The count drops only when the hand really gave up a tile, which keeps the two in step.
        if (hands[chair].Remove(tile))
            RemoveFromCounts(counts[chair], tile);
    }
}

tagTileMeld CTileRules::NewMeld(uint16_t kind, uint8_t param, CTileCode key) const
{
    tagTileMeld meld;
    meld.kind = kind;
    meld.param = param;
    meld.key = key;
    // For a claim the current seat is the discarder; for a concealed kong the kong maker.
    meld.chair = currentSeat;
    return meld;
}

void CTileRules::ApplyChow(uint8_t chair, uint8_t param, CTileCode tile)
{
    tagTileMeld meld = NewMeld(kChow, param, tile);
    const int value = tile.Value();
    if (param == 1 || param == 2 || param == 4) {
        // param tells where the claimed tile sits in the run: 1 lowest, 2 middle, 4 highest. For
        // 0x15 with param 4 the run starts at 3, giving 0x13, 0x14 and 0x15; the first two leave
        // the hand.
        const int first = param == 1 ? value : (param == 2 ? value - 1 : value - 2);
        for (int i = 0; i < 3; ++i) {
            meld.tiles[i] = WithValue(tile, first + i);
            if (meld.tiles[i] != tile)
                RemoveFromOwnHand(chair, meld.tiles[i], 1);
        }
    }
    melds[chair].push_back(meld);
    // Right after a chow the claimed tile, and the tile that would make the same run, may not go.
    const TileCountTable& held = counts[chair];
    // Read after the run has left the hand, so only copies still held are barred.
    if (CellValue(held, tile) > 0)
        Mark(discardBarred[chair], tile);
    // Claiming 0x14 as the lowest of 4-5-6 bars 0x17, which would complete 5-6-7. Above 6 no such
    // tile exists.
    if (param == 1 && value < 7 && CellValue(held, WithValue(tile, value + 3)) > 0)
        Mark(discardBarred[chair], WithValue(tile, value + 3));
    if (param == 4 && value > 3 && CellValue(held, WithValue(tile, value - 3)) > 0)
        Mark(discardBarred[chair], WithValue(tile, value - 3));
    pendingState = kPendingNothing;
    lastTile = CTileCode();
}

void CTileRules::ApplyPung(uint8_t chair, uint8_t param, CTileCode tile)
{
    tagTileMeld meld = NewMeld(kPung, param, tile);
    meld.tiles[0] = meld.tiles[1] = meld.tiles[2] = tile;
    // Two copies leave the hand; the third is the claimed tile, which was never in it.
    RemoveFromOwnHand(chair, tile, 2);
    melds[chair].push_back(meld);
    pendingState = kPendingNothing;
    lastTile = CTileCode();
}

void CTileRules::ApplyKong(uint8_t chair, uint8_t param, CTileCode tile)
{
    if (param == kKongConcealed || param == kKongExposed) {
        tagTileMeld meld = NewMeld(kKong, param, tile);
        for (CTileCode& t : meld.tiles)
            t = tile;
        // A concealed kong uses four tiles from the hand, an exposed one three and the claimed
        // tile.
        RemoveFromOwnHand(chair, tile, param == kKongConcealed ? 4 : 3);
        melds[chair].push_back(meld);
        if (param == kKongExposed) {
            pendingState = kPendingNothing;
            lastTile = CTileCode();
        }
    } else if (param == kKongAdded) {
        // The pung becomes a kong only when nobody robs the tile (the pass that follows).
        RemoveFromOwnHand(chair, tile, 1);
        pendingState = kPendingAddedKong;
        lastTile = tile;
    }
}

bool CTileRules::ApplyAction(uint8_t chair, uint16_t code, uint8_t param, CTileCode tile)
{
    if (!IsChair(chair))
        return false;
    switch (code) {
    case kPass:
    case kHu:
        return true;
    case kDiscard:
        RemoveFromOwnHand(chair, tile, 1);
        pendingState = kPendingDiscard;
        lastTile = tile;
        return true;
    case kChow:
        ApplyChow(chair, param, tile);
        return true;
    case kPung:
        ApplyPung(chair, param, tile);
        return true;
    case kKong:
        ApplyKong(chair, param, tile);
        return true;
    default:
        // TILE_ACT_NONE and unknown codes are no move.
        return false;
    }
}

bool CTileRules::ResolveAction(uint8_t chair, uint16_t code, uint8_t param, CTileCode tile, uint32_t newSerial)
{
    if (!IsChair(chair))
        return false;
    switch (code) {
    case kPass:
    case kDiscard:
    case kChow:
    case kPung:
    case kKong:
    case kHu:
    case kNone:
        break;
    default:
        return false;
    }
    // Stored before the move is tried, so code kNone still updates the serial although the call
    // then returns false.
    serial = newSerial;
    // Worked out before ApplyAction, which may change the pending tile these flags depend on.
    const uint16_t flags = GetActionFlags(ownChair);
    if (code == kPass && IsChair(ownChair)) {
        if (flags & kPung)
            Mark(pungPassed[ownChair], lastTile);
        // On a pass the own chair gives up a win it could have had. With no valid lastTile the win
        // was on its own drawn tile, so that one is marked.
        if (flags & kHu)
            Mark(huPassed[ownChair], IsValidTile(lastTile) ? lastTile : drawnTile[ownChair]);
    }
    if (!ApplyAction(chair, code, param, tile))
        return false;
    if (code == kPass)
        ResolvePass();
    // An added kong waits for the pass that settles it, where ResolvePass sets the phase.
    if (code == kKong && param != kKongAdded)
        phase = 1;
    return true;
}

bool CTileRules::ReplaceMelds(uint8_t chair, const tagTileMeld* list, size_t n)
{
    if (!IsChair(chair) || (list == nullptr && n != 0))
        return false;
    // A null list with n of 0 clears the melds. list must not point into melds[chair] itself, as
    // assign forbids that.
    melds[chair].assign(list, list + n);
    return true;
}

void CTileRules::ResolvePass()
{
    if (pendingState == kPendingDiscard) {
        // The discard is filed before NextSeat, while currentSeat is still the discarder.
        if (IsChair(currentSeat))
            discards[currentSeat].Add(lastTile);
        NextSeat();
        phase = 1;
    } else if (pendingState == kPendingAddedKong) {
        if (IsChair(currentSeat)) {
            for (tagTileMeld& meld : melds[currentSeat]) {
                // The pung is found by its key; its empty fourth slot takes the added tile, which
                // ApplyKong already removed from the hand.
                if (meld.kind == kPung && meld.key == lastTile) {
                    meld.kind = kKong;
                    meld.param = kKongExposed;
                    meld.tiles[3] = lastTile;
                    break;
                }
            }
        }
        pendingState = kPendingNothing;
        lastTile = CTileCode();
        phase = 1;
    }
}
