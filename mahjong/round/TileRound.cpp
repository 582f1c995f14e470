#include "TileRound.h"

#include "TileRecordReader.h"
#include "TileRecords.h"

#include "SeatMap.h"

#include <algorithm>
#include <cstring>

namespace {
uint8_t Display(CTileCode tile) { return CTileCode::ToDisplay(tile.Get()); }

DisplayTiles DisplayList(const CTileList& list)
{
    DisplayTiles out;
    for (uint32_t i = 0; i < list.Held(); ++i) {
        if (list.tiles[i].Get() != 0)
            out.push_back(Display(list.tiles[i]));
    }
    return out;
}

bool IsFlowerDisplay(uint8_t tile) { return (tile >> 4) == 4; }
}  // namespace

CTileRound::CTileRound(IRoundFrame& frame, IRoundView& view) : frame_(frame), view_(view) {}

int CTileRound::TileIndex(uint8_t displayTile)
{
    const int suit = displayTile >> 4;
    const int value = displayTile & 0x0F;
    if (suit <= 2 && value >= 1 && value <= 9)
        return suit * 9 + value - 1;
    if (suit == 3 && value >= 1 && value <= 7)
        return 27 + value - 1;
    if (suit == 4 && value >= 1 && value <= 8)
        return 34 + value - 1;
    return -1;
}

DisplayTiles CTileRound::Sorted(DisplayTiles tiles)
{
    std::stable_sort(tiles.begin(), tiles.end(), [](uint8_t a, uint8_t b) { return TileIndex(a) < TileIndex(b); });
    return tiles;
}

// Any chair number lands on a seat, as the table's records may name one outside 0 to 3.
int CTileRound::Seat(uint16_t chair) const
{
    return ViewSeatOfChair(static_cast<uint16_t>(chair % CTileRules::kChairs),
                           static_cast<uint16_t>(ownChair_ % CTileRules::kChairs), CTileRules::kChairs);
}

unsigned CTileRound::OwnTileTotal() const
{
    unsigned total = 0;
    for (uint8_t count : ownCounts_)
        total += count;
    return total;
}

bool CTileRound::IsOwnTurnHand() const
{
    if (ownChair_ >= 4)
        return false;
    const uint32_t held = rules_.hands[ownChair_].Held();
    return held == 2 || held == 5 || held == 8 || held == 11 || held == 14;
}

bool CTileRound::OnTableCommand(uint16_t subCommand, const void* data, size_t size)
{
    switch (subCommand) {
    case TILE_SC_ROUND_START:
        return OnRoundStart(data, size);
    case TILE_SC_DRAW:
        return OnDraw(data, size);
    case TILE_SC_HAND:
        return OnHand(data, size);
    case TILE_SC_FLOWER:
        return OnFlower(data, size);
    case TILE_SC_TURN:
        return OnTurn();
    case TILE_SC_ACTION:
        return OnActionNotice(data, size);
    case TILE_SC_LISTEN:
        return OnListen(data, size);
    case TILE_SC_MELDS:
        return OnMelds(data, size);
    case TILE_SC_ROUND_END:
        return OnRoundEnd(data, size);
    default:
        return false;
    }
}

// ---- own hand, wall and rows ----

void CTileRound::RebuildOwnCounts()
{
    std::memset(ownCounts_, 0, sizeof(ownCounts_));
    if (ownChair_ >= 4)
        return;
    const CTileList& hand = rules_.hands[ownChair_];
    CTileRules::BuildCounts(rules_.counts[ownChair_], hand);
    for (uint32_t i = 0; i < hand.Held(); ++i) {
        const int index = TileIndex(Display(hand.tiles[i]));
        if (index >= 0)
            ++ownCounts_[index];
    }
}

void CTileRound::ShowOwnSorted(bool lastIsCurrent)
{
    DisplayTiles tiles = Sorted(ownChair_ < 4 ? DisplayList(rules_.hands[ownChair_]) : DisplayTiles());
    currentTile_ = 0;
    if (lastIsCurrent && !tiles.empty()) {
        currentTile_ = tiles.back();
        tiles.pop_back();
    }
    view_.SetOwnHand(tiles, currentTile_);
}

