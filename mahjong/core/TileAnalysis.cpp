// The read-only claim tests and hand analysis of CTileRules.
#include "TileRules.h"

#include <cstring>

namespace {
int HighestValue(int suit) { return suit == 4 ? 7 : 9; }

// Column 0 of each row holds the suit's total, so every change to a cell must change column 0 as
// well.
int TotalTiles(const TileCountTable& table) { return table[0][0] + table[1][0] + table[2][0] + table[3][0]; }
}  // namespace

bool CTileRules::IsBankerOpening(uint8_t chair) const
{
    if (phase != 1 || chair != banker || chair != currentSeat || pendingState != kPendingDrawn)
        return false;
    // A count above zero means that play has moved past the deal.
    for (uint8_t count : turnCount) {
        if (count != 0)
            return false;
    }
    return true;
}

uint16_t CTileRules::GetActionFlags(uint8_t chair) const
{
    if (!IsChair(chair))
        return kPass;
    // Between turns nothing is open, except for the banker's dealt fourteenth tile, which nobody
    // announces with a turn of its own.
    if (phase == 1 && !IsBankerOpening(chair))
        return kPass;
    CTileList kongs;
    uint16_t flags = 0;
    if (chair == currentSeat) {
        // The chair's own discard is still open, so it has to wait for the others.
        if (IsValidTile(lastTile))
            return kPass;
        flags = kDiscard;
    } else {
        if (!IsValidTile(lastTile))
            return kPass;
        // A claimant may always pass, and the claims are added to that; the chair on turn gets the
        // discard flag instead.
        flags = kPass;
        if (CanChow(chair) != 0)
            flags |= kChow;
        if (CanPung(chair))
            flags |= kPung;
    }
    if (FindKongTiles(chair, kongs))
        flags |= kKong;
    if (CanHu(chair))
        flags |= kHu;
    return flags;
}

// Returns a bit for each place the open tile can take in a chow: 1 lowest, 2 middle, 4 highest.
// With 3, 4 and 6 held, an open 5 gives 2 + 4 = 6.
uint8_t CTileRules::CanChow(uint8_t chair) const
{
    if (!IsChair(chair) || !IsChair(currentSeat) || !IsValidTile(lastTile) || pendingState != kPendingDiscard)
        return 0;
    // Only one neighbour of the discarder may chow: with four chairs, chair 3 on a discard of
    // chair 0.
    if (chair != (currentSeat + 3) % kChairs)
        return 0;
    const int suit = lastTile.Suit();
    if (suit < 1 || suit > 3)
        return 0;
    const TileCountTable& held = counts[chair];
    const int v = lastTile.Value();
    auto holds = [&](int value) { return held[suit - 1][value] > 0; };
    uint8_t positions = 0;
    // The limits on v keep the values looked up within 1 to 9.
    if (v <= 7 && holds(v + 1) && holds(v + 2))
        positions |= 1;
    if (v >= 2 && v <= 8 && holds(v - 1) && holds(v + 1))
        positions |= 2;
    if (v >= 3 && holds(v - 2) && holds(v - 1))
        positions |= 4;
    return positions;
}

bool CTileRules::CanPung(uint8_t chair) const
{
    if (!IsChair(chair) || !IsValidTile(lastTile) || pendingState != kPendingDiscard || chair == currentSeat)
        return false;
    // A tile marked as passed is refused however many copies the chair holds.
    if (CellValue(pungPassed[chair], lastTile) != 0)
        return false;
    return CellValue(counts[chair], lastTile) >= 2;
}

// Judges by the number held alone: four are a kong by themselves, three need the open tile, one
// needs an exposed pung. It does not look for that tile or pung, so whether the kong is possible
// is for FindKongTiles to say.
uint8_t CTileRules::GetKongKind(uint8_t chair, CTileCode tile) const
{
    if (!IsChair(chair))
        return 0;
    switch (CellValue(counts[chair], tile)) {
    case 4:
        return kKongConcealed;
    case 3:
        return kKongExposed;
    case 1:
        return kKongAdded;
    default:
        return 0;
    }
}

bool CTileRules::FindKongTiles(uint8_t chair, CTileList& out) const
{
    if (!IsChair(chair))
        return false;
    out.Clear();
    const TileCountTable& held = counts[chair];
    if (chair != currentSeat) {
        if (IsValidTile(lastTile) && CellValue(held, lastTile) >= 3)
            out.Add(lastTile);
        return !out.IsEmpty();
    }
    // While the chair's own discard is open it can declare nothing; out is already empty by now.
    if (IsValidTile(lastTile))
        return false;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int value = 1; value <= HighestValue(suit); ++value) {
            if (held[suit - 1][value] >= 4)
                out.Add(CTileCode::Make(suit, value));
        }
    }
    // A pung already laid down becomes a kong with one more copy from the hand. These follow the
    // concealed fours in the list.
    for (const tagTileMeld& meld : melds[chair]) {
        if (meld.kind == kPung && CellValue(held, meld.key) >= 1)
            out.Add(meld.key);
    }
    return !out.IsEmpty();
}

