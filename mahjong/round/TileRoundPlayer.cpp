// What the player does, and what the client does for the player when a clock runs out.

#include "TileRound.h"

#include "TileRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Carries out the player's moves in a round: getting ready, throwing a tile, answering an offer
// and playing automatically. A move made by a clock goes through OnDiscard or OnAction, so it
// meets the same checks and sends the same messages as one made by hand. m_currentChair,
// m_mayDiscard and m_ownCounts decide whether a throw is possible, and m_answered whether the
// claim clock still matters. Tiles are held here in display form and converted to a wire code
// where the rules need one.
void CTileRound::ClearTable()
{
    m_view.SetPrompts(false, false);
    m_view.SetBankerChair(kNoChair);
    m_view.ClearActionMarks();
    m_view.ClearLastDiscard();
    // Seat 2 is left out because it is the player's own place on screen; its tiles are emptied by
    // SetOwnHand below.
    for (int seat : {0, 1, 3})
        m_view.SetHiddenCount(seat, 0, false);
    m_currentTile = 0;
    m_view.SetOwnHand({}, 0);
    for (int seat = 0; seat < 4; ++seat)
        m_view.ClearSeat(seat);
    for (auto& row : m_discardRows)
        row.clear();
    ClearMeldSlots();
    m_wall.Clear();
    for (int seat = 0; seat < 4; ++seat)
        m_view.SetWall(seat, 0, 0, CTileWall::kSideTiles);
}

// The table and the counts are emptied before SendUserReady, so nothing of the last round is left
// when the ready message goes out.
void CTileRound::OnStart()
{
    m_frame.KillGameTimer(kReadyClock);
    m_frame.KillIdleWatch();
    m_view.ShowStartButton(false);
    m_view.HideActions();
    m_view.HideResult();
    ClearTable();
    m_wallCount = 0;
    m_currentChair = kNoChair;
    std::memset(m_ownCounts, 0, sizeof(m_ownCounts));
    m_frame.SendUserReady();
    m_view.Redraw();
}

void CTileRound::OnDiscard(uint8_t displayTile)
{
    // A throw needs a seated player, the own turn and a discard still owed; a click at any other
    // time is dropped without a message.
    if (!IsPlayer() || m_ownChair >= 4 || m_currentChair != m_ownChair || !m_mayDiscard)
        return;
    const CTileCode wire(CTileCode::FromDisplay(displayTile));
    const int index = TileIndex(displayTile);
    // A negative index means the code is no tile, and it must be caught before it is used to index
    // m_ownCounts.
    if (index < 0 || m_ownCounts[index] == 0)
        return;
    if (!m_rules.CanDiscard(static_cast<uint8_t>(m_ownChair), wire))
        return;
    if (!m_listenArmed) {
        m_view.ShowListenButton(false);
        m_view.EnablePanelListen(false);
    } else if (!m_listenDeclared) {
        // An armed but undeclared listen accepts just the candidate tiles. Any other tile is
        // ignored and the turn stays open.
        if (std::find(m_listenCandidates.begin(), m_listenCandidates.end(), displayTile) == m_listenCandidates.end())
            return;
        m_listenDeclared = true;
        const uint8_t chair = static_cast<uint8_t>(m_ownChair);
        // The declaration goes out ahead of the discard it belongs to. m_listenDeclared keeps
        // later discards from sending it again.
        m_frame.SendData(TILE_CS_LISTEN, &chair, sizeof(chair));
    }

    // Kept to give the turn back when the frame cannot send the discard.
    uint8_t savedCounts[kTileIndexCount];
    std::memcpy(savedCounts, m_ownCounts, sizeof(savedCounts));
    const DisplayTiles savedCandidates = m_listenCandidates;

    m_listenCandidates.clear();
    m_view.SetListenCandidates(m_listenCandidates);
    // Giving up the turn before sending makes the guard at the top refuse a second discard; the
    // failure branch restores it.
    m_currentChair = kNoChair;
    RemoveOwnCount(displayTile);
    DisplayTiles shown;
    // Rebuilds the hand in index order from the counts. Indexes 0 to 26 are three suits of nine,
    // 27 to 33 become 0x31 to 0x37, and later ones start at 0x41. Index 6 gives 0x07 and index 31
    // gives 0x35.
    for (int index = 0; index < static_cast<int>(kTileIndexCount); ++index) {
        for (uint8_t n = 0; n < m_ownCounts[index]; ++n) {
            const uint8_t tile = index < 27   ? static_cast<uint8_t>(((index / 9) << 4) | (index % 9 + 1))
                                 : index < 34 ? static_cast<uint8_t>(0x30 | (index - 27 + 1))
                                              : static_cast<uint8_t>(0x40 | (index - 34 + 1));
            shown.push_back(tile);
        }
    }
    m_currentTile = 0;
    m_view.SetOwnHand(shown, 0);
    m_frame.KillGameTimer(kDiscardClock);
    m_frame.KillGameTimer(kRejoinClock);
    m_frame.KillGameTimer(kClaimClock);
    m_view.SetPrompts(false, true);
    m_view.SetLastDiscard(2, displayTile);
    m_view.ClearActionMarks();
    m_view.HideActions();

    if (SendAction(TILE_ACT_DISCARD, 0, displayTile)) {
        m_mayDiscard = false;
        m_view.HideActions();
        m_frame.PlayTileVoice(m_ownChair, displayTile);
    } else {
        // Nothing left the table: the hand, the turn and the clock are the player's again.
        std::memcpy(m_ownCounts, savedCounts, sizeof(m_ownCounts));
        m_listenCandidates = savedCandidates;
        m_view.SetListenCandidates(m_listenCandidates);
        m_currentChair = m_ownChair;
        RefreshOwnHand();
        m_view.ClearLastDiscard();
        m_view.SetPrompts(true, false);
        // The clock resumes with the seconds last seen by OnClockTick. A discard made at zero
        // seconds would restart it with 0, so at least 1 is used.
        if (IsRunning())
            m_frame.SetGameTimer(m_ownChair, kDiscardClock, std::max<uint32_t>(m_discardSecondsLeft, 1));
    }
    m_view.Redraw();
}

