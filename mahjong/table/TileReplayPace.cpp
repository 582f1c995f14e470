#include "TileReplayPace.h"

#include "TileCommandQueue.h"

bool IsFlowerDisplayTile(uint8_t displayTile) { return displayTile > 0x37; }

std::optional<uint32_t> PaceAfterDraw(bool bottomSeat, uint8_t drawnDisplayTile)
{
    if (!bottomSeat)
        return std::nullopt;
    return IsFlowerDisplayTile(drawnDisplayTile) ? kReplaySlowMs : kReplayFastMs;
}

std::optional<uint32_t> PaceAfterHand(bool ownChair, unsigned ownTileTotal, uint8_t firstDisplayTile)
{
    if (!ownChair)
        return kReplayFastMs;
    // A hand of 3n + 2 tiles is one with a tile to play: the draw that completed it may be a flower.
    if (ownTileTotal % 3 != 2 || ownTileTotal > 14)
        return std::nullopt;
    return IsFlowerDisplayTile(firstDisplayTile) ? kReplaySlowMs : kReplayFastMs;
}

std::optional<uint32_t> PaceAfterFlower(bool ownChair)
{
    if (!ownChair)
        return std::nullopt;
    return kReplayFastMs;
}
