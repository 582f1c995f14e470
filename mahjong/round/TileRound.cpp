/*
 * Mirrors the server's mahjong table commands into the rules engine, the wall model and the view,
 * and works out which claims the player is offered. OnTableCommand routes a record to its handler,
 * which typically reads it, lets m_feed apply it to m_rules, and then refreshes the view and the
 * clocks from the engine's new state. That order matters, since hand, counts and action flags are
 * read back from m_rules. Tiles are turned into display bytes on the way, with the suit in the
 * high nibble and the value in the low one. Seats, hand and claims are figured from m_ownChair, so
 * it must be current first.
 */
#include "TileRound.h"

#include "TileRecordReader.h"
#include "TileRecords.h"

#include "SeatMap.h"

#include <algorithm>
#include <cstring>

namespace {
uint8_t Display(CTileCode tile) { return CTileCode::ToDisplay(tile.Get()); }

// Empty slots, code 0, are dropped, so the result can be shorter than Held() and its positions
// need not match the list's.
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

CTileRound::CTileRound(IRoundFrame& frame, IRoundView& view) : m_frame(frame), m_view(view) {}

// Maps a display byte to a dense index: suits 0 to 2 fill 0 to 26, suit 3 fills 27 to 33 and suit
// 4 fills 34 to 41. For 0x25 the suit is 2 and the value 5, which gives 2 * 9 + 5 - 1 = 22. Other
// bytes, 0 included, give -1, which must be ruled out before indexing m_ownCounts.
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

// Flowers end up last, having the highest indexes, and bytes without an index come first at -1.
// The list is taken by value, so the caller's order survives.
DisplayTiles CTileRound::Sorted(DisplayTiles tiles)
{
    std::stable_sort(tiles.begin(), tiles.end(), [](uint8_t a, uint8_t b) { return TileIndex(a) < TileIndex(b); });
    return tiles;
}

// Any chair number lands on a seat, as the table's records may name one outside 0 to 3.
int CTileRound::Seat(uint16_t chair) const
{
    return ViewSeatOfChair(static_cast<uint16_t>(chair % CTileRules::kChairs),
                           static_cast<uint16_t>(m_ownChair % CTileRules::kChairs), CTileRules::kChairs);
}

// Counts only tiles that have an index, so it can be lower than the own hand's Held().
unsigned CTileRound::OwnTileTotal() const
{
    unsigned total = 0;
    for (uint8_t count : m_ownCounts)
        total += count;
    return total;
}

// A hand that owes a discard holds 3n + 2 tiles: 14 without melds, 11 after one, down to 2 after
// four. A size such as 13 or 10 means waiting. This looks at the size alone, not at
// m_currentChair.
bool CTileRound::IsOwnTurnHand() const
{
    if (m_ownChair >= 4)
        return false;
    const uint32_t held = m_rules.hands[m_ownChair].Held();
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
    // Cleared ahead of the chair check, so without a valid own chair the counts are zero rather
    // than left over.
    std::memset(m_ownCounts, 0, sizeof(m_ownCounts));
    if (m_ownChair >= 4)
        return;
    const CTileList& hand = m_rules.hands[m_ownChair];
    // The engine's counts and m_ownCounts are both derived from the hand, so this has to run again
    // after the hand changes.
    CTileRules::BuildCounts(m_rules.counts[m_ownChair], hand);
    for (uint32_t i = 0; i < hand.Held(); ++i) {
        const int index = TileIndex(Display(hand.tiles[i]));
        if (index >= 0)
            ++m_ownCounts[index];
    }
}

// With lastIsCurrent the highest tile in sort order is set apart as m_currentTile. Otherwise
// m_currentTile becomes 0 and the whole hand shows as one row.
void CTileRound::ShowOwnSorted(bool lastIsCurrent)
{
    DisplayTiles tiles = Sorted(m_ownChair < 4 ? DisplayList(m_rules.hands[m_ownChair]) : DisplayTiles());
    m_currentTile = 0;
    if (lastIsCurrent && !tiles.empty()) {
        m_currentTile = tiles.back();
        tiles.pop_back();
    }
    m_view.SetOwnHand(tiles, m_currentTile);
}

// Chooses which tile stands apart. Off turn there is none; while m_claimPending is set it is the
// highest sorted tile; otherwise it is the last one in the engine's order.
void CTileRound::RefreshOwnHand()
{
    RebuildOwnCounts();
    if (!IsOwnTurnHand()) {
        ShowOwnSorted(false);
        return;
    }
    if (m_claimPending) {
        ShowOwnSorted(true);
        return;
    }
    // The tile drawn last stands apart.
    DisplayTiles tiles = DisplayList(m_rules.hands[m_ownChair]);
    // Taken off before sorting, because sorting loses which tile came last.
    m_currentTile = tiles.empty() ? 0 : tiles.back();
    if (!tiles.empty())
        tiles.pop_back();
    m_view.SetOwnHand(Sorted(tiles), m_currentTile);
}

// A count of 0 stays there; without the test the uint8_t would wrap to 255 and spoil OwnTileTotal.
void CTileRound::RemoveOwnCount(uint8_t displayTile)
{
    const int index = TileIndex(displayTile);
    if (index >= 0 && m_ownCounts[index] > 0)
        --m_ownCounts[index];
}

// Wall sides are numbered like chairs and turned to the view by Seat, so the same side lands
// elsewhere for another own chair.
void CTileRound::ShowWallSide(uint8_t side)
{
    m_view.SetWall(Seat(side), m_wall.TakenAtHead(side), m_wall.TakenAtTail(side), CTileWall::kSideTiles);
}

void CTileRound::ShowWall()
{
    for (uint8_t side = 0; side < 4; ++side)
        ShowWallSide(side);
}

void CTileRound::TakeFromHead()
{
    // An exhausted wall gives nothing and the count stays at 0.
    if (m_wallCount == 0 || !m_wall.TakeFromHead())
        return;
    --m_wallCount;
    ShowWallSide(m_wall.HeadSide());
}

// Works on the other end of the wall but lowers the same m_wallCount. When nothing can be taken
// the count does not move, and OnHand relies on that to end its loop.
void CTileRound::TakeFromTail()
{
    if (m_wallCount == 0 || !m_wall.TakeFromTail())
        return;
    --m_wallCount;
    ShowWallSide(m_wall.TailSide());
}

void CTileRound::RefillFlowerRows()
{
    for (uint8_t chair = 0; chair < 4; ++chair)
        m_view.SetFlowers(Seat(chair), DisplayList(m_rules.flowers[chair]));
}

// Seat 2 is left out: it is the own seat, whose drawn tile goes to the view through SetOwnHand.
void CTileRound::ClearHiddenDrawn()
{
    for (int seat : {0, 1, 3})
        m_view.SetHiddenDrawn(seat, false);
}

// Keeps the tiles by chair and passes them to the view by seat. A slot outside 0 to 3 or a bad
// chair is ignored, and the caller is not told.
void CTileRound::SetMeldSlot(uint16_t chair, int slot, const DisplayTiles& tiles, bool faceUp, int claimedPosition)
{
    if (chair >= 4 || slot < 0 || slot > 3)
        return;
    m_meldSlots[chair][slot].tiles = tiles;
    m_view.SetMeld(Seat(chair), slot, tiles, faceUp, claimedPosition);
}

void CTileRound::ClearMeldSlots()
{
    std::memset(m_meldCount, 0, sizeof(m_meldCount));
    for (auto& slots : m_meldSlots)
        for (MeldSlot& slot : slots)
            slot.tiles.clear();
}

// ---- sends and clocks ----

bool CTileRound::SendAction(uint16_t code, uint8_t param, uint8_t displayTile)
{
    // The action carries the engine's serial as it stands now, so a record must be applied before
    // it is answered. Callers pass a display byte, which is turned back into a tile code here.
    const tagTileAction action = MakeTileAction(code, param, m_rules.serial, CTileCode::FromDisplay(displayTile));
    return m_frame.SendData(TILE_CS_ACTION, &action, sizeof(action));
}

void CTileRound::SendNone() { SendAction(TILE_ACT_NONE, 0, 0); }

// The claim clock and the discard clock run side by side: the claim clock governs the offer on the
// panel, the discard clock the discard. Answering the offer stops the claim clock, a discard both.
void CTileRound::StartDiscardClock(uint16_t chair)
{
    // With the phase at 0 no clock starts and m_discardSecondsLeft keeps its earlier value.
    if (!IsRunning() || chair >= 4)
        return;
    m_discardSecondsLeft = kDiscardSeconds;
    m_frame.SetGameTimer(chair, kDiscardClock, kDiscardSeconds);
}

void CTileRound::StartClaimClock(uint16_t chair)
{
    if (!IsRunning() || chair >= 4)
        return;
    m_frame.SetGameTimer(chair, kClaimClock, kClaimSeconds);
}

// ---- claims ----

DisplayTiles CTileRound::OwnKongTiles(bool needWall) const
{
    DisplayTiles out;
    // With needWall set, a kong is refused when at most one tile is left in the wall. The round
    // start passes false.
    if (m_ownChair >= 4 || (needWall && m_rules.wallLeft <= 1))
        return out;
    CTileList kongs;
    if (!m_rules.FindKongTiles(static_cast<uint8_t>(m_ownChair), kongs))
        return out;
    if (m_rules.listening[m_ownChair]) {
        CTileList kept;
        if (!m_rules.FindListenKongs(static_cast<uint8_t>(m_ownChair), kept))
            return out;
    }
    out = DisplayList(kongs);
    if (out.size() > 4)
        out.resize(4);
    return out;
}

// Builds the offer as bits: the low three for chows, 8 for a pung, 16 for a kong and 32 for a win.
// A hand that can pung and win gets 8 + 32 = 40. The kongs list is an output, emptied first and
// filled only together with bit 16. m_ownChair has to be below 4 on entry.
uint8_t CTileRound::ClaimMask(uint8_t discarder, DisplayTiles& kongs) const
{
    kongs.clear();
    const uint16_t flags = m_rules.GetActionFlags(static_cast<uint8_t>(m_ownChair));
    uint8_t mask = 0;
    if (flags & CTileRules::kPung)
        mask |= 8;
    // Only the chair three on from the discarder may chow: for a discard from chair 2 that is (2 +
    // 3) % 4 = 1. The & 7 keeps the result out of the pung bit.
    if (m_ownChair == (discarder + 3) % 4 && (flags & CTileRules::kChow))
        mask |= m_rules.CanChow(static_cast<uint8_t>(m_ownChair)) & 7;
    // The flag alone is not enough, since OwnKongTiles can still come back empty, for instance
    // when the wall is nearly spent.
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
    // Emptied first, so a failed search hands the view an empty list instead of the last turn's
    // candidates.
    m_listenCandidates.clear();
    CTileList found;
    if (m_ownChair < 4 && m_rules.FindListenDiscards(static_cast<uint8_t>(m_ownChair), found))
        m_listenCandidates = DisplayList(found);
    m_view.SetListenCandidates(m_listenCandidates);
}

// Withdraws the armed state, the candidates and both buttons, but leaves m_listenDeclared alone: a
// declaration is not undone here.
void CTileRound::DisarmListen()
{
    m_listenArmed = false;
    m_listenCandidates.clear();
    m_view.SetListenCandidates(m_listenCandidates);
    m_view.ShowListenButton(false);
    m_view.EnablePanelListen(false);
}

void CTileRound::OfferListen()
{
    // Both turn tests are needed: m_currentChair tells whose turn it is, the hand size that there
    // is a tile to discard.
    if (!IsPlayer() || m_autoPlay || m_listenArmed || m_listenDeclared || !IsRunning() || m_ownChair >= 4 ||
        m_currentChair != m_ownChair || !IsOwnTurnHand())
        return;
    CTileList found;
    if (!m_rules.FindListenDiscards(static_cast<uint8_t>(m_ownChair), found) || found.Held() == 0)
        return;
    // The view's button lies under the panel's place: one of the two offers it.
    if (m_view.IsActionPanelVisible())
        m_view.EnablePanelListen(true);
    else
        m_view.ShowListenButton(true);
}

// On the own turn arming lasts only if some discard qualifies; with none, DisarmListen takes it
// back at once.
void CTileRound::ArmListen()
{
    if (m_listenArmed || !IsPlayer())
        return;
    m_listenArmed = true;
    // Between turns the hand has no discard to choose: the own turn computes the candidates.
    if (m_listenDeclared || !IsOwnTurnHand())
        return;
    ComputeListenCandidates();
    if (m_listenCandidates.empty())
        DisarmListen();
}

void CTileRound::CancelListen()
{
    if (!m_listenArmed || m_listenDeclared)
        return;
    // Has to be cleared before OfferListen, which returns early while listen is armed.
    m_listenArmed = false;
    m_listenCandidates.clear();
    m_view.SetListenCandidates(m_listenCandidates);
    OfferListen();
    m_view.Redraw();
}

// ---- names and reset ----

void CTileRound::CopyPlayerNames()
{
    for (uint16_t chair = 0; chair < 4; ++chair) {
        std::string name;
        // A failed lookup gives an empty name, whatever the call left in the string.
        if (!m_frame.GetNickname(chair, name))
            name.clear();
        if (name.size() > 31)
            name.resize(31);
        m_playerNames[chair] = name;
    }
}

const std::string& CTileRound::PlayerName(uint16_t chair) const
{
    // Static, so the reference returned for a chair above 3 stays valid after the call.
    static const std::string none;
    return chair < 4 ? m_playerNames[chair] : none;
}

void CTileRound::OnFrameReset()
{
    m_currentChair = kNoChair;
    m_wall.Clear();
    m_wallCount = 0;
    ClearMeldSlots();
    for (auto& row : m_discardRows)
        row.clear();
    std::memset(m_ownCounts, 0, sizeof(m_ownCounts));
    m_currentTile = 0;
    m_mayDiscard = false;
    m_claimPending = false;
    m_answered = false;
}

// ---- round start ----

bool CTileRound::OnRoundStart(const void* data, size_t size)
{
    tagTileRoundStart record;
    const uint16_t own = m_frame.GetMeChairID();
    // Own chair and record are checked before anything changes, so a refused start leaves the
    // table as it was.
    if (own >= 4 || !ReadRoundStart(data, size, record))
        return false;
    for (int seat = 0; seat < 4; ++seat)
        m_view.ClearSeat(seat);
    for (auto& row : m_discardRows)
        row.clear();
    ClearMeldSlots();
    SetAutoPlay(false);
    m_timeoutCount = 0;
    // Set ahead of the steps below that turn chairs into seats and read the own hand; with an old
    // chair they would show another player's tiles.
    m_ownChair = own;
    m_lastDiscarder = record.banker;
    CopyPlayerNames();

    m_feed.Apply(static_cast<uint8_t>(own), record);
    m_wallCount = record.wallLeft;
    m_bankerChair = record.banker;
    m_currentChair = record.banker;
    m_replacementCount = 0;
    m_claimPending = false;
    m_mayDiscard = false;
    RebuildOwnCounts();

    const bool player = IsPlayer();
    m_view.HideResult();
    // The server may start the round without the player's own start (random seating, the ready
    // clock): the start button of the last result must not stay on the table.
    if (player)
        m_view.ShowStartButton(false);
    m_view.EnableOwnHover(player);
    m_view.SetBankerChair(m_bankerChair);
    if (!player) {
        m_view.SetPrompts(false, false);
        m_view.ClearActionMarks();
        m_view.ClearLastDiscard();
        m_view.HideResult();
    }

    // The last argument is the number of tiles already dealt: the full wall less what the record
    // says is left.
    m_wall.Build(record.die1, record.die2, record.banker, kTileWallSize - record.wallLeft);
    ShowWall();
    for (uint16_t chair = 0; chair < 4; ++chair) {
        if (Seat(chair) != 2)
            m_view.SetHiddenCount(Seat(chair), 13, chair == m_bankerChair);
    }
    // Nothing stands apart at the start, not even for a banker who already holds a tile to
    // discard.
    ShowOwnSorted(false);

    bool offered = false;
    // The banker acts first and may already hold a kong or a win. Such an offer runs on the claim
    // clock; without one the discard clock starts further down.
    if (player && own == m_bankerChair) {
        const uint16_t flags = m_rules.GetActionFlags(static_cast<uint8_t>(own));
        const DisplayTiles kongs = (flags & CTileRules::kKong) ? OwnKongTiles(false) : DisplayTiles();
        const bool hu = (flags & CTileRules::kHu) != 0;
        if (!kongs.empty() || hu) {
            m_view.ShowActions(0, hu ? 32 : 0, kongs);
            StartClaimClock(m_currentChair);
            offered = true;
        }
    } else {
        SendNone();
    }

    m_view.Redraw();
    if (player)
        m_frame.FlashWindow();
    if (!offered)
        StartDiscardClock(m_currentChair);
    m_frame.PlayPlainSound("GAME_START");
    return true;
}

// ---- draws, hands, flowers, turns ----

bool CTileRound::OnDraw(const void* data, size_t size)
{
    tagTileDraw record;
    if (!ReadDraw(data, size, record))
        return false;
    m_feed.Apply(record);
    m_currentChair = record.chair;
    const uint8_t tile = CTileCode::ToDisplay(record.tile);
    const bool flower = IsFlowerDisplay(tile);
    // Decided by seat, not by IsPlayer, so a watcher also sees the hand at seat 2 refreshed but
    // gets no prompts.
    if (Seat(record.chair) == 2) {
        RefreshOwnHand();
        m_frame.SetReplayPeriod(flower ? 1000 : 40);
        if (IsPlayer() && record.chair == m_ownChair)
            m_view.SetPrompts(!flower, flower);
        else
            m_view.SetPrompts(false, false);
    } else {
        m_view.SetHiddenDrawn(Seat(record.chair), true);
        m_view.SetPrompts(false, false);
    }
    // Ordinary draws come off the head, while OnHand takes its tiles off the tail.
    TakeFromHead();
    m_view.Redraw();
    return true;
}

bool CTileRound::OnHand(const void* data, size_t size)
{
    tagTileHand record;
    if (!ReadHand(data, size, record))
        return false;
    const CTileList tiles = record.tiles.ToList();
    m_feed.Apply(record);
    m_currentChair = record.chair;
    if (record.chair != m_ownChair) {
        m_frame.SetReplayPeriod(40);
    } else {
        RefreshOwnHand();
        const unsigned total = OwnTileTotal();
        if ((total == 2 || total == 5 || total == 8 || total == 11 || total == 14) && tiles.Held() > 0)
            m_frame.SetReplayPeriod(IsFlowerDisplay(Display(tiles.tiles[0])) ? 1000 : 40);
    }
    // Brings the wall down to the server's figure: from 60 with record.wallLeft at 58, two tiles
    // go. If a take yields nothing, the break ends a loop that would otherwise never finish. A
    // record naming more tiles than m_wallCount leaves the wall as it is.
    while (m_wallCount > record.wallLeft) {
        const uint8_t before = m_wallCount;
        TakeFromTail();
        if (m_wallCount == before)
            break;
    }
    m_view.SetPrompts(IsPlayer() && m_ownChair == m_currentChair, false);
    return true;
}

bool CTileRound::OnFlower(const void* data, size_t size)
{
    tagTileFlower record;
    if (!ReadFlower(data, size, record))
        return false;
    m_feed.Apply(record);
    m_currentChair = record.chair;
    m_view.SetPrompts(false, true);
    if (record.chair == m_ownChair) {
        m_frame.SetReplayPeriod(40);
        if (IsOwnTurnHand())
            RefreshOwnHand();
        else {
            RebuildOwnCounts();
            ShowOwnSorted(false);
        }
        m_frame.PlayFlowerVoice(m_ownChair);
    }
    // Stopped whichever chair the flower belongs to; a later OnTurn starts it afresh.
    m_frame.KillGameTimer(kDiscardClock);
    return true;
}

bool CTileRound::OnTurn()
{
    // The command brings no data: the engine moves the turn on, and the chair is then read back
    // from it.
    if (!m_rules.StartTurn())
        return false;
    m_currentChair = m_rules.currentSeat;
    RefillFlowerRows();
    // The size of the own hand, not m_currentChair, opens the discard here.
    if (IsOwnTurnHand()) {
        m_view.SetPrompts(true, false);
        RefreshOwnHand();
        m_mayDiscard = true;
        ClearHiddenDrawn();
    } else {
        m_view.SetPrompts(false, false);
    }
    if (Seat(m_currentChair) != 2)
        m_view.SetHiddenDrawn(Seat(m_currentChair), true);

    bool clockStarted = false;
    // A player who is not on turn answers with none at once. A watcher matches neither branch, so
    // nothing is sent or offered for one.
    if (IsPlayer() && m_currentChair != m_ownChair) {
        SendNone();
    } else if (IsPlayer()) {
        const uint16_t flags = m_rules.GetActionFlags(static_cast<uint8_t>(m_ownChair));
        const DisplayTiles kongs = (flags & CTileRules::kKong) ? OwnKongTiles(true) : DisplayTiles();
        const bool hu = (flags & CTileRules::kHu) != 0;
        // Until the declaration the listen discards follow the hand; with none left, listen is off.
        if (m_listenArmed && !m_listenDeclared) {
            ComputeListenCandidates();
            if (m_listenCandidates.empty())
                DisarmListen();
        }
        // Returning here keeps auto play from answering: with listen armed, a kong or a win is
        // left to the player.
        if (m_listenArmed && (hu || !kongs.empty())) {
            m_view.ShowActions(0, hu ? 32 : 0, kongs);
            StartDiscardClock(m_ownChair);
            return true;
        }
        if (m_autoPlay) {
            if (!kongs.empty())
                m_frame.PostAction(kPanelKong, kongs.front());
            else
                SendNone();
        } else if (!kongs.empty() || hu) {
            StartDiscardClock(m_ownChair);
            m_view.ShowActions(0, hu ? 32 : 0, kongs);
            clockStarted = true;
        } else {
            SendNone();
        }
        // Comes after ShowActions, because it checks whether the panel is up to choose the button
        // that carries the offer.
        OfferListen();
        m_frame.FlashWindow();
    }
    if (!clockStarted)
        StartDiscardClock(m_currentChair);
    m_view.Redraw();
    return true;
}

bool CTileRound::OnListen(const void* data, size_t size)
{
    if (!m_feed.Listen(data, size))
        return false;
    m_view.Redraw();
    return true;
}

bool CTileRound::OnMelds(const void* data, size_t size)
{
    std::vector<tagTileMeldRecord> records;
    if (!ReadMelds(data, size, records))
        return false;
    // An empty list is accepted, and the meld counts keep their values.
    if (records.empty()) {
        m_view.Redraw();
        return true;
    }
    m_feed.Apply(records.data(), records.size());
    // Slots are numbered from 0 again for each chair, in the order of the records.
    std::memset(m_meldCount, 0, sizeof(m_meldCount));
    for (const tagTileMeldRecord& record : records) {
        const tagTileMeld& meld = record.meld;
        DisplayTiles tiles;
        for (CTileCode tile : meld.tiles) {
            // A meld of three has no fourth tile, and its empty place must not reach the view as
            // one.
            if (tile.Get() != 0)
                tiles.push_back(Display(tile));
        }
        const bool kong = meld.kind == CTileRules::kKong;
        if (kong)
            ++m_replacementCount;
        // Turns the distance between the meld's owner and the chair it was claimed from into a
        // position. With the owner at seat 2, a source at seat 1 gives 3 - 1 = 2, seat 0 gives 1
        // and seat 3 gives 0. The owner's own seat gives 3. Adding 4 keeps the remainder from
        // going negative.
        const int claimed = 3 - ((Seat(record.chair) - Seat(meld.chair % 4) + 4) % 4);
        SetMeldSlot(record.chair, m_meldCount[record.chair], tiles, !(kong && meld.param == CTileRules::kKongConcealed),
                    claimed);
        // The count stops at 4 and SetMeldSlot ignores slot 4, so a fifth meld for one chair is
        // not stored.
        if (m_meldCount[record.chair] < 4)
            ++m_meldCount[record.chair];
    }
    m_view.Redraw();
    return true;
}
