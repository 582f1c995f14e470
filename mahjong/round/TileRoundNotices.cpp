// The server's action announcements: discards, claims, kongs and the meld display.

#include "TileRound.h"

#include "TileRecordReader.h"
#include "TileRecords.h"

namespace {
// Meld tiles from the code and the claimed tile, in the table's order.
DisplayTiles MeldTiles(uint16_t code, uint8_t param, uint8_t tile)
{
    // The sum is an int; without the cast the braces below would refuse the narrowing to a byte.
    const auto add = [tile](int delta) { return static_cast<uint8_t>(tile + delta); };
    if (code == CTileRules::kChow) {
        // The parameter says where the claimed tile stands in the run: 1 lowest, 2 middle, 4
        // highest. Tile 24 with 4 gives 24, 23, 22. The claimed tile always comes first, which
        // ShowMeld relies on when it takes the other two from the hand.
        switch (param) {
        case 1:
            return {tile, add(1), add(2)};
        case 2:
            return {tile, add(-1), add(1)};
        case 4:
            return {tile, add(-1), add(-2)};
        default:
            return {};
        }
    }
    if (code == CTileRules::kPung)
        return {tile, tile, tile};
    return {tile, tile, tile, tile};
}
}  // namespace

// Settles a pending added kong first, lets the engine take the record, then shows the action. A
// record that cannot be read returns false before any state changes.
bool CTileRound::OnActionNotice(const void* data, size_t size)
{
    tagTileActionNotice record;
    if (!ReadActionNotice(data, size, record))
        return false;
    m_frame.ClearChowChoice();
    m_answered = false;
    m_currentChair = record.nextChair < 4 ? record.nextChair : kNoChair;

    // Nobody robbed the added kong: the pung on the table becomes the kong.
    if (record.code == CTileRules::kPass && m_rules.pendingState == CTileRules::kPendingAddedKong &&
        record.nextChair < 4) {
        // This has to happen before m_feed.Apply, while the rules still hold the kong's tile and
        // its pending state.
        const uint8_t tile = CTileCode::ToDisplay(m_rules.lastTile.Get());
        for (int slot = 0; slot < 4; ++slot) {
            const DisplayTiles& tiles = m_meldSlots[record.nextChair][slot].tiles;
            if (!tiles.empty() && tiles.front() == tile) {
                // Position 3 is also what ShowMeld passes for kongs that were not claimed from a
                // discard.
                SetMeldSlot(record.nextChair, slot, {tile, tile, tile, tile}, true, 3);
                break;
            }
        }
    }

    m_feed.Apply(record);
    if (IsPlayer() && record.chair == m_ownChair)
        m_view.HideActions();
    // The open hands and the winner's voice follow with the round result.
    if (record.code == CTileRules::kHu)
        return true;

    // An added kong is shown here, and the switch below passes over kKongAdded so that it is not
    // shown a second time.
    if (m_rules.pendingState == CTileRules::kPendingAddedKong && record.code == CTileRules::kKong) {
        tagTileActionNotice kong = record;
        kong.code = CTileRules::kKong;
        kong.param = CTileRules::kKongAdded;
        m_frame.ClearChowChoice();
        ShowMeld(kong);
    }

    switch (record.code) {
    case CTileRules::kDiscard:
        OnDiscardNotice(record);
        return true;
    case CTileRules::kChow:
    case CTileRules::kPung:
        m_frame.ClearChowChoice();
        ShowMeld(record);
        // Comes after ShowMeld, which takes over the record's serial and clears m_answered for
        // this answer.
        SendNone();
        break;
    case CTileRules::kKong:
        m_frame.ClearChowChoice();
        if (record.param != CTileRules::kKongAdded) {
            ShowMeld(record);
            SendNone();
        }
        break;
    default:
        break;
    }
    m_view.Redraw();
    return true;
}

// Puts the tile on the table and then decides the answer: nothing to claim, an offer with the
// claim clock, or a pass posted on the player's behalf.
void CTileRound::OnDiscardNotice(const tagTileActionNotice& record)
{
    const uint8_t actor = record.chair;
    const uint8_t tile = CTileCode::ToDisplay(record.tile);
    const bool player = IsPlayer();
    const bool ownDiscard = player && actor == m_ownChair;
    m_claimPending = false;
    m_lastDiscarder = actor;
    // The player's own tile got its voice and its mark when it was clicked, so those steps are
    // left out for it.
    if (!ownDiscard) {
        m_frame.PlayTileVoice(actor, tile);
        m_frame.KillGameTimer(kDiscardClock);
        m_view.ClearActionMarks();
        m_view.SetLastDiscard(Seat(actor), tile);
        // Only a watcher gets here with seat 2: the hand at the bottom is open, so the tile is
        // taken from its counts.
        if (Seat(actor) == 2) {
            RemoveOwnCount(tile);
            ShowOwnSorted(false);
        } else {
            m_view.SetHiddenDrawn(Seat(actor), false);
        }
    }
    if (actor == m_frame.GetMeChairID())
        RefreshOwnHand();
    m_view.SetPrompts(false, true);
    m_discardRows[actor].push_back(tile);
    m_view.AddDiscard(Seat(actor), tile);

    if (!player || ownDiscard) {
        SendNone();
        m_view.Redraw();
        return;
    }
    DisplayTiles kongs;
    const uint8_t mask = ClaimMask(actor, kongs);
    const bool hu = (mask & 32) != 0;
    if (hu && m_listenArmed) {
        // A listening hand only wins: pung and chow would break it.
        StartClaimClock(m_ownChair);
        m_view.SetPrompts(false, false);
        m_view.ShowActions(0, 32, kongs);
        return;
    }
    // Without hu the answer goes out at once, even if pung or chow is still offered: mask 4
    // answers and then shows the buttons, mask 40 stays silent until the player chooses.
    if (!hu) {
        SendNone();
        if (m_listenArmed) {
            m_frame.PostAction(kPanelPass, 0);
            m_view.Redraw();
            return;
        }
    }
    // Automatic play passes even when hu is in the mask; the listening hand that can win has
    // already returned above.
    if (m_autoPlay) {
        m_frame.PostAction(kPanelPass, 0);
    } else if (mask != 0) {
        m_frame.FlashWindow();
        StartClaimClock(m_ownChair);
        m_view.ShowActions(tile, mask, kongs);
        m_view.SetPrompts(false, false);
    }
    m_view.Redraw();
}

