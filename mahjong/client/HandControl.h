// The player's own concealed hand along the bottom of the table: up to 18 tiles right-aligned
// and the freshly drawn tile apart at the right end; raises the tile under the mouse, darkens
// what may not be discarded, and shows the tiles of a chow choice or an armed listen.
// A member of the table view, which places it and forwards the mouse to it.
#pragma once

#include <windows.h>

#include "TileViewGeometry.h"

class CDC;
class CTileTableDlg;
struct ITableInfo;

class CHandControl
{
public:
    CHandControl(ITableInfo* info, CTileTableDlg* dialog);
    virtual ~CHandControl() = default;

    void SetPosition(int x, int y, int horizontalAlignment, int verticalAlignment);
    bool SetTiles(const BYTE* tiles, WORD count, BYTE current);
    BYTE GetHoverTile() const;
    void GetOrigin(POINT* out) const;
    void GetSize(SIZE* out) const;
    WORD HitTest(POINT point) const;
    BOOL UpdateHover(POINT point, BOOL* changed);
    void Draw(CDC* dc);
    void DrawOverlay(CDC* dc, BYTE tile, int x, int y);

    WORD GetCount() const { return m_count; }
    WORD GetHoverSlot() const { return m_hoverSlot; }
    BYTE GetCurrentTile() const { return m_currentTile; }
    const BYTE* GetTiles() const { return m_tiles; }
    int GetLeft() const { return m_left; }
    int GetTop() const { return m_top; }
    // Where tile i (or the current tile for kHandCurrentSlot) is drawn now, raised or not.
    POINT TilePosition(WORD slot) const;

    int hoverEnabled = 0;  // written by the round logic

private:
    bool MayLookAtFaces() const;
    void Darken(CDC* dc, int x, int y);
    bool IsChowCandidate(BYTE tile) const;
    bool IsListenCandidate(BYTE tile) const;
    BYTE HoveredTileInHand() const;

    int m_anchorX = 0, m_anchorY = 0;
    int m_horizontalAlignment = 1, m_verticalAlignment = 1;
    ITableInfo* m_tableInfo;
    CTileTableDlg* m_gameDialog;
    WORD m_count = 0;
    WORD m_hoverSlot = tileview::kNoSlot;
    BYTE m_currentTile = 0;
    BYTE m_tiles[tileview::kHandSlots] = {};
    int m_width = tileview::kHandWidth;
    int m_height = tileview::kHandHeight;
    int m_left = 0, m_top = 0;
};
