/*
 * Holds a row of hand tiles plus one separate current tile, tracks the slot under the pointer and
 * draws the tiles, darkening those that cannot be chosen. SetTiles replaces the hand and
 * UpdateHover moves m_hoverSlot; GetHoverTile, TilePosition and Draw work from that shared state.
 * The game dialog supplies the chow choice, the listen candidates and the discard rules. A tile
 * value of 0 means no tile.
 */
#include "HandControl.h"

#include "ITableInfo.h"
#include "Resource.h"
#include "TgaOverlay.h"
#include "TileResources.h"
#include "TileTableDlg.h"

#include <algorithm>
#include <cstring>

using namespace tileview;

CHandControl::CHandControl(ITableInfo* info, CTileTableDlg* dialog) : m_tableInfo(info), m_gameDialog(dialog) {}

void CHandControl::SetPosition(int x, int y, int horizontal, int vertical)
{
    m_anchorX = x;
    m_anchorY = y;
    m_horizontalAlignment = horizontal;
    m_verticalAlignment = vertical;
    m_left = HandLeft(x, horizontal, m_left);
    m_top = HandTop(y, vertical, m_top);
}

// Arguments are checked before anything is stored, so a rejected call leaves the previous hand
// intact. A null source is accepted when n is 0.
bool CHandControl::SetTiles(const BYTE* source, WORD n, BYTE current)
{
    if (n > kHandSlots || (n > 0 && source == nullptr))
        return false;
    m_currentTile = current;
    m_count = n;
    if (n > 0)
        std::memcpy(m_tiles, source, n);
    // A hovered slot that the new hand no longer fills must not name a tile: a click would
    // discard a tile that is not held.
    if (m_hoverSlot != kNoSlot && m_hoverSlot != kHandCurrentSlot && m_hoverSlot >= m_count)
        m_hoverSlot = kNoSlot;
    if (m_hoverSlot == kHandCurrentSlot && m_currentTile == 0)
        m_hoverSlot = kNoSlot;
    return true;
}

BYTE CHandControl::GetHoverTile() const
{
    if (m_hoverSlot == kHandCurrentSlot)
        return m_currentTile;
    if (m_hoverSlot < m_count)
        return m_tiles[m_hoverSlot];
    return 0;
}

void CHandControl::GetOrigin(POINT* out) const
{
    // The first tile's offset depends on the number of tiles, so the origin moves as the hand
    // grows or shrinks.
    if (out != nullptr)
        *out = POINT{m_left + HandTileX(0, m_count), m_top};
}

void CHandControl::GetSize(SIZE* out) const
{
    if (out != nullptr)
        *out = SIZE{m_width, m_height};
}

WORD CHandControl::HitTest(POINT point) const
{
    return HandHitTest(point.x - m_left, point.y - m_top, m_count, m_currentTile != 0);
}

// Returns whether the pointer is over a tile, even while hovering is disabled. The changed flag is
// set to TRUE but never cleared, so the caller must start it at FALSE.
BOOL CHandControl::UpdateHover(POINT point, BOOL* changed)
{
    const WORD slot = HitTest(point);
    if (!hoverEnabled) {
        if (m_hoverSlot != kNoSlot) {
            m_hoverSlot = kNoSlot;
            if (changed != nullptr)
                *changed = TRUE;
        }
    } else if (slot != m_hoverSlot) {
        m_hoverSlot = slot;
        if (changed != nullptr)
            *changed = TRUE;
        ::SetCursor(::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_TILEHALL_CURSOR)));
    }
    return slot != kNoSlot;
}

POINT CHandControl::TilePosition(WORD slot) const
{
    const int x = slot == kHandCurrentSlot ? m_left + kHandCurrentX : m_left + HandTileX(slot, m_count);
    // The hovered tile stands at m_top and the others kHandLowered below it, which makes it look
    // raised.
    return POINT{x, slot == m_hoverSlot ? m_top : m_top + kHandLowered};
}

bool CHandControl::MayLookAtFaces() const
{
    return m_tableInfo == nullptr || m_tableInfo->IsWatchAllowed() || !m_tableInfo->IsWatchMode();
}

void CHandControl::Darken(CDC* dc, int x, int y) { DrawTgaOverlay(dc, theTileResources.m_darkOverlay, x + 1, y + 6); }

void CHandControl::DrawOverlay(CDC* dc, BYTE tile, int x, int y)
{
    if (m_gameDialog == nullptr)
        return;
    // The high four bits count from 0 while Make receives them from 1; the low four pass
    // unchanged. Tile 0x25 becomes Make(3, 5).
    const CTileCode code = CTileCode::Make((tile >> 4) + 1, tile & 0x0F);
    const WORD own = m_gameDialog->OwnChair();
    // With no valid chair, 0 to 3, the rules are not asked and the tile stays bright.
    if (own < 4 && !m_gameDialog->Rules().CanDiscard(static_cast<uint8_t>(own), code))
        Darken(dc, x, y);
}

// Draw calls this after finding the choice open, which already proves the dialog pointer is not
// null; a new caller must check it.
bool CHandControl::IsChowCandidate(BYTE tile) const { return m_gameDialog->ChowChoice().IsCandidate(tile); }

bool CHandControl::IsListenCandidate(BYTE tile) const
{
    const DisplayTiles& candidates = m_gameDialog->ListenCandidates();
    return std::find(candidates.begin(), candidates.end(), tile) != candidates.end();
}

// Looks in the row alone, unlike GetHoverTile, which also answers for the current tile.
BYTE CHandControl::HoveredTileInHand() const { return m_hoverSlot < m_count ? m_tiles[m_hoverSlot] : 0; }

void CHandControl::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    CTileImageStrip& strip = theTileResources.m_ownHand;
    const bool faces = MayLookAtFaces();
    const bool chowChoice = m_gameDialog != nullptr && m_gameDialog->ChowChoice().IsOpen();
    const bool listenShown =
        m_gameDialog != nullptr && m_gameDialog->IsListenArmed() && !m_gameDialog->ListenCandidates().empty();
    const BYTE hovered = HoveredTileInHand();
    // Hidden faces are drawn as tile 0, but the overlays still go by the real tile. An open chow
    // choice takes precedence over listen; candidates of either kind still pass through the
    // discard check and may be darkened by it.
    auto drawTile = [&](BYTE tile, int x, int y, bool chowApplies) {
        strip.DrawTile(dc, faces ? tile : 0, x, y);
        if (chowApplies && chowChoice) {
            if (IsChowCandidate(tile))
                DrawOverlay(dc, tile, x, y);
            else
                Darken(dc, x, y);
        } else if (listenShown) {
            if (IsListenCandidate(tile))
                DrawOverlay(dc, tile, x, y);
            else
                Darken(dc, x, y);
        } else {
            DrawOverlay(dc, tile, x, y);
        }
    };
    for (WORD i = 0; i < m_count; ++i) {
        POINT p = TilePosition(i);
        if (chowChoice && IsChowCandidate(m_tiles[i]) && m_gameDialog->ChowChoice().RisesWith(hovered, m_tiles[i]))
            p.y = m_top;  // the partner of the hovered tile rises with it
        drawTile(m_tiles[i], p.x, p.y, true);
    }
    // The current tile takes no part in a chow, so it passes false and is shaded by the listen or
    // discard rule even while a choice is open.
    if (m_currentTile != 0) {
        const POINT p = TilePosition(kHandCurrentSlot);
        drawTile(m_currentTile, p.x, p.y, false);
    }
}