// Takes melds off the lowest value held until the row is empty. Nothing lower is left to join that
// tile, so it must be part of a pung or start a chow. The table is changed during the search and
// restored before each return.
bool CTileRules::FormMelds(int suit, TileCountTable& table)
{
    uint8_t* row = table[suit - 1];
    if (row[0] == 0)
        return true;
    if (row[0] % 3 != 0)
        return false;
    int v = 1;
    while (v <= 9 && row[v] == 0)
        ++v;
    // The total says there are tiles but no cell holds one, so the row cannot be split.
    if (v > 9)
        return false;
    if (row[v] >= 3) {
        row[v] -= 3;
        row[0] -= 3;
        const bool ok = FormMelds(suit, table);
        row[v] += 3;
        row[0] += 3;
        if (ok)
            return true;
    }
    // One or two copies of the lowest tile can go only into chows: 2 2 3 3 4 4 is taken as 2 3 4
    // twice. Honours have no chows, and v up to 7 keeps the run inside the row.
    if (suit <= 3 && v <= 7 && row[v + 1] > 0 && row[v + 2] > 0) {
        --row[v];
        --row[v + 1];
        --row[v + 2];
        row[0] -= 3;
        const bool ok = FormMelds(suit, table);
        ++row[v];
        ++row[v + 1];
        ++row[v + 2];
        row[0] += 3;
        if (ok)
            return true;
    }
    return false;
}

bool CTileRules::SplitRows(TileCountTable& table)
{
    for (int suit = 1; suit <= 4; ++suit) {
        if (!FormMelds(suit, table))
            return false;
    }
    return true;
}

// Checks its arguments for the search; the chair does not affect which tiles are split, as those
// come from the table.
bool CTileRules::CanFormMelds(uint8_t chair, int suit, TileCountTable& table) const
{
    if (!IsChair(chair) || suit < 1 || suit > 4)
        return false;
    return FormMelds(suit, table);
}

bool CTileRules::SplitHand(uint8_t chair, TileCountTable& table) const
{
    if (!IsChair(chair))
        return false;
    return SplitRows(table);
}

// The remainders show where the pair must be: a suit of melds has 3k tiles, the suit with the pair
// 3k + 2. Totals of 5, 3, 6 and 0 put it in the first suit. Should two suits leave 2, the last is
// tried and SplitRows fails on the other.
bool CTileRules::WinsAsIs(TileCountTable& table)
{
    int pairRow = -1;
    for (int row = 0; row < 4; ++row) {
        const int rest = table[row][0] % 3;
        if (rest == 1)
            return false;
        if (rest == 2)
            pairRow = row;
    }
    // No pair is possible, which also makes an empty hand no win.
    if (pairRow < 0)
        return false;
    uint8_t* row = table[pairRow];
    for (int v = 1; v <= HighestValue(pairRow + 1); ++v) {
        if (row[v] < 2)
            continue;
        row[v] -= 2;
        row[0] -= 2;
        const bool ok = SplitRows(table);
        row[v] += 2;
        row[0] += 2;
        if (ok)
            return true;
    }
    return false;
}

bool CTileRules::CanHu(uint8_t chair) const
{
    if (!IsChair(chair))
        return false;
    const bool open = IsValidTile(lastTile);
    if (!open && pendingState != kPendingDrawn)
        return false;
    // The drawn tile is already in the counts, so only an open tile is added below. Either one is
    // refused if the chair has it marked as passed.
    const CTileCode winning = open ? lastTile : drawnTile[chair];
    if (CellValue(huPassed[chair], winning) != 0)
        return false;
    // The search changes its table while it runs, so it gets a copy and the chair's own counts
    // stay as they are.
    TileCountTable copy;
    std::memcpy(copy, counts[chair], sizeof(copy));
    if (open)
        AddToCounts(copy, lastTile);
    return WinsAsIs(copy);
}

// Also tries a tile of which four are already held, as the reference does with its fifth copy. The
// table is restored before returning.
bool CTileRules::CompletesWithSomeTile(TileCountTable& table)
{
    for (int suit = 1; suit <= 4; ++suit) {
        uint8_t* row = table[suit - 1];
        // One tile in an empty suit leaves a remainder of 1, which never wins, so skipping it
        // changes no answer.
        if ((suit == 2 || suit == 3) && row[0] == 0)
            continue;
        for (int v = 1; v <= HighestValue(suit); ++v) {
            ++row[v];
            ++row[0];
            const bool ok = WinsAsIs(table);
            --row[v];
            --row[0];
            if (ok)
                return true;
        }
    }
    return false;
}