void CTileRound::OnAction(uint32_t code, uint8_t displayTile)
{
    m_answered = true;
    m_view.SetPrompts(false, true);
    bool kongOffer = false;
    if (code == kPanelPung && (m_rules.GetActionFlags(static_cast<uint8_t>(m_ownChair)) & CTileRules::kKong)) {
        const DisplayTiles kongs = OwnKongTiles(true);
        if (!kongs.empty()) {
            m_view.ShowActions(0, 0, kongs);
            StartClaimClock(m_ownChair);
            // Opens the question again for the kong tiles just shown: OnClockTick ignores claim
            // ticks while m_answered is true, so this offer could not time out otherwise.
            m_answered = false;
            kongOffer = true;
        }
    }
    if (!kongOffer) {
        m_view.HideActions();
        m_frame.KillGameTimer(kClaimClock);
    }

    switch (code) {
    case kPanelPass:
        SendAction(TILE_ACT_PASS, 0, 0);
        m_view.SetPrompts(false, false);
        // A listening hand keeps its tiles: after passing on the own draw the drawn tile goes, after
        // the pass (a candidate check in the discard still applies before a declaration).
        if (m_listenArmed && m_currentChair == m_ownChair && IsOwnTurnHand() && m_currentTile != 0)
            OnDiscard(m_currentTile);
        else
            OfferListen();
        break;
    case kPanelHu:
        SendAction(TILE_ACT_HU, 0, 0);
        m_mayDiscard = false;
        break;
    case kPanelKong:
        SendAction(
            TILE_ACT_KONG,
            m_rules.GetKongKind(static_cast<uint8_t>(m_ownChair), CTileCode(CTileCode::FromDisplay(displayTile))),
            displayTile);
        break;
    case kPanelPung:
        SendAction(TILE_ACT_PUNG, 0, 0);
        break;
    case 1:
    case 2:
    case 4:
        // The code itself, 1, 2 or 4, travels as the chow parameter.
        m_frame.ClearChowChoice();
        SendAction(TILE_ACT_CHOW, static_cast<uint8_t>(code), 0);
        break;
    default:
        // No other panel code is a chow: nothing is sent.
        break;
    }
}

