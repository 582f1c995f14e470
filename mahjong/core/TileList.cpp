/*
 * Edits and searches a tile list of fixed capacity, keeping the tiles packed at the front in their
 * order. Loops are bounded by Held(), so an oversized count never leads past the array.
 */
#include "TileList.h"

bool CTileList::Add(CTileCode tile)
{
    if (count >= kCapacity)
        return false;
    tiles[count++] = tile;
    return true;
}

bool CTileList::Remove(CTileCode tile)
{
    const uint32_t held = Held();
    for (uint32_t i = 0; i < held; ++i) {
        if (tiles[i] != tile)
            continue;
        for (uint32_t j = i + 1; j < held; ++j)
            tiles[j - 1] = tiles[j];
        // Counting from held also brings an oversized count back within the capacity.
        count = held - 1;
        return true;
    }
    return false;
}

bool CTileList::Find(int value, int suit) const
{
    const uint32_t held = Held();
    for (uint32_t i = 0; i < held; ++i) {
        // Suit 0 matches a tile of any suit.
        if (tiles[i].Value() == (value & 0x0F) && (suit == 0 || tiles[i].Suit() == suit))
            return true;
    }
    return false;
}

bool CTileList::Append(const CTileList& other)
{
    // Copy first: other may be this list.
    const CTileList source = other;
    const uint32_t held = source.Held();
    for (uint32_t i = 0; i < held; ++i) {
        // When the list fills up, the tiles added so far stay in it.
        if (!Add(source.tiles[i]))
            return false;
    }
    return true;
}