bool CTileRules::FindListenDiscards(uint8_t chair, CTileList& out) const
{
    if (!IsChair(chair))
        return false;
    TileCountTable copy;
    std::memcpy(copy, counts[chair], sizeof(copy));
    // A hand that is not of 3k + 2 tiles returns before out is cleared, so the caller's list is
    // left as it was.
    if (TotalTiles(copy) % 3 != 2)
        return false;
    out.Clear();
    for (int suit = 1; suit <= 4; ++suit) {
        uint8_t* row = copy[suit - 1];
        for (int v = 1; v <= HighestValue(suit); ++v) {
            if (row[v] == 0)
                continue;
            // The cell and the total must move together, since WinsAsIs finds the pair's suit from
            // the totals.
            --row[v];
            --row[0];
            const bool ready = CompletesWithSomeTile(copy);
            ++row[v];
            ++row[0];
            if (ready)
                out.Add(CTileCode::Make(suit, v));
        }
    }
    return !out.IsEmpty();
}

bool CTileRules::FindListenKongs(uint8_t chair, CTileList& out) const
{
    if (!IsChair(chair))
        return false;
    CTileList kongs;
    if (!FindKongTiles(chair, kongs))
        return false;
    out.Clear();
    const uint32_t held = kongs.Held();
    for (uint32_t i = 0; i < held; ++i) {
        const CTileCode kong = kongs.tiles[i];
        TileCountTable copy;
        std::memcpy(copy, counts[chair], sizeof(copy));
        if (uint8_t* cell = Cell(copy, kong)) {
            // The total is lowered first, while the cell still has its count. Four of 14 tiles
            // leave 10, as do three of 13, and 10 is 3k + 1.
            copy[kong.Suit() - 1][0] -= *cell;
            *cell = 0;
        }
        // Ends the whole search, but kongs found earlier remain in out.
        if (TotalTiles(copy) % 3 != 1)
            return false;
        if (CompletesWithSomeTile(copy))
            out.Add(kong);
    }
    return !out.IsEmpty();
}

bool CTileRules::IsDiscardBarred(uint8_t chair, CTileCode tile) const
{
    if (!IsChair(chair) || !IsValidTile(tile))
        return true;
    return CellValue(discardBarred[chair], tile) != 0;
}

bool CTileRules::CanDiscard(uint8_t chair, CTileCode tile) const
{
    if (!IsChair(chair) || !IsValidTile(tile))
        return false;
    // A barred tile may still go when every other kind in the hand is barred too, so that the
    // chair is never left without a discard.
    if (!IsDiscardBarred(chair, tile))
        return true;
    const CTileList& hand = hands[chair];
    const uint32_t held = hand.Held();
    for (uint32_t i = 0; i < held; ++i) {
        if (hand.tiles[i] != tile && !IsDiscardBarred(chair, hand.tiles[i]))
            return false;
    }
    return true;
}

// A full group of values 1 to 4 or 5 to 8 scores 2, and a flower matching the seat wind scores 1
// unless its group has already counted it. Values 1, 2, 3, 4 and 6 with seat wind 2 score 2 + 1 =
// 3.
int CTileRules::CountFlowerTai(uint8_t chair) const
{
    if (!IsChair(chair))
        return 0;
    int byValue[9] = {};
    int number = 0;
    const CTileList& set = flowers[chair];
    const uint32_t held = set.Held();
    for (uint32_t i = 0; i < held; ++i) {
        if (!IsFlower(set.tiles[i]))
            continue;
        ++byValue[set.tiles[i].Value()];
        ++number;
    }
    if (number == 8)
        return 4;
    int tai = 0;
    bool used[9] = {};
    for (int group = 0; group < 2; ++group) {
        const int first = 1 + 4 * group;
        bool whole = true;
        for (int v = first; v < first + 4; ++v)
            whole = whole && byValue[v] == 1;
        if (!whole)
            continue;
        tai += 2;
        for (int v = first; v < first + 4; ++v)
            used[v] = true;
    }
    // A seat wind that is no honour tile becomes 0, which the range check below turns into no
    // extra score.
    const int wind = seatWind[chair].Suit() == 4 ? seatWind[chair].Value() : 0;
    if (wind >= 1 && wind <= 4) {
        if (byValue[wind] == 1 && !used[wind])
            tai += 1;
        if (byValue[wind + 4] == 1 && !used[wind + 4])
            tai += 1;
    }
    return tai;
}
