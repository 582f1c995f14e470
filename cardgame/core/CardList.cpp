/*
 * Keeps cards in a fixed array in which only the slots below count matter. Loops are bounded by
 * InUse, so a count set too high cannot lead past the array.
 */
#include "CardList.h"

#include <utility>

CCardList::CCardList() : count(0), cards{} {}

bool CCardList::Add(CCardCode card)
{
    if (count >= CAPACITY)
        return false;
    cards[count++] = card;
    return true;
}

bool CCardList::Remove(CCardCode card)
{
    const uint32_t used = InUse();
    for (uint32_t i = 0; i < used; ++i) {
        if (cards[i] != card)
            continue;
        // Only the first match goes; closing the gap keeps the others in order.
        for (uint32_t j = i + 1; j < used; ++j)
            cards[j - 1] = cards[j];
        count = used - 1;
        return true;
    }
    return false;
}

void CCardList::Sort()
{
    const uint32_t used = InUse();
    for (uint32_t i = 0; i < used; ++i)
        for (uint32_t j = i + 1; j < used; ++j)
            if (cards[i].Byte() >= cards[j].Byte())
                std::swap(cards[i], cards[j]);
}

bool CCardList::Contains(CCardCode card) const
{
    for (uint32_t i = 0; i < InUse(); ++i)
        if (cards[i] == card)
            return true;
    return false;
}
