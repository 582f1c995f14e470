/*
 * Sends packed table records and snapshots to CTileTableFeed and checks both its answer and the
 * state it leaves in CTileRules. The helpers build well-formed records, turn them into bytes and
 * spoil one field or the length at a time. Refusal tests start from MidRound, keep its StateBytes
 * and demand the same bytes after a refused record. The other tests send good records and compare
 * the engine's fields; where several records follow each other their order matters, since each
 * starts from the state the last one left. Random bytes repeat the refusal check at the end.
 */
#include "TileRecordReader.h"
#include "TileRules.h"
#include "TileTableFeed.h"
#include "TileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace {
// Copies the record's memory as it stands. The records are packed, so sizeof is the wire size (29
// for a round start) and no padding slips in. The type must be trivially copyable for memcpy.
template <typename Record>
std::vector<uint8_t> Raw(const Record& record)
{
    std::vector<uint8_t> bytes(sizeof(Record));
    std::memcpy(bytes.data(), &record, sizeof(Record));
    return bytes;
}

tagTileListImage Image(std::initializer_list<uint8_t> codes) { return tagTileListImage::FromList(Tiles(codes)); }

// The dice lie within 1 to 6, the hand holds 13 tiles, the banker is below 4 and the wind lies
// within 0x41 to 0x44, so a case that spoils one of them is refused for that one alone.
tagTileRoundStart RoundStartRecord()
{
    tagTileRoundStart record = {};
    record.die1 = 3;
    record.die2 = 6;
    record.wallLeft = 91;
    record.hand = Image({0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x41, 0x45, 0x45});
    record.banker = 2;
    record.roundWind = 0x42;
    return record;
}

tagTileDraw DrawRecord(uint8_t chair, uint8_t tile, uint32_t serial)
{
    tagTileDraw record = {};
    record.wallLeft = 90;
    record.chair = chair;
    record.serial = serial;
    record.tile = tile;
    return record;
}

// param stays 0. The wall is fixed at 88 so that a test can tell whether the engine took it from
// the record.
tagTileActionNotice ActionRecord(uint8_t chair, uint16_t code, uint8_t tile, uint8_t next, uint32_t serial)
{
    tagTileActionNotice record = {};
    record.wallLeft = 88;
    record.chair = chair;
    record.code = code;
    record.tile = tile;
    record.nextChair = next;
    record.serial = serial;
    return record;
}

// Several values differ so that a mix-up shows: handCount[0] is 13 while the hand list holds 14
// tiles, the banker (1) is not the current seat (2), and listening[1] is 7 where the engine should
// keep 1.
tagTileScenePlay PlayRecord()
{
    tagTileScenePlay record = {};
    record.wallLeft = 60;
    record.handCount[0] = 13;
    record.handCount[1] = 10;
    record.handCount[2] = 14;
    record.handCount[3] = 7;
    record.hand = Image({0x11, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x45, 0x45, 0x47, 0x19});
    record.flowers[1] = Image({0x51, 0x56});
    record.discards[3] = Image({0x29, 0x41});
    record.turnCount[0] = 5;
    record.turnCount[3] = 4;
    record.drawnTile = 0x19;
    record.roundWind = 0x43;
    record.listening[1] = 7;
    record.pendingState = 4;
    record.lastTile = 0;
    record.currentSeat = 2;
    record.banker = 1;
    record.serial = 4242;
    record.die1 = 1;
    record.die2 = 5;
    record.phase = 2;
    return record;
}

// A round in progress: own chair 2 holds tiles, every chair has something on the table.
CTileRules MidRound()
{
    CTileRules rules;
    // Must come before the draw: TakeDrawnTile puts a tile into a hand only for the own chair, and
    // a discard takes it out only there.
    rules.ownChair = 2;
    rules.StartRound(2, 91, RoundStartRecord().hand.ToList(), 2, CTileCode(0x42));
    rules.TakeDrawnTile(2, CTileCode(0x19), 90);
    // Takes 0x19 out of the hand again and leaves it pending as lastTile.
    rules.ResolveAction(2, 2, 0, CTileCode(0x19), 7);
    // The pass settles the discard: 0x19 goes to discards[2] and the turn moves to chair 1, since
    // (2 + 3) % 4 is 1.
    rules.ResolveAction(2, 1, 0, CTileCode(), 8);
    // The rest is written straight into the fields, so that there is more state a refused record
    // could wrongly wipe.
    rules.flowers[3].Add(CTileCode(0x53));
    rules.listening[0] = 1;
    tagTileMeld pung;
    pung.kind = 8;
    pung.key = CTileCode(0x37);
    rules.melds[1].push_back(pung);
    // Row 0, column 4 is the cell of tile 0x14.
    rules.discardBarred[2][0][4] = 1;
    return rules;
}

