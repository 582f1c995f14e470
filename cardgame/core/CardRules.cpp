/*
 * Follows a three-chair card game by replaying the server's actions on a local table state.
 * ApplyServerAction is the entry point: in the draw phase it puts the drawn card on the table, in
 * the act phase it passes the action to ApplyAction, which changes hands, melds and played cards.
 * The own hand is tracked card by card together with a tally, the other hands only by their size.
 * Melds record where their card came from out of currentChair and state, so both must still hold
 * the old values while a meld is built.
 */
#include "CardRules.h"

#include <cstring>

CCardRules::CCardRules() { Reset(); }

// Leaves phase and ownChair as they are; ResetForRound sets the phase itself.
void CCardRules::Reset()
{
    wallCount = 0;
    currentChair = CARD_CHAIR_NONE;
    tableCard.SetZero();
    for (int chair = 0; chair < CARD_CHAIR_COUNT; ++chair) {
        passed[chair].Clear();
        played[chair].Clear();
        hands[chair].Clear();
        melds[chair].clear();
    }
    arrangement.clear();
    state = STATE_EMPTY;
    // These arrays are cleared bytewise, so their elements must stay plain data.
    std::memset(counts, 0, sizeof counts);
    std::memset(forbidden, 0, sizeof forbidden);
    std::memset(drawCounts, 0, sizeof drawCounts);
    std::memset(playedForbidden, 0, sizeof playedForbidden);
    lastChair = CARD_CHAIR_NONE;
    lastAction = CARD_ACT_CANCEL;
    lastParam = 0;
    serial = 0;
}

void CCardRules::ResetForRound()
{
    Reset();
    phase = PHASE_ACT;
}

// Adding 2 modulo 3 steps one chair down: 0 to 2, 2 to 1, 1 to 0.
void CCardRules::NextChair() { currentChair = static_cast<uint8_t>((currentChair + 2) % 3); }

bool CCardRules::IsValidCard(CCardCode card)
{
    const uint8_t kind = card.Kind();
    const uint8_t rank = card.Rank();
    return (kind == CCardCode::KIND_SMALL || kind == CCardCode::KIND_BIG) && rank >= 1 && rank <= 10;
}

// Draw and no-hu count as valid here, though ApplyAction refuses them: a draw is handled by
// ApplyServerAction in its draw phase.
bool CCardRules::IsValidActionCode(uint16_t code)
{
    switch (code) {
    case CARD_ACT_CANCEL:
    case CARD_ACT_PLAY:
    case CARD_ACT_EAT:
    case CARD_ACT_BUMP:
    case CARD_ACT_HU:
    case CARD_ACT_WAI:
    case CARD_ACT_LIU:
    case CARD_ACT_DRAW:
    case CARD_ACT_NO_HU:
        return true;
    default:
        return false;
    }
}

// An invalid card counts as forbidden, which also keeps it from being used as an index.
bool CCardRules::IsForbiddenCard(CCardCode card) const
{
    if (!IsValidCard(card))
        return true;
    // Before a round nobody is current, and nothing is forbidden.
    if (!IsChair(currentChair))
        return false;
    return forbidden[currentChair][CardTally::IndexOf(card)] != 0;
}

bool CCardRules::CanPlayCard(CCardCode card) const
{
    if (!IsValidCard(card))
        return false;
    // Past this line the card is valid and forbidden, which happens only when currentChair is a
    // real chair, so it can index hands below.
    if (!IsForbiddenCard(card))
        return true;
    // A hand left with nothing but forbidden cards may still play them.
    const CCardList& hand = hands[currentChair];
    // Further copies of the card itself do not count as an alternative; one different card that is
    // not forbidden is enough to refuse.
    for (uint32_t i = 0; i < hand.InUse(); ++i)
        if (hand.cards[i] != card && !IsForbiddenCard(hand.cards[i]))
            return false;
    return true;
}

void CCardRules::CountCards(CardTally& tally, const CCardList& list)
{
    std::memset(tally.entries, 0, sizeof tally.entries);
    for (uint32_t i = 0; i < list.InUse(); ++i)
        AddToTally(tally, list.cards[i]);
}

