#pragma once

#include "TileCode.h"

#include <cstdint>

// At most 14 tiles with a count; its packed image is the 22-byte tile list of the table records.
class CTileList
{
public:
    static constexpr uint32_t kCapacity = 14;

    CTileList() = default;
    CTileList(const CTileList&) = default;
    CTileList& operator=(const CTileList&) = default;
    virtual ~CTileList() = default;

    void Clear() { count = 0; }
    bool IsEmpty() const { return count == 0; }
    bool Add(CTileCode tile);
    bool Remove(CTileCode tile);
    bool Find(int value, int suit) const;
    bool Append(const CTileList& other);

    // The number of slots worth walking: a received count is never trusted past the capacity.
    uint32_t Held() const { return count < kCapacity ? count : kCapacity; }

    uint32_t count = 0;
    CTileCode tiles[kCapacity] = {};
};