struct RecordCase
{
    const char* name;
    uint16_t sub;
    std::vector<uint8_t> bytes;
    bool accepted;
};

// The record comes by value, so the caller's good one is unchanged for the next case. Callers must
// spell out Record: a lambda is not a std::function, so the type cannot be deduced from the second
// argument.
template <typename Record>
std::vector<uint8_t> Changed(Record record, const std::function<void(Record&)>& change)
{
    change(record);
    return Raw(record);
}

// Cuts the end off or pads it with zeros, so the leading fields stay good and only the length is
// wrong.
std::vector<uint8_t> Resized(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size, 0);
    return bytes;
}
}  // namespace

TEST(TileRecords, ReadersCheckSizesAndRanges)
{
    const tagTileRoundStart start = RoundStartRecord();
    const tagTileDraw draw = DrawRecord(1, 0x25, 9);
    tagTileHand hand = {};
    hand.wallLeft = 80;
    hand.chair = 3;
    hand.tiles = Image({0x21});
    tagTileFlower flower = {};
    flower.chair = 0;
    flower.flowers = Image({0x51});
    const tagTileActionNotice action = ActionRecord(1, 2, 0x25, 0, 11);
    tagTileRoundResult result = {};
    result.hands[0] = Image({0x11});

    // Two fields may name nobody: nextChair and the chair a meld came from accept 4 and refuse 5,
    // while an acting chair must be below 4. Melds come in whole ten-byte records, so 0 bytes pass
    // and 15 do not. Sub-commands outside the server's list, 105 and 150 here, are expected to
    // answer true rather than count as errors.
    const RecordCase cases[] = {
        {"round start", 100, Raw(start), true},
        {"round start one byte short", 100, Resized(Raw(start), 28), false},
        {"round start die 0", 100, Changed<tagTileRoundStart>(start, [](auto& r) { r.die1 = 0; }), false},
        {"round start die 7", 100, Changed<tagTileRoundStart>(start, [](auto& r) { r.die2 = 7; }), false},
        {"round start banker 4", 100, Changed<tagTileRoundStart>(start, [](auto& r) { r.banker = 4; }), false},
        {"round start 15 tiles", 100, Changed<tagTileRoundStart>(start, [](auto& r) { r.hand.count = 15; }), false},
        {"round start wall 145", 100, Changed<tagTileRoundStart>(start, [](auto& r) { r.wallLeft = 145; }), false},
        {"round start wind not a wind", 100, Changed<tagTileRoundStart>(start, [](auto& r) { r.roundWind = 0x45; }),
         false},
        {"draw", 101, Raw(draw), true},
        {"draw of 6 bytes", 101, Resized(Raw(draw), 6), false},
        {"draw of 8 bytes", 101, Resized(Raw(draw), 8), false},
        {"draw by chair 4", 101, Changed<tagTileDraw>(draw, [](auto& r) { r.chair = 4; }), false},
        {"draw with wall 200", 101, Changed<tagTileDraw>(draw, [](auto& r) { r.wallLeft = 200; }), false},
        {"hand", 102, Raw(hand), true},
        {"hand of 15", 102, Changed<tagTileHand>(hand, [](auto& r) { r.tiles.count = 15; }), false},
        {"hand by chair 9", 102, Changed<tagTileHand>(hand, [](auto& r) { r.chair = 9; }), false},
        {"flower", 103, Raw(flower), true},
        {"flower by chair 4", 103, Changed<tagTileFlower>(flower, [](auto& r) { r.chair = 4; }), false},
        {"flower list of 15", 103, Changed<tagTileFlower>(flower, [](auto& r) { r.flowers.count = 15; }), false},
        {"action", 106, Raw(action), true},
        {"action to nobody", 106, Changed<tagTileActionNotice>(action, [](auto& r) { r.nextChair = 4; }), true},
        {"action to chair 5", 106, Changed<tagTileActionNotice>(action, [](auto& r) { r.nextChair = 5; }), false},
        {"action by chair 4", 106, Changed<tagTileActionNotice>(action, [](auto& r) { r.chair = 4; }), false},
        {"action of 10 bytes", 106, Resized(Raw(action), 10), false},
        {"listen", 108, {3}, true},
        {"listen by chair 4", 108, {4}, false},
        {"listen of 2 bytes", 108, {1, 1}, false},
        {"no melds", 109, {}, true},
        {"melds of 15 bytes", 109, std::vector<uint8_t>(15, 0), false},
        {"meld of chair 4", 109, {4, 8, 0, 0, 0x11, 1, 0x11, 0x11, 0x11, 0}, false},
        {"meld from nobody", 109, {1, 16, 0, 4, 0x11, 4, 0x11, 0x11, 0x11, 0x11}, true},
        {"meld from chair 5", 109, {1, 8, 0, 0, 0x11, 5, 0x11, 0x11, 0x11, 0}, false},
        {"round end", 110, Raw(result), true},
        {"round end of 381 bytes", 110, Resized(Raw(result), 381), false},
        {"round end of 383 bytes", 110, Resized(Raw(result), 383), false},
        {"round end of kind 3", 110, Changed<tagTileRoundResult>(result, [](auto& r) { r.endKind = 3; }), false},
        {"round end with a hand of 15", 110,
         Changed<tagTileRoundResult>(result, [](auto& r) { r.hands[3].count = 15; }), false},
        {"turn of any size", 104, std::vector<uint8_t>(3, 0xFF), true},
        {"client sub-command from the server", 105, {1, 2, 3}, true},
        {"unknown sub-command", 150, {}, true},
    };
    for (const RecordCase& c : cases) {
        CTileRules rules = MidRound();
        rules.currentSeat = 1;  // somebody's turn, so a turn record has a seat to count
        // Taken before the feed runs, because the feed changes this same rules object and not a
        // copy.
        const std::vector<uint8_t> before = StateBytes(rules);
        CTileTableFeed feed(rules);
        EXPECT_EQ(c.accepted, feed.Command(c.sub, 2, c.bytes.data(), c.bytes.size())) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(before, StateBytes(rules)) << c.name;
        }
    }
}