// Each card raises two entries, its own and the total of its kind, and RemoveFromTally lowers the
// same two. Invalid cards touch neither.
void CCardRules::AddToTally(CardTally& tally, CCardCode card)
{
    if (!IsValidCard(card))
        return;
    ++tally[CardTally::IndexOf(card)];
    ++tally[CardTally::TotalIndexOf(card.Kind())];
}

void CCardRules::RemoveFromTally(CardTally& tally, CCardCode card)
{
    if (!IsValidCard(card) || tally[CardTally::IndexOf(card)] == 0)
        return;
    --tally[CardTally::IndexOf(card)];
    // The total is kept by the same operations, but a tally filled by hand may disagree.
    if (tally[CardTally::TotalIndexOf(card.Kind())] > 0)
        --tally[CardTally::TotalIndexOf(card.Kind())];
}

uint8_t CCardRules::HeldOf(const CardTally& tally, CCardCode card)
{
    return IsValidCard(card) ? tally[CardTally::IndexOf(card)] : 0;
}

// Lowers the tally and the hand together so that they keep agreeing. Each step leaves its side
// unchanged if the card is not there.
void CCardRules::TakeFromHand(uint8_t chair, CCardCode card, uint32_t times)
{
    for (uint32_t i = 0; i < times; ++i) {
        RemoveFromTally(counts[chair], card);
        hands[chair].Remove(card);
    }
}

// Other chairs' hands are only a count; the server's word lowers it, never below 0.
void CCardRules::LowerHandCount(uint8_t chair, uint32_t by)
{
    CCardList& hand = hands[chair];
    hand.count = hand.InUse() > by ? hand.InUse() - by : 0;
}

void CCardRules::MarkForbidden(uint8_t chair, CCardCode card)
{
    if (IsValidCard(card))
        forbidden[chair][CardTally::IndexOf(card)] = 1;
}

// Returns false when the action is refused. It does not move currentChair or the phase;
// ApplyServerAction does that after a successful return.
bool CCardRules::ApplyAction(uint8_t chair, uint16_t code, uint8_t param, CCardCode card)
{
    if (!IsChair(chair) || !IsValidActionCode(code))
        return false;
    const bool own = chair == ownChair;
    switch (code) {
    case CARD_ACT_CANCEL:
    case CARD_ACT_HU:
        return true;
    case CARD_ACT_PLAY:
        if (IsForbiddenCard(card))
            playedForbidden[chair] = 1;
        if (own)
            TakeFromHand(chair, card, 1);
        else
            LowerHandCount(chair, 1);
        played[chair].Add(card);
        state = STATE_PLAYED;
        tableCard = card;
        return true;
    case CARD_ACT_EAT:
        return ApplyEat(chair, param);
    case CARD_ACT_BUMP:
        return ApplyTriple(chair, tagCardMeld::KIND_BUMP, param, 1);
    case CARD_ACT_WAI:
        return ApplyTriple(chair, tagCardMeld::KIND_WAI, param, 4);
    case CARD_ACT_LIU:
        // The meld stores the current state, so the table is cleared only after this call.
        ApplyLiu(chair, param, card);
        tableCard.SetZero();
        state = STATE_EMPTY;
        return true;
    default:  // draw and no-hu are not table moves
        return false;
    }
}

