/*
 * Connects the server's table records, the card engine and the view for one client. Incoming
 * records go through m_reader, which works on the shared `rules`; the handlers then derive
 * buttons, playable marks, clock and sounds from the new engine state. Clicks, auto-play and clock
 * expiry all end in Send, which stamps the engine's current serial. pendingIndex links both
 * directions: a played card stays in the engine's hand but is left out of the shown hand, and
 * blocks another play, until an accepted server action, a round start or end, or a play snapshot
 * clears it.
 */
#include "CardTableController.h"

#include "CardButtons.h"
#include "CardTableLayout.h"

#include <cstdio>
#include <cstring>

namespace {

const uint32_t kChatColour = 0xFF;
// Action codes are bit flags, so one mask tests all four. CARD_ACT_LIU is not in it, so a 溜 leaves
// no mark at the chair.
const uint16_t kMarkedActions = CARD_ACT_EAT | CARD_ACT_BUMP | CARD_ACT_HU | CARD_ACT_WAI;

const char* const kRankWords[10] = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SECEN", "EIGHT", "NINE", "TEN"};

// PlayMeldVoice passes a meld kind here, so meld kinds and action codes have to share their
// values. Null means no sound.
const char* MeldVoice(uint16_t kind)
{
    switch (kind) {
    case CARD_ACT_EAT:
        return "EAT";
    case CARD_ACT_BUMP:
        return "BUMP";
    case CARD_ACT_HU:
        return "HU";
    case CARD_ACT_WAI:
        return "WAI";
    case CARD_ACT_LIU:
        return "LIU";
    default:
        return nullptr;
    }
}

}  // namespace

void CopyNickname(char (&out)[33], const char* in, unsigned fieldSize)
{
    // At most 32 bytes are copied, which leaves room for the terminator in out. fieldSize bounds
    // the scan because a full field may have no terminator; a null source gives an empty name.
    unsigned length = 0;
    const unsigned limit = fieldSize < 32 ? fieldSize : 32;
    while (in != nullptr && length < limit && in[length] != '\0')
        ++length;
    if (length > 0)
        std::memcpy(out, in, length);
    out[length] = '\0';
}

const char* CardRankWord(uint8_t rank) { return rank >= 1 && rank <= 10 ? kRankWords[rank - 1] : nullptr; }

void CardVoiceName(char (&out)[32], bool male, const char* word, bool big)
{
    // A male player, "TWO" and big give "BOY1_TWO_W".
    std::snprintf(out, sizeof out, "%s%s%s", male ? "BOY1_" : "GIRL1_", word, big ? "_W" : "");
}

CCardTableController::CCardTableController(ICardTableHost& host) : m_host(host), m_reader(rules)
{
    rules.ResetForRound();
    // 1 is the neutral mark; MarkPlayable sets 0 for cards the rules refuse.
    for (int& mark : playable)
        mark = 1;
}

int CCardTableController::SeatOfChair(int chair) const { return CardSeatOfChair(chair, ownChair); }

// ---- server commands ------------------------------------------------------------------------

bool CCardTableController::OnTableCommand(uint16_t sub, const void* data, uint16_t size)
{
    bool handled = false;
    switch (sub) {
    case CARD_SC_ROUND_START:
        handled = OnRoundStart(data, size);
        break;
    case CARD_SC_ACTION:
        handled = OnAction(data, size);
        break;
    case CARD_SC_REFRESH:
        RefreshButtons();
        handled = true;
        break;
    case CARD_SC_MELDS:
        handled = OnMelds(data, size);
        break;
    case CARD_SC_ROUND_END:
        handled = OnRoundEnd(data, size);
        break;
    default:
        break;
    }
    // Tested after the handler, so it sees the turn as the record left it. A rejected or unknown
    // command gets here too.
    if (rules.currentChair == ownChair)
        m_host.FlashIfInBackground();
    return handled;
}

