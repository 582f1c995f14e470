#pragma once
#include "CardCode.h"
#include <cstdint>

#pragma pack(push, 1)
// One meld, the same image in memory and on the wire. A new record is all zeros.
struct tagCardMeld
{
    enum : uint16_t
    {
        KIND_EAT = 4,
        KIND_BUMP = 8,
        KIND_WAI = 32,
        KIND_LIU = 64
    };
    // Eat kinds: the param of an eat meld and the bits of the eat options. The table card c is
    // the lowest, middle or highest of a run, or the 二, 七 or 十 of 二七十.
    enum : uint8_t
    {
        EAT_LOW = 1,
        EAT_MIDDLE = 2,
        EAT_HIGH = 4,
        EAT_TWO = 16,
        EAT_SEVEN = 32,
        EAT_TEN = 64
    };
    enum : uint16_t
    {
        FROM_NONE = 0,
        FROM_PLAYED = 1,
        FROM_DRAWN = 2
    };

    uint16_t kind = 0;
    uint8_t param = 0;
    uint8_t xi = 0;
    CCardCode takenCard;
    uint8_t fromChair = 0;
    uint16_t fromState = 0;
    CCardCode cards[4];
};
#pragma pack(pop)
static_assert(sizeof(tagCardMeld) == 12, "tagCardMeld is 12 bytes");
