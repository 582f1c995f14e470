// The drawing objects of the table view: each keeps one group of tiles, an anchor and a
// direction, and draws what the table geometry places for them. Not windows; members of the
// view, filled by the round logic. Directions: 0 right, 1 own, 2 left, 3 opposite.
#pragma once

#include <windows.h>

#include "TileViewGeometry.h"

class CDC;
struct ITableInfo;

// Draws placements from the table's pictures; a code outside the strip draws nothing.
void DrawTilePlacements(CDC* dc, const tileview::Placements& placements);

class CWallTiles
{
public:
    virtual ~CWallTiles() = default;
    bool SetWall(WORD headTaken, WORD tailTaken, WORD full);
    void Draw(CDC* dc);
    tileview::Placements Placements() const;

    int x = 0, y = 0, direction = 0;
    ITableInfo* tableInfo = nullptr;  // set by the view, not used for drawing
    WORD full = 0;
    WORD headTaken = 0;
    WORD tailTaken = 0;
};

class CMeldTiles
{
public:
    virtual ~CMeldTiles() = default;
    bool SetTiles(const BYTE* tiles, WORD count);
    void SetOwner(BYTE chair) { owner = chair; }
    void Draw(CDC* dc);
    tileview::Placements Placements() const;

    int facesShown = 1;
    int x = 0, y = 0, direction = 0;
    BYTE claimedPosition = 1;
    BYTE kind = 0;   // recorded by the round logic
    BYTE owner = 0;  // recorded by the round logic
    WORD count = 0;
    BYTE tiles[tileview::kMeldTileLimit] = {};
};

class CHiddenHand
{
public:
    virtual ~CHiddenHand() = default;
    bool SetCount(WORD tiles, int drawnTile);
    bool SetDrawn(int drawnTile);
    void Draw(CDC* dc);
    tileview::Placements Placements() const;

    WORD count = 0;
    int drawn = 0;
    int x = 0, y = 0, direction = 0;
};

// A discard row; the flower row is one too.
class CDiscardTiles
{
public:
    virtual ~CDiscardTiles() = default;
    // A full row drops its oldest tile first.
    bool AddTile(BYTE tile);
    bool SetTiles(const BYTE* tiles, WORD count);
    void Draw(CDC* dc);
    tileview::Placements Placements() const;

    WORD count = 0;
    BYTE tiles[tileview::kDiscardTileLimit] = {};
    int x = 0, y = 0, direction = 0;
};

class CShownHand
{
public:
    virtual ~CShownHand() = default;
    bool SetTiles(const BYTE* tiles, WORD count);
    // Draws nothing until the view has given it the table information.
    void Draw(CDC* dc);
    tileview::Placements Placements() const;

    ITableInfo* tableInfo = nullptr;
    WORD count = 0;
    BYTE tiles[tileview::kShownTileLimit] = {};
    int x = 0, y = 0, direction = 0;
};