bool CCardTableController::OnRoundStart(const void* data, uint16_t size)
{
    const uint8_t me = static_cast<uint8_t>(m_host.GetMeChairID());
    // ownChair and the rest of the round state change only once the record is accepted.
    if (!m_reader.ReadRoundStart(data, size, me))
        return false;
    ownChair = me;
    m_host.ShowStartButton(false);
    resultShown = 0;
    // An exception in this block is reported as a message; the buttons, sound and clock below
    // still follow.
    try {
        m_host.SetGameStatus(CARD_SCENE_PLAY);
        gameStatus = CARD_SCENE_PLAY;
        for (int& mark : playable)
            mark = 1;
        pendingIndex = NO_INDEX;
        hoverIndex = NO_INDEX;
        const uint16_t flags = OwnFlags();
        SendNoHuWhenLacking(flags, true);
        SetAutoPlay(false);
    } catch (...) {
        m_host.ShowMessage("RecvMSG_START");
    }
    RefreshButtons();
    m_host.PlayTableSound("GAME_START");
    StartClock(rules.currentChair);
    return true;
}

void CCardTableController::SendNoHuWhenLacking(uint16_t flags, bool allowed)
{
    // Reports "no hu" to the server without a click. OnAction passes allowed as false in
    // PHASE_DRAW, which suppresses it. Both callers run RefreshButtons afterwards, which sets the
    // cancel button anew from the flags.
    if (allowed && (flags & CARD_ACT_HU) == 0) {
        Send(CARD_ACT_NO_HU, 1, 0);
        m_host.ShowActionButton(CARD_ACT_CANCEL, false);
    }
    if (flags == CARD_ACT_CANCEL)
        m_host.ShowActionButton(CARD_ACT_CANCEL, false);
}

bool CCardTableController::OnAction(const void* data, uint16_t size)
{
    if (data == nullptr || size < sizeof(tagCardServerAction))
        return false;
    // A watcher who joins during a round has no base state until a play snapshot arrives. Earlier
    // actions are dropped but reported as handled.
    if (Watching() && !playSnapshotSeen)
        return true;
    tagCardServerAction record;
    // A rejected record answers nothing, so the old index is put back: the played card stays
    // hidden and a second play stays blocked.
    const int oldPending = pendingIndex;
    pendingIndex = NO_INDEX;
    if (!m_reader.ReadAction(data, size, &record)) {
        pendingIndex = oldPending;
        return false;
    }
    StartClock(record.nextChair);
    // The open choice was built from the state before this action, so it is withdrawn.
    if (choice.active)
        choice.Cancel();
    m_host.HideMeldChoice();

    // Read after ReadAction, so these are the player's options in the new state.
    const uint16_t flags = OwnFlags();
    SendNoHuWhenLacking(flags, rules.phase != CCardRules::PHASE_DRAW);

    // Only the latest action carries a mark, so all chairs are cleared before one is set.
    for (uint32_t& mark : actionMarks)
        mark = 0;
    if (record.code & kMarkedActions)
        actionMarks[record.chair] = record.code;

    hoverIndex = NO_INDEX;
    RefreshButtons();
    if ((flags & CARD_ACT_PLAY) && !Watching())
        MarkPlayable(true);
    if (autoPlay || Watching())
        AutomaticAction(flags);

    // Three cases: a play speaks the card, the own chair's cancel says "PASS", and the actions
    // known to MeldVoice speak their word. Others, such as a draw or another chair's cancel, stay
    // silent.
    if (const char* voice = record.code != CARD_ACT_PLAY ? MeldVoice(record.code) : nullptr) {
        PlayActionVoice(record.chair, voice);
    } else if (record.code == CARD_ACT_PLAY) {
        const CCardCode card(record.card);
        // A card without a valid kind and rank has no voice. Kind 2, rank 3 played by a woman
        // gives "GIRL1_THREE_W".
        if ((card.Kind() == 1 || card.Kind() == 2) && card.Rank() >= 1 && card.Rank() <= 10)
            PlayCardVoice(record.chair, card.Rank(), card.Kind() == 2);
    } else if (record.code == CARD_ACT_CANCEL && record.chair == ownChair) {
        PlayActionVoice(record.chair, "PASS");
    }

    // Runs last, so the turn decides the final marks: by rule on the own turn, otherwise all back
    // to 1.
    MarkPlayable(!Watching() && rules.currentChair == ownChair);
    return true;
}

