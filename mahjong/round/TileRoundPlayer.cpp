// What the player does, and what the client does for the player when a clock runs out.

#include "TileRound.h"

#include "TileRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void CTileRound::ClearTable()
{
    view_.SetPrompts(false, false);
    view_.SetBankerChair(kNoChair);
    view_.ClearActionMarks();
    view_.ClearLastDiscard();
    for (int seat : {0, 1, 3})
        view_.SetHiddenCount(seat, 0, false);
    currentTile_ = 0;
    view_.SetOwnHand({}, 0);
    for (int seat = 0; seat < 4; ++seat)
        view_.ClearSeat(seat);
    for (auto& row : discardRows_)
        row.clear();
    ClearMeldSlots();
    wall_.Clear();
    for (int seat = 0; seat < 4; ++seat)
        view_.SetWall(seat, 0, 0, CTileWall::kSideTiles);
}

void CTileRound::OnStart()
{
    frame_.KillGameTimer(kReadyClock);
    frame_.KillIdleWatch();
    view_.ShowStartButton(false);
    view_.HideActions();
    view_.HideResult();
    ClearTable();
    wallCount_ = 0;
    currentChair_ = kNoChair;
    std::memset(ownCounts_, 0, sizeof(ownCounts_));
    frame_.SendUserReady();
    view_.Redraw();
}

void CTileRound::OnDiscard(uint8_t displayTile)
{
    if (!IsPlayer() || ownChair_ >= 4 || currentChair_ != ownChair_ || !mayDiscard_)
        return;
    const CTileCode wire(CTileCode::FromDisplay(displayTile));
    const int index = TileIndex(displayTile);
    if (index < 0 || ownCounts_[index] == 0)
        return;
    if (!rules_.CanDiscard(static_cast<uint8_t>(ownChair_), wire))
        return;
    if (!listenArmed_) {
        view_.ShowListenButton(false);
        view_.EnablePanelListen(false);
    } else if (!listenDeclared_) {
        if (std::find(listenCandidates_.begin(), listenCandidates_.end(), displayTile) == listenCandidates_.end())
            return;
        listenDeclared_ = true;
        const uint8_t chair = static_cast<uint8_t>(ownChair_);
        frame_.SendData(TILE_CS_LISTEN, &chair, sizeof(chair));
    }

    // Kept to give the turn back when the frame cannot send the discard.
    uint8_t savedCounts[kTileIndexCount];
    std::memcpy(savedCounts, ownCounts_, sizeof(savedCounts));
    const DisplayTiles savedCandidates = listenCandidates_;

    listenCandidates_.clear();
    view_.SetListenCandidates(listenCandidates_);
    currentChair_ = kNoChair;
    RemoveOwnCount(displayTile);
    DisplayTiles shown;
    for (int index = 0; index < static_cast<int>(kTileIndexCount); ++index) {
        for (uint8_t n = 0; n < ownCounts_[index]; ++n) {
            const uint8_t tile = index < 27   ? static_cast<uint8_t>(((index / 9) << 4) | (index % 9 + 1))
                                 : index < 34 ? static_cast<uint8_t>(0x30 | (index - 27 + 1))
                                              : static_cast<uint8_t>(0x40 | (index - 34 + 1));
            shown.push_back(tile);
        }
    }
    currentTile_ = 0;
    view_.SetOwnHand(shown, 0);
    frame_.KillGameTimer(kDiscardClock);
    frame_.KillGameTimer(kRejoinClock);
    frame_.KillGameTimer(kClaimClock);
    view_.SetPrompts(false, true);
    view_.SetLastDiscard(2, displayTile);
    view_.ClearActionMarks();
    view_.HideActions();

    if (SendAction(TILE_ACT_DISCARD, 0, displayTile)) {
        mayDiscard_ = false;
        view_.HideActions();
        frame_.PlayTileVoice(ownChair_, displayTile);
    } else {
        // Nothing left the table: the hand, the turn and the clock are the player's again.
        std::memcpy(ownCounts_, savedCounts, sizeof(ownCounts_));
        listenCandidates_ = savedCandidates;
        view_.SetListenCandidates(listenCandidates_);
        currentChair_ = ownChair_;
        RefreshOwnHand();
        view_.ClearLastDiscard();
        view_.SetPrompts(true, false);
        if (IsRunning())
            frame_.SetGameTimer(ownChair_, kDiscardClock, std::max<uint32_t>(discardSecondsLeft_, 1));
    }
    view_.Redraw();
}