void CTileRound::RefreshOwnHand()
{
    RebuildOwnCounts();
    if (!IsOwnTurnHand()) {
        ShowOwnSorted(false);
        return;
    }
    if (claimPending_) {
        ShowOwnSorted(true);
        return;
    }
    // The tile drawn last stands apart.
    DisplayTiles tiles = DisplayList(rules_.hands[ownChair_]);
    currentTile_ = tiles.empty() ? 0 : tiles.back();
    if (!tiles.empty())
        tiles.pop_back();
    view_.SetOwnHand(Sorted(tiles), currentTile_);
}

void CTileRound::RemoveOwnCount(uint8_t displayTile)
{
    const int index = TileIndex(displayTile);
    if (index >= 0 && ownCounts_[index] > 0)
        --ownCounts_[index];
}

void CTileRound::ShowWallSide(uint8_t side)
{
    view_.SetWall(Seat(side), wall_.TakenAtHead(side), wall_.TakenAtTail(side), CTileWall::kSideTiles);
}

void CTileRound::ShowWall()
{
    for (uint8_t side = 0; side < 4; ++side)
        ShowWallSide(side);
}

void CTileRound::TakeFromHead()
{
    // An exhausted wall gives nothing and the count stays at 0.
    if (wallCount_ == 0 || !wall_.TakeFromHead())
        return;
    --wallCount_;
    ShowWallSide(wall_.HeadSide());
}

void CTileRound::TakeFromTail()
{
    if (wallCount_ == 0 || !wall_.TakeFromTail())
        return;
    --wallCount_;
    ShowWallSide(wall_.TailSide());
}

void CTileRound::RefillFlowerRows()
{
    for (uint8_t chair = 0; chair < 4; ++chair)
        view_.SetFlowers(Seat(chair), DisplayList(rules_.flowers[chair]));
}

void CTileRound::ClearHiddenDrawn()
{
    for (int seat : {0, 1, 3})
        view_.SetHiddenDrawn(seat, false);
}

void CTileRound::SetMeldSlot(uint16_t chair, int slot, const DisplayTiles& tiles, bool faceUp, int claimedPosition)
{
    if (chair >= 4 || slot < 0 || slot > 3)
        return;
    meldSlots_[chair][slot].tiles = tiles;
    view_.SetMeld(Seat(chair), slot, tiles, faceUp, claimedPosition);
}

void CTileRound::ClearMeldSlots()
{
    std::memset(meldCount_, 0, sizeof(meldCount_));
    for (auto& slots : meldSlots_)
        for (MeldSlot& slot : slots)
            slot.tiles.clear();
}

// ---- sends and clocks ----

bool CTileRound::SendAction(uint16_t code, uint8_t param, uint8_t displayTile)
{
    const tagTileAction action = MakeTileAction(code, param, rules_.serial, CTileCode::FromDisplay(displayTile));
    return frame_.SendData(TILE_CS_ACTION, &action, sizeof(action));
}

void CTileRound::SendNone() { SendAction(TILE_ACT_NONE, 0, 0); }

// The claim clock and the discard clock run side by side: the claim clock governs the offer on the
// panel, the discard clock the discard. Answering the offer stops the claim clock, a discard both.
void CTileRound::StartDiscardClock(uint16_t chair)
{
    if (!IsRunning() || chair >= 4)
        return;
    discardSecondsLeft_ = kDiscardSeconds;
    frame_.SetGameTimer(chair, kDiscardClock, kDiscardSeconds);
}

void CTileRound::StartClaimClock(uint16_t chair)
{
    if (!IsRunning() || chair >= 4)
        return;
    frame_.SetGameTimer(chair, kClaimClock, kClaimSeconds);
}

// ---- claims ----

