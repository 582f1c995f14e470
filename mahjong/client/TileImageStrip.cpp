/*
 * Cuts single tiles out of a strip bitmap. Load divides the picture's width into equal cells,
 * TileStripCell turns a display code into a cell index, and DrawTile copies that cell with magenta
 * left out.
 */
#include "TileImageStrip.h"

#include "TileViewGeometry.h"
#include "mfc/afxwin.h"

int TileStripCell(BYTE displayCode)
{
    if (displayCode == 0)
        return 0;
    // The high nibble is the suit and the low one the value: 0x25 gives 2 * 9 + 5 = 23, and 0x41
    // gives 1 + 34 = 35.
    const int suit = displayCode >> 4;
    const int value = displayCode & 0x0F;
    if (suit <= 3)
        return suit * 9 + value;
    return value + 34;
}

void LoadDibResource(CSkinImage& image, UINT bitmapId)
{
    HANDLE bitmap =
        ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    // Emptied even when loading failed, so an old picture never lingers.
    image.Destroy();
    if (bitmap != nullptr)
        image.Attach(static_cast<HBITMAP>(bitmap));
}

bool CTileImageStrip::Load(UINT bitmapId, int stepX, int stepY)
{
    LoadDibResource(m_image, bitmapId);
    m_cellWidth = m_image.GetWidth() / kTileStripCells;
    m_cellHeight = m_image.GetHeight();
    m_stepX = stepX;
    m_stepY = stepY;
    return true;
}

bool CTileImageStrip::DrawTile(CDC* dc, BYTE displayCode, int x, int y)
{
    // A code without a cell would otherwise borrow a neighbouring suit's picture.
    if (!tileview::IsStripCode(displayCode))
        return true;
    const int cell = TileStripCell(displayCode);
    m_image.AlphaDrawImage(dc, x, y, m_cellWidth, m_cellHeight, m_cellWidth * cell, 0, RGB(255, 0, 255));
    return true;
}
