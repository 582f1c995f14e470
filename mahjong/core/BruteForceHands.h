#pragma once

// An exhaustive reference for the winning-hand analysis, for tests and benchmarks. It shares no
// code with the rules engine: every way to build one suit from pungs, chows (number suits only)
// and at most one pair is enumerated once, up front, and a hand wins when one suit is melds and
// a pair and every other suit is melds only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CBruteForceHands
{
public:
    // Tiles held per kind: 0 to 8 characters, 9 to 17 bamboo, 18 to 26 circles, 27 to 33 honours.
    using Kinds = std::array<uint8_t, 34>;

    CBruteForceHands();

    static int KindOf(uint8_t code);  // -1 for flowers and bytes that are no tile
    static uint8_t CodeOf(int kind);
    static Kinds KindsOf(const std::vector<uint8_t>& codes);

    bool Wins(const Kinds& kinds) const;
    // Kinds whose discard leaves a hand that one more tile completes, as tile codes in kind order;
    // false when the hand is not of 3k + 2 tiles.
    bool ListenDiscards(const Kinds& kinds, std::vector<uint8_t>& out) const;
    // Of the kong candidates, those whose tiles all leave the hand and keep it one tile from a win;
    // false when a candidate leaves a hand that is not of 3k + 1 tiles, or none qualifies.
    bool ListenKongs(const Kinds& kinds, const std::vector<uint8_t>& candidates, std::vector<uint8_t>& out) const;

private:
    bool OneTileFromWin(Kinds& kinds) const;
    bool Lookup(const Kinds& kinds, int first, int digits, const std::vector<uint8_t>& table, uint8_t flag) const;

    std::vector<uint8_t> m_numberSuit;
    std::vector<uint8_t> m_honours;
};