TEST(TileRecords, SnapshotsCheckStatusSizeAndRanges)
{
    const tagTileScenePlay play = PlayRecord();
    struct Case
    {
        const char* name;
        uint8_t status;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    // The free snapshot passes with twelve bytes of 0xAB, as its content is not read. A play
    // snapshot needs exactly 802 bytes and fields in range. Status 50 is refused although its
    // twelve bytes would fit a free table.
    const Case cases[] = {
        {"free", 0, std::vector<uint8_t>(12, 0xAB), true},
        {"free of 13 bytes", 0, std::vector<uint8_t>(13, 0), false},
        {"play", 100, Raw(play), true},
        {"play of 801 bytes", 100, Resized(Raw(play), 801), false},
        {"play with 12 bytes", 100, std::vector<uint8_t>(12, 0), false},
        {"play with current chair 4", 100, Changed<tagTileScenePlay>(play, [](auto& r) { r.currentSeat = 4; }), false},
        {"play with banker 7", 100, Changed<tagTileScenePlay>(play, [](auto& r) { r.banker = 7; }), false},
        {"play with 15 in a hand", 100, Changed<tagTileScenePlay>(play, [](auto& r) { r.handCount[3] = 15; }), false},
        {"play with 15 flowers", 100, Changed<tagTileScenePlay>(play, [](auto& r) { r.flowers[2].count = 15; }), false},
        {"play with 15 discards", 100, Changed<tagTileScenePlay>(play, [](auto& r) { r.discards[0].count = 15; }),
         false},
        {"play with own hand of 15", 100, Changed<tagTileScenePlay>(play, [](auto& r) { r.hand.count = 15; }), false},
        {"play with die 0", 100, Changed<tagTileScenePlay>(play, [](auto& r) { r.die2 = 0; }), false},
        {"play with pending state 3", 100, Changed<tagTileScenePlay>(play, [](auto& r) { r.pendingState = 3; }), false},
        {"play with phase 3", 100, Changed<tagTileScenePlay>(play, [](auto& r) { r.phase = 3; }), false},
        {"play with wall 145", 100, Changed<tagTileScenePlay>(play, [](auto& r) { r.wallLeft = 145; }), false},
        {"another status", 50, std::vector<uint8_t>(12, 0), false},
    };
    for (const Case& c : cases) {
        CTileRules rules = MidRound();
        const std::vector<uint8_t> before = StateBytes(rules);
        CTileTableFeed feed(rules);
        EXPECT_EQ(c.accepted, feed.Snapshot(c.status, 2, c.bytes.data(), c.bytes.size())) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(before, StateBytes(rules)) << c.name;
        }
    }
    CTileRules rules = MidRound();
    const std::vector<uint8_t> before = StateBytes(rules);
    const std::vector<uint8_t> bytes = Raw(play);
    // The bytes are a good play snapshot; only the chair argument, 4, is out of range.
    EXPECT_FALSE(CTileTableFeed(rules).Snapshot(100, 4, bytes.data(), bytes.size())) << "no own chair";
    EXPECT_EQ(before, StateBytes(rules));
}

