/*
 * Checks the reader that turns the server's packed records into changes of the rule engine. One
 * test pins the field offsets; the fixture then binds a reader to an engine in mid-round, and its
 * tests feed in a record and look at that engine. Refusal is all or nothing: StateImage after a
 * refused record must equal the image taken before it. A round start or play scene replaces table
 * state, while actions and melds build on what is there, and a free scene changes nothing. The
 * last test feeds random bytes to all six readers.
 */
#include "CardTableReader.h"
#include "CardTestSupport.h"
#include "CardHandSamples.h"

#include <gtest/gtest.h>

#include <cstddef>

using namespace cardtest;

// The records have no padding, so each offset follows from the sizes before it. A card list takes
// 28 bytes (4 header, 4 count, 20 cards): winnerHand at 131 puts handTypes at 159, and three
// passed lists from 54 put played at 138. The forbidden table has 22 bytes per chair, so 225 + 66
// gives state at 291.
TEST(CardTableRecords, FieldOffsets)
{
    struct Case
    {
        const char* name;
        size_t actual, expected;
    };
    const Case cases[] = {
        {"meld xi", offsetof(tagCardMeld, xi), 3},
        {"meld fromState", offsetof(tagCardMeld, fromState), 6},
        {"meld cards", offsetof(tagCardMeld, cards), 8},
        {"action serial", offsetof(tagCardAction, serial), 6},
        {"start dealt count", offsetof(tagCardRoundStart, dealtCount), 5},
        {"start cards", offsetof(tagCardRoundStart, cards), 9},
        {"start banker", offsetof(tagCardRoundStart, banker), 29},
        {"server action next chair", offsetof(tagCardServerAction, nextChair), 6},
        {"server action serial", offsetof(tagCardServerAction, serial), 9},
        {"result winner", offsetof(tagCardRoundResult, winner), 128},
        {"result hand", offsetof(tagCardRoundResult, winnerHand), 131},
        {"result hand types", offsetof(tagCardRoundResult, handTypes), 159},
        {"result outer luxury", offsetof(tagCardRoundResult, outerLuxury), 168},
        {"result cost", offsetof(tagCardRoundResult, roundCost), 171},
        {"result scores", offsetof(tagCardRoundResult, scores), 175},
        {"result bonus scores", offsetof(tagCardRoundResult, bonusScores), 187},
        {"free settings", offsetof(tagCardSceneFree, settings), 12},
        {"play settings", offsetof(tagCardScenePlay, settings), 8},
        {"play own chair", offsetof(tagCardScenePlay, ownChair), 20},
        {"play hand counts", offsetof(tagCardScenePlay, handCounts), 23},
        {"play own hand", offsetof(tagCardScenePlay, ownHand), 26},
        {"play passed", offsetof(tagCardScenePlay, passed), 54},
        {"play played", offsetof(tagCardScenePlay, played), 138},
        {"play draw counts", offsetof(tagCardScenePlay, drawCounts), 222},
        {"play forbidden", offsetof(tagCardScenePlay, forbidden), 225},
        {"play state", offsetof(tagCardScenePlay, state), 291},
        {"play table card", offsetof(tagCardScenePlay, tableCard), 293},
        {"play phase", offsetof(tagCardScenePlay, phase), 295},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

namespace {

// Starts from a table in mid-round rather than an empty one, so that a reader which wrongly clears
// or keeps something shows up in the state.
class CardTableReading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Chair 2 is current and its 五 lies on the table. Chair 1 holds two 五, which lets the
        // action test bump it.
        StartRound(rules, 1, 2, 2);
        GiveHand(rules, 1, {S(1), S(2), S(3), S(5), S(5), B(4), B(4), B(7)});
        rules.passed[0].Add(S(9));
        rules.melds[2].push_back(Meld(8, 1, S(6), 0, 1));
        PutOnTable(rules, S(5), CCardRules::STATE_PLAYED);
        // A serial other than zero tells readers apart: a round start resets it to 0, a play scene
        // leaves 1234 standing.
        rules.serial = 1234;
    }

    // Builds a card list whose count matches the cards given, at most the 20 the list has room
    // for. The default header is a conspicuous value because readers must not depend on it.
    static tagCardListImage Image(std::initializer_list<uint8_t> cards, uint32_t header = 0xDEADBEEF)
    {
        tagCardListImage image = {};
        image.header = header;
        for (uint8_t card : cards)
            image.cards[image.count++] = card;
        return image;
    }

    template <typename Record>
    static std::vector<uint8_t> Bytes(const Record& record)
    {
        std::vector<uint8_t> bytes(sizeof record);
        std::memcpy(bytes.data(), &record, sizeof record);
        return bytes;
    }

    // Must stay declared before the reader: members are initialised in declaration order, and the
    // reader is built from this engine.
    CCardRules rules;
    CCardTableReader reader{rules};
};

// A valid start record for the banker, chair 1, who gets 20 cards. They are unsorted and contain
// 0x11 and 0x17 twice, so both the sorting and the tally can be checked.
tagCardRoundStart GoodStart()
{
    tagCardRoundStart start = {};
    start.wallCount = 21;
    start.dealtCount = 20;
    const uint8_t cards[20] = {0x25, 0x11, 0x1A, 0x11, 0x23, 0x17, 0x17, 0x12, 0x29, 0x2A,
                               0x13, 0x14, 0x15, 0x16, 0x18, 0x19, 0x21, 0x22, 0x24, 0x26};
    std::memcpy(start.cards, cards, sizeof cards);
    start.banker = 1;
    return start;
}

}  // namespace

