// The own player's choice between several chows of a claimed tile. The action panel opens it,
// the own hand raises and darkens its tiles by it, a click in the hand chooses, and the round
// clears it whenever the choice ends. Kept by the game dialog; window-free. Tiles are display
// codes; chows are the action mask bits (claimed tile lowest 1, middle 2, highest 4).
#pragma once

#include <cstdint>

class CChowChoice
{
public:
    enum : uint8_t
    {
        CHOW_LOW = 1,
        CHOW_MIDDLE = 2,
        CHOW_HIGH = 4,
        CHOW_ANY = CHOW_LOW | CHOW_MIDDLE | CHOW_HIGH
    };
    static constexpr int kCandidates = 14;

    // Writes two candidates per offered chow from the first place (the other places zero). With
    // exactly one chow offered it returns that chow, to be claimed at once, and the choice stays
    // as it was; otherwise it opens the choice for the claimed tile and returns 0.
    uint8_t Open(uint8_t claimedTile, uint8_t offeredChows);
    // The choice ends; what it held stays until the next Open or Clear.
    void Close() { m_open = 0; }
    // Everything back to zero.
    void Clear();

    bool IsOpen() const { return m_open != 0; }
    uint8_t ClaimedTile() const { return m_claimed; }
    uint8_t OfferedChows() const { return m_offered; }
    const uint8_t* Candidates() const { return m_candidates; }
    bool IsCandidate(uint8_t tile) const;
    // Whether `tile` rises with the hovered tile: its partner in the chow the hovered tile
    // selects (the outer tiles select the chow with the inner neighbour, the inner ones the
    // chow with the claimed tile in the middle).
    bool RisesWith(uint8_t hovered, uint8_t tile) const;
    // The chow a click on `tile` chooses, 0 for none.
    uint8_t ChowOfClick(uint8_t tile) const;

private:
    // The dialog's 17 bytes, in their order.
    uint8_t m_open = 0;
    uint8_t m_offered = 0;
    uint8_t m_candidates[kCandidates] = {};
    uint8_t m_claimed = 0;
};

static_assert(sizeof(CChowChoice) == 17, "the chow choice is the dialog's 17 bytes");
