#pragma once
#include "CardCode.h"
#include <cstdint>

// Up to 20 cards. Slots at or beyond count keep whatever they last held.
class CCardList
{
public:
    enum : uint32_t
    {
        CAPACITY = 20
    };

    CCardList();
    virtual ~CCardList() = default;
    CCardList(const CCardList&) = default;
    CCardList& operator=(const CCardList&) = default;

    void Clear() { count = 0; }
    bool IsEmpty() const { return count == 0; }
    bool Add(CCardCode card);
    bool Remove(CCardCode card);
    void Sort();
    bool Contains(CCardCode card) const;

    // The number of slots in use, never beyond the capacity even if count was set wrongly.
    uint32_t InUse() const { return count < CAPACITY ? count : CAPACITY; }

    uint32_t count;
    CCardCode cards[CAPACITY];
};
