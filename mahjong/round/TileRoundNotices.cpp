// The server's action announcements: discards, claims, kongs and the meld display.

#include "TileRound.h"

#include "TileRecordReader.h"
#include "TileRecords.h"

namespace {
// Meld tiles from the code and the claimed tile, in the table's order.
DisplayTiles MeldTiles(uint16_t code, uint8_t param, uint8_t tile)
{
    const auto add = [tile](int delta) { return static_cast<uint8_t>(tile + delta); };
    if (code == CTileRules::kChow) {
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

bool CTileRound::OnActionNotice(const void* data, size_t size)
{
    tagTileActionNotice record;
    if (!ReadActionNotice(data, size, record))
        return false;
    frame_.ClearChowChoice();
    answered_ = false;
    currentChair_ = record.nextChair < 4 ? record.nextChair : kNoChair;

    // Nobody robbed the added kong: the pung on the table becomes the kong.
    if (record.code == CTileRules::kPass && rules_.pendingState == CTileRules::kPendingAddedKong &&
        record.nextChair < 4) {
        const uint8_t tile = CTileCode::ToDisplay(rules_.lastTile.Get());
        for (int slot = 0; slot < 4; ++slot) {
            const DisplayTiles& tiles = meldSlots_[record.nextChair][slot].tiles;
            if (!tiles.empty() && tiles.front() == tile) {
                SetMeldSlot(record.nextChair, slot, {tile, tile, tile, tile}, true, 3);
                break;
            }
        }
    }

    feed_.Apply(record);
    if (IsPlayer() && record.chair == ownChair_)
        view_.HideActions();
    if (record.code == CTileRules::kHu)
        return true;

    if (rules_.pendingState == CTileRules::kPendingAddedKong && record.code == CTileRules::kKong) {
        tagTileActionNotice kong = record;
        kong.code = CTileRules::kKong;
        kong.param = CTileRules::kKongAdded;
        frame_.ClearChowChoice();
        ShowMeld(kong);
    }

    switch (record.code) {
    case CTileRules::kDiscard:
        OnDiscardNotice(record);
        return true;
    case CTileRules::kChow:
    case CTileRules::kPung:
        frame_.ClearChowChoice();
        ShowMeld(record);
        SendNone();
        break;
    case CTileRules::kKong:
        frame_.ClearChowChoice();
        if (record.param != CTileRules::kKongAdded) {
            ShowMeld(record);
            SendNone();
        }
        break;
    default:
        break;
    }
    view_.Redraw();
    return true;
}

void CTileRound::OnDiscardNotice(const tagTileActionNotice& record)
{
    const uint8_t actor = record.chair;
    const uint8_t tile = CTileCode::ToDisplay(record.tile);
    const bool player = IsPlayer();
    const bool ownDiscard = player && actor == ownChair_;
    claimPending_ = false;
    lastDiscarder_ = actor;
    if (!ownDiscard) {
        frame_.PlayTileVoice(actor, tile);
        frame_.KillGameTimer(kDiscardClock);
        view_.ClearActionMarks();
        view_.SetLastDiscard(Seat(actor), tile);
        if (Seat(actor) == 2) {
            RemoveOwnCount(tile);
            ShowOwnSorted(false);
        } else {
            view_.SetHiddenDrawn(Seat(actor), false);
        }
    }
    if (actor == frame_.GetMeChairID())
        RefreshOwnHand();
    view_.SetPrompts(false, true);
    discardRows_[actor].push_back(tile);
    view_.AddDiscard(Seat(actor), tile);

    if (!player || ownDiscard) {
        SendNone();
        view_.Redraw();
        return;
    }
    DisplayTiles kongs;
    const uint8_t mask = ClaimMask(actor, kongs);
    const bool hu = (mask & 32) != 0;
    if (hu && listenArmed_) {
        // A listening hand only wins: pung and chow would break it.
        StartClaimClock(ownChair_);
        view_.SetPrompts(false, false);
        view_.ShowActions(0, 32, kongs);
        return;
    }
    if (!hu) {
        SendNone();
        if (listenArmed_) {
            frame_.PostAction(kPanelPass, 0);
            view_.Redraw();
            return;
        }
    }
    if (autoPlay_) {
        frame_.PostAction(kPanelPass, 0);
    } else if (mask != 0) {
        frame_.FlashWindow();
        StartClaimClock(ownChair_);
        view_.ShowActions(tile, mask, kongs);
        view_.SetPrompts(false, false);
    }
    view_.Redraw();
}

void CTileRound::ShowMeld(const tagTileActionNotice& record)
{
    const uint8_t actor = record.chair;
    const uint8_t tile = CTileCode::ToDisplay(record.tile);
    const bool kong = record.code == CTileRules::kKong;
    const bool player = IsPlayer();
    rules_.serial = record.serial;
    currentChair_ = record.nextChair < 4 ? record.nextChair : kNoChair;
    answered_ = false;

    const bool fromHand =
        kong && (record.param == CTileRules::kKongAdded || record.param == CTileRules::kKongConcealed);
    if (actor != lastDiscarder_ && !fromHand && !discardRows_[lastDiscarder_].empty()) {
        discardRows_[lastDiscarder_].pop_back();
        view_.RemoveNewestDiscard(Seat(lastDiscarder_));
    }

    bool robbingOffer = false;
    const int claimed = 3 - ((Seat(actor) - Seat(lastDiscarder_) + 4) % 4);
    if (kong && record.param == CTileRules::kKongAdded) {
        bool found = false;
        for (const MeldSlot& slot : meldSlots_[actor])
            found = found || (!slot.tiles.empty() && slot.tiles.front() == tile);
        if (found && player && actor != ownChair_ &&
            (rules_.GetActionFlags(static_cast<uint8_t>(ownChair_)) & CTileRules::kHu)) {
            StartClaimClock(ownChair_);
            view_.ShowActions(0, 32, {});
            view_.SetPrompts(false, false);
            robbingOffer = true;
        } else if (found) {
            SendNone();
        }
    } else if (record.code == CTileRules::kChow || record.code == CTileRules::kPung || kong) {
        if (meldCount_[actor] < 4)
            ++meldCount_[actor];
        const size_t held = rules_.melds[actor].size();
        const int slot = held == 0 ? -1 : static_cast<int>(held > 4 ? 3 : held - 1);
        const DisplayTiles tiles = MeldTiles(record.code, record.param, tile);
        if (kong) {
            const bool concealed = record.param == CTileRules::kKongConcealed;
            SetMeldSlot(actor, slot, tiles, !concealed, record.param == CTileRules::kKongExposed ? claimed : 3);
            if (actor == ownChair_) {
                const int index = TileIndex(tile);
                if (index >= 0)
                    ownCounts_[index] = 0;
                claimPending_ = false;
            }
        } else {
            SetMeldSlot(actor, slot, tiles, true, claimed);
            if (actor == ownChair_) {
                for (size_t i = 1; i < tiles.size(); ++i)
                    RemoveOwnCount(tiles[i]);
                mayDiscard_ = true;
                claimPending_ = true;
            }
        }
    }

    const bool claim = record.code == CTileRules::kChow || record.code == CTileRules::kPung;
    if (actor == ownChair_ && record.code != 0) {
        RebuildOwnCounts();
        ShowOwnSorted(claim);
    } else if (Seat(actor) != 2) {
        const int count = 13 - 3 * static_cast<int>(rules_.melds[actor].size());
        view_.SetHiddenCount(Seat(actor), count < 0 ? 0 : count, true);
    }

    DisplayTiles kongs;
    if (player && currentChair_ == ownChair_ && record.code == CTileRules::kPung &&
        !(kongs = OwnKongTiles(true)).empty()) {
        view_.ShowActions(0, 0, kongs);
        StartClaimClock(currentChair_);
    } else if (!robbingOffer) {
        view_.HideActions();
    }

    if (claim && actor == ownChair_)
        OfferListen();
    view_.SetActionMark(Seat(actor), record.code);
    view_.SetPrompts(false, false);
    if (record.code == CTileRules::kChow)
        frame_.PlayVoice(actor, "COMMAND_CHOW");
    else if (record.code == CTileRules::kPung)
        frame_.PlayVoice(actor, "COMMAND_PONG");
    else if (kong)
        frame_.PlayVoice(actor, "COMMAND_KONG");
    if (currentChair_ < 4)
        StartDiscardClock(currentChair_);
    view_.Redraw();
}
