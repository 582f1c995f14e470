/*
 * Builds small engine states for tests and flattens a CCardRules into bytes that can be compared
 * with ==. StartRound resets the engine and overwrites every hand count, so it has to run first.
 * GiveHand and PutOnTable then replace single parts of that state. StateImage passes each field
 * through the Append helpers into one vector, and a test compares the images taken before and
 * after a call.
 */
#pragma once
// Small helpers the engine tests share: card names, hands and a byte image of the whole engine
// state for "nothing changed" checks.
#include "CardRules.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace cardtest {

// The cast lets tests pass plain int literals; S(3) and B(3) differ in kind only.
constexpr CCardCode S(int rank) { return CCardCode::Make(1, static_cast<uint8_t>(rank)); }  // 一..十
constexpr CCardCode B(int rank) { return CCardCode::Make(2, static_cast<uint8_t>(rank)); }  // 壹..拾

inline CCardList ListOf(std::initializer_list<CCardCode> cards)
{
    CCardList list;
    for (CCardCode card : cards)
        list.Add(card);
    return list;
}

// Gives a chair real cards, as the own chair holds them.
inline void GiveHand(CCardRules& rules, uint8_t chair, std::initializer_list<CCardCode> cards)
{
    // The counts are derived from the hand, so both are set together; a test that changes the hand
    // later has to count again.
    rules.hands[chair] = ListOf(cards);
    rules.hands[chair].Sort();
    CCardRules::CountCards(rules.counts[chair], rules.hands[chair]);
}

inline tagCardMeld Meld(uint16_t kind, uint8_t xi, CCardCode card = CCardCode(), uint8_t fromChair = 0,
                        uint16_t fromState = 0)
{
    tagCardMeld meld;
    meld.kind = kind;
    meld.xi = xi;
    meld.takenCard = card;
    meld.fromChair = fromChair;
    meld.fromState = fromState;
    // Three equal cards suit a bump. A test that needs a run or a fourth card sets the cells
    // itself.
    meld.cards[0] = meld.cards[1] = meld.cards[2] = card;
    return meld;
}

// A round in its acting stage with chair `current` to move.
inline void StartRound(CCardRules& rules, uint8_t own = 0, uint8_t current = 0, uint8_t banker = 0)
{
    rules.ResetForRound();
    rules.ownChair = own;
    rules.currentChair = current;
    rules.banker = banker;
    // Only the counts are set and no card is dealt. GiveHand called before this would have its
    // count overwritten with 19.
    for (uint8_t chair = 0; chair < 3; ++chair)
        rules.hands[chair].count = 19;
}

inline void PutOnTable(CCardRules& rules, CCardCode card, uint16_t state)
{
    rules.tableCard = card;
    rules.state = state;
}

inline void Append(std::vector<uint8_t>& out, const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

inline void AppendList(std::vector<uint8_t>& out, const CCardList& list)
{
    // The whole array goes in, so a change in a cell beyond the count shows up too.
    Append(out, &list.count, sizeof list.count);
    Append(out, list.cards, sizeof list.cards);
}

inline void AppendMelds(std::vector<uint8_t>& out, const CCardRules::MeldList& melds)
{
    // The length goes first, so moving a meld between neighbouring lists changes the image even
    // when the meld bytes stay in the same order.
    const uint32_t n = static_cast<uint32_t>(melds.size());
    Append(out, &n, sizeof n);
    for (const tagCardMeld& meld : melds)
        Append(out, &meld, sizeof meld);
}

// Every field of the engine, field by field (no padding), in declaration order.
inline std::vector<uint8_t> StateImage(const CCardRules& r)
{
    // A field added to CCardRules has to be appended here as well, or a change to it goes
    // unnoticed.
    std::vector<uint8_t> out;
    Append(out, &r.wallCount, 1);
    Append(out, r.counts, sizeof r.counts);
    for (const CCardList& list : r.passed)
        AppendList(out, list);
    for (const CCardList& list : r.played)
        AppendList(out, list);
    for (const auto& melds : r.melds)
        AppendMelds(out, melds);
    AppendMelds(out, r.arrangement);
    Append(out, r.drawCounts, sizeof r.drawCounts);
    Append(out, r.forbidden, sizeof r.forbidden);
    Append(out, &r.state, sizeof r.state);
    Append(out, &r.tableCard, 1);
    Append(out, &r.currentChair, 1);
    Append(out, &r.banker, 1);
    Append(out, r.playedForbidden, sizeof r.playedForbidden);
    Append(out, &r.lastChair, 1);
    Append(out, &r.lastAction, sizeof r.lastAction);
    Append(out, &r.lastParam, 1);
    Append(out, &r.lastCard, 1);
    Append(out, &r.serial, sizeof r.serial);
    Append(out, &r.ownChair, 1);
    for (const CCardList& list : r.hands)
        AppendList(out, list);
    Append(out, &r.phase, 1);
    return out;
}

inline std::vector<uint8_t> Cards(const CCardList& list)
{
    // Keeps the stored order, so expected values for a sorted hand must be sorted too.
    std::vector<uint8_t> out;
    for (uint32_t i = 0; i < list.InUse(); ++i)
        out.push_back(list.cards[i].Byte());
    return out;
}

inline std::vector<uint8_t> Cards(const tagCardMeld& meld)
{
    std::vector<uint8_t> out;
    // Empty cells are skipped: a meld with three cards gives three bytes, one with four gives
    // four.
    for (CCardCode card : meld.cards)
        if (!card.IsZero())
            out.push_back(card.Byte());
    return out;
}

}  // namespace cardtest
