#pragma once

#include "TileCode.h"

#include <cstdint>

#pragma pack(push, 1)
// One exposed or analysed meld, kept exactly as the table's meld record carries it.
struct tagTileMeld
{
    uint16_t kind = 0;  // 4 chow, 8 pung, 16 kong
    uint8_t param = 0;  // chow position 1/2/4 or kong kind 1/2/4
    CTileCode key;      // the claimed or kong tile
    uint8_t chair = 0;  // whose discard completed it
    CTileCode tiles[4] = {};
};
#pragma pack(pop)

static_assert(sizeof(tagTileMeld) == 9, "tagTileMeld is nine packed bytes");