TEST(TileRecords, RoundStartAndDrawsFeedTheEngine)
{
    CTileRules rules = MidRound();
    CTileTableFeed feed(rules);
    std::vector<uint8_t> bytes = Raw(RoundStartRecord());
    // The round start resets the engine first: the serial drops from 8 to 0 and the pung of chair
    // 1 goes. The own chair becomes the argument, 1, while the banker in the record, 2, gets the
    // turn and the wind 0x41.
    ASSERT_TRUE(feed.RoundStart(1, bytes.data(), bytes.size()));
    EXPECT_EQ(0u, rules.serial) << "an answer to the round start carries serial 0";
    EXPECT_EQ(1, rules.ownChair);
    EXPECT_EQ(13u, rules.hands[1].count);
    EXPECT_EQ(2, rules.banker);
    EXPECT_EQ(2, rules.currentSeat);
    EXPECT_EQ(0x42, rules.roundWind.Get());
    EXPECT_EQ(0x41, rules.seatWind[2].Get());
    EXPECT_TRUE(rules.melds[1].empty());
    EXPECT_FALSE(feed.RoundStart(4, bytes.data(), bytes.size()));

    // The own chair draws, so the tile joins the hand: 13 + 1 = 14. The turn moves to the chair in
    // the record, and pending state 4 is the one for a drawn tile.
    bytes = Raw(DrawRecord(1, 0x28, 31));
    ASSERT_TRUE(feed.Draw(bytes.data(), bytes.size()));
    EXPECT_EQ(31u, rules.serial);
    EXPECT_EQ(1, rules.currentSeat);
    EXPECT_EQ(90, rules.wallLeft);
    EXPECT_EQ(14u, rules.hands[1].count);
    EXPECT_EQ(4, rules.pendingState);

    // Chair 3 is not the own chair and its tiles are 0, which is no valid tile, so no hand gains
    // anything. The serial, the turn and the wall count must still follow the record.
    tagTileHand hand = {};
    hand.wallLeft = 77;
    hand.chair = 3;
    hand.serial = 32;
    hand.tiles = Image({0, 0});
    bytes = Raw(hand);
    ASSERT_TRUE(feed.Hand(bytes.data(), bytes.size()));
    EXPECT_EQ(32u, rules.serial);
    EXPECT_EQ(3, rules.currentSeat);
    EXPECT_EQ(77, rules.wallLeft);

    // A flower record carries no serial and does not move the turn, so chair 3 still has it for
    // the turn record below.
    tagTileFlower flower = {};
    flower.chair = 1;
    flower.flowers = Image({0x57});
    rules.hands[1].Add(CTileCode(0x57));  // not a real flower of the hand: it is only taken out again
    bytes = Raw(flower);
    ASSERT_TRUE(feed.Flower(bytes.data(), bytes.size()));
    EXPECT_EQ((std::vector<uint8_t>{0x57}), Bytes(rules.flowers[1]));
    EXPECT_EQ(14u, rules.hands[1].count);

    EXPECT_TRUE(feed.Turn());
    EXPECT_EQ(1, rules.turnCount[3]);
    EXPECT_EQ(2, rules.GetPhase());
}