TEST_F(CardTableReading, RoundStartDealsTheHand)
{
    const tagCardRoundStart start = GoodStart();
    ASSERT_TRUE(reader.ReadRoundStart(&start, sizeof start, 1));
    EXPECT_EQ(rules.phase, CCardRules::PHASE_ACT);
    EXPECT_EQ(rules.serial, 0u);
    EXPECT_EQ(rules.banker, 1);
    EXPECT_EQ(rules.currentChair, 1);
    EXPECT_EQ(rules.ownChair, 1);
    EXPECT_EQ(rules.wallCount, 21);
    // Only the banker gets 20 cards; the other two chairs hold 19, and their cards stay zero codes
    // because the record carries just one hand.
    EXPECT_EQ(rules.hands[0].count, 19u);
    EXPECT_EQ(rules.hands[2].count, 19u);
    EXPECT_EQ(Cards(rules.hands[2]), std::vector<uint8_t>(19, 0)) << "other hands are only a count";
    EXPECT_EQ(rules.hands[1].count, 20u);
    // The hand was sorted while dealing: 0x25 came first in the record, yet the lowest card stands
    // at index 0 and the highest at index 19.
    EXPECT_EQ(rules.hands[1].cards[0], S(1));
    EXPECT_EQ(rules.hands[1].cards[19], B(10));
    // Slots 0 and 11 of the tally hold the totals of the two kinds: twelve 0x1n cards and eight
    // 0x2n cards make up the 20 dealt.
    EXPECT_EQ(rules.counts[1][0], 12);
    EXPECT_EQ(rules.counts[1][11], 8);
    EXPECT_EQ(rules.counts[1][CardTally::IndexOf(S(7))], 2);
    EXPECT_TRUE(rules.melds[2].empty());
    EXPECT_TRUE(rules.passed[0].IsEmpty());

    // A player who is not the banker was dealt 19.
    tagCardRoundStart other = start;
    other.dealtCount = 19;
    // Bytes after the record are accepted; the size is a minimum. The own chair is now 0 while
    // chair 1 stays banker, so chair 1 still counts 20.
    ASSERT_TRUE(reader.ReadRoundStart(&other, sizeof other + 5, 0));
    EXPECT_EQ(rules.hands[0].count, 19u);
    EXPECT_EQ(rules.hands[1].count, 20u);
}

