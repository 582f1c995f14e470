// Chairs and view seats: the own chair is always shown at view seat 2 (bottom), the others
// follow in chair order, as both game clients place them.
#pragma once

#include <cstdint>

constexpr uint16_t kInvalidSeat = 0xFFFF;

constexpr uint16_t ViewSeatOfChair(uint16_t chair, uint16_t ownChair, uint16_t seatCount)
{
    if (seatCount == 0 || chair >= seatCount || ownChair >= seatCount)
        return kInvalidSeat;
    return static_cast<uint16_t>((chair + 2u * seatCount - ownChair + 2u) % seatCount);
}

constexpr uint16_t ChairOfViewSeat(uint16_t seat, uint16_t ownChair, uint16_t seatCount)
{
    if (seatCount == 0 || seat >= seatCount || ownChair >= seatCount)
        return kInvalidSeat;
    return static_cast<uint16_t>((ownChair + seat + 2u * seatCount - 2u) % seatCount);
}