DisplayTiles CTileRound::OwnKongTiles(bool needWall) const
{
    DisplayTiles out;
    if (ownChair_ >= 4 || (needWall && rules_.wallLeft <= 1))
        return out;
    CTileList kongs;
    if (!rules_.FindKongTiles(static_cast<uint8_t>(ownChair_), kongs))
        return out;
    if (rules_.listening[ownChair_]) {
        CTileList kept;
        if (!rules_.FindListenKongs(static_cast<uint8_t>(ownChair_), kept))
            return out;
    }
    out = DisplayList(kongs);
    if (out.size() > 4)
        out.resize(4);
    return out;
}

uint8_t CTileRound::ClaimMask(uint8_t discarder, DisplayTiles& kongs) const
{
    kongs.clear();
    const uint16_t flags = rules_.GetActionFlags(static_cast<uint8_t>(ownChair_));
    uint8_t mask = 0;
    if (flags & CTileRules::kPung)
        mask |= 8;
    if (ownChair_ == (discarder + 3) % 4 && (flags & CTileRules::kChow))
        mask |= rules_.CanChow(static_cast<uint8_t>(ownChair_)) & 7;
    if (flags & CTileRules::kKong) {
        kongs = OwnKongTiles(true);
        if (!kongs.empty())
            mask |= 16;
    }
    if (flags & CTileRules::kHu)
        mask |= 32;
    return mask;
}

// ---- listen ----

void CTileRound::ComputeListenCandidates()
{
    listenCandidates_.clear();
    CTileList found;
    if (ownChair_ < 4 && rules_.FindListenDiscards(static_cast<uint8_t>(ownChair_), found))
        listenCandidates_ = DisplayList(found);
    view_.SetListenCandidates(listenCandidates_);
}

void CTileRound::DisarmListen()
{
    listenArmed_ = false;
    listenCandidates_.clear();
    view_.SetListenCandidates(listenCandidates_);
    view_.ShowListenButton(false);
    view_.EnablePanelListen(false);
}

void CTileRound::OfferListen()
{
    if (!IsPlayer() || autoPlay_ || listenArmed_ || listenDeclared_ || !IsRunning() || ownChair_ >= 4 ||
        currentChair_ != ownChair_ || !IsOwnTurnHand())
        return;
    CTileList found;
    if (!rules_.FindListenDiscards(static_cast<uint8_t>(ownChair_), found) || found.Held() == 0)
        return;
    // The view's button lies under the panel's place: one of the two offers it.
    if (view_.IsActionPanelVisible())
        view_.EnablePanelListen(true);
    else
        view_.ShowListenButton(true);
}

void CTileRound::ArmListen()
{
    if (listenArmed_ || !IsPlayer())
        return;
    listenArmed_ = true;
    // Between turns the hand has no discard to choose: the own turn computes the candidates.
    if (listenDeclared_ || !IsOwnTurnHand())
        return;
    ComputeListenCandidates();
    if (listenCandidates_.empty())
        DisarmListen();
}

void CTileRound::CancelListen()
{
    if (!listenArmed_ || listenDeclared_)
        return;
    listenArmed_ = false;
    listenCandidates_.clear();
    view_.SetListenCandidates(listenCandidates_);
    OfferListen();
    view_.Redraw();
}

// ---- names and reset ----

void CTileRound::CopyPlayerNames()
{
    for (uint16_t chair = 0; chair < 4; ++chair) {
        std::string name;
        if (!frame_.GetNickname(chair, name))
            name.clear();
        if (name.size() > 31)
            name.resize(31);
        m_playerNames[chair] = name;
    }
}

const std::string& CTileRound::PlayerName(uint16_t chair) const
{
    static const std::string none;
    return chair < 4 ? m_playerNames[chair] : none;
}

void CTileRound::OnFrameReset()
{
    currentChair_ = kNoChair;
    wall_.Clear();
    wallCount_ = 0;
    ClearMeldSlots();
    for (auto& row : discardRows_)
        row.clear();
    std::memset(ownCounts_, 0, sizeof(ownCounts_));
    currentTile_ = 0;
    mayDiscard_ = false;
    claimPending_ = false;
    answered_ = false;
}

// ---- round start ----

