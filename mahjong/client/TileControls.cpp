/*
 * Holds the tile groups of the table and draws them in two steps. Each group's Placements turns
 * its stored tiles or counts, anchor and direction into a list of picture, code and position, and
 * DrawTilePlacements looks up each picture in theTileResources and draws it. Nothing is cached, so
 * a changed field takes effect at the next Draw.
 */
#include "TileControls.h"

#include "TileResources.h"
#include "mfc/afxwin.h"

#include <cstring>

using namespace tileview;

namespace {

// The strip of a picture id, or null for a whole picture.
CTileImageStrip* StripOf(int picture)
{
    // Null is the signal for DrawTilePlacements to try PictureOf next, so a new strip id must be
    // added here and a new whole picture there.
    switch (picture) {
    case kStripBottom:
        return &theTileResources.m_stripBottom;
    case kStripLeft:
        return &theTileResources.m_stripLeft;
    case kStripRight:
        return &theTileResources.m_stripRight;
    case kStripTop:
        return &theTileResources.m_stripTop;
    case kStripOwn:
        return &theTileResources.m_ownHand;
    default:
        return nullptr;
    }
}

CSkinImage* PictureOf(int picture)
{
    switch (picture) {
    case kWallStackLong:
        return &theTileResources.m_wallStackLong;
    case kWallStackUpright:
        return &theTileResources.m_wallStackUpright;
    case kWallLong:
        return &theTileResources.m_wallLong;
    case kWallUpright:
        return &theTileResources.m_wallUpright;
    case kBackLeft:
        return &theTileResources.m_backLeft;
    case kBackRight:
        return &theTileResources.m_backRight;
    case kBackTop:
        return &theTileResources.m_backTop;
    default:
        return nullptr;
    }
}

}  // namespace

void DrawTilePlacements(CDC* dc, const Placements& placements)
{
    if (dc == nullptr)
        return;
    // List order is drawing order: where pictures overlap, the later placement covers the earlier.
    // An id known to neither lookup is skipped.
    for (const Placement& p : placements) {
        if (CTileImageStrip* strip = StripOf(p.picture))
            strip->DrawTile(dc, p.code, p.x, p.y);
        else if (CSkinImage* picture = PictureOf(p.picture))
            picture->AlphaDrawImage(dc, p.x, p.y, RGB(255, 0, 255));
    }
}

// Stores the counts unchecked; they are interpreted only in WallPlacements.
bool CWallTiles::SetWall(WORD head, WORD tail, WORD tiles)
{
    headTaken = head;
    tailTaken = tail;
    full = tiles;
    return true;
}

Placements CWallTiles::Placements() const { return WallPlacements(direction, x, y, full, headTaken, tailTaken); }
void CWallTiles::Draw(CDC* dc) { DrawTilePlacements(dc, Placements()); }

bool CMeldTiles::SetTiles(const BYTE* source, WORD n)
{
    // Refuses too many tiles, or a null source with a nonzero count, and leaves the old tiles as
    // they were. A null source with count 0 clears the meld.
    if (n > kMeldTileLimit || (n > 0 && source == nullptr))
        return false;
    if (n > 0)
        std::memcpy(tiles, source, n);
    count = n;
    return true;
}

Placements CMeldTiles::Placements() const
{
    // Compares with exactly 1, so any other value of facesShown counts as not shown.
    return MeldPlacements(direction, x, y, facesShown == 1, claimedPosition, tiles, count);
}
void CMeldTiles::Draw(CDC* dc) { DrawTilePlacements(dc, Placements()); }

bool CHiddenHand::SetCount(WORD tiles, int drawnTile)
{
    count = tiles;
    drawn = drawnTile;
    return true;
}

bool CHiddenHand::SetDrawn(int drawnTile)
{
    drawn = drawnTile;
    return true;
}

Placements CHiddenHand::Placements() const { return HiddenHandPlacements(direction, x, y, count, drawn == 1); }
void CHiddenHand::Draw(CDC* dc) { DrawTilePlacements(dc, Placements()); }

bool CDiscardTiles::AddTile(BYTE tile)
{
    // Entries 1 to limit - 1 move down one place over the oldest, and the lowered count makes the
    // append below land in the last slot, never past the array.
    if (count >= kDiscardTileLimit) {
        std::memmove(tiles, tiles + 1, kDiscardTileLimit - 1);
        count = kDiscardTileLimit - 1;
    }
    tiles[count++] = tile;
    return true;
}

bool CDiscardTiles::SetTiles(const BYTE* source, WORD n)
{
    if (n > kDiscardTileLimit || (n > 0 && source == nullptr))
        return false;
    if (n > 0)
        std::memcpy(tiles, source, n);
    count = n;
    return true;
}

Placements CDiscardTiles::Placements() const { return DiscardPlacements(direction, x, y, tiles, count); }
void CDiscardTiles::Draw(CDC* dc) { DrawTilePlacements(dc, Placements()); }

bool CShownHand::SetTiles(const BYTE* source, WORD n)
{
    if (n > kShownTileLimit || (n > 0 && source == nullptr))
        return false;
    if (n > 0)
        std::memcpy(tiles, source, n);
    count = n;
    return true;
}

Placements CShownHand::Placements() const { return ShownHandPlacements(direction, x, y, tiles, count); }

void CShownHand::Draw(CDC* dc)
{
    if (tableInfo != nullptr)
        DrawTilePlacements(dc, Placements());
}