TEST(TileRecords, ActionsMoveTheTurnOnExceptAWin)
{
    CTileRules rules = MidRound();
    CTileTableFeed feed(rules);
    // Chair 0 must have the turn, since a pending discard is later filed under currentSeat and not
    // under the chair in the record.
    rules.currentSeat = 0;
    rules.phase = 2;
    std::vector<uint8_t> bytes = Raw(ActionRecord(0, 2, 0x17, 0, 51));
    ASSERT_TRUE(feed.Action(bytes.data(), bytes.size()));
    EXPECT_EQ(51u, rules.serial);
    EXPECT_EQ(0x17, rules.lastTile.Get());
    EXPECT_EQ(88, rules.wallLeft);

    // Chair 3 passes, yet 0x17 lands in the pile of chair 0, whose discard was pending. The turn
    // then goes from 0 to 3, as (0 + 3) % 4 is 3.
    bytes = Raw(ActionRecord(3, 1, 0, 3, 52));
    ASSERT_TRUE(feed.Action(bytes.data(), bytes.size()));
    EXPECT_EQ((std::vector<uint8_t>{0x17}), Bytes(rules.discards[0]));
    EXPECT_EQ(3, rules.currentSeat);

    // The record says wall 88 and next chair 2, while the engine has 5 and 3, so the checks below
    // show that a win takes neither from the record.
    rules.wallLeft = 5;
    bytes = Raw(ActionRecord(1, 64, 0x17, 2, 53));
    ASSERT_TRUE(feed.Action(bytes.data(), bytes.size()));
    EXPECT_EQ(53u, rules.serial) << "a win still replaces the kept serial";
    EXPECT_EQ(3, rules.currentSeat);
    EXPECT_EQ(5, rules.wallLeft);

    // Code 128 is no move: ResolveAction stores the serial and then returns false, yet the feed
    // must accept the record.
    bytes = Raw(ActionRecord(1, 128, 0, 1, 54));
    ASSERT_TRUE(feed.Action(bytes.data(), bytes.size()));
    EXPECT_EQ(54u, rules.serial);
}

TEST(TileRecords, MeldRecordReplacesEveryChairsMelds)
{
    CTileRules rules = MidRound();
    CTileTableFeed feed(rules);
    // Each ten-byte row is the owner, the kind in two bytes, param, key, the chair the tile came
    // from and four tiles. So chair 0 owns a pung of 0x22 taken from chair 3, and chair 3 owns a
    // kong of 0x45.
    const std::vector<uint8_t> two = {0, 8,  0, 0, 0x22, 3, 0x22, 0x22, 0x22, 0,
                                      3, 16, 0, 4, 0x45, 3, 0x45, 0x45, 0x45, 0x45};
    ASSERT_TRUE(feed.Melds(two.data(), two.size()));
    // The same bytes again: appending instead of replacing would leave two melds for chairs 0 and
    // 3.
    ASSERT_TRUE(feed.Melds(two.data(), two.size()));
    ASSERT_EQ(1u, rules.melds[0].size());
    ASSERT_EQ(1u, rules.melds[3].size());
    EXPECT_TRUE(rules.melds[1].empty()) << "the pung held before is not in the record";
    const tagTileMeld& pung = rules.melds[0].front();
    EXPECT_EQ(8, pung.kind);
    EXPECT_EQ(0x22, pung.key.Get());
    EXPECT_EQ(3, pung.chair);
    EXPECT_EQ(0x22, pung.tiles[2].Get());
    EXPECT_EQ(0, pung.tiles[3].Get());
    EXPECT_EQ(4, rules.melds[3].front().param);

    // No bytes at all is a valid record that clears the melds of every chair.
    ASSERT_TRUE(feed.Melds(nullptr, 0));
    for (const auto& list : rules.melds)
        EXPECT_TRUE(list.empty());
}

