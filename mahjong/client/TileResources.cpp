#include "TileResources.h"

#include "Resource.h"
#include "TgaOverlay.h"

const char kDarkOverlayFile[] = "ZUNO\\res\\black.tga";

// Built before the application object and destroyed after it.
CTileResources theTileResources __attribute__((init_priority(200)));

bool CTileResources::LoadTileResources()
{
    LoadDibResource(m_backTop, IDB_BACK_TOP);
    LoadDibResource(m_backLeft, IDB_BACK_LEFT);
    LoadDibResource(m_backRight, IDB_BACK_RIGHT);
    m_ownHand.Load(IDB_TILES_OWN, 42, 60);
    m_stripTop.Load(IDB_TILES_TOP, 26, 25);
    m_stripLeft.Load(IDB_TILES_LEFT, 33, 21);
    m_stripRight.Load(IDB_TILES_RIGHT, 33, 21);
    m_stripBottom.Load(IDB_TILES_BOTTOM, 26, 25);
    LoadDibResource(m_wallUpright, IDB_WALL_UPRIGHT);
    LoadDibResource(m_wallLong, IDB_WALL_LONG);
    LoadDibResource(m_wallStackUpright, IDB_WALL_STACK_UPRIGHT);
    LoadDibResource(m_wallStackLong, IDB_WALL_STACK_LONG);
    // Made once and kept for the process: the holder never deletes it (see its destructor).
    if (m_darkOverlay == nullptr)
        m_darkOverlay = LoadTgaOverlay(kDarkOverlayFile).release();
    return true;
}