// Each case spoils one value of a good record, and the engine must keep the fixture's state after
// it. The full record has 30 bytes, as the banker byte sits at offset 29.
TEST_F(CardTableReading, RoundStartRefusals)
{
    struct Case
    {
        const char* name;
        size_t size;
        uint8_t own;
        uint8_t banker;
        // 0x80000000 would turn negative in a signed 32-bit comparison and slip under the upper
        // limit of 20, so the count has to be checked as unsigned.
        uint32_t dealt;
    };
    const Case cases[] = {
        {"29 bytes", 29, 1, 1, 20},
        {"banker 3", 30, 1, 3, 20},
        {"own chair 3", 30, 3, 1, 20},
        {"21 cards", 30, 1, 1, 21},
        {"a huge count", 30, 1, 1, 0x80000000u},
    };
    const auto before = StateImage(rules);
    for (const Case& c : cases) {
        tagCardRoundStart start = GoodStart();
        start.banker = c.banker;
        start.dealtCount = c.dealt;
        EXPECT_FALSE(reader.ReadRoundStart(&start, c.size, c.own)) << c.name;
        EXPECT_EQ(StateImage(rules), before) << c.name;
    }
}

TEST_F(CardTableReading, ActionAppliesAndMovesTheTurn)
{
    tagCardServerAction action = {};
    action.wallCount = 30;
    action.chair = 1;
    action.code = CARD_ACT_BUMP;
    action.param = 1;
    // Left at zero on purpose: a bump takes the card lying on the table, and the echoed copy must
    // show that card.
    action.card = 0x00;
    action.nextChair = 1;
    action.serial = 99;
    tagCardServerAction echoed;
    bool applied = false;
    // Preset to a value other than 0, so that the 0 expected below proves the reader wrote it.
    uint16_t result = 0xFFFF;
    ASSERT_TRUE(reader.ReadAction(&action, sizeof action, &echoed, &applied, &result));
    EXPECT_TRUE(applied);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(echoed.card, 0x15) << "the table card stands in for the message's";
    EXPECT_EQ(rules.melds[1].at(0).takenCard, S(5));
    EXPECT_EQ(rules.serial, 99u);
    EXPECT_EQ(rules.wallCount, 30);
    EXPECT_EQ(rules.currentChair, 1);

    // Not applied (no such code), yet the serial, turn and wall follow the server.
    action.code = 3;
    action.serial = 100;
    action.nextChair = 3;
    action.wallCount = 29;
    // The echo may be null and the result argument left out.
    ASSERT_TRUE(reader.ReadAction(&action, sizeof action, nullptr, &applied));
    EXPECT_FALSE(applied);
    // The serial stays at 99 although this message carries 100. An action that is not applied
    // moves only the turn and the wall count.
    EXPECT_EQ(rules.serial, 99u);
    // As next chair 3 is valid and means that nobody is to act, so chair 0 is left with cancel
    // only; 4 is refused in the test below.
    EXPECT_EQ(rules.currentChair, 3) << "3: nobody";
    EXPECT_EQ(rules.wallCount, 29);
    EXPECT_EQ(rules.GetActionFlags(0), CARD_ACT_CANCEL);
}

// One value is spoiled at a time and put back before the next, so each refusal has one cause. A
// null pointer is refused even with a full size.
TEST_F(CardTableReading, ActionRefusals)
{
    tagCardServerAction action = {};
    action.chair = 0;
    action.code = CARD_ACT_CANCEL;
    action.nextChair = 2;
    const auto before = StateImage(rules);
    EXPECT_FALSE(reader.ReadAction(&action, 12));
    action.chair = 3;
    EXPECT_FALSE(reader.ReadAction(&action, sizeof action));
    action.chair = 0;
    action.nextChair = 4;
    EXPECT_FALSE(reader.ReadAction(&action, sizeof action));
    EXPECT_FALSE(reader.ReadAction(nullptr, sizeof action));
    EXPECT_EQ(StateImage(rules), before);
}