// Shows a chow, pung or kong after the engine has applied it, so m_rules.melds already counts the
// new meld. An added kong changes no slot here: it only opens the chance to rob it.
void CTileRound::ShowMeld(const tagTileActionNotice& record)
{
    const uint8_t actor = record.chair;
    const uint8_t tile = CTileCode::ToDisplay(record.tile);
    const bool kong = record.code == CTileRules::kKong;
    const bool player = IsPlayer();
    m_rules.serial = record.serial;
    m_currentChair = record.nextChair < 4 ? record.nextChair : kNoChair;
    m_answered = false;

    // These kongs use the actor's own tiles, so no discard leaves a row for them.
    const bool fromHand =
        kong && (record.param == CTileRules::kKongAdded || record.param == CTileRules::kKongConcealed);
    if (actor != m_lastDiscarder && !fromHand && !m_discardRows[m_lastDiscarder].empty()) {
        m_discardRows[m_lastDiscarder].pop_back();
        m_view.RemoveNewestDiscard(Seat(m_lastDiscarder));
    }

    bool robbingOffer = false;
    // Seat 2 claiming from seat 3 gives (2 - 3 + 4) % 4 = 3 and position 0; claiming from seat 1
    // gives 1 and position 2.
    const int claimed = 3 - ((Seat(actor) - Seat(m_lastDiscarder) + 4) % 4);
    if (kong && record.param == CTileRules::kKongAdded) {
        bool found = false;
        for (const MeldSlot& slot : m_meldSlots[actor])
            found = found || (!slot.tiles.empty() && slot.tiles.front() == tile);
        if (found && player && actor != m_ownChair &&
            (m_rules.GetActionFlags(static_cast<uint8_t>(m_ownChair)) & CTileRules::kHu)) {
            StartClaimClock(m_ownChair);
            m_view.ShowActions(0, 32, {});
            m_view.SetPrompts(false, false);
            // Keeps the HideActions further down from taking the hu button away again.
            robbingOffer = true;
        } else if (found) {
            SendNone();
        }
    } else if (record.code == CTileRules::kChow || record.code == CTileRules::kPung || kong) {
        if (m_meldCount[actor] < 4)
            ++m_meldCount[actor];
        const size_t held = m_rules.melds[actor].size();
        // One meld goes to slot 0 and four to slot 3; a fifth shares slot 3, and no meld gives -1.
        const int slot = held == 0 ? -1 : static_cast<int>(held > 4 ? 3 : held - 1);
        const DisplayTiles tiles = MeldTiles(record.code, record.param, tile);
        if (kong) {
            const bool concealed = record.param == CTileRules::kKongConcealed;
            SetMeldSlot(actor, slot, tiles, !concealed, record.param == CTileRules::kKongExposed ? claimed : 3);
            if (actor == m_ownChair) {
                // A kong uses up all four copies, so none can be left in the hand.
                const int index = TileIndex(tile);
                if (index >= 0)
                    m_ownCounts[index] = 0;
                m_claimPending = false;
            }
        } else {
            SetMeldSlot(actor, slot, tiles, true, claimed);
            if (actor == m_ownChair) {
                // Starts at 1 because the first tile came from the discard row and was never in
                // the hand.
                for (size_t i = 1; i < tiles.size(); ++i)
                    RemoveOwnCount(tiles[i]);
                m_mayDiscard = true;
                m_claimPending = true;
            }
        }
    }

    const bool claim = record.code == CTileRules::kChow || record.code == CTileRules::kPung;
    if (actor == m_ownChair && record.code != 0) {
        RebuildOwnCounts();
        ShowOwnSorted(claim);
    } else if (Seat(actor) != 2) {
        // Each meld takes three tiles off the thirteen: one meld leaves 10, and five would give
        // -2, shown as 0.
        const int count = 13 - 3 * static_cast<int>(m_rules.melds[actor].size());
        m_view.SetHiddenCount(Seat(actor), count < 0 ? 0 : count, true);
    }

    DisplayTiles kongs;
    // The kong list is filled inside the condition, and only once the other tests have passed, so
    // the order of the tests matters.
    if (player && m_currentChair == m_ownChair && record.code == CTileRules::kPung &&
        !(kongs = OwnKongTiles(true)).empty()) {
        m_view.ShowActions(0, 0, kongs);
        StartClaimClock(m_currentChair);
    } else if (!robbingOffer) {
        m_view.HideActions();
    }

    if (claim && actor == m_ownChair)
        OfferListen();
    m_view.SetActionMark(Seat(actor), record.code);
    m_view.SetPrompts(false, false);
    if (record.code == CTileRules::kChow)
        m_frame.PlayVoice(actor, "COMMAND_CHOW");
    else if (record.code == CTileRules::kPung)
        m_frame.PlayVoice(actor, "COMMAND_PONG");
    else if (kong)
        m_frame.PlayVoice(actor, "COMMAND_KONG");
    // After a claim the next chair discards without drawing, so its clock starts here.
    if (m_currentChair < 4)
        StartDiscardClock(m_currentChair);
    m_view.Redraw();
}
