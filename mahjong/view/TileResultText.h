// What the round result window writes where: names, fans with their 台, flowers, the total and
// each player's signed score, or the one line of a drawn or abandoned round. Window-free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct tagTileRoundResult;

namespace tileview {

struct ResultText
{
    int x = 0;
    int y = 0;
    int width = 0;  // 0: drawn from the point; else a cell of width x height, vertically centred
    int height = 0;
    bool alignRight = false;
    std::string text;  // GBK
};

struct ResultPage
{
    bool showWinningTile = false;  // drawn at (55, 76), strip of direction 1
    uint8_t winningTile = 0;       // display code
    std::vector<ResultText> texts;
    // A drawn game or a player who left: one large line drawn from (x, y).
    std::string banner;
    int bannerX = 0;
    int bannerY = 0;
};

struct ResultInput
{
    const tagTileRoundResult* record = nullptr;
    const char (*names)[32] = nullptr;  // four player names
    int banker = 4;                     // chair, 4 or more: none
    int currentSeat = 4;                // chair whose tile completed the win
    int flowerTai[4] = {};
    int averageCharWidth = 6;
};

ResultPage BuildResultPage(const ResultInput& input);

}  // namespace tileview