bool CCardTableController::OnMelds(const void* data, uint16_t size)
{
    if (Watching() && !playSnapshotSeen)
        return true;
    // Only whole records are accepted. This is checked before the reader runs, so a cut-off record
    // cannot leave part of the melds in the engine.
    if (size % sizeof(tagCardMeldRecord) != 0)
        return false;
    if (!m_reader.ReadMelds(data, size))
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t offset = 0; offset < size; offset += sizeof(tagCardMeldRecord)) {
        tagCardMeldRecord record;
        // Copied out because the buffer has no promised alignment for the record type.
        std::memcpy(&record, bytes + offset, sizeof record);
        PlayMeldVoice(record.chair, record.meld.kind);
    }
    return true;
}

bool CCardTableController::OnRoundEnd(const void* data, uint16_t size)
{
    // Decoded into a local first, so a rejected record leaves the previous result and status in
    // place.
    tagCardRoundResult record;
    if (!m_reader.ReadRoundEnd(data, size, &record))
        return false;
    m_host.SetGameStatus(CARD_SCENE_FREE);
    gameStatus = CARD_SCENE_FREE;
    resultShown = 1;
    // With no clock seat OnClockTick returns at once, so no expiry can act after the round.
    clockSeat = NO_CLOCK;
    pendingIndex = NO_INDEX;
    result = record;
    m_host.HideMeldChoice();

    char line[256];
    if (record.winner == m_host.GetMeChairID() && record.roundCost > 0) {
        std::snprintf(line, sizeof line, "本局消耗:%d", static_cast<int>(record.roundCost));
        m_host.InsertStyledString(line, kChatColour);
    }
    m_host.InsertGeneralString("本局战果统计如下：", kChatColour);
    // Genre 2 prints the plain scores; other genres print bonusScores. With a score of 10 and a
    // bonus score of 20 the line shows +20 and a later line reports the extra 10.
    const bool plainScores = m_host.GetGameGenre() == 2;
    for (uint16_t chair = 0; chair < CARD_CHAIR_COUNT; ++chair) {
        tagCardPlayer player;
        if (!m_host.GetPlayer(chair, player))
            continue;
        const int score = plainScores ? record.scores[chair] : record.bonusScores[chair];
        // A negative number brings its own sign from %d; zero is shown as +0.
        std::snprintf(line, sizeof line, "%s\t%s%d", player.name, score >= 0 ? "+" : "", score);
        m_host.InsertGeneralString(line, kChatColour);
    }
    // A second pass, so these notes come after the complete score list.
    if (!plainScores) {
        for (uint16_t chair = 0; chair < CARD_CHAIR_COUNT; ++chair) {
            tagCardPlayer player;
            if (!m_host.GetPlayer(chair, player) || record.bonusScores[chair] <= record.scores[chair])
                continue;
            std::snprintf(line, sizeof line, "%s 使用了双倍经验卡，额外得到%d分", player.name,
                          static_cast<int>(record.bonusScores[chair] - record.scores[chair]));
            m_host.InsertGeneralString(line, kChatColour);
        }
    }
    m_host.KillGameTimer(CARD_TIMER_READY);
    SetAutoPlay(false);
    RefreshButtons();
    // An empty winning hand means nobody won, so no "HU" is spoken.
    if (record.winnerHand.count != 0)
        PlayActionVoice(record.winner, "HU");
    m_host.PlayTableSound("GAME_END");
    return true;
}

// ---- snapshots ------------------------------------------------------------------------------

