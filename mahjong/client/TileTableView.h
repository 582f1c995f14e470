// The table view: the felt, the table centre, each seat's name and the own hand. It grows into
// the full table (walls, hands, melds, discards, panel, result window) with the round flow.
#pragma once

#include "GameFrame.h"
#include "SkinImage.h"

#include <vector>

struct ITableInfo;
class CTileTableDlg;

class CTileTableView : public CGameFrameView {
public:
    CTileTableView(ITableInfo* info, CTileTableDlg* dialog);

    void OnViewReset() override;
    void OnViewLayout(int cx, int cy) override;
    void OnViewBackdrop(CDC* dc, int cx, int cy) override;
    void OnViewPaint(CDC* dc, int cx, int cy) override;

    // The own hidden tiles (display codes) in the order shown.
    void SetOwnHand(const std::vector<BYTE>& tiles) { m_ownHand = tiles; }
    const std::vector<BYTE>& OwnHand() const { return m_ownHand; }
    // The last discard and the view seat it came from (0xFFFF none).
    void SetLastDiscard(BYTE tile, WORD viewSeat);
    // Empties what the view shows for one seat.
    void ClearSeat(WORD viewSeat);

private:
    void DrawOwnHand(CDC* dc);

    ITableInfo* m_info;
    CTileTableDlg* m_dialog;
    CSkinImage m_backdrop;
    CSkinImage m_centre;
    std::vector<BYTE> m_ownHand;
    BYTE m_lastDiscard = 0;
    WORD m_lastDiscardSeat = INVALID_CHAIR;
    POINT m_ownHandOrigin{};
    POINT m_centreOrigin{};
};
