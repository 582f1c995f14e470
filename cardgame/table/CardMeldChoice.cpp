/*
 * Fills the popup's columns, follows the mouse over them and maps card bytes to bitmap cells. Both
 * fill methods clear the old options first; MouseMove then sets hoverIndex, and Release closes the
 * popup but keeps that index for whoever reads the choice.
 */
#include "CardMeldChoice.h"

void CCardMeldChoice::Clear()
{
    for (CCardList& row : rows)
        row.Clear();
    optionCount = 0;
    // A choice left from an earlier showing must not be taken for one of the new options.
    hoverIndex = -1;
}

void CCardMeldChoice::FillEat(uint8_t eatOptions, CCardCode tableCard)
{
    Clear();
    // Bits outside this list, such as 8, are ignored. For options 5 and a table card of rank 3 the
    // columns are 3-4-5 and 1-2-3, with optionKinds 1 and 4.
    static const uint8_t kBits[6] = {1, 2, 4, 16, 32, 64};
    const uint8_t kind = tableCard.Kind();
    for (uint8_t bit : kBits) {
        if ((eatOptions & bit) == 0)
            continue;
        CCardCode column[3];
        switch (bit) {
        case 1:
            column[0] = tableCard;
            column[1] = tableCard.Offset(1);
            column[2] = tableCard.Offset(2);
            break;
        case 2:
            column[0] = tableCard.Offset(-1);
            column[1] = tableCard;
            column[2] = tableCard.Offset(1);
            break;
        case 4:
            column[0] = tableCard.Offset(-2);
            column[1] = tableCard.Offset(-1);
            column[2] = tableCard;
            break;
        // Bits 16, 32 and 64 show the same 2-7-10; only optionKinds tells them apart.
        default:
            column[0] = CCardCode::Make(kind, 2);
            column[1] = CCardCode::Make(kind, 7);
            column[2] = CCardCode::Make(kind, 10);
            break;
        }
        optionKinds[optionCount] = bit;
        for (int row = 0; row < 3; ++row)
            rows[row].Add(column[row]);
        ++optionCount;
    }
}

void CCardMeldChoice::FillLiu(const CCardList& cards)
{
    Clear();
    rows[0] = cards;
    rows[0].count = cards.InUse();
    optionCount = static_cast<int>(rows[0].count);
    for (int row = 1; row < 4; ++row)
        rows[row] = rows[0];
}

bool CCardMeldChoice::MouseMove(int x, int y)
{
    // Leaving sideways drops the choice, while leaving above or below keeps it. With two options x
    // runs from 0 to 59, and x = 45 gives option 1.
    if (x < 0 || x >= optionCount * CELL_WIDTH) {
        hoverIndex = -1;
        return false;
    }
    if (y < 0 || y >= CHOICE_HEIGHT)
        return false;
    const int option = x / CELL_WIDTH;
    if (option == hoverIndex)
        return false;
    hoverIndex = option;
    return true;
}

bool CCardMeldChoice::Release()
{
    if (!HasChoice())
        return false;
    active = 0;
    return true;
}

bool CCardMeldChoice::CardCell(uint8_t card, int& srcX, int& srcY)
{
    const int kind = card >> 4;
    const int rank = card & 0x0F;
    if (kind != 1 && kind != 2)
        return false;
    if (rank >= 1 && rank <= 10) {
        // Byte 0x27 gives srcX 180 and srcY 90.
        srcX = CELL_WIDTH * (rank - 1);
        srcY = CELL_HEIGHT * (kind - 1);
    } else {
        srcX = 300;
        srcY = 90;
    }
    return true;
}
