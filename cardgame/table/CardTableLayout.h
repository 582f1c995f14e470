#pragma once
// Where the table view puts things for a client size, and the own hand's hit test.
#include <cstdint>

#include "CardTableRecords.h"
#include "SeatMap.h"

struct tagCardPoint
{
    int x = 0, y = 0;
};

struct tagCardButtonPlace
{
    unsigned id;
    tagCardPoint at;
};

class CCardTableLayout
{
public:
    enum : int
    {
        CARD_WIDTH = 30,
        CARD_HEIGHT = 90,
        HOVER_LIFT = 16,
        BUTTON_COUNT = 11
    };

    // yBorder is the frame view's m_nYBorder.
    void Compute(int cx, int cy, int yBorder);

    // Seats 0 left, 1 right, 2 bottom (own).
    tagCardPoint anchor[3];
    tagCardPoint passedOrigin[3];
    tagCardPoint tableCard[3];
    tagCardPoint meldOrigin[3];
    tagCardPoint readyMark[3];
    tagCardButtonPlace buttons[BUTTON_COUNT] = {};
    int handCentreX = 0;
    int handTop = 0;
    int width = 0;
    int height = 0;

    // The own hand of n cards at the spacing.
    static int HandWidth(int n, int spacing) { return n > 0 ? (n - 1) * spacing + CARD_WIDTH : 0; }
    int HandLeft(int n, int spacing) const { return handCentreX - HandWidth(n, spacing) / 2; }
    // The hand position under (x, y), or -1.
    int HandIndexAt(int x, int y, int n, int spacing) const;
};

// The seat that shows a chair, and the chair a seat shows (seats 0 to 2; any chair number lands
// on a seat, as "no chair" is 3).
inline int CardSeatOfChair(int chair, int ownChair)
{
    return ViewSeatOfChair(static_cast<uint16_t>(chair % CARD_CHAIR_COUNT),
                           static_cast<uint16_t>(ownChair % CARD_CHAIR_COUNT), CARD_CHAIR_COUNT);
}
inline int CardChairOfSeat(int seat, int ownChair)
{
    return ChairOfViewSeat(static_cast<uint16_t>(seat), static_cast<uint16_t>(ownChair % CARD_CHAIR_COUNT),
                           CARD_CHAIR_COUNT);
}

// The turn clock: what it shows after `elapsed` ms, and when it has run out.
enum : uint32_t
{
    CARD_CLOCK_SECONDS = 20,
    CARD_CLOCK_EXPIRY_MS = 21000
};
inline bool CardClockExpired(uint32_t elapsed) { return elapsed > CARD_CLOCK_EXPIRY_MS; }
inline unsigned CardClockShown(uint32_t elapsed)
{
    const uint32_t seconds = elapsed / 1000;
    return seconds >= CARD_CLOCK_SECONDS ? 0 : CARD_CLOCK_SECONDS - seconds;
}
