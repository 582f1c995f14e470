// Rebuilding the table from the frame's snapshot when entering or coming back to a table.

#include "TileRound.h"

#include "TileRecordReader.h"
#include "TileRecords.h"

#include <cstring>

bool CTileRound::OnTableSnapshot(uint8_t status, const void* data, size_t size)
{
    ownChair_ = frame_.GetMeChairID();
    if (status == TILE_SCENE_FREE)
        return OnSceneFree(size);
    if (status == TILE_SCENE_PLAY) {
        CopyPlayerNames();
        return OnScenePlay(data, size);
    }
    return false;
}

bool CTileRound::OnSceneFree(size_t size)
{
    if (size != sizeof(tagTileSceneFree))
        return false;
    wall_.Clear();
    for (int seat = 0; seat < 4; ++seat)
        view_.SetWall(seat, 0, 0, CTileWall::kSideTiles);
    if (IsPlayer()) {
        if (frame_.IsRandomSitDown()) {
            frame_.SendUserReady();
        } else {
            view_.ShowStartButton(true);
            view_.ShowListenButton(false);
            view_.EnablePanelListen(false);
            view_.FocusStartButton();
        }
        view_.ShowAutoPlayButtons();
    }
    listenArmed_ = false;
    rules_.SetPhase(0);
    view_.Update();
    return true;
}

bool CTileRound::OnScenePlay(const void* data, size_t size)
{
    tagTileScenePlay scene;
    if (ownChair_ >= 4 || !ReadScenePlay(data, size, scene))
        return false;
    feed_.Apply(static_cast<uint8_t>(ownChair_), scene);
    // The melds follow in their own record, which replaces them; a kong there counts its replacement.
    for (auto& melds : rules_.melds)
        melds.clear();
    replacementCount_ = 0;
    ClearMeldSlots();

    listenDeclared_ = rules_.listening[ownChair_] != 0;
    listenArmed_ = listenDeclared_;
    bankerChair_ = scene.banker;
    currentChair_ = scene.currentSeat;
    wallCount_ = scene.wallLeft;
    view_.SetBankerChair(bankerChair_);

    // The own hand is shown once, by the refresh below, which puts the tile listed last apart as
    // every other own turn does, not the last sorted tile: the snapshot lists the hand in the
    // server's order with the tile drawn last at its end, so the player finds the hand as it was
    // before leaving, and the timed discards throw that tile.
    claimPending_ = false;
    RebuildOwnCounts();
    if (IsRunning())
        frame_.SetGameTimer(currentChair_, kRejoinClock, kDiscardSeconds);
    view_.SetPrompts(false, false);

    for (uint16_t chair = 0; chair < 4; ++chair) {
        const int seat = Seat(chair);
        if (seat != 2)
            view_.SetHiddenCount(seat, scene.handCount[chair], chair == currentChair_);
        view_.ClearSeat(seat);
        discardRows_[chair].clear();
        const CTileList discards = scene.discards[chair].ToList();
        for (uint32_t i = 0; i < discards.Held(); ++i) {
            const uint8_t tile = CTileCode::ToDisplay(discards.tiles[i].Get());
            discardRows_[chair].push_back(tile);
            view_.AddDiscard(seat, tile);
        }
    }
    RefillFlowerRows();
    const bool player = IsPlayer();
    if (player)
        view_.EnableOwnHover(true);

    for (const CTileList& flowers : rules_.flowers)
        replacementCount_ = static_cast<uint8_t>(replacementCount_ + flowers.Held());
    const int dealt = kTileWallSize - replacementCount_ - scene.wallLeft;
    wall_.Build(scene.die1, scene.die2, scene.banker, dealt > 0 ? static_cast<unsigned>(dealt) : 0);
    // The replacements came from the tail end; the wall count already excludes them.
    for (uint8_t i = 0; i < replacementCount_; ++i)
        wall_.TakeFromTail();
    ShowWall();

    RefreshOwnHand();
    if (CTileRules::IsValidTile(rules_.lastTile) && rules_.currentSeat < 4) {
        view_.ClearActionMarks();
        view_.SetLastDiscard(Seat(rules_.currentSeat), CTileCode::ToDisplay(rules_.lastTile.Get()));
    }
    if (player && !RestoreOffer())
        return true;
    if (player) {
        view_.ShowAutoPlayButtons();
        if (IsOwnTurnHand())
            mayDiscard_ = true;
        OfferListen();
    }
    view_.Update();
    return true;
}

bool CTileRound::RestoreOffer()
{
    const uint8_t own = static_cast<uint8_t>(ownChair_);
    const uint16_t flags = rules_.GetActionFlags(own);
    const DisplayTiles ownKongs = (flags & CTileRules::kKong) ? OwnKongTiles(true) : DisplayTiles();
    const bool hu = (flags & CTileRules::kHu) != 0;

    if (IsOwnTurnHand()) {
        ClearHiddenDrawn();
        if (currentChair_ != ownChair_)
            return true;
        if (listenArmed_) {
            if (hu || !ownKongs.empty()) {
                view_.ShowActions(0, hu ? 32 : 0, ownKongs);
                return false;
            }
            listenCandidates_.clear();
            view_.SetListenCandidates(listenCandidates_);
            if (IsRunning())
                frame_.SetGameTimer(currentChair_, kRejoinClock, kDiscardSeconds);
            return false;
        }
        if (autoPlay_) {
            if (!ownKongs.empty())
                frame_.PostAction(kPanelKong, ownKongs.front());
            else
                SendNone();
        } else if (hu || !ownKongs.empty()) {
            StartClaimClock(ownChair_);
            view_.ShowActions(0, hu ? 32 : 0, ownKongs);
        } else {
            SendNone();
        }
        frame_.FlashWindow();
        return true;
    }

    if (rules_.currentSeat == ownChair_) {
        if (listenArmed_) {
            if (hu || !ownKongs.empty()) {
                view_.ShowActions(0, hu ? 32 : 0, ownKongs);
                return false;
            }
            listenCandidates_.clear();
            view_.SetListenCandidates(listenCandidates_);
            frame_.PostDiscard(currentTile_);
            return false;
        }
        ComputeListenCandidates();
        if (!listenCandidates_.empty()) {
            view_.ShowListenOnly();
        } else {
            view_.ShowListenButton(false);
            view_.EnablePanelListen(false);
        }
        if (hu || !ownKongs.empty()) {
            StartClaimClock(ownChair_);
            view_.ShowActions(0, hu ? 32 : 0, ownKongs);
        }
        frame_.FlashWindow();
        return true;
    }

    ClearHiddenDrawn();
    DisplayTiles kongs;
    const uint8_t mask = ClaimMask(rules_.currentSeat, kongs);
    const bool huOpen = (mask & 32) != 0;
    if (huOpen && listenArmed_) {
        StartClaimClock(ownChair_);
        view_.SetPrompts(false, false);
        view_.ShowActions(0, 32, kongs);
        return false;
    }
    if (!huOpen) {
        SendNone();
        if (listenArmed_) {
            frame_.PostAction(kPanelPass, 0);
            return true;
        }
    }
    if (autoPlay_) {
        frame_.PostAction(kPanelPass, 0);
    } else if (mask != 0) {
        frame_.FlashWindow();
        StartClaimClock(ownChair_);
        view_.ShowActions(CTileCode::ToDisplay(rules_.lastTile.Get()), mask, kongs);
        view_.SetPrompts(false, false);
    }
    return true;
}