TEST(TileRecords, RoundEndOpensEveryHand)
{
    CTileRules rules = MidRound();
    tagTileRoundResult result = {};
    result.endKind = 0;
    // Only the two 0x11 have a count cell; 0x52 is a flower and 0xEE belongs to no suit.
    result.hands[0] = Image({0x11, 0x11, 0x52, 0xEE});
    result.hands[3] = Image({0x47});
    result.finalScore[0] = -12;
    const std::vector<uint8_t> bytes = Raw(result);
    ASSERT_TRUE(CTileTableFeed(rules).RoundEnd(bytes.data(), bytes.size()));
    EXPECT_TRUE(rules.IsPhase(0));
    EXPECT_EQ(2, CTileRules::CellValue(rules.counts[0], CTileCode(0x11)));
    // Column 0 holds a suit's total, so rows 0 and 3 add up to 2 + 0.
    EXPECT_EQ(2, rules.counts[0][0][0] + rules.counts[0][3][0]) << "the flower and the bad byte are not counted";
    EXPECT_EQ(1, rules.counts[3][3][0]);
    // Chair 2 held tiles before; its list in the record is empty, so the hand must be emptied too.
    EXPECT_TRUE(rules.hands[2].IsEmpty());
    for (uint8_t flag : rules.listening)
        EXPECT_EQ(0, flag);
}

TEST(TileRecords, PlaySnapshotRestoresTheTable)
{
    CTileRules rules = MidRound();
    const std::vector<uint8_t> bytes = Raw(PlayRecord());
    ASSERT_TRUE(CTileTableFeed(rules).Snapshot(100, 0, bytes.data(), bytes.size()));
    EXPECT_EQ(0, rules.ownChair);
    // The size comes from the hand list's own count and not from handCount[0], which says 13.
    EXPECT_EQ(14u, rules.hands[0].count);
    EXPECT_EQ(2, CTileRules::CellValue(rules.counts[0], CTileCode(0x11)));
    EXPECT_EQ(60, rules.wallLeft);
    EXPECT_EQ((std::vector<uint8_t>{0x51, 0x56}), Bytes(rules.flowers[1]));
    // MidRound had put 0x53 here, so the snapshot must clear what it does not list.
    EXPECT_TRUE(rules.flowers[3].IsEmpty());
    EXPECT_EQ((std::vector<uint8_t>{0x29, 0x41}), Bytes(rules.discards[3]));
    EXPECT_EQ(5, rules.turnCount[0]);
    // The single drawn tile in the record goes to the seat whose turn it is, not to the own chair.
    EXPECT_EQ(0x19, rules.drawnTile[2].Get());
    EXPECT_EQ(0x43, rules.roundWind.Get());
    EXPECT_EQ(1, rules.listening[1]);
    EXPECT_EQ(0, rules.listening[0]);
    EXPECT_EQ(4, rules.pendingState);
    EXPECT_EQ(2, rules.currentSeat);
    EXPECT_EQ(1, rules.banker);
    EXPECT_EQ(4242u, rules.serial);
    EXPECT_EQ(2, rules.GetPhase());
    // Seat winds are not in the record but follow from the banker: chair 1 gets 0x41, and the next
    // seat, (1 + 3) % 4 = 0, gets 0x42.
    EXPECT_EQ(0x41, rules.seatWind[1].Get());
    EXPECT_EQ(0x42, rules.seatWind[0].Get());

    const std::vector<uint8_t> idle(12, 0);
    ASSERT_TRUE(CTileTableFeed(rules).Snapshot(0, 0, idle.data(), idle.size()));
    EXPECT_TRUE(rules.IsPhase(0));
}

