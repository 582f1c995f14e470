/*
 * Turns raw server messages into changes of the rules engine's public fields. Each reader copies
 * the bytes into a record, checks the chairs and counts it will use, and only then writes to the
 * engine, so a refusal leaves the engine as it was. A round start deals the hands, actions go
 * through the engine's own move handling, and a round end lays out the winning hand. The own
 * chair's cards are known, and its tally is recounted whenever its hand is read; other hands are
 * bare counts until a winner's cards are shown.
 */
#include "CardTableReader.h"

#include "CardRules.h"

#include <cstring>

namespace {

bool IsChair(uint8_t chair) { return chair < CARD_CHAIR_COUNT; }
// CARD_CHAIR_NONE comes right after the last chair, so one comparison covers both. A value let
// through here may be 3 and must be tested again before it indexes an array.
bool IsChairOrNone(uint8_t chair) { return chair <= CARD_CHAIR_NONE; }
bool IsCardCount(uint32_t count) { return count <= CCardList::CAPACITY; }

void CopyList(CCardList& list, const tagCardListImage& image)
{
    list.count = image.count;
    // Copies every slot, also those past the count; the count itself must have been checked by the
    // caller.
    for (uint32_t i = 0; i < CCardList::CAPACITY; ++i)
        list.cards[i] = CCardCode(image.cards[i]);
}

// Another chair's hand is only a count; its slots hold no cards.
void SetCountOnly(CCardList& list, uint32_t count)
{
    list = CCardList();
    list.count = count;
}

template <typename Record>
bool Fetch(const void* data, size_t size, Record& record)
{
    // A longer message is accepted and its tail ignored; a shorter one is refused before any byte
    // is read.
    if (data == nullptr || size < sizeof(Record))
        return false;
    // The copy also avoids reading a record straight from a buffer that may not be aligned for it.
    std::memcpy(&record, data, sizeof(Record));
    return true;
}

}  // namespace

bool CCardTableReader::ReadRoundStart(const void* data, size_t size, uint8_t ownChair, tagCardRoundStart* out)
{
    tagCardRoundStart record;
    if (!Fetch(data, size, record) || !IsChair(ownChair) || !IsChair(record.banker) || !IsCardCount(record.dealtCount))
        return false;
    CCardRules& rules = m_rules;
    // Must come after the checks above and before the fields below, which it would otherwise wipe.
    rules.ResetForRound();
    for (uint8_t chair = 0; chair < CARD_CHAIR_COUNT; ++chair)
        SetCountOnly(rules.hands[chair], 19);
    rules.banker = record.banker;
    rules.ownChair = ownChair;
    rules.currentChair = record.banker;
    rules.wallCount = record.wallCount;
    // The banker holds one card more than the 19 given to all above. If the banker is the own
    // chair, the message's dealt count then replaces this 20.
    rules.hands[record.banker].count = 20;
    CCardList& hand = rules.hands[ownChair];
    hand.count = record.dealtCount;
    for (uint32_t i = 0; i < CCardList::CAPACITY; ++i)
        hand.cards[i] = CCardCode(record.cards[i]);
    hand.Sort();
    // The rule tests read the tally and not the hand list, so it has to be counted again after the
    // hand changes.
    CCardRules::CountCards(rules.counts[ownChair], hand);
    if (out)
        *out = record;
    return true;
}

bool CCardTableReader::ReadAction(const void* data, size_t size, tagCardServerAction* out, bool* applied,
                                  uint16_t* result)
{
    tagCardServerAction record;
    if (!Fetch(data, size, record) || !IsChair(record.chair) || !IsChairOrNone(record.nextChair))
        return false;
    CCardCode card(record.card);
    const CCardCode huCards[2] = {CCardCode(record.huCards[0]), CCardCode(record.huCards[1])};
    uint16_t outcome = 0;
    const bool ok =
        m_rules.ApplyServerAction(record.chair, record.code, record.param, &card, huCards, record.serial, &outcome);
    // Set after the move, so the server's turn and wall count replace whatever the engine worked
    // out, even when it refused the move.
    m_rules.currentChair = record.nextChair;
    m_rules.wallCount = record.wallCount;
    // The engine may have put its own table card in place of the message's.
    record.card = card.Byte();
    if (out)
        *out = record;
    if (applied)
        *applied = ok;
    if (result)
        *result = outcome;
    // True means that the record was readable; whether the move was taken is told through applied.
    return true;
}