// The record is a plain run of entries whose number follows from the byte size. All entries are
// checked before the first is stored, otherwise a bad second entry would leave the first one
// behind.
TEST_F(CardTableReading, MeldsAppendWholeRecords)
{
    // No bytes at all is a valid record with no melds, even with a null pointer.
    EXPECT_TRUE(reader.ReadMelds(nullptr, 0));
    const auto before = StateImage(rules);
    // 14 bytes do not make a whole number of entries.
    std::vector<uint8_t> bytes(14, 0);
    EXPECT_FALSE(reader.ReadMelds(bytes.data(), bytes.size()));

    tagCardMeldRecord records[2] = {};
    records[0].chair = 0;
    records[0].meld = Meld(8, 1, B(3), 2, 1);
    records[1].chair = 3;
    records[1].meld = Meld(32, 4, S(4), 0, 2);
    EXPECT_FALSE(reader.ReadMelds(records, sizeof records)) << "a chair of 3 in the second entry";
    EXPECT_EQ(StateImage(rules), before) << "nothing of the first entry was kept";

    records[1].chair = 2;
    ASSERT_TRUE(reader.ReadMelds(records, sizeof records));
    ASSERT_EQ(rules.melds[0].size(), 1u);
    EXPECT_EQ(std::memcmp(&rules.melds[0][0], &records[0].meld, sizeof(tagCardMeld)), 0);
    // The fixture had already laid one meld for chair 2; the new one is appended behind it at
    // index 1.
    ASSERT_EQ(rules.melds[2].size(), 2u);
    EXPECT_EQ(rules.melds[2][1].kind, 32);
}

// The limit applies to the three lists together, counting melds already held. 20 held plus 6 added
// pass and 20 plus 7 fail, so the total may reach 26. A full table still accepts a record with no
// entries.
TEST_F(CardTableReading, MeldsNoMoreThanARoundCanLayDown)
{
    // Deals the entries round the chairs, so 26 of them give 9, 9 and 8. No single list comes near
    // the limit, which shows that the sum is what counts.
    const auto records = [](size_t n) {
        std::vector<tagCardMeldRecord> list(n);
        for (size_t i = 0; i < n; ++i) {
            list[i].chair = static_cast<uint8_t>(i % 3);
            list[i].meld = Meld(8, 1, B(3), 2, 1);
        }
        return list;
    };
    struct Case
    {
        size_t held;   // melds already in the lists
        size_t added;  // melds in the record
        bool accepted;
    } const cases[] = {
        {0, CARD_ROUND_MELD_LIMIT, true}, {0, CARD_ROUND_MELD_LIMIT + 1, false}, {20, 6, true},        {20, 7, false},
        {CARD_ROUND_MELD_LIMIT, 0, true}, {CARD_ROUND_MELD_LIMIT, 1, false},     {0, 3 * 5000, false},
    };
    for (const Case& c : cases) {
        // Removes the fixture's own meld and whatever the previous case left, since both would
        // count towards the limit.
        for (auto& list : rules.melds)
            list.clear();
        const std::vector<tagCardMeldRecord> held = records(c.held);
        if (!held.empty())
            ASSERT_TRUE(reader.ReadMelds(held.data(), held.size() * sizeof held[0]));
        const auto before = StateImage(rules);
        const std::vector<tagCardMeldRecord> added = records(c.added);
        const bool got = reader.ReadMelds(added.data(), added.size() * sizeof(tagCardMeldRecord));
        EXPECT_EQ(got, c.accepted) << c.held << " held, " << c.added << " added";
        if (!c.accepted)
            EXPECT_EQ(StateImage(rules), before) << "a refused record changed the lists";
        // Either all added melds went in or none did; a record cut down to fit would fail here.
        const size_t total = rules.melds[0].size() + rules.melds[1].size() + rules.melds[2].size();
        EXPECT_EQ(total, c.accepted ? c.held + c.added : c.held);
    }
}