bool CCardTableController::OnTableSnapshot(uint8_t status, bool watcher, const void* data, uint16_t size)
{
    if (status == CARD_SCENE_FREE) {
        tagCardSceneFree scene;
        if (!m_reader.ReadSceneFree(data, size, &scene))
            return false;
        ownChair = static_cast<uint8_t>(m_host.GetMeChairID());
        if (watcher)
            showCards = m_host.IsWatchAllowed() ? 1 : 0;
        m_host.ShowStartButton(true);
        gameStatus = CARD_SCENE_FREE;
        settings = scene.settings;
    } else if (status == CARD_SCENE_PLAY) {
        // Checked before the meld lists are cleared below, so a short record costs nothing.
        if (data == nullptr || size < sizeof(tagCardScenePlay))
            return false;
        // The meld records that follow the snapshot are the whole meld lists: never add them
        // to what an earlier round or snapshot left.
        CCardRules::MeldList saved[3] = {rules.melds[0], rules.melds[1], rules.melds[2]};
        for (CCardRules::MeldList& list : rules.melds)
            list.clear();
        tagCardScenePlay scene;
        if (!m_reader.ReadScenePlay(data, size, &scene)) {
            // The lists were cleared before the read, so a rejected snapshot has to put them back.
            for (int chair = 0; chair < 3; ++chair)
                rules.melds[chair] = saved[chair];
            return false;
        }
        if (watcher)
            showCards = m_host.IsWatchAllowed() ? 1 : 0;
        gameStatus = CARD_SCENE_PLAY;
        ownChair = scene.ownChair;
        settings = scene.settings;
        pendingIndex = NO_INDEX;
        hoverIndex = NO_INDEX;
        const uint16_t flags = OwnFlags();
        // Three outcomes: not the own turn resets all marks, the own turn with a play offered
        // marks by rule, and an own turn without one leaves the marks as they were.
        if (rules.currentChair != ownChair)
            MarkPlayable(false);
        else if ((flags & CARD_ACT_PLAY) && !Watching())
            MarkPlayable(true);
        // From here on OnAction and OnMelds accept records for a watcher too.
        playSnapshotSeen = 1;
        RefreshButtons();
    } else {
        ownChair = static_cast<uint8_t>(m_host.GetMeChairID());
        if (watcher)
            showCards = m_host.IsWatchAllowed() ? 1 : 0;
    }
    RefreshButtons();
    // The free scene shows the start button for everybody, so it is hidden again for a watcher at
    // the end.
    if (Watching())
        m_host.ShowStartButton(false);
    m_host.UpdateView();
    return true;
}

void CCardTableController::OnWatchModeChange()
{
    // Players see cards in any case; a watcher sees them only when the host allows it.
    showCards = !Watching() ? 1 : (m_host.IsWatchAllowed() ? 1 : 0);
    m_host.RedrawView();
}

void CCardTableController::OnInitDialog() { rules.wallCount = 0; }

void CCardTableController::OnOwnUserEnter()
{
    rules.Reset();
    showCards = !Watching() ? 1 : (m_host.IsWatchAllowed() ? 1 : 0);
}

// ---- the player's buttons -----------------------------------------------------------------

void CCardTableController::OnStart()
{
    // The finished round's engine state goes first; the result flag and action marks follow before
    // the redraw, so nothing of that round is painted.
    rules.Reset();
    m_host.SendUserReady();
    m_host.ShowStartButton(false);
    resultShown = 0;
    for (uint32_t& mark : actionMarks)
        mark = 0;
    m_host.RedrawView();
}