bool CTileRound::OnRoundStart(const void* data, size_t size)
{
    tagTileRoundStart record;
    const uint16_t own = frame_.GetMeChairID();
    if (own >= 4 || !ReadRoundStart(data, size, record))
        return false;
    for (int seat = 0; seat < 4; ++seat)
        view_.ClearSeat(seat);
    for (auto& row : discardRows_)
        row.clear();
    ClearMeldSlots();
    SetAutoPlay(false);
    timeoutCount_ = 0;
    ownChair_ = own;
    lastDiscarder_ = record.banker;
    CopyPlayerNames();

    feed_.Apply(static_cast<uint8_t>(own), record);
    wallCount_ = record.wallLeft;
    bankerChair_ = record.banker;
    currentChair_ = record.banker;
    replacementCount_ = 0;
    claimPending_ = false;
    mayDiscard_ = false;
    RebuildOwnCounts();

    const bool player = IsPlayer();
    view_.HideResult();
    // The server may start the round without the player's own start (random seating, the ready
    // clock): the start button of the last result must not stay on the table.
    if (player)
        view_.ShowStartButton(false);
    view_.EnableOwnHover(player);
    view_.SetBankerChair(bankerChair_);
    if (!player) {
        view_.SetPrompts(false, false);
        view_.ClearActionMarks();
        view_.ClearLastDiscard();
        view_.HideResult();
    }

    wall_.Build(record.die1, record.die2, record.banker, kTileWallSize - record.wallLeft);
    ShowWall();
    for (uint16_t chair = 0; chair < 4; ++chair) {
        if (Seat(chair) != 2)
            view_.SetHiddenCount(Seat(chair), 13, chair == bankerChair_);
    }
    ShowOwnSorted(false);

    bool offered = false;
    if (player && own == bankerChair_) {
        const uint16_t flags = rules_.GetActionFlags(static_cast<uint8_t>(own));
        const DisplayTiles kongs = (flags & CTileRules::kKong) ? OwnKongTiles(false) : DisplayTiles();
        const bool hu = (flags & CTileRules::kHu) != 0;
        if (!kongs.empty() || hu) {
            view_.ShowActions(0, hu ? 32 : 0, kongs);
            StartClaimClock(currentChair_);
            offered = true;
        }
    } else {
        SendNone();
    }

    view_.Redraw();
    if (player)
        frame_.FlashWindow();
    if (!offered)
        StartDiscardClock(currentChair_);
    frame_.PlayPlainSound("GAME_START");
    return true;
}

// ---- draws, hands, flowers, turns ----

bool CTileRound::OnDraw(const void* data, size_t size)
{
    tagTileDraw record;
    if (!ReadDraw(data, size, record))
        return false;
    feed_.Apply(record);
    currentChair_ = record.chair;
    const uint8_t tile = CTileCode::ToDisplay(record.tile);
    const bool flower = IsFlowerDisplay(tile);
    if (Seat(record.chair) == 2) {
        RefreshOwnHand();
        frame_.SetReplayPeriod(flower ? 1000 : 40);
        if (IsPlayer() && record.chair == ownChair_)
            view_.SetPrompts(!flower, flower);
        else
            view_.SetPrompts(false, false);
    } else {
        view_.SetHiddenDrawn(Seat(record.chair), true);
        view_.SetPrompts(false, false);
    }
    TakeFromHead();
    view_.Redraw();
    return true;
}

bool CTileRound::OnHand(const void* data, size_t size)
{
    tagTileHand record;
    if (!ReadHand(data, size, record))
        return false;
    const CTileList tiles = record.tiles.ToList();
    feed_.Apply(record);
    currentChair_ = record.chair;
    if (record.chair != ownChair_) {
        frame_.SetReplayPeriod(40);
    } else {
        RefreshOwnHand();
        const unsigned total = OwnTileTotal();
        if ((total == 2 || total == 5 || total == 8 || total == 11 || total == 14) && tiles.Held() > 0)
            frame_.SetReplayPeriod(IsFlowerDisplay(Display(tiles.tiles[0])) ? 1000 : 40);
    }
    while (wallCount_ > record.wallLeft) {
        const uint8_t before = wallCount_;
        TakeFromTail();
        if (wallCount_ == before)
            break;
    }
    view_.SetPrompts(IsPlayer() && ownChair_ == currentChair_, false);
    return true;
}