namespace {
// Every reader, by the sub-command or snapshot status it serves.
struct FeedEntry
{
    const char* name;
    std::function<bool(CTileTableFeed&, const uint8_t*, size_t)> feed;
    // 0 marks a reader without a set length, for which the fixed-length runs are skipped.
    size_t fixedSize;
};

std::vector<FeedEntry> AllFeeds()
{
    struct Command
    {
        uint16_t sub;
        size_t size;  // 0: any size
    };
    // Melds take any multiple of ten bytes; 10 stands for a single meld so that the fixed-length
    // runs reach them too.
    static const Command commands[] = {{100, 29}, {101, 7}, {102, 28}, {103, 23}, {104, 0},
                                       {106, 11}, {108, 1}, {109, 10}, {110, 382}};
    std::vector<FeedEntry> feeds;
    for (const Command& command : commands) {
        // A copy for the lambda to capture by value, as it is called after this loop has ended.
        const uint16_t sub = command.sub;
        feeds.push_back({"command",
                         [sub](CTileTableFeed& f, const uint8_t* d, size_t n) { return f.Command(sub, 2, d, n); },
                         command.size});
    }
    feeds.push_back(
        {"free snapshot", [](CTileTableFeed& f, const uint8_t* d, size_t n) { return f.Snapshot(0, 2, d, n); }, 12});
    feeds.push_back(
        {"play snapshot", [](CTileTableFeed& f, const uint8_t* d, size_t n) { return f.Snapshot(100, 2, d, n); }, 802});
    return feeds;
}
}  // namespace

TEST(TileRecords, RandomBytesNeverHurtAndRefusalsChangeNothing)
{
    // The fixed seed lets a failing run be repeated with the same bytes.
    std::mt19937 random(20261218);
    const CTileRules base = MidRound();
    const std::vector<uint8_t> baseBytes = StateBytes(base);
    int accepted = 0;
    int refused = 0;
    for (const FeedEntry& entry : AllFeeds()) {
        auto tryBytes = [&](const std::vector<uint8_t>& bytes) {
            // A fresh copy for each try, so nothing carries over from an accepted record and
            // baseBytes stays the right state to compare with.
            CTileRules rules = base;
            CTileTableFeed feed(rules);
            if (entry.feed(feed, bytes.data(), bytes.size())) {
                ++accepted;
                // Whatever was accepted, the analysis must still run safely on it.
                CTileList out;
                // Runs one past the last chair, so the calls must cope with chair 4 as well.
                for (uint8_t chair = 0; chair <= 4; ++chair) {
                    rules.GetActionFlags(chair);
                    rules.FindListenDiscards(chair, out);
                    rules.FindListenKongs(chair, out);
                    rules.CanDiscard(chair, CTileCode(0x11));
                    rules.CountFlowerTai(chair);
                }
                rules.StartTurn();
                // If nobody is to move (4), ResolveAction would turn that chair down at once;
                // chair 0 passes instead, so that ResolvePass still runs on the accepted state.
                rules.ResolveAction(rules.currentSeat < 4 ? rules.currentSeat : 0, 1, 0, CTileCode(), 1);
            } else {
                ++refused;
                // A failed ASSERT returns from this lambda only, so the loops below go on with the
                // next bytes.
                ASSERT_EQ(baseBytes, StateBytes(rules)) << entry.name << " refused " << bytes.size() << " bytes";
            }
        };
        // Runs past the longest record, 802 bytes, so a fixed-size reader meets lengths that are
        // too short, exact and too long.
        for (size_t length = 0; length <= 1100; ++length) {
            std::vector<uint8_t> bytes(length);
            for (uint8_t& b : bytes)
                b = static_cast<uint8_t>(random());
            tryBytes(bytes);
        }
        // The right size with random content, often in range, reaches the appliers.
        if (entry.fixedSize != 0) {
            for (int i = 0; i < 3000; ++i) {
                std::vector<uint8_t> bytes(entry.fixedSize);
                // Even rounds draw bytes from 0 to 6, which often fit chairs, dice and counts; odd
                // rounds draw from the full range.
                for (uint8_t& b : bytes)
                    b = static_cast<uint8_t>(random() % (i % 2 == 0 ? 7 : 256));
                // Every third round keeps bytes below 6 and turns the others into 0x11 to 0x58,
                // the span of the tile codes, as 0x11 + 0x47 = 0x58.
                if (i % 3 == 0)
                    for (uint8_t& b : bytes)
                        b = static_cast<uint8_t>(b < 6 ? b : 0x11 + random() % 0x48);
                tryBytes(bytes);
            }
        }
    }
    // Without these two checks the test could pass although one branch hardly ran. Turn records
    // alone, taken at any size, give 1101 accepted tries.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}