void CCardTableController::OnPlayerAction(uint16_t code)
{
    // While auto-play is on or the user watches, clicks send nothing.
    if (autoPlay || Watching())
        return;
    switch (code) {
    case CARD_ACT_CANCEL:
        HideSevenButtons();
        Send(CARD_ACT_CANCEL, 1, 0);
        break;
    case CARD_ACT_PLAY: {
        // One card at a time: the next may go only once the server has answered this one.
        const int index = HandIndexOfShown(hoverIndex);
        if (pendingIndex != NO_INDEX || index == NO_INDEX)
            return;
        HideSevenButtons();
        Send(CARD_ACT_PLAY, 1, rules.hands[rules.ownChair].cards[index].Byte());
        // The card is not removed from rules.hands here. The index only hides it, which shifts the
        // shown positions, so the hover index is dropped.
        pendingIndex = index;
        hoverIndex = NO_INDEX;
        for (int& mark : playable)
            mark = 1;
        RefreshButtons();
        break;
    }
    case CARD_ACT_EAT:
        // Sends nothing yet: the popup offers one column per eat kind and OnMeldChoice sends the
        // chosen one.
        choice.FillEat(rules.GetEatOptions(ownChair), rules.tableCard);
        choice.mode = CCardMeldChoice::MODE_EAT;
        m_host.ShowMeldChoice();
        break;
    case CARD_ACT_BUMP:
    case CARD_ACT_WAI:
        HideSevenButtons();
        Send(code, 1, HoverCard().Byte());
        break;
    case CARD_ACT_HU: {
        HideSevenButtons();
        CCardList cards;
        rules.GetHuCards(ownChair, cards);
        // Up to two hu cards travel with the action; a missing one is sent as 0.
        const uint8_t first = cards.count > 0 ? cards.cards[0].Byte() : 0;
        const uint8_t second = cards.count > 1 ? cards.cards[1].Byte() : 0;
        Send(CARD_ACT_HU, 1, HoverCard().Byte(), first, second);
        break;
    }
    case CARD_ACT_LIU: {
        CCardList cards;
        rules.GetLiuOptions(ownChair, cards);
        choice.FillLiu(cards);
        choice.mode = CCardMeldChoice::MODE_LIU;
        m_host.ShowMeldChoice();
        break;
    }
    case CARD_ACT_DRAW:
        // Disabled before sending, so a second click cannot send another draw. RefreshButtons
        // enables the button again when a draw is next offered.
        m_host.EnableActionButton(CARD_ACT_DRAW, false);
        Send(CARD_ACT_DRAW, 1, 0);
        break;
    default:
        break;
    }
}

void CCardTableController::OnMeldChoice()
{
    // Relies on Release leaving hoverIndex set when it closes the popup.
    if (!choice.HasChoice())
        return;
    HideSevenButtons();
    if (choice.mode == CCardMeldChoice::MODE_EAT) {
        // The parameter is the eat-kind bit of the column, not its position: with kinds 1 and 4
        // offered, the second column sends 4.
        Send(CARD_ACT_EAT, static_cast<uint8_t>(choice.optionKinds[choice.hoverIndex]), 0);
    } else if (choice.mode == CCardMeldChoice::MODE_LIU) {
        // All four rows hold the same list, so row 0 is enough to find the card.
        const CCardCode card = choice.rows[0].cards[choice.hoverIndex];
        Send(CARD_ACT_LIU, rules.GetLiuKind(ownChair, card), card.Byte());
    }
    // A repeated call finds no mode and sends nothing.
    choice.mode = CCardMeldChoice::MODE_IDLE;
}

// ---- auto-play and the clock ------------------------------------------------------------------

int CCardTableController::OnAutoPlay(int wParam, int lParam)
{
    // The expiry pair makes one automatic move without switching auto-play on, and returns 1. With
    // other values wParam 1 means on and anything else off.
    if (wParam == AUTOPLAY_EXPIRY_WPARAM && lParam == AUTOPLAY_EXPIRY_LPARAM) {
        AutomaticAction(OwnFlags());
        return 1;
    }
    const bool on = wParam == 1;
    // Repeating the present state does nothing, so it cannot trigger another automatic move.
    if ((autoPlay != 0) == on)
        return 0;
    SetAutoPlay(on);
    if (on || Watching())
        AutomaticAction(OwnFlags());
    return 0;
}

void CCardTableController::SetAutoPlay(bool on)
{
    if ((autoPlay != 0) == on)
        return;
    autoPlay = on ? 1 : 0;
    m_host.SetViewAutoPlay(on);
}

