#pragma once
#include "CardCode.h"
#include <cstdint>

// Counts per kind and rank: entry 0 the small total, 1..10 the small ranks, 11 the big total,
// 12..21 the big ranks. The same layout, with entries 0 and 1, marks a chair's forbidden cards.
struct CardTally
{
    enum : int
    {
        SIZE = 22,
        KIND_SPAN = 11
    };
    uint8_t entries[SIZE];

    uint8_t& operator[](int index) { return entries[index]; }
    uint8_t operator[](int index) const { return entries[index]; }

    // Only for a valid card (kind 1 or 2, rank 1..10).
    static constexpr int IndexOf(CCardCode card) { return KIND_SPAN * (card.Kind() - 1) + card.Rank(); }
    static constexpr int TotalIndexOf(uint8_t kind) { return KIND_SPAN * (kind - 1); }
};
static_assert(sizeof(CardTally) == 22, "a tally is 22 bytes on the wire");
