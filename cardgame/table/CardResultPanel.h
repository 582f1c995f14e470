#pragma once
// The round result panel as a list of drawing steps: the view draws them in order, the tests
// read them. Building it runs the winning-hand layout again on the engine, as every paint does.
#include "CardTableRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class CCardRules;

struct tagCardPanelItem
{
    enum Kind
    {
        BACKGROUND,
        CARD,
        HIGHLIGHT,
        TEXT
    };
    Kind kind = TEXT;
    int x = 0, y = 0;
    int width = 0, height = 0;  // HIGHLIGHT
    uint8_t card = 0;           // CARD
    uint32_t colour = 0;        // TEXT and HIGHLIGHT, COLORREF
    std::string text;           // TEXT, GBK bytes
};

struct tagCardPanelInput
{
    const tagCardRoundResult* result = nullptr;
    tagCardTableSettings settings{};
    // Name per chair; an empty optional means no user there.
    bool hasUser[3] = {};
    std::string names[3];
    int spacing = 30;
    int cx = 0, cy = 0;
};

// Names of the hand-type bits present, in table order, run together.
std::string CardHandTypeText(uint32_t bits);

std::vector<tagCardPanelItem> BuildCardResultPanel(CCardRules& rules, const tagCardPanelInput& input);
