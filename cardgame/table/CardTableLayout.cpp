/*
 * Computes the table's fixed positions from the client size and finds which card of the own hand
 * lies under a point; Compute must run before HandIndexAt, which relies on the hand's centre and
 * top stored there.
 */
#include "CardTableLayout.h"

#include "CardButtons.h"

void CCardTableLayout::Compute(int cx, int cy, int yBorder)
{
    width = cx;
    height = cy;
    const int h = cx / 2;
    const int quarter = cy / 4;
    anchor[0] = {2, quarter};
    anchor[1] = {cx - 149, quarter};
    anchor[2] = {4, cy - 260};
    passedOrigin[0] = {4, quarter + 168};
    passedOrigin[1] = {h + 40, quarter + 168};
    passedOrigin[2] = {h + 40, cy - 227};
    tableCard[0] = {179, quarter + 5};
    tableCard[1] = {cx - 209, quarter + 5};
    tableCard[2] = {h, cy - 247};
    meldOrigin[0] = {20, 7};
    meldOrigin[1] = {h + 20, 7};
    meldOrigin[2] = {174, cy - 280};
    readyMark[0] = {17, quarter - 15};
    readyMark[1] = {cx - 134, quarter - 15};
    readyMark[2] = {19, cy - 275};
    handCentreX = h + 50;
    handTop = cy - 100;

    const int y0 = cy - yBorder - 137;
    // The two auto-play buttons share one spot, since the view shows one of them at a time.
    const tagCardButtonPlace places[BUTTON_COUNT] = {
        {IDC_CARD_AUTO_ON, {cx - 85, y0}},
        {IDC_CARD_AUTO_OFF, {cx - 85, y0}},
        {IDC_CARD_START, {(cx - 66) / 2 - 100, cy - 280}},
        {IDC_CARD_CANCEL, {h + 130, y0}},
        {IDC_CARD_PLAY_HINT, {h - 60, cy / 2 + 42}},
        {IDC_CARD_EAT, {h - 220, y0}},
        {IDC_CARD_BUMP, {h - 150, y0}},
        {IDC_CARD_HU, {h - 80, y0}},
        {IDC_CARD_WAI, {h - 10, y0}},
        {IDC_CARD_LIU, {h + 60, y0}},
        {IDC_CARD_DRAW, {h + 200, y0}},
    };
    for (int i = 0; i < BUTTON_COUNT; ++i)
        buttons[i] = places[i];
}

int CCardTableLayout::HandIndexAt(int x, int y, int n, int spacing) const
{
    if (n <= 0 || spacing <= 0)
        return -1;
    const int left = HandLeft(n, spacing);
    if (x < left || x >= left + HandWidth(n, spacing) || y < handTop || y >= handTop + CARD_HEIGHT)
        return -1;
    const int index = (x - left) / spacing;
    // The last card shows its full 30 pixels, so the division can run past the end: three cards at
    // spacing 20 span 70, and offset 65 gives 3, which is cut to 2.
    return index < n ? index : n - 1;
}
