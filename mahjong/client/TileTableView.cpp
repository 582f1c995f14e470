#include "TileTableView.h"

#include "ITableInfo.h"
#include "Resource.h"
#include "TileResources.h"

#include <cstring>

namespace {
constexpr int kOwnHandSlots = 18;
constexpr int kBackdropSide = 128;
}  // namespace

CTileTableView::CTileTableView(ITableInfo* info, CTileTableDlg* dialog)
    : CGameFrameView(true, 16, nullptr), m_info(info), m_dialog(dialog)
{
    const HINSTANCE module = ::GetModuleHandleA(nullptr);
    m_backdrop.SetLoadInfo(IDB_TABLE_BACKDROP, module, TRUE);
    m_centre.SetLoadInfo(IDB_TABLE_CENTRE, module, TRUE);
    m_wSeatCount = 4;
}

void CTileTableView::OnViewReset()
{
    m_ownHand.clear();
    m_lastDiscard = 0;
    m_lastDiscardSeat = INVALID_CHAIR;
}

void CTileTableView::OnViewLayout(int cx, int cy)
{
    // View seats: 0 top, 1 right, 2 bottom (own), 3 left.
    m_ptFace[0] = POINT{cx / 2 - m_nXFace / 2, m_nYBorder};
    m_ptFace[1] = POINT{cx - m_nXBorder - m_nXFace, cy / 2 - m_nYFace / 2};
    m_ptFace[2] = POINT{m_nXBorder, cy - m_nYBorder - m_nYFace};
    m_ptFace[3] = POINT{m_nXBorder, cy / 2 - m_nYFace / 2};
    for (int seat = 0; seat < 4; ++seat) {
        m_ptName[seat] = POINT{m_ptFace[seat].x, m_ptFace[seat].y + m_nYFace + 2};
        m_ptTimer[seat] = POINT{m_ptFace[seat].x + m_nXFace + 8, m_ptFace[seat].y + 8};
        m_ptReady[seat] = POINT{m_ptFace[seat].x, m_ptFace[seat].y + m_nYFace + 20};
    }
    m_ptName[2] = POINT{m_ptFace[2].x + m_nXFace + 6, m_ptFace[2].y + m_nYFace / 2};
    m_ptReady[2] = POINT{cx / 2 - 20, cy - m_nYBorder - 160};
    const int handWidth = theTileResources.m_ownHand.m_cellWidth > 0 ? theTileResources.m_ownHand.m_cellWidth * kOwnHandSlots : 756;
    m_ownHandOrigin = POINT{(cx - handWidth) / 2, cy - m_nYBorder - 70};
    const int centreW = m_centre.GetWidth();
    const int centreH = m_centre.GetHeight();
    m_centreOrigin = POINT{((cx - centreW) / 8) * 4 + 1, ((cy - centreH) / 8) * 4 - 1};
}

void CTileTableView::OnViewBackdrop(CDC* dc, int cx, int cy)
{
    for (int y = 0; y < cy + kBackdropSide; y += kBackdropSide)
        for (int x = 0; x < cx + kBackdropSide; x += kBackdropSide)
            m_backdrop.AlphaDrawImage(dc, x, y, 0);
    m_centre.AlphaDrawImage(dc, m_centreOrigin.x, m_centreOrigin.y, 0);
}

void CTileTableView::OnViewPaint(CDC* dc, int, int)
{
    char names[4][32] = {};
    if (m_info != nullptr)
        m_info->GetPlayerNames(names);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 230));
    for (WORD seat = 0; seat < m_wSeatCount && m_pFrameDlg != nullptr; ++seat) {
        tagUserData* user = m_pFrameDlg->GetUserInfo(seat);
        if (user == nullptr)
            continue;
        const POINT face = m_ptFace[seat];
        dc->FillSolidRect(face.x, face.y, m_nXFace, m_nYFace, user->cbGender ? RGB(60, 100, 190) : RGB(190, 80, 130));
        dc->TextOut(m_ptName[seat].x, m_ptName[seat].y, user->szName, lstrlenA(user->szName));
        // The ready sign belongs to the time between rounds.
        if (user->cbUserStatus == US_READY && m_pFrameDlg->GetGameStatus() == 0)
            DrawUserReady(dc, m_ptReady[seat], true);
    }
    DrawOwnHand(dc);
    if (m_lastDiscardSeat != INVALID_CHAIR && m_lastDiscard != 0)
        theTileResources.m_stripBottom.DrawTile(dc, m_lastDiscard, m_centreOrigin.x + m_centre.GetWidth() / 2 - 13,
                                                m_centreOrigin.y + m_centre.GetHeight() / 2 - 18);
    if (m_wClockSeat < m_wSeatCount && m_nClockValue > 0)
        DrawUserTimer(dc, m_ptTimer[m_wClockSeat].x, m_ptTimer[m_wClockSeat].y, m_nClockValue, 99);
    if (m_bAutoPlay)
        DrawAuto(dc, -1, -1);
}

void CTileTableView::DrawOwnHand(CDC* dc)
{
    CTileImageStrip& strip = theTileResources.m_ownHand;
    const int count = static_cast<int>(m_ownHand.size());
    // The hand ends at the same place whatever its length.
    for (int i = 0; i < count && i < kOwnHandSlots; ++i)
        strip.DrawTile(dc, m_ownHand[i], m_ownHandOrigin.x + strip.m_cellWidth * (kOwnHandSlots - count + i),
                       m_ownHandOrigin.y + 5);
}

void CTileTableView::SetLastDiscard(BYTE tile, WORD viewSeat)
{
    m_lastDiscard = tile;
    m_lastDiscardSeat = viewSeat;
}

void CTileTableView::ClearSeat(WORD viewSeat)
{
    if (viewSeat == 2)
        m_ownHand.clear();
    if (viewSeat == m_lastDiscardSeat) {
        m_lastDiscard = 0;
        m_lastDiscardSeat = INVALID_CHAIR;
    }
}
