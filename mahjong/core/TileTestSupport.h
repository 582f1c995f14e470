/*
 * Builds tile lists, sets up an own hand and flattens lists or the whole engine into byte vectors,
 * so that a core test can compare complete states with one equality check.
 */
#pragma once

// Small helpers shared by the mahjong core tests.

#include "TileRules.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

inline CTileList Tiles(std::initializer_list<uint8_t> codes)
{
    CTileList list;
    // The result of Add is dropped: a test that names more than fourteen codes gets the first
    // fourteen without notice.
    for (uint8_t code : codes)
        list.Add(CTileCode(code));
    return list;
}

inline std::vector<uint8_t> Bytes(const CTileList& list)
{
    std::vector<uint8_t> out;
    // Walks Held() and not the raw count, which a test may set far beyond the slots.
    for (uint32_t i = 0; i < list.Held(); ++i)
        out.push_back(list.tiles[i].Get());
    return out;
}

// An engine in the middle of a round: the own chair holds hand (counts rebuilt from it).
inline void GiveOwnHand(CTileRules& rules, uint8_t chair, const CTileList& hand)
{
    rules.ownChair = chair;
    rules.hands[chair] = hand;
    CTileRules::BuildCounts(rules.counts[chair], rules.hands[chair]);
}

// Every field of the engine, byte for byte, melds included, to prove a refused record changed nothing.
inline std::vector<uint8_t> StateBytes(const CTileRules& rules)
{
    std::vector<uint8_t> out;
    auto put = [&out](const void* data, size_t size) {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    auto putList = [&](const CTileList& list) {
        put(&list.count, sizeof(list.count));
        // Copies all slots, not just the held ones, so a changed byte behind the last tile also
        // counts as a difference.
        put(list.tiles, sizeof(list.tiles));
    };
    put(&rules.wallLeft, 1);
    put(rules.counts, sizeof(rules.counts));
    for (int c = 0; c < 4; ++c) {
        putList(rules.flowers[c]);
        putList(rules.discards[c]);
        putList(rules.hands[c]);
        // The number of melds goes in before the melds, so that a meld moved from one chair to the
        // next cannot produce the same bytes.
        const uint32_t n = static_cast<uint32_t>(rules.melds[c].size());
        put(&n, sizeof(n));
        for (const tagTileMeld& meld : rules.melds[c])
            put(&meld, sizeof(meld));
    }
    put(rules.turnCount, sizeof(rules.turnCount));
    put(rules.discardBarred, sizeof(rules.discardBarred));
    put(rules.pungPassed, sizeof(rules.pungPassed));
    put(rules.huPassed, sizeof(rules.huPassed));
    put(rules.drawnTile, sizeof(rules.drawnTile));
    put(rules.seatWind, sizeof(rules.seatWind));
    put(&rules.roundWind, 1);
    put(rules.listening, sizeof(rules.listening));
    put(&rules.pendingState, 1);
    put(&rules.lastTile, 1);
    put(&rules.currentSeat, 1);
    put(&rules.banker, 1);
    put(&rules.serial, sizeof(rules.serial));
    put(&rules.ownChair, 1);
    put(&rules.phase, 1);
    return out;
}