bool CTileRound::OnFlower(const void* data, size_t size)
{
    tagTileFlower record;
    if (!ReadFlower(data, size, record))
        return false;
    feed_.Apply(record);
    currentChair_ = record.chair;
    view_.SetPrompts(false, true);
    if (record.chair == ownChair_) {
        frame_.SetReplayPeriod(40);
        if (IsOwnTurnHand())
            RefreshOwnHand();
        else {
            RebuildOwnCounts();
            ShowOwnSorted(false);
        }
        frame_.PlayFlowerVoice(ownChair_);
    }
    frame_.KillGameTimer(kDiscardClock);
    return true;
}

bool CTileRound::OnTurn()
{
    if (!rules_.StartTurn())
        return false;
    currentChair_ = rules_.currentSeat;
    RefillFlowerRows();
    if (IsOwnTurnHand()) {
        view_.SetPrompts(true, false);
        RefreshOwnHand();
        mayDiscard_ = true;
        ClearHiddenDrawn();
    } else {
        view_.SetPrompts(false, false);
    }
    if (Seat(currentChair_) != 2)
        view_.SetHiddenDrawn(Seat(currentChair_), true);

    bool clockStarted = false;
    if (IsPlayer() && currentChair_ != ownChair_) {
        SendNone();
    } else if (IsPlayer()) {
        const uint16_t flags = rules_.GetActionFlags(static_cast<uint8_t>(ownChair_));
        const DisplayTiles kongs = (flags & CTileRules::kKong) ? OwnKongTiles(true) : DisplayTiles();
        const bool hu = (flags & CTileRules::kHu) != 0;
        // Until the declaration the listen discards follow the hand; with none left, listen is off.
        if (listenArmed_ && !listenDeclared_) {
            ComputeListenCandidates();
            if (listenCandidates_.empty())
                DisarmListen();
        }
        if (listenArmed_ && (hu || !kongs.empty())) {
            view_.ShowActions(0, hu ? 32 : 0, kongs);
            StartDiscardClock(ownChair_);
            return true;
        }
        if (autoPlay_) {
            if (!kongs.empty())
                frame_.PostAction(kPanelKong, kongs.front());
            else
                SendNone();
        } else if (!kongs.empty() || hu) {
            StartDiscardClock(ownChair_);
            view_.ShowActions(0, hu ? 32 : 0, kongs);
            clockStarted = true;
        } else {
            SendNone();
        }
        OfferListen();
        frame_.FlashWindow();
    }
    if (!clockStarted)
        StartDiscardClock(currentChair_);
    view_.Redraw();
    return true;
}

bool CTileRound::OnListen(const void* data, size_t size)
{
    if (!feed_.Listen(data, size))
        return false;
    view_.Redraw();
    return true;
}

bool CTileRound::OnMelds(const void* data, size_t size)
{
    std::vector<tagTileMeldRecord> records;
    if (!ReadMelds(data, size, records))
        return false;
    if (records.empty()) {
        view_.Redraw();
        return true;
    }
    feed_.Apply(records.data(), records.size());
    std::memset(meldCount_, 0, sizeof(meldCount_));
    for (const tagTileMeldRecord& record : records) {
        const tagTileMeld& meld = record.meld;
        DisplayTiles tiles;
        for (CTileCode tile : meld.tiles) {
            if (tile.Get() != 0)
                tiles.push_back(Display(tile));
        }
        const bool kong = meld.kind == CTileRules::kKong;
        if (kong)
            ++replacementCount_;
        const int claimed = 3 - ((Seat(record.chair) - Seat(meld.chair % 4) + 4) % 4);
        SetMeldSlot(record.chair, meldCount_[record.chair], tiles, !(kong && meld.param == CTileRules::kKongConcealed),
                    claimed);
        if (meldCount_[record.chair] < 4)
            ++meldCount_[record.chair];
    }
    view_.Redraw();
    return true;
}
