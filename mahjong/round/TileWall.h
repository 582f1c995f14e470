#pragma once

// The four wall sides as the table shows them: how many tiles each side has given from its head
// end and from its tail end. Sides are chairs 0 to 3 and hold 36 tiles each.

#include <cstdint>

class CTileWall
{
public:
    static constexpr uint8_t kSides = 4;
    static constexpr uint8_t kSideTiles = 36;
    static constexpr uint8_t kWallTiles = 144;

    void Clear();
    // Lays out the deal: dealtTiles leave the wall, the first side's tail end losing the dice's
    // tiles first. Dice outside 1 to 6 lay nothing out (false).
    bool Build(uint8_t die1, uint8_t die2, uint8_t banker, unsigned dealtTiles);
    // One tile after the deal; false (and nothing taken) when the wall is empty.
    bool TakeFromHead();
    bool TakeFromTail();

    uint8_t TakenAtHead(uint8_t side) const { return side < kSides ? m_taken[side][0] : 0; }
    uint8_t TakenAtTail(uint8_t side) const { return side < kSides ? m_taken[side][1] : 0; }
    uint8_t HeadSide() const { return m_headSide; }
    uint8_t TailSide() const { return m_tailSide; }
    unsigned Taken() const;
    bool IsFull(uint8_t side) const { return TakenAtHead(side) + TakenAtTail(side) >= kSideTiles; }

private:
    uint8_t m_taken[kSides][2] = {};
    uint8_t m_headSide = 0;
    uint8_t m_tailSide = 0;
};
