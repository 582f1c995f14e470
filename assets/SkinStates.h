// The order of the states in a button strip: equal parts side by side, as assets/gen.py
// draws them (assetlib.BUTTON_ORDER_5 and BUTTON_ORDER_4; keep them in step).
//   5 states: normal, pressed, hover, focus, disabled
//   4 states: normal, pressed, hover, disabled (no focus part)
#pragma once

enum SkinState
{
    SKIN_STATE_NORMAL = 0,
    SKIN_STATE_PRESSED = 1,
    SKIN_STATE_HOVER = 2,
    SKIN_STATE_FOCUS = 3,
    SKIN_STATE_DISABLED = 4,
};

constexpr int SKIN_STATES_WITH_FOCUS = 5;
constexpr int SKIN_STATES_WITHOUT_FOCUS = 4;

// The part of a strip of stateCount parts that shows the state. A 4-part strip has no focus
// part: a focused button shows its normal part there.
constexpr int SkinStatePart(SkinState state, int stateCount)
{
    if (stateCount == SKIN_STATES_WITH_FOCUS)
        return static_cast<int>(state);
    switch (state) {
    case SKIN_STATE_FOCUS:
        return 0;
    case SKIN_STATE_DISABLED:
        return 3;
    default:
        return static_cast<int>(state);
    }
}

// The messenger's own strip button (CMIVO_SkinButton) keeps another five-part order:
// normal, pressed, focus, hover, disabled (gen.py buttons --order messenger).
constexpr int MessengerSkinStatePart(SkinState state)
{
    switch (state) {
    case SKIN_STATE_FOCUS:
        return 2;
    case SKIN_STATE_HOVER:
        return 3;
    default:
        return static_cast<int>(state);
    }
}
