// Rebuilding the table from the frame's snapshot when entering or coming back to a table.

#include "TileRound.h"

#include "TileRecordReader.h"
#include "TileRecords.h"

#include <cstring>

// Hands the record to the handler of its scene and returns false for any other status or a refused
// record. The own chair is set first because OnScenePlay checks it and uses it as an index.
bool CTileRound::OnTableSnapshot(uint8_t status, const void* data, size_t size)
{
    m_ownChair = m_frame.GetMeChairID();
    if (status == TILE_SCENE_FREE)
        return OnSceneFree(size);
    if (status == TILE_SCENE_PLAY) {
        // Runs ahead of the size check, so the names are fresh even when the record is then
        // refused.
        CopyPlayerNames();
        return OnScenePlay(data, size);
    }
    return false;
}

bool CTileRound::OnSceneFree(size_t size)
{
    // The contents are not read; the size alone decides, before the wall or the view is touched.
    if (size != sizeof(tagTileSceneFree))
        return false;
    m_wall.Clear();
    for (int seat = 0; seat < 4; ++seat)
        m_view.SetWall(seat, 0, 0, CTileWall::kSideTiles);
    if (IsPlayer()) {
        if (m_frame.IsRandomSitDown()) {
            m_frame.SendUserReady();
        } else {
            m_view.ShowStartButton(true);
            m_view.ShowListenButton(false);
            m_view.EnablePanelListen(false);
            m_view.FocusStartButton();
        }
        m_view.ShowAutoPlayButtons();
    }
    m_listenArmed = false;
    m_rules.SetPhase(0);
    m_view.Update();
    return true;
}

bool CTileRound::OnScenePlay(const void* data, size_t size)
{
    tagTileScenePlay scene;
    // A chair of 4 or more is nobody's seat and would be used as an index below, so it is refused,
    // like a bad record, before the feed changes the rules.
    if (m_ownChair >= 4 || !ReadScenePlay(data, size, scene))
        return false;
    m_feed.Apply(static_cast<uint8_t>(m_ownChair), scene);
    // The melds follow in their own record, which replaces them; a kong there counts its replacement.
    for (auto& melds : m_rules.melds)
        melds.clear();
    // Counted again from the flowers further down; without the zero, replacements from before the
    // snapshot would be added to them.
    m_replacementCount = 0;
    ClearMeldSlots();

    m_listenDeclared = m_rules.listening[m_ownChair] != 0;
    m_listenArmed = m_listenDeclared;
    m_bankerChair = scene.banker;
    m_currentChair = scene.currentSeat;
    m_wallCount = scene.wallLeft;
    m_view.SetBankerChair(m_bankerChair);

    // The own hand is shown once, by the refresh below, which puts the tile listed last apart as
    // every other own turn does, not the last sorted tile: the snapshot lists the hand in the
    // server's order with the tile drawn last at its end, so the player finds the hand as it was
    // before leaving, and the timed discards throw that tile.
    m_claimPending = false;
    RebuildOwnCounts();
    if (IsRunning())
        m_frame.SetGameTimer(m_currentChair, kRejoinClock, kDiscardSeconds);
    m_view.SetPrompts(false, false);

    for (uint16_t chair = 0; chair < 4; ++chair) {
        const int seat = Seat(chair);
        // Seat 2 is the own one, which RefreshOwnHand shows. For the others the last argument
        // marks the drawn tile of the chair to move.
        if (seat != 2)
            m_view.SetHiddenCount(seat, scene.handCount[chair], chair == m_currentChair);
        m_view.ClearSeat(seat);
        m_discardRows[chair].clear();
        const CTileList discards = scene.discards[chair].ToList();
        for (uint32_t i = 0; i < discards.Held(); ++i) {
            const uint8_t tile = CTileCode::ToDisplay(discards.tiles[i].Get());
            m_discardRows[chair].push_back(tile);
            m_view.AddDiscard(seat, tile);
        }
    }
    RefillFlowerRows();
    const bool player = IsPlayer();
    if (player)
        m_view.EnableOwnHover(true);

    for (const CTileList& flowers : m_rules.flowers)
        m_replacementCount = static_cast<uint8_t>(m_replacementCount + flowers.Held());
    // Tiles gone in the deal: with two flowers and 80 left, 144 - 2 - 80 = 62. A negative result
    // becomes 0, since as an unsigned number it would be huge and Build would cut it to the whole
    // wall.
    const int dealt = kTileWallSize - m_replacementCount - scene.wallLeft;
    m_wall.Build(scene.die1, scene.die2, scene.banker, dealt > 0 ? static_cast<unsigned>(dealt) : 0);
    // The replacements came from the tail end; the wall count already excludes them.
    for (uint8_t i = 0; i < m_replacementCount; ++i)
        m_wall.TakeFromTail();
    ShowWall();

    RefreshOwnHand();
    if (CTileRules::IsValidTile(m_rules.lastTile) && m_rules.currentSeat < 4) {
        m_view.ClearActionMarks();
        m_view.SetLastDiscard(Seat(m_rules.currentSeat), CTileCode::ToDisplay(m_rules.lastTile.Get()));
    }
    // False means a declared listen has settled the move, so the buttons, the free discard and the
    // listen offer are all skipped.
    if (player && !RestoreOffer())
        return true;
    if (player) {
        m_view.ShowAutoPlayButtons();
        if (IsOwnTurnHand())
            m_mayDiscard = true;
        OfferListen();
    }
    m_view.Update();
    return true;
}

