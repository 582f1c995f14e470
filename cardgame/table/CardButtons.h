#pragma once
// Control ids of the table view's eleven buttons.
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

// Timers of the game dialog and the frame's game timers it answers.
enum : unsigned
{
    CARD_TIMER_CLOCK = 999,
    CARD_TIMER_READY = 200,
    CARD_TIMER_IDLE = 201
};
