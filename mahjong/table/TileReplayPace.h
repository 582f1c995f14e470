#pragma once

// The replay timer's period after the draw, hand and flower commands. After the player's own
// flower the replay slows to one command a second, so the flower stays in view until its
// replacement arrives. Display codes: a flower has display suit 4 (above 0x37).

#include <cstdint>
#include <optional>

// Period after a replayed draw; nothing when the period stays as it was.
std::optional<uint32_t> PaceAfterDraw(bool bottomSeat, uint8_t drawnDisplayTile);
// Period after a replayed hand: ownTileTotal is the own hidden tile count after the hand applied.
std::optional<uint32_t> PaceAfterHand(bool ownChair, unsigned ownTileTotal, uint8_t firstDisplayTile);
// Period after a replayed flower set-aside.
std::optional<uint32_t> PaceAfterFlower(bool ownChair);

bool IsFlowerDisplayTile(uint8_t displayTile);
