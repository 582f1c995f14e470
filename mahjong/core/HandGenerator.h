#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Hands for the agreement test and the benchmark, in plain tile bytes.
struct tagGeneratedMeld
{
    uint16_t kind;  // 4 chow, 8 pung, 16 kong
    uint8_t key;
    uint8_t tiles[4];
};

struct tagGeneratedHand
{
    std::vector<uint8_t> concealed;  // hand order, flowers included, at most 14
    std::vector<tagGeneratedMeld> melds;
    uint8_t open = 0;   // another chair's discard; 0: the chair has just drawn
    uint8_t drawn = 0;  // the drawn tile when open is 0
};

// A fixed-seed mix of random, near-winning and one-suit hands with exposed melds and flowers.
std::vector<tagGeneratedHand> GenerateHands(uint32_t seed, size_t count, bool drawnOnly);