// The winner is a chair whose cards were unknown until now, so the reader has to fill the hand,
// sort it, build its tally and work out the arrangement.
TEST_F(CardTableReading, RoundEndLaysOutTheWinnersHand)
{
    tagCardRoundResult result = {};
    result.winner = 0;
    result.huCards[0] = 0x21;
    result.huCards[1] = 0x21;
    result.winnerHand = Image({0x21, 0x13, 0x12, 0x11, 0x21});
    for (int i = 0; i < 7; ++i)
        rules.melds[0].push_back(Meld(8, 1, B(9), 1, 1));
    // Takes away the fixture's played 五, so that the hand is arranged with no card on the table.
    rules.state = CCardRules::STATE_EMPTY;
    rules.tableCard.SetZero();
    ASSERT_TRUE(reader.ReadRoundEnd(&result, sizeof result));
    EXPECT_EQ(Cards(rules.hands[0]), (std::vector<uint8_t>{0x11, 0x12, 0x13, 0x21, 0x21}));
    // Three cards of the 0x1n kind: 一, 二 and 三. The two 壹 belong to the other kind's total.
    EXPECT_EQ(rules.counts[0][0], 3);
    ASSERT_EQ(rules.arrangement.size(), 2u);
    EXPECT_EQ(rules.arrangement[1].kind, 8);

    // A drawn round names nobody.
    result = {};
    // Winner 3 means nobody and is accepted only with an empty hand; the refusals below include
    // the same winner with five cards.
    result.winner = 3;
    EXPECT_TRUE(reader.ReadRoundEnd(&result, sizeof result));
}

// The record is 199 bytes long and its card list holds 20 cards, so 198 bytes and a count of 21
// are each one step outside the limits.
TEST_F(CardTableReading, RoundEndRefusals)
{
    struct Case
    {
        const char* name;
        size_t size;
        uint8_t winner;
        uint32_t count;
    };
    const Case cases[] = {
        {"198 bytes", 198, 0, 5},
        {"21 cards", 199, 0, 21},
        {"winner 4", 199, 4, 0},
        {"nobody, yet a hand", 199, 3, 5},
    };
    const auto before = StateImage(rules);
    for (const Case& c : cases) {
        tagCardRoundResult result = {};
        result.winner = c.winner;
        result.winnerHand = Image({0x11, 0x12, 0x13, 0x21, 0x21});
        // Overrides the matching count set by Image, so the list can claim 21 cards.
        result.winnerHand.count = c.count;
        EXPECT_FALSE(reader.ReadRoundEnd(&result, c.size)) << c.name;
        EXPECT_EQ(StateImage(rules), before) << c.name;
    }
}

// The settings go to the caller's record and not into the engine. They start at offset 12 and fill
// three 4-byte values, which makes 24 bytes the smallest size accepted.
TEST_F(CardTableReading, FreeSceneGivesTheSettingsOnly)
{
    tagCardSceneFree scene = {};
    scene.settings = {3, 4, 5};
    const auto before = StateImage(rules);
    tagCardSceneFree read = {};
    EXPECT_FALSE(reader.ReadSceneFree(&scene, 23, &read));
    ASSERT_TRUE(reader.ReadSceneFree(&scene, 24, &read));
    EXPECT_EQ(read.settings.baseXi, 3u);
    EXPECT_EQ(read.settings.bankerBonusXi, 5u);
    EXPECT_EQ(StateImage(rules), before);
}

namespace {

// A valid snapshot seen from chair 2, while the fixture's own chair is 1. The refusal cases spoil
// one value of it at a time.
tagCardScenePlay GoodPlayScene()
{
    tagCardScenePlay scene = {};
    // Filled with a non-zero pattern so that a reader relying on these bytes would not find handy
    // zeros.
    std::memset(scene.unread, 0xAB, sizeof scene.unread);
    scene.settings = {10, 0, 2};
    scene.ownChair = 2;
    scene.wallCount = 17;
    scene.currentChair = 0;
    scene.handCounts[0] = 16;
    scene.handCounts[1] = 18;
    // The own hand list below claims six cards, but this count decides: only its first four, 0x27,
    // 0x11, 0x27 and 0x15, are taken and then sorted.
    scene.handCounts[2] = 4;
    scene.ownHand = {0x12345678u, 6, {0x27, 0x11, 0x27, 0x15, 0x19, 0x1A}};  // one more than its count
    scene.passed[1] = {0xFFFFFFFFu, 2, {0x16, 0x2A}};
    scene.played[0] = {0, 1, {0x13}};
    scene.drawCounts[0] = 4;
    // The forbidden table uses the same card index as the tally, so the entry for 五 must come back
    // at that index.
    scene.forbidden[2][CardTally::IndexOf(CCardCode(0x15))] = 1;
    scene.state = CCardRules::STATE_PLAYED;
    scene.tableCard = 0x13;
    scene.banker = 0;
    scene.phase = CCardRules::PHASE_ACT;
    return scene;
}

}  // namespace