bool CCardRules::ApplyEat(uint8_t chair, uint8_t param)
{
    const CCardCode c = tableCard;
    // Nothing to eat: the meld would be made of nothing.
    if (!IsValidCard(c))
        return false;
    tagCardMeld meld;
    meld.kind = tagCardMeld::KIND_EAT;
    meld.param = param;
    meld.takenCard = c;
    // Still the chair whose card lies on the table, since ApplyServerAction makes the eating chair
    // current only afterwards.
    meld.fromChair = currentChair;
    meld.fromState = state;
    const bool own = chair == ownChair;
    if (!own)
        LowerHandCount(chair, 2);
    const uint8_t kind = c.Kind();
    const CCardCode two = CCardCode::Make(kind, 2);
    const CCardCode seven = CCardCode::Make(kind, 7);
    const CCardCode ten = CCardCode::Make(kind, 10);
    CCardCode given[2];
    bool gives = true;
    switch (param) {
    // With a small 4 on the table the meld is 4 5 6, and 5 and 6 leave the hand. The table card
    // itself was never in this hand, so given holds just the other two.
    case tagCardMeld::EAT_LOW:
        meld.cards[0] = c;
        meld.cards[1] = c.Offset(1);
        meld.cards[2] = c.Offset(2);
        given[0] = c.Offset(1);
        given[1] = c.Offset(2);
        break;
    case tagCardMeld::EAT_MIDDLE:
        meld.cards[0] = c.Offset(-1);
        meld.cards[1] = c;
        meld.cards[2] = c.Offset(1);
        given[0] = c.Offset(-1);
        given[1] = c.Offset(1);
        break;
    case tagCardMeld::EAT_HIGH:
        meld.cards[0] = c.Offset(-2);
        meld.cards[1] = c.Offset(-1);
        meld.cards[2] = c;
        given[0] = c.Offset(-1);
        given[1] = c.Offset(-2);
        break;
    // All three cases build the same meld of 2, 7 and 10 in the table card's kind, worth 1 xi
    // where runs keep 0. The param only tells which of the three came from the table and so which
    // two the hand gives.
    case tagCardMeld::EAT_TWO:
    case tagCardMeld::EAT_SEVEN:
    case tagCardMeld::EAT_TEN:
        meld.cards[0] = two;
        meld.cards[1] = seven;
        meld.cards[2] = ten;
        meld.xi = 1;
        if (param == tagCardMeld::EAT_TWO) {
            given[0] = seven;
            given[1] = ten;
        } else if (param == tagCardMeld::EAT_SEVEN) {
            given[0] = two;
            given[1] = ten;
        } else {
            given[0] = two;
            given[1] = seven;
        }
        break;
    default:
        gives = false;
        break;
    }
    if (own && gives) {
        TakeFromHand(chair, given[0], 1);
        TakeFromHand(chair, given[1], 1);
    }
    melds[chair].push_back(meld);
    MarkForbidden(chair, c);
    // The card at the other end of the run would have fitted the same two hand cards, so it is
    // forbidden too. Eating 4 as the lowest with 5 and 6 also forbids 7; eating 6 as the highest
    // with 4 and 5 also forbids 3. The limits keep the rank within 1 to 10: 7 still reaches 10,
    // and 4 still reaches 1.
    const uint8_t rank = c.Rank();
    if (param == tagCardMeld::EAT_LOW && rank < 8)
        MarkForbidden(chair, c.Offset(3));
    if (param == tagCardMeld::EAT_HIGH && rank > 3)
        MarkForbidden(chair, c.Offset(-3));
    tableCard.SetZero();
    state = STATE_EMPTY;
    return true;
}

// 碰 and 歪: the table card joins two of the hand.
bool CCardRules::ApplyTriple(uint8_t chair, uint16_t kind, uint8_t param, uint8_t xi)
{
    const CCardCode c = tableCard;
    if (!IsValidCard(c))
        return false;
    tagCardMeld meld;
    meld.kind = kind;
    meld.param = param;
    meld.xi = xi;
    meld.takenCard = c;
    meld.fromChair = currentChair;
    meld.fromState = state;
    meld.cards[0] = meld.cards[1] = meld.cards[2] = c;
    if (chair == ownChair)
        TakeFromHand(chair, c, 2);
    else
        LowerHandCount(chair, 2);
    melds[chair].push_back(meld);
    // From now on CanPlayCard refuses this chair a further copy of the card while it holds
    // something else it may play.
    MarkForbidden(chair, c);
    tableCard.SetZero();
    state = STATE_EMPTY;
    return true;
}