void CTileRound::OnAction(uint32_t code, uint8_t displayTile)
{
    answered_ = true;
    view_.SetPrompts(false, true);
    bool kongOffer = false;
    if (code == kPanelPung && (rules_.GetActionFlags(static_cast<uint8_t>(ownChair_)) & CTileRules::kKong)) {
        const DisplayTiles kongs = OwnKongTiles(true);
        if (!kongs.empty()) {
            view_.ShowActions(0, 0, kongs);
            StartClaimClock(ownChair_);
            answered_ = false;
            kongOffer = true;
        }
    }
    if (!kongOffer) {
        view_.HideActions();
        frame_.KillGameTimer(kClaimClock);
    }

    switch (code) {
    case kPanelPass:
        SendAction(TILE_ACT_PASS, 0, 0);
        view_.SetPrompts(false, false);
        // A listening hand keeps its tiles: after passing on the own draw the drawn tile goes, after
        // the pass (a candidate check in the discard still applies before a declaration).
        if (listenArmed_ && currentChair_ == ownChair_ && IsOwnTurnHand() && currentTile_ != 0)
            OnDiscard(currentTile_);
        else
            OfferListen();
        break;
    case kPanelHu:
        SendAction(TILE_ACT_HU, 0, 0);
        mayDiscard_ = false;
        break;
    case kPanelKong:
        SendAction(TILE_ACT_KONG,
                   rules_.GetKongKind(static_cast<uint8_t>(ownChair_), CTileCode(CTileCode::FromDisplay(displayTile))),
                   displayTile);
        break;
    case kPanelPung:
        SendAction(TILE_ACT_PUNG, 0, 0);
        break;
    case 1:
    case 2:
    case 4:
        frame_.ClearChowChoice();
        SendAction(TILE_ACT_CHOW, static_cast<uint8_t>(code), 0);
        break;
    default:
        // No other panel code is a chow: nothing is sent.
        break;
    }
}

void CTileRound::SetAutoPlay(bool on)
{
    if (autoPlay_ == on)
        return;
    timeoutCount_ = 0;
    autoPlay_ = on;
    view_.SetAutoPlayButtons(on);
    if (on && currentChair_ == ownChair_ && IsRunning())
        StartDiscardClock(ownChair_);
}

uint8_t CTileRound::TimedDiscardTile() const
{
    if (listenArmed_ && !listenDeclared_ && !listenCandidates_.empty())
        return listenCandidates_.front();
    return currentTile_;
}

void CTileRound::TimeoutRule()
{
    if (autoPlay_)
        return;
    ++timeoutCount_;
    if (timeoutCount_ >= 3) {
        SetAutoPlay(true);
        return;
    }
    if (IsPlayer()) {
        char line[160];
        std::snprintf(line, sizeof(line), "您第%d次出牌超时，超时大于两次后系统将自动托管！", timeoutCount_);
        frame_.InsertSystemString(line);
    }
}

bool CTileRound::OnClockTick(uint16_t chair, uint32_t secondsLeft, uint32_t id)
{
    const bool ownPlayer = IsPlayer() && chair == ownChair_;
    switch (id) {
    case kReadyClock:
        if (secondsLeft == 0) {
            // The ready clock is the frame's; a watcher has no seat to get ready in.
            if (IsPlayer())
                OnStart();
            return false;
        }
        if (secondsLeft <= 5)
            frame_.PlayPlainSound("GAME_WARN");
        return true;
    case kClaimClock:
        if (answered_)
            return secondsLeft != 0;
        if (autoPlay_ && ownPlayer) {
            frame_.ClearChowChoice();
            OnAction(kPanelPass, 0);
            return secondsLeft != 0;
        }
        if (secondsLeft == 0) {
            if (ownPlayer) {
                frame_.ClearChowChoice();
                OnAction(kPanelPass, 0);
            }
            return false;
        }
        if (ownPlayer && secondsLeft <= 3)
            frame_.PlayPlainSound("GAME_WARN");
        return true;
    case kDiscardClock:
        if (!ownPlayer)
            return true;
        discardSecondsLeft_ = secondsLeft;
        if (secondsLeft == 18 && autoPlay_) {
            if (TimedDiscardTile() != 0)
                OnDiscard(TimedDiscardTile());
            return true;
        }
        if (secondsLeft == 0) {
            if (listenArmed_) {
                if (TimedDiscardTile() != 0)
                    OnDiscard(TimedDiscardTile());
            } else if (currentTile_ != 0) {
                OnDiscard(currentTile_);
            }
            TimeoutRule();
            frame_.PlayPlainSound("GAME_WARN");
            return true;
        }
        if (secondsLeft <= 5)
            frame_.PlayPlainSound("GAME_WARN");
        return true;
    case kRejoinClock:
        if (!ownPlayer)
            return true;
        discardSecondsLeft_ = secondsLeft;
        if (secondsLeft == 18 && (listenArmed_ || autoPlay_) && !view_.IsActionPanelVisible()) {
            if (currentTile_ != 0)
                OnDiscard(currentTile_);
            return true;
        }
        if (secondsLeft == 0) {
            if (currentTile_ != 0)
                OnDiscard(currentTile_);
            TimeoutRule();
            frame_.PlayPlainSound("GAME_WARN");
            return true;
        }
        if (secondsLeft <= 5)
            frame_.PlayPlainSound("GAME_WARN");
        return true;
    default:
        return false;
    }
}
