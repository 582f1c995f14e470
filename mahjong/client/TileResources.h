// Every tile picture of the table in one holder: the backs of the other hands, the own-hand
// strip and its dark overlay, one face strip per direction and the wall pieces. One global
// instance, theTileResources, loaded by the game dialog before any tile is drawn.
#pragma once

#include "SkinImage.h"
#include "TileImageStrip.h"

namespace Gdiplus {
class Bitmap;
}

// Relative to the current folder.
extern const char kDarkOverlayFile[];

class CTileResources
{
public:
    CTileResources() = default;
    // The overlay is not deleted: GDI+ is already shut down when this global is destroyed.
    virtual ~CTileResources() = default;

    // Loads everything in order; a missing picture is left empty, a missing overlay null.
    bool LoadTileResources();

    CSkinImage m_backTop;       // 163, the hidden hand opposite
    CSkinImage m_backLeft;      // 161
    CSkinImage m_backRight;     // 162
    CTileImageStrip m_ownHand;  // 160, cells 42 x 60
    Gdiplus::Bitmap* m_darkOverlay = nullptr;
    CTileImageStrip m_stripTop;     // 159, direction 3
    CTileImageStrip m_stripLeft;    // 157, direction 2
    CTileImageStrip m_stripRight;   // 158, direction 0
    CTileImageStrip m_stripBottom;  // 156, direction 1
    CSkinImage m_wallUpright;       // 155
    CSkinImage m_wallLong;          // 154
    CSkinImage m_wallStackUpright;  // 153
    CSkinImage m_wallStackLong;     // 152
};

extern CTileResources theTileResources;