// Reopens the decision that was pending, in three cases: the own hand is ready to discard, the own
// chair is to move without such a hand, or another chair's discard is open. Returns false when a
// declared listen leaves nothing more for OnScenePlay to offer.
bool CTileRound::RestoreOffer()
{
    const uint8_t own = static_cast<uint8_t>(m_ownChair);
    const uint16_t flags = m_rules.GetActionFlags(own);
    const DisplayTiles ownKongs = (flags & CTileRules::kKong) ? OwnKongTiles(true) : DisplayTiles();
    const bool hu = (flags & CTileRules::kHu) != 0;

    if (IsOwnTurnHand()) {
        ClearHiddenDrawn();
        if (m_currentChair != m_ownChair)
            return true;
        // With listen declared, a win or a kong can still be chosen, 32 being the win bit.
        // Otherwise only the rejoin clock runs, and its end throws the drawn tile.
        if (m_listenArmed) {
            if (hu || !ownKongs.empty()) {
                m_view.ShowActions(0, hu ? 32 : 0, ownKongs);
                return false;
            }
            m_listenCandidates.clear();
            m_view.SetListenCandidates(m_listenCandidates);
            if (IsRunning())
                m_frame.SetGameTimer(m_currentChair, kRejoinClock, kDiscardSeconds);
            return false;
        }
        if (m_autoPlay) {
            if (!ownKongs.empty())
                m_frame.PostAction(kPanelKong, ownKongs.front());
            else
                SendNone();
        } else if (hu || !ownKongs.empty()) {
            StartClaimClock(m_ownChair);
            m_view.ShowActions(0, hu ? 32 : 0, ownKongs);
        } else {
            SendNone();
        }
        m_frame.FlashWindow();
        return true;
    }

    if (m_rules.currentSeat == m_ownChair) {
        if (m_listenArmed) {
            if (hu || !ownKongs.empty()) {
                m_view.ShowActions(0, hu ? 32 : 0, ownKongs);
                return false;
            }
            m_listenCandidates.clear();
            m_view.SetListenCandidates(m_listenCandidates);
            m_frame.PostDiscard(m_currentTile);
            return false;
        }
        // The listen controls follow the list just computed: an empty one switches both off, so
        // none stays lit from before the snapshot.
        ComputeListenCandidates();
        if (!m_listenCandidates.empty()) {
            m_view.ShowListenOnly();
        } else {
            m_view.ShowListenButton(false);
            m_view.EnablePanelListen(false);
        }
        if (hu || !ownKongs.empty()) {
            StartClaimClock(m_ownChair);
            m_view.ShowActions(0, hu ? 32 : 0, ownKongs);
        }
        m_frame.FlashWindow();
        return true;
    }

    ClearHiddenDrawn();
    DisplayTiles kongs;
    // Returns what the own hand can do with the open discard and fills kongs. A hand that waits on
    // 0x45 and holds a pair of it gets 40, which is 32 for the win plus 8.
    const uint8_t mask = ClaimMask(m_rules.currentSeat, kongs);
    const bool huOpen = (mask & 32) != 0;
    // A declared listen is offered the win alone: 40 is cut to 32, and false keeps the caller from
    // offering more.
    if (huOpen && m_listenArmed) {
        StartClaimClock(m_ownChair);
        m_view.SetPrompts(false, false);
        m_view.ShowActions(0, 32, kongs);
        return false;
    }
    // Without an open win the none reply goes out at once, and a declared listen also passes by
    // itself.
    if (!huOpen) {
        SendNone();
        if (m_listenArmed) {
            m_frame.PostAction(kPanelPass, 0);
            return true;
        }
    }
    if (m_autoPlay) {
        m_frame.PostAction(kPanelPass, 0);
    } else if (mask != 0) {
        m_frame.FlashWindow();
        StartClaimClock(m_ownChair);
        m_view.ShowActions(CTileCode::ToDisplay(m_rules.lastTile.Get()), mask, kongs);
        m_view.SetPrompts(false, false);
    }
    return true;
}