void CCardTableController::AutomaticAction(uint16_t flags)
{
    // The order matters: a possible play comes first, then a draw, then declining whatever else is
    // offered. It sends no eat, bump or hu, and does nothing when cancel is the only flag.
    if (flags & CARD_ACT_PLAY) {
        m_host.ShowActionButton(CARD_ACT_CANCEL, false);
        const CCardList& hand = rules.hands[rules.ownChair];
        // A play still waiting for its answer blocks another one, for instance when the clock
        // expires right after a click.
        if (pendingIndex == NO_INDEX) {
            for (uint32_t i = 0; i < hand.InUse(); ++i) {
                if (!rules.CanPlayCard(hand.cards[i]))
                    continue;
                if (CCardRules::IsValidCard(hand.cards[i])) {
                    Send(CARD_ACT_PLAY, 1, hand.cards[i].Byte());
                    pendingIndex = static_cast<int>(i);
                }
                // The search ends at the first card the rules allow, even if that card is not
                // valid and nothing was sent.
                break;
            }
        }
        hoverIndex = NO_INDEX;
    } else if (flags & CARD_ACT_DRAW) {
        m_host.EnableActionButton(CARD_ACT_DRAW, false);
        Send(CARD_ACT_DRAW, 1, 0);
    } else if ((flags & CARD_ACT_CANCEL) && flags != CARD_ACT_CANCEL) {
        for (uint16_t action : {CARD_ACT_CANCEL, CARD_ACT_PLAY, CARD_ACT_EAT, CARD_ACT_BUMP, CARD_ACT_HU})
            m_host.ShowActionButton(action, false);
        Send(CARD_ACT_CANCEL, 1, 0);
    }
}

void CCardTableController::StartClock(int chair)
{
    clockStart = m_host.Now();
    // A chair outside the table stops the clock instead of starting it.
    clockSeat = chair >= 0 && chair < CARD_CHAIR_COUNT ? SeatOfChair(chair) : NO_CLOCK;
    m_expirySent = false;
}

bool CCardTableController::CardClockExpiredNow() { return CardClockExpired(ClockElapsed()); }

bool CCardTableController::OnClockTick()
{
    // The result is true only while a seat's clock runs, has not expired and the phase is not 0.
    if (clockSeat < 0)
        return false;
    if (CardClockExpiredNow()) {
        // The expiry acts once for each start of the clock; the next server action restarts it.
        if (!m_expirySent) {
            m_expirySent = true;
            OnAutoPlay(AUTOPLAY_EXPIRY_WPARAM, AUTOPLAY_EXPIRY_LPARAM);
        }
        return false;
    }
    return rules.phase != 0;
}

void CCardTableController::OnIdleTimer()
{
    tagCardPlayer player;
    // Closes the window only if the player is still waiting as ready. The timer is stopped in
    // either case, so this happens once per start.
    if (m_host.GetPlayer(m_host.GetMeChairID(), player) && player.status == CARD_USER_READY)
        m_host.CloseMainWindow();
    m_host.KillGameTimer(CARD_TIMER_IDLE);
}

// ---- buttons and hand ---------------------------------------------------------------------

void CCardTableController::RefreshButtons()
{
    if (Watching()) {
        m_host.HideAllButtons();
    } else if (gameStatus == CARD_SCENE_FREE) {
        m_host.ShowActionButton(CARD_ACT_DRAW, false);
        m_host.ShowStartButton(true);
        HideSevenButtons();
        m_host.ShowAutoPlayButtons(autoPlay != 0);
    } else {
        const uint16_t flags = OwnFlags();
        // Showing a button also enables it, which undoes the disabling done when a draw was sent.
        auto offer = [this](uint16_t action, bool on) {
            m_host.ShowActionButton(action, on);
            if (on)
                m_host.EnableActionButton(action, true);
        };
        // Draw is offered only when it is the sole flag, and cancel only beside something to
        // decline. Cancel with bump shows both buttons; cancel alone shows neither.
        offer(CARD_ACT_DRAW, flags == CARD_ACT_DRAW);
        offer(CARD_ACT_CANCEL, (flags & CARD_ACT_CANCEL) && flags != CARD_ACT_CANCEL);
        for (uint16_t action : {CARD_ACT_PLAY, CARD_ACT_EAT, CARD_ACT_BUMP, CARD_ACT_HU, CARD_ACT_WAI, CARD_ACT_LIU})
            offer(action, (flags & action) != 0);
    }
    m_host.RedrawView();
}

