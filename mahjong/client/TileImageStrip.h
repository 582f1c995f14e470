// One bitmap strip of 43 equal tile cells (back, characters, bamboo, circles, winds, dragons,
// flowers) for one viewing angle, and the rule that maps a display code to its cell.
#pragma once

#include <windows.h>

#include "SkinImage.h"

class CDC;

constexpr int kTileStripCells = 43;

// Cell of a display code: 0 the back, suits 0-3 suit * 9 + value, flowers value + 34.
int TileStripCell(BYTE displayCode);

class CTileImageStrip
{
public:
    CTileImageStrip() = default;
    virtual ~CTileImageStrip() = default;

    // Loads the bitmap resource of the program's own module as a DIB section; a missing
    // resource leaves the image empty, so drawing from it shows nothing.
    bool Load(UINT bitmapId, int stepX, int stepY);
    // Draws the code's cell with its top-left corner at (x, y), magenta transparent.
    bool DrawTile(CDC* dc, BYTE displayCode, int x, int y);

    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_stepX = 0;
    int m_stepY = 0;
    CSkinImage m_image;
};

// A bitmap resource of the program's own module as a DIB section attached to `image`.
void LoadDibResource(CSkinImage& image, UINT bitmapId);