void CTileRound::SetAutoPlay(bool on)
{
    // Leaves the time-out count and a running clock alone when nothing changes.
    if (m_autoPlay == on)
        return;
    m_timeoutCount = 0;
    m_autoPlay = on;
    m_view.SetAutoPlayButtons(on);
    // Auto-play throws on the tick that reads exactly 18, which may already have gone by, so the
    // clock is started afresh.
    if (on && m_currentChair == m_ownChair && IsRunning())
        StartDiscardClock(m_ownChair);
}

// Picks the tile a clock throws. Before a declaration it must be a candidate, or OnDiscard would
// refuse it: with 0x24 drawn and candidates 0x21 and 0x24 it is 0x21. Zero means there is no tile
// to throw.
uint8_t CTileRound::TimedDiscardTile() const
{
    if (m_listenArmed && !m_listenDeclared && !m_listenCandidates.empty())
        return m_listenCandidates.front();
    return m_currentTile;
}

void CTileRound::TimeoutRule()
{
    if (m_autoPlay)
        return;
    ++m_timeoutCount;
    // The first two time-outs bring a warning line, the third switches auto-play on instead.
    // SetAutoPlay also sets the count back to zero.
    if (m_timeoutCount >= 3) {
        SetAutoPlay(true);
        return;
    }
    if (IsPlayer()) {
        char line[160];
        std::snprintf(line, sizeof(line), "您第%d次出牌超时，超时大于两次后系统将自动托管！", m_timeoutCount);
        m_frame.InsertSystemString(line);
    }
}

bool CTileRound::OnClockTick(uint16_t chair, uint32_t secondsLeft, uint32_t id)
{
    const bool ownPlayer = IsPlayer() && chair == m_ownChair;
    switch (id) {
    case kReadyClock:
        if (secondsLeft == 0) {
            // The ready clock is the frame's; a watcher has no seat to get ready in.
            if (IsPlayer())
                OnStart();
            return false;
        }
        if (secondsLeft <= 5)
            m_frame.PlayPlainSound("GAME_WARN");
        return true;
    case kClaimClock:
        if (m_answered)
            return secondsLeft != 0;
        // Auto-play passes on the first claim tick it sees rather than waiting for zero.
        if (m_autoPlay && ownPlayer) {
            m_frame.ClearChowChoice();
            OnAction(kPanelPass, 0);
            return secondsLeft != 0;
        }
        if (secondsLeft == 0) {
            if (ownPlayer) {
                m_frame.ClearChowChoice();
                OnAction(kPanelPass, 0);
            }
            return false;
        }
        if (ownPlayer && secondsLeft <= 3)
            m_frame.PlayPlainSound("GAME_WARN");
        return true;
    case kDiscardClock:
        if (!ownPlayer)
            return true;
        m_discardSecondsLeft = secondsLeft;
        // Auto-play waits for this one value, two seconds into a 20-second clock, so the drawn
        // tile can be seen before it goes.
        if (secondsLeft == 18 && m_autoPlay) {
            if (TimedDiscardTile() != 0)
                OnDiscard(TimedDiscardTile());
            return true;
        }
        if (secondsLeft == 0) {
            if (m_listenArmed) {
                if (TimedDiscardTile() != 0)
                    OnDiscard(TimedDiscardTile());
            } else if (m_currentTile != 0) {
                OnDiscard(m_currentTile);
            }
            // Runs after the discard: once that is sent m_currentChair is kNoChair, so switching
            // auto-play on here does not restart the discard clock.
            TimeoutRule();
            m_frame.PlayPlainSound("GAME_WARN");
            return true;
        }
        if (secondsLeft <= 5)
            m_frame.PlayPlainSound("GAME_WARN");
        return true;
    case kRejoinClock:
        if (!ownPlayer)
            return true;
        m_discardSecondsLeft = secondsLeft;
        // An open action panel holds back the early discard, leaving the player the rest of the
        // clock to answer.
        if (secondsLeft == 18 && (m_listenArmed || m_autoPlay) && !m_view.IsActionPanelVisible()) {
            if (m_currentTile != 0)
                OnDiscard(m_currentTile);
            return true;
        }
        if (secondsLeft == 0) {
            if (m_currentTile != 0)
                OnDiscard(m_currentTile);
            TimeoutRule();
            m_frame.PlayPlainSound("GAME_WARN");
            return true;
        }
        if (secondsLeft <= 5)
            m_frame.PlayPlainSound("GAME_WARN");
        return true;
    default:
        return false;
    }
}
