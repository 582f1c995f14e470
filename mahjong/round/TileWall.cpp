/*
 * Keeps two counters for each side, tiles taken at the head and at the tail, and a side is full
 * when they add up to 36. Build clears them, lays out the deal and leaves the head on the last
 * side dealt from and the tail on the first. After that TakeFromHead moves forward round the sides
 * and TakeFromTail backward, until no side has a tile left.
 */
#include "TileWall.h"

#include <algorithm>

void CTileWall::Clear()
{
    for (auto& side : m_taken)
        side[0] = side[1] = 0;
    m_headSide = m_tailSide = 0;
}

unsigned CTileWall::Taken() const
{
    unsigned total = 0;
    for (const auto& side : m_taken)
        total += side[0] + side[1];
    return total;
}

bool CTileWall::Build(uint8_t die1, uint8_t die2, uint8_t banker, unsigned dealtTiles)
{
    if (die1 < 1 || die1 > 6 || die2 < 1 || die2 > 6 || banker >= kSides)
        return false;
    Clear();
    const int sum = die1 + die2;
    // Counts the dice round the four sides, one side back for each step after the banker's: 3 and
    // 4 give 7, so r is 3, and with banker 1 the first side is (1 + 9 - 3) % 4 = 3.
    const int r = (sum - 1) % 4 + 1;
    const uint8_t first = static_cast<uint8_t>((banker + 3 * r - 3) % kSides);
    unsigned dealt = std::min<unsigned>(dealtTiles, kWallTiles);
    uint8_t side = first;
    m_headSide = m_tailSide = first;
    for (int i = 0; i < kSides && dealt > 0; ++i) {
        // The dice's tiles stay on the first side's tail end; the deal starts after them.
        const int reserved = i == 0 ? 2 * sum : 0;
        const int available = std::max(0, kSideTiles - m_taken[side][1] - reserved);
        const unsigned take = std::min<unsigned>(static_cast<unsigned>(available), dealt);
        dealt -= take;
        m_taken[side][i == 0 ? 1 : 0] = static_cast<uint8_t>(m_taken[side][i == 0 ? 1 : 0] + take);
        m_headSide = side;
        if (dealt == 0)
            break;
        side = static_cast<uint8_t>((side + 1) % kSides);
    }
    m_tailSide = first;
    return true;
}

bool CTileWall::TakeFromHead()
{
    for (int step = 0; step < kSides && IsFull(m_headSide); ++step)
        m_headSide = static_cast<uint8_t>((m_headSide + 1) % kSides);
    if (IsFull(m_headSide))
        return false;
    ++m_taken[m_headSide][0];
    return true;
}

bool CTileWall::TakeFromTail()
{
    for (int step = 0; step < kSides && IsFull(m_tailSide); ++step)
        m_tailSide = static_cast<uint8_t>((m_tailSide + 3) % kSides);
    if (IsFull(m_tailSide))
        return false;
    ++m_taken[m_tailSide][1];
    return true;
}
