#include "HandControl.h"

#include "ITableInfo.h"
#include "Resource.h"
#include "TgaOverlay.h"
#include "TileResources.h"
#include "TileTableDlg.h"

#include <algorithm>
#include <cstring>

using namespace tileview;

CHandControl::CHandControl(ITableInfo* info, CTileTableDlg* dialog) : tableInfo(info), gameDialog(dialog) {}

void CHandControl::SetPosition(int x, int y, int horizontal, int vertical)
{
    anchorX = x;
    anchorY = y;
    horizontalAlignment = horizontal;
    verticalAlignment = vertical;
    left = HandLeft(x, horizontal, left);
    top = HandTop(y, vertical, top);
}

bool CHandControl::SetTiles(const BYTE* source, WORD n, BYTE current)
{
    if (n > kHandSlots || (n > 0 && source == nullptr))
        return false;
    currentTile = current;
    count = n;
    if (n > 0)
        std::memcpy(tiles, source, n);
    // A hovered slot that the new hand no longer fills must not name a tile: a click would
    // discard a tile that is not held.
    if (hoverSlot != kNoSlot && hoverSlot != kHandCurrentSlot && hoverSlot >= count)
        hoverSlot = kNoSlot;
    if (hoverSlot == kHandCurrentSlot && currentTile == 0)
        hoverSlot = kNoSlot;
    return true;
}

BYTE CHandControl::GetHoverTile() const
{
    if (hoverSlot == kHandCurrentSlot)
        return currentTile;
    if (hoverSlot < count)
        return tiles[hoverSlot];
    return 0;
}

void CHandControl::GetOrigin(POINT* out) const
{
    if (out != nullptr)
        *out = POINT{left + HandTileX(0, count), top};
}

void CHandControl::GetSize(SIZE* out) const
{
    if (out != nullptr)
        *out = SIZE{width, height};
}

WORD CHandControl::HitTest(POINT point) const
{
    return HandHitTest(point.x - left, point.y - top, count, currentTile != 0);
}

BOOL CHandControl::UpdateHover(POINT point, BOOL* changed)
{
    const WORD slot = HitTest(point);
    if (!hoverEnabled) {
        if (hoverSlot != kNoSlot) {
            hoverSlot = kNoSlot;
            if (changed != nullptr)
                *changed = TRUE;
        }
    } else if (slot != hoverSlot) {
        hoverSlot = slot;
        if (changed != nullptr)
            *changed = TRUE;
        ::SetCursor(::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_TILEHALL_CURSOR)));
    }
    return slot != kNoSlot;
}

POINT CHandControl::TilePosition(WORD slot) const
{
    const int x = slot == kHandCurrentSlot ? left + kHandCurrentX : left + HandTileX(slot, count);
    return POINT{x, slot == hoverSlot ? top : top + kHandLowered};
}

bool CHandControl::MayLookAtFaces() const
{
    return tableInfo == nullptr || tableInfo->IsWatchAllowed() || !tableInfo->IsWatchMode();
}

void CHandControl::Darken(CDC* dc, int x, int y) { DrawTgaOverlay(dc, theTileResources.m_darkOverlay, x + 1, y + 6); }

void CHandControl::DrawOverlay(CDC* dc, BYTE tile, int x, int y)
{
    if (gameDialog == nullptr)
        return;
    const CTileCode code = CTileCode::Make((tile >> 4) + 1, tile & 0x0F);
    const WORD own = gameDialog->OwnChair();
    if (own < 4 && !gameDialog->Rules().CanDiscard(static_cast<uint8_t>(own), code))
        Darken(dc, x, y);
}

bool CHandControl::IsChowCandidate(BYTE tile) const { return gameDialog->ChowChoice().IsCandidate(tile); }

bool CHandControl::IsListenCandidate(BYTE tile) const
{
    const DisplayTiles& candidates = gameDialog->ListenCandidates();
    return std::find(candidates.begin(), candidates.end(), tile) != candidates.end();
}

BYTE CHandControl::HoveredTileInHand() const { return hoverSlot < count ? tiles[hoverSlot] : 0; }

void CHandControl::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    CTileImageStrip& strip = theTileResources.m_ownHand;
    const bool faces = MayLookAtFaces();
    const bool chowChoice = gameDialog != nullptr && gameDialog->ChowChoice().IsOpen();
    const bool listenShown =
        gameDialog != nullptr && gameDialog->IsListenArmed() && !gameDialog->ListenCandidates().empty();
    const BYTE hovered = HoveredTileInHand();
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
    for (WORD i = 0; i < count; ++i) {
        POINT p = TilePosition(i);
        if (chowChoice && IsChowCandidate(tiles[i]) && gameDialog->ChowChoice().RisesWith(hovered, tiles[i]))
            p.y = top;  // the partner of the hovered tile rises with it
        drawTile(tiles[i], p.x, p.y, true);
    }
    if (currentTile != 0) {
        const POINT p = TilePosition(kHandCurrentSlot);
        drawTile(currentTile, p.x, p.y, false);
    }
}