// Everything the snapshot carries replaces the fixture's state, and what it does not carry, the
// serial and the melds, must survive.
TEST_F(CardTableReading, PlaySceneRestoresTheTable)
{
    const tagCardScenePlay scene = GoodPlayScene();
    ASSERT_TRUE(reader.ReadScenePlay(&scene, sizeof scene));
    EXPECT_EQ(rules.ownChair, 2);
    EXPECT_EQ(rules.currentChair, 0);
    EXPECT_EQ(rules.wallCount, 17);
    EXPECT_EQ(rules.state, CCardRules::STATE_PLAYED);
    EXPECT_EQ(rules.tableCard, S(3));
    EXPECT_EQ(rules.banker, 0);
    EXPECT_EQ(rules.serial, 1234u) << "a snapshot carries no serial";
    EXPECT_EQ(Cards(rules.hands[2]), (std::vector<uint8_t>{0x11, 0x15, 0x27, 0x27})) << "count from the hand counts";
    EXPECT_EQ(rules.counts[2][CardTally::IndexOf(B(7))], 2);
    EXPECT_EQ(rules.counts[2][0], 2);
    EXPECT_EQ(rules.hands[0].count, 16u);
    EXPECT_EQ(rules.hands[1].count, 18u);
    // Chair 1 was the own chair and had a tally of known cards. In the snapshot its hand is only a
    // count, so a leftover tally would describe cards no longer known.
    EXPECT_EQ(rules.counts[1][0], 0) << "the former own chair keeps no tally";
    EXPECT_EQ(Cards(rules.passed[1]), (std::vector<uint8_t>{0x16, 0x2A}));
    EXPECT_TRUE(rules.passed[0].IsEmpty());
    EXPECT_EQ(Cards(rules.played[0]), std::vector<uint8_t>{0x13});
    EXPECT_EQ(rules.drawCounts[0], 4);
    EXPECT_EQ(rules.forbidden[2][CardTally::IndexOf(S(5))], 1);
    EXPECT_EQ(rules.melds[2].size(), 1u) << "melds come with their own command";

    // The first four bytes of a card list are ignored.
    tagCardScenePlay other = scene;
    other.ownHand.header = 0;
    // Both scenes are read into new engines, so the two images can differ only through the header.
    CCardRules second;
    CCardTableReader secondReader(second);
    ASSERT_TRUE(secondReader.ReadScenePlay(&other, sizeof other));
    CCardRules first;
    CCardTableReader firstReader(first);
    ASSERT_TRUE(firstReader.ReadScenePlay(&scene, sizeof scene));
    EXPECT_EQ(StateImage(first), StateImage(second));
}

// The size case spoils nothing and is one byte short of the 296-byte record. The others keep the
// full size and push a single chair or count out of range.
TEST_F(CardTableReading, PlaySceneRefusals)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(tagCardScenePlay&);
        size_t size;
    };
    const Case cases[] = {
        {"295 bytes", [](tagCardScenePlay&) {}, 295},
        {"own chair 3", [](tagCardScenePlay& s) { s.ownChair = 3; }, 296},
        {"current chair 4", [](tagCardScenePlay& s) { s.currentChair = 4; }, 296},
        {"banker 200", [](tagCardScenePlay& s) { s.banker = 200; }, 296},
        {"hand count 21", [](tagCardScenePlay& s) { s.handCounts[1] = 21; }, 296},
        {"own hand list of 21", [](tagCardScenePlay& s) { s.ownHand.count = 21; }, 296},
        {"passed list of 21", [](tagCardScenePlay& s) { s.passed[2].count = 21; }, 296},
        {"played list of 300", [](tagCardScenePlay& s) { s.played[0].count = 300; }, 296},
    };
    const auto before = StateImage(rules);
    for (const Case& c : cases) {
        // Built anew for each case, so that the damage of one does not reach the next.
        tagCardScenePlay scene = GoodPlayScene();
        c.spoil(scene);
        EXPECT_FALSE(reader.ReadScenePlay(&scene, c.size)) << c.name;
        EXPECT_EQ(StateImage(rules), before) << c.name;
    }
    // Nobody current or banker yet is a table that can be shown.
    tagCardScenePlay scene = GoodPlayScene();
    scene.currentChair = 3;
    scene.banker = 3;
    EXPECT_TRUE(reader.ReadScenePlay(&scene, sizeof scene));
}