void CCardTableController::HideSevenButtons()
{
    // The draw button is not in this list; callers handle it separately.
    for (uint16_t action :
         {CARD_ACT_CANCEL, CARD_ACT_PLAY, CARD_ACT_EAT, CARD_ACT_BUMP, CARD_ACT_HU, CARD_ACT_WAI, CARD_ACT_LIU})
        m_host.ShowActionButton(action, false);
}

void CCardTableController::MarkPlayable(bool byRule)
{
    const CCardList& hand = rules.hands[rules.ownChair];
    const uint32_t n = hand.InUse();
    // Marks use the engine's hand index, not the shown position. Entries beyond the hand keep
    // their old value.
    for (uint32_t i = 0; i < n; ++i)
        playable[i] = byRule ? (rules.CanPlayCard(hand.cards[i]) ? 1 : 0) : 1;
}

int CCardTableController::ShownHandCount() const
{
    const int n = static_cast<int>(rules.hands[rules.ownChair].InUse());
    // The pending card is left out of the count while its index still lies inside the hand.
    return pendingIndex >= 0 && pendingIndex < n ? n - 1 : n;
}

int CCardTableController::HandIndexOfShown(int shownIndex) const
{
    if (shownIndex < 0 || shownIndex >= ShownHandCount())
        return NO_INDEX;
    // Positions from the hidden card onwards move up by one. With five cards and pendingIndex 2,
    // shown 0 to 3 map to 0, 1, 3 and 4.
    return pendingIndex >= 0 && shownIndex >= pendingIndex ? shownIndex + 1 : shownIndex;
}

CCardCode CCardTableController::ShownHandCard(int shownIndex) const
{
    const int index = HandIndexOfShown(shownIndex);
    // With no card under the position, callers get a default card rather than an error.
    return index == NO_INDEX ? CCardCode() : rules.hands[rules.ownChair].cards[index];
}

CCardCode CCardTableController::HoverCard() const { return ShownHandCard(hoverIndex); }

void CCardTableController::Send(uint16_t code, uint8_t param, uint8_t card, uint8_t card2, uint8_t card3)
{
    // Value-initialised, so a field not set below goes out as zero.
    tagCardAction action{};
    action.code = code;
    action.param = param;
    action.card = card;
    action.card2 = card2;
    action.card3 = card3;
    // The serial is the engine's at this moment, so a received record has to be read into rules
    // before anything is sent in reply to it.
    action.serial = rules.serial;
    m_host.SendTableData(CARD_CS_ACTION, &action, sizeof action);
}

// ---- voices -------------------------------------------------------------------------------

void CCardTableController::PlayCardVoice(uint8_t chair, uint8_t rank, bool big)
{
    tagCardPlayer player;
    const char* word = CardRankWord(rank);
    // An unknown rank or an empty chair stays silent; the player is needed for the choice between
    // male and female voice.
    if (word == nullptr || !m_host.GetPlayer(chair, player))
        return;
    char name[32];
    CardVoiceName(name, player.male, word, big);
    m_host.PlayTableSound(name);
}

void CCardTableController::PlayActionVoice(uint8_t chair, const char* word)
{
    tagCardPlayer player;
    if (word == nullptr || !m_host.GetPlayer(chair, player))
        return;
    char name[32];
    CardVoiceName(name, player.male, word, false);
    m_host.PlayTableSound(name);
}

void CCardTableController::PlayMeldVoice(uint8_t chair, uint16_t kind) { PlayActionVoice(chair, MeldVoice(kind)); }