// The param tells where the four cards come from. With 4 all leave the hand; with 2 three leave it
// and the meld still shows four; with 1 a single hand card joins an existing 歪; with 8 an existing
// 歪 grows without touching the hand.
void CCardRules::ApplyLiu(uint8_t chair, uint8_t param, CCardCode x)
{
    const bool own = chair == ownChair;
    auto take = [&](uint32_t times) {
        if (own)
            TakeFromHand(chair, x, times);
        else
            LowerHandCount(chair, times);
    };
    auto fourOf = [&](uint8_t liuKind, uint8_t fromChair) {
        tagCardMeld meld;
        meld.kind = tagCardMeld::KIND_LIU;
        meld.param = liuKind;
        meld.xi = 5;
        meld.takenCard = x;
        meld.fromChair = fromChair;
        meld.fromState = state;
        meld.cards[0] = meld.cards[1] = meld.cards[2] = meld.cards[3] = x;
        melds[chair].push_back(meld);
    };
    // Upgrades the first matching 歪 in place, so its takenCard, fromChair and fromState survive
    // and no second meld appears. Its fourth slot was empty until now.
    auto completeWai = [&](uint8_t liuKind) {
        for (tagCardMeld& meld : melds[chair]) {
            if (meld.kind == tagCardMeld::KIND_WAI && meld.cards[0] == x) {
                meld.kind = tagCardMeld::KIND_LIU;
                meld.param = liuKind;
                meld.xi = 5;
                meld.cards[3] = x;
                return;
            }
        }
    };
    switch (param) {
    case 4:
        take(4);
        fourOf(4, currentChair);
        break;
    case 2:
        take(3);
        fourOf(2, 0);
        break;
    case 1:
        take(1);
        completeWai(1);
        break;
    case 8:
        completeWai(8);
        break;
    default:
        break;
    }
}

// Moves currentChair, so anything to be stored for the acting chair must be stored before this
// call.
void CCardRules::PassTurn(uint16_t* result)
{
    NextChair();
    *result |= RESULT_TURN_PASSED;
    phase = PHASE_DRAW;
}

// card is both input and output: it brings the server's card and may return the table card
// instead. result is zeroed first and then collects flags. False means the message was refused.
bool CCardRules::ApplyServerAction(uint8_t chair, uint16_t code, uint8_t param, CCardCode* card,
                                   const CCardCode* huCards, uint32_t newSerial, uint16_t* result)
{
    (void)huCards;  // carried for the server's sake; no rule of the client reads them
    *result = 0;
    if (!IsChair(chair) || !IsValidActionCode(code))
        return false;
    serial = newSerial;
    if (phase == PHASE_DRAW) {
        // Whatever chair the message names, the draw belongs to the current chair.
        if (code == CARD_ACT_DRAW) {
            state = STATE_DRAWN;
            tableCard = *card;
            if (IsChair(currentChair))
                ++drawCounts[currentChair];
            phase = PHASE_ACT;
            lastChair = currentChair;
            lastAction = CARD_ACT_DRAW;
            lastParam = 0;
            lastCard = *card;
        }
        // Other valid codes are accepted in the draw phase but change nothing except the serial.
        return true;
    }
    // Eat, bump, 歪 and hu concern the card on the table, so the caller and lastCard get that one.
    // It has to be read before ApplyAction, which clears the table for melds.
    if (code != CARD_ACT_CANCEL && code != CARD_ACT_PLAY && code != CARD_ACT_LIU)
        *card = tableCard;
    if (!ApplyAction(chair, code, param, *card))
        return false;
    // Comes after ApplyAction because the melds needed the previous chair. The phase stays at act,
    // so a chair that has just eaten can go on to play a card.
    if (code != CARD_ACT_HU)
        currentChair = chair;
    lastChair = chair;
    lastAction = code;
    lastParam = param;
    lastCard = *card;
    switch (code) {
    case CARD_ACT_CANCEL:
        // The declined card is kept under the cancelling chair before the table is cleared and the
        // turn moves on. If chair 1 cancels, the card goes to passed[1], then chair 0 is to draw.
        if (state != STATE_EMPTY)
            passed[currentChair].Add(tableCard);
        state = STATE_EMPTY;
        tableCard.SetZero();
        PassTurn(result);
        break;
    case CARD_ACT_LIU:
        PassTurn(result);
        break;
    case CARD_ACT_HU:
        *result |= RESULT_HU;
        break;
    default:
        break;
    }
    return true;
}