// Random bytes of every length into every reader: no fault under the sanitizers, a refused record
// leaves the engine as it was, and the rule tests still run on whatever was accepted.
TEST(CardTableReaderFuzz, RandomBytesOfEveryLength)
{
    // A fixed seed makes a failure repeatable.
    handsamples::Random random(20261218);
    std::vector<uint8_t> bytes(400);
    int accepted = 0, refused = 0;
    // One engine serves the whole run, so later records meet the state that earlier accepted ones
    // left behind.
    CCardRules rules;
    CCardTableReader reader(rules);
    // 12 rounds of 401 sizes and 6 readers make 28872 calls.
    for (int round = 0; round < 12; ++round) {
        for (size_t size = 0; size <= 400; ++size) {
            for (int kind = 0; kind < 6; ++kind) {
                for (uint8_t& b : bytes) {
                    // Mostly small values, so that chairs and counts are often in range.
                    const uint32_t roll = random.Below(8);
                    // Three in eight bytes fall in the range of chairs, two in eight in the range
                    // of hand counts, and the rest can be anything.
                    b = static_cast<uint8_t>(roll < 3   ? random.Below(4)
                                             : roll < 5 ? random.Below(22)
                                                        : random.Below(256));
                }
                const auto before = StateImage(rules);
                bool ok = false;
                switch (kind) {
                case 0:
                    // The own chair is random as well and can be 3, which must be refused.
                    ok = reader.ReadRoundStart(bytes.data(), size, static_cast<uint8_t>(random.Below(4)));
                    break;
                case 1:
                    ok = reader.ReadAction(bytes.data(), size);
                    break;
                case 2:
                    ok = reader.ReadMelds(bytes.data(), size);
                    break;
                case 3:
                    ok = reader.ReadRoundEnd(bytes.data(), size);
                    break;
                case 4:
                    ok = reader.ReadSceneFree(bytes.data(), size);
                    break;
                case 5:
                    ok = reader.ReadScenePlay(bytes.data(), size);
                    break;
                }
                if (!ok) {
                    ++refused;
                    ASSERT_EQ(StateImage(rules), before) << "reader " << kind << ", " << size << " bytes";
                    continue;
                }
                ++accepted;
                // Chair 3 is included because the queries must cope with nobody as the chair.
                for (uint8_t chair = 0; chair <= 3; ++chair) {
                    rules.GetActionFlags(chair);
                    CCardList out;
                    rules.GetHuCards(chair, out);
                    rules.GetLiuOptions(chair, out);
                    // The remainder keeps the index within the three hands when the chair is 3.
                    rules.CanPlayCard(rules.hands[chair % 3].cards[0]);
                    // The two codes are raw random bytes, so the arrangement is also tried with
                    // values that are no card.
                    rules.ArrangeWinningHand(chair, CCardCode(bytes[0]), CCardCode(bytes[1]));
                }
                // Keep the meld lists from growing without end over the run.
                if (rules.melds[0].size() + rules.melds[1].size() + rules.melds[2].size() > 200)
                    rules.Reset();
            }
        }
    }
    // Both outcomes must be common. Without these floors a reader that refused everything, or
    // accepted everything, could pass the loop above with little tested.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}