bool CCardTableReader::ReadMelds(const void* data, size_t size)
{
    if (size % MELD_RECORD_SIZE != 0 || (size > 0 && data == nullptr))
        return false;
    const size_t n = size / MELD_RECORD_SIZE;
    // A peer's record of thousands of melds would be spoken meld by meld for minutes.
    const size_t held = m_rules.melds[0].size() + m_rules.melds[1].size() + m_rules.melds[2].size();
    // Testing n by itself first keeps the sum from overflowing. An empty message passes with n at
    // 0 and adds nothing.
    if (n > CARD_ROUND_MELD_LIMIT || held + n > CARD_ROUND_MELD_LIMIT)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The first byte of an entry is its chair. All entries are checked before the first is stored,
    // so a bad chair in the last one does not leave half the list added.
    for (size_t i = 0; i < n; ++i)
        if (!IsChair(bytes[i * MELD_RECORD_SIZE]))
            return false;
    for (size_t i = 0; i < n; ++i) {
        tagCardMeldRecord record;
        std::memcpy(&record, bytes + i * MELD_RECORD_SIZE, sizeof record);
        // Adds to the melds already held and does not replace them, which is why the limit above
        // counts both.
        m_rules.melds[record.chair].push_back(record.meld);
    }
    return true;
}

bool CCardTableReader::ReadRoundEnd(const void* data, size_t size, tagCardRoundResult* out)
{
    tagCardRoundResult record;
    if (!Fetch(data, size, record) || !IsCardCount(record.winnerHand.count))
        return false;
    const bool nobody = record.winner == CARD_CHAIR_NONE;
    // Without a winner the record is good only if its hand is empty, and then the engine is left
    // alone.
    if (!IsChair(record.winner) && !(nobody && record.winnerHand.count == 0))
        return false;
    if (!nobody) {
        CCardList& hand = m_rules.hands[record.winner];
        CopyList(hand, record.winnerHand);
        hand.Sort();
        // Has to come before the layout, because ArrangeWinningHand works from the tally and adds
        // the table card itself.
        CCardRules::CountCards(m_rules.counts[record.winner], hand);
        if (!hand.IsEmpty())
            m_rules.ArrangeWinningHand(record.winner, CCardCode(record.huCards[0]), CCardCode(record.huCards[1]));
    }
    if (out)
        *out = record;
    return true;
}

bool CCardTableReader::ReadSceneFree(const void* data, size_t size, tagCardSceneFree* out)
{
    tagCardSceneFree record;
    if (!Fetch(data, size, record))
        return false;
    if (out)
        *out = record;
    return true;
}

bool CCardTableReader::ReadScenePlay(const void* data, size_t size, tagCardScenePlay* out)
{
    tagCardScenePlay record;
    if (!Fetch(data, size, record))
        return false;
    // A round is running, so the own chair is real; nobody may be current or banker yet.
    if (!IsChair(record.ownChair) || !IsChairOrNone(record.currentChair) || !IsChairOrNone(record.banker))
        return false;
    if (!IsCardCount(record.ownHand.count))
        return false;
    // The hand counts are checked for the own chair too, since its entry becomes the hand's count
    // further down.
    for (uint8_t chair = 0; chair < CARD_CHAIR_COUNT; ++chair)
        if (!IsCardCount(record.handCounts[chair]) || !IsCardCount(record.passed[chair].count) ||
            !IsCardCount(record.played[chair].count))
            return false;
    CCardRules& rules = m_rules;
    rules.phase = record.phase;
    rules.currentChair = record.currentChair;
    rules.tableCard = CCardCode(record.tableCard);
    rules.wallCount = record.wallCount;
    rules.state = record.state;
    rules.ownChair = record.ownChair;
    for (uint8_t chair = 0; chair < CARD_CHAIR_COUNT; ++chair) {
        CopyList(rules.played[chair], record.played[chair]);
        rules.drawCounts[chair] = record.drawCounts[chair];
        std::memcpy(rules.forbidden[chair].entries, record.forbidden[chair], CardTally::SIZE);
    }
    rules.banker = record.banker;
    for (uint8_t chair = 0; chair < CARD_CHAIR_COUNT; ++chair) {
        if (chair == record.ownChair)
            continue;
        SetCountOnly(rules.hands[chair], record.handCounts[chair]);
        // The other hands' cards are unknown, so their tallies are emptied and hold no cards left
        // from before.
        rules.counts[chair] = CardTally();
    }
    CCardList& hand = rules.hands[record.ownChair];
    hand.Clear();
    CopyList(hand, record.ownHand);
    // The count from the table of hand counts takes the place of the one CopyList set, and it must
    // be in place before the sort and the recount.
    hand.count = record.handCounts[record.ownChair];
    hand.Sort();
    CCardRules::CountCards(rules.counts[record.ownChair], hand);
    for (uint8_t chair = 0; chair < CARD_CHAIR_COUNT; ++chair)
        CopyList(rules.passed[chair], record.passed[chair]);
    if (out)
        *out = record;
    return true;
}
