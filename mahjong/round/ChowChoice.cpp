/*
 * Works out which hand tiles complete the offered chows, and which chow a hovered or clicked tile
 * stands for. Open stores the claimed tile and the candidates that the other methods read.
 */
#include "ChowChoice.h"

#include <algorithm>
#include <iterator>

uint8_t CChowChoice::Open(uint8_t claimedTile, uint8_t offeredChows)
{
    // Cleared first: a place left from an earlier choice would otherwise count as a candidate.
    std::fill(std::begin(m_candidates), std::end(m_candidates), uint8_t{0});
    // At most six places are filled, and a tile shared by two chows is stored twice: low and
    // middle on 0x05 give 07, 06, 04, 06.
    int n = 0;
    const int t = claimedTile;
    const auto add = [&](int tile) { m_candidates[n++] = static_cast<uint8_t>(tile); };
    if (offeredChows & CHOW_LOW) {
        add(t + 2);
        add(t + 1);
    }
    if (offeredChows & CHOW_MIDDLE) {
        add(t - 1);
        add(t + 1);
    }
    if (offeredChows & CHOW_HIGH) {
        add(t - 1);
        add(t - 2);
    }
    const uint8_t offered = offeredChows & CHOW_ANY;
    // Returns before the open flag, the offer and the claimed tile are written, but the candidates
    // have already been replaced.
    if (offered == CHOW_LOW || offered == CHOW_MIDDLE || offered == CHOW_HIGH)
        return offered;
    m_open = 1;
    m_offered = offered;
    m_claimed = claimedTile;
    return 0;
}

void CChowChoice::Clear() { *this = CChowChoice(); }

bool CChowChoice::IsCandidate(uint8_t tile) const
{
    // Empty places hold 0, so without the first test a zero tile would match one of them.
    return tile != 0 && std::find(std::begin(m_candidates), std::end(m_candidates), tile) != std::end(m_candidates);
}

bool CChowChoice::RisesWith(uint8_t hovered, uint8_t tile) const
{
    if (hovered == 0 || tile == hovered)
        return false;
    const int c = m_claimed;
    const int h = hovered;
    const int t = tile;
    // With 5 claimed, hovering 3 raises 4, 4 raises 6, 6 raises 4 and 7 raises 6.
    return (c - h == 2 && t == c - 1) || (c - h == 1 && t == c + 1) || (h - c == 1 && t == c - 1) ||
           (h - c == 2 && t == c + 1);
}

uint8_t CChowChoice::ChowOfClick(uint8_t tile) const
{
    // With 5 claimed, a click on 3 gives 2: the run is 3-4-5 and the claimed tile is its highest.
    // Clicks on 4 and 6 both mean 4-5-6.
    switch (int{m_claimed} - int{tile}) {
    case 2:
        return CHOW_HIGH;
    case 1:
    case -1:
        return CHOW_MIDDLE;
    case -2:
        return CHOW_LOW;
    default:
        return 0;
    }
}
