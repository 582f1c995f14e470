#pragma once
// Control ids of the table view's eleven buttons, and the button of each player action.
#include <cstdint>

#include "CardTableRecords.h"

enum : unsigned
{
    IDC_CARD_AUTO_ON = 207,
    IDC_CARD_AUTO_OFF = 208,
    IDC_CARD_START = 211,
    IDC_CARD_CANCEL = 220,
    IDC_CARD_PLAY_HINT = 221,
    IDC_CARD_EAT = 222,
    IDC_CARD_BUMP = 223,
    IDC_CARD_HU = 224,
    IDC_CARD_WAI = 225,
    IDC_CARD_LIU = 226,
    IDC_CARD_DRAW = 227,
};

constexpr unsigned kCardButtons[] = {IDC_CARD_AUTO_ON,   IDC_CARD_AUTO_OFF, IDC_CARD_START, IDC_CARD_CANCEL,
                                     IDC_CARD_PLAY_HINT, IDC_CARD_EAT,      IDC_CARD_BUMP,  IDC_CARD_HU,
                                     IDC_CARD_WAI,       IDC_CARD_LIU,      IDC_CARD_DRAW};

// The button of a player action (CARD_ACT_CANCEL to CARD_ACT_DRAW), 0 for any other code.
constexpr unsigned CardActionButton(uint16_t action)
{
    switch (action) {
    case CARD_ACT_CANCEL:
        return IDC_CARD_CANCEL;
    case CARD_ACT_PLAY:
        return IDC_CARD_PLAY_HINT;
    case CARD_ACT_EAT:
        return IDC_CARD_EAT;
    case CARD_ACT_BUMP:
        return IDC_CARD_BUMP;
    case CARD_ACT_HU:
        return IDC_CARD_HU;
    case CARD_ACT_WAI:
        return IDC_CARD_WAI;
    case CARD_ACT_LIU:
        return IDC_CARD_LIU;
    case CARD_ACT_DRAW:
        return IDC_CARD_DRAW;
    default:
        return 0;
    }
}

// Timers of the game dialog and the frame's game timers it answers.
enum : unsigned
{
    CARD_TIMER_CLOCK = 999,
    CARD_TIMER_READY = 200,
    CARD_TIMER_IDLE = 201
};
