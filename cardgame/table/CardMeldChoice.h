#pragma once
// The options of the meld-choice popup (吃 or 溜), its size, placement and hit test. The popup
// window draws from it; the round logic fills it and reads the choice.
#include "CardList.h"

#include <cstdint>

struct tagCardRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

class CCardMeldChoice
{
public:
    enum : int
    {
        MODE_IDLE = 0,
        MODE_EAT = 1,
        MODE_LIU = 2
    };
    enum : int
    {
        CELL_WIDTH = 30,
        CELL_HEIGHT = 90,
        ROW_STEP = 30,
        CHOICE_HEIGHT = 150,
        WINDOW_HEIGHT = 183
    };

    CCardMeldChoice() = default;

    // One column per eat-kind bit, in the order 1, 2, 4, 16, 32, 64, built from the table card.
    void FillEat(uint8_t eatOptions, CCardCode tableCard);
    // One column per card of the list, four equal cards each.
    void FillLiu(const CCardList& cards);

    // The window's place and size for an anchor in screen coordinates.
    int Width() const { return optionCount * CELL_WIDTH + 6; }
    int Height() const { return WINDOW_HEIGHT; }
    int Left() const { return anchor.left / 2 + 345; }
    int Top() const { return anchor.top / 2 + 395; }

    // A mouse move at a client point; true when the chosen option changed and must be drawn.
    bool MouseMove(int x, int y);
    // A left-button release: true when an offered option is chosen (the popup then closes).
    bool Release();
    void Cancel() { active = 0; }
    bool HasChoice() const { return hoverIndex >= 0 && hoverIndex < optionCount; }

    // The cell of bitmap 309 for a card byte; false when the byte draws nothing.
    static bool CardCell(uint8_t card, int& srcX, int& srcY);

    CCardList rows[4];
    tagCardRect anchor;
    int active = 0;
    int optionCount = 0;
    uint32_t optionKinds[6] = {};
    int hoverIndex = -1;
    int mode = MODE_IDLE;

private:
    void Clear();
};
