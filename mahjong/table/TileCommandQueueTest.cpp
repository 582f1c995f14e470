// The replay queue and its pace: which commands wait, the order they come back in, the timer
// periods each replay leaves behind, and records the queue cannot hold.
#include "TileCommandQueue.h"
#include "TileReplayPace.h"
#include "TileRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Records what the replay does, in order: "cmd:SUB:SIZE:firstbyte" and "period:MS".
class CReplayLog : public ITileReplayTarget
{
public:
    std::vector<std::string> events;
    // Period a handler sets for a sub-command (0: none), as the draw handler does after a flower.
    std::vector<std::pair<uint16_t, uint32_t>> handlerPeriods;

    void SetReplayPeriod(uint32_t ms) override { events.push_back("period:" + std::to_string(ms)); }
    void ReplayCommand(uint16_t sub, const void* data, uint16_t size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        // An empty record prints 0 as its first byte, since its data may not be read.
        events.push_back("cmd:" + std::to_string(sub) + ":" + std::to_string(size) + ":" +
                         std::to_string(size ? bytes[0] : 0));
        // Logged after the command and before any period Pump sets itself, the order a real
        // handler would give.
        for (const auto& [handlerSub, period] : handlerPeriods)
            if (handlerSub == sub)
                SetReplayPeriod(period);
    }
};

// Covers the numbers around and inside the replayed range. 105 and 107 lie between replayed
// commands, so a plain range check would let them in.
TEST(TileCommandQueue, QueuesTheReplayedCommandsAndDropsTheOthers)
{
    struct Case
    {
        uint16_t sub;
        TileCommandRoute route;
    };
    const Case cases[] = {
        {99, TileCommandRoute::Ignored},  {100, TileCommandRoute::Ignored}, {101, TileCommandRoute::Queued},
        {102, TileCommandRoute::Queued},  {103, TileCommandRoute::Queued},  {104, TileCommandRoute::Queued},
        {105, TileCommandRoute::Ignored}, {106, TileCommandRoute::Queued},  {107, TileCommandRoute::Ignored},
        {108, TileCommandRoute::Queued},  {109, TileCommandRoute::Queued},  {110, TileCommandRoute::Queued},
        {111, TileCommandRoute::Ignored}, {0, TileCommandRoute::Ignored},   {0xFFFF, TileCommandRoute::Ignored},
    };
    for (const Case& c : cases) {
        // A new queue for each case, so the count can only be 0 or 1.
        CTileCommandQueue queue;
        const uint8_t byte = 1;
        const TileCommandRoute route = queue.Append(c.sub, &byte, 1);
        EXPECT_EQ(static_cast<int>(route), static_cast<int>(c.route)) << "sub " << c.sub;
        EXPECT_EQ(queue.Count(), c.route == TileCommandRoute::Queued ? 1u : 0u) << "sub " << c.sub;
    }
}

TEST(TileCommandQueue, ReplaysOnePerTickInArrivalOrderThenTicksIdle)
{
    CTileCommandQueue queue;
    // The eight replayed commands, out of numeric order, so that sorting by number would show. The
    // markers 1 to 8 prove the arrival order.
    const uint16_t subs[] = {106, 101, 110, 102, 109, 104, 108, 103};
    for (size_t i = 0; i < std::size(subs); ++i) {
        const uint8_t marker = static_cast<uint8_t>(i + 1);
        ASSERT_EQ(queue.Append(subs[i], &marker, 1), TileCommandRoute::Queued);
    }
    CReplayLog log;
    // Two ticks more than there are commands: they find the queue empty and give the last two
    // period:40 events. The other two follow 110 and 104, the round end and the turn.
    for (size_t tick = 0; tick < std::size(subs) + 2; ++tick)
        queue.Pump(log);
    const std::vector<std::string> expected = {"cmd:106:1:1", "cmd:101:1:2", "cmd:110:1:3", "period:40",
                                               "cmd:102:1:4", "cmd:109:1:5", "cmd:104:1:6", "period:40",
                                               "cmd:108:1:7", "cmd:103:1:8", "period:40",   "period:40"};
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(TileCommandQueue, KeepsTheDataAndSizeAsDelivered)
{
    CTileCommandQueue queue;
    // Bytes run as i * 7 cut to 8 bits, so a shifted or shortened copy shows: index 381 holds 2667
    // - 10 * 256 = 107.
    std::vector<uint8_t> record(382);
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<uint8_t>(i * 7);

    struct Capture : ITileReplayTarget
    {
        // Copied out inside the handler, because Pump's command is a local that is gone once it
        // returns.
        std::vector<uint8_t> got;
        void SetReplayPeriod(uint32_t) override {}
        void ReplayCommand(uint16_t, const void* data, uint16_t size) override
        {
            got.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        }
    } capture;
    ASSERT_EQ(queue.Append(TILE_SC_ROUND_END, record.data(), static_cast<uint16_t>(record.size())),
              TileCommandRoute::Queued);
    record[0] = 0xAA;  // the queue holds its own copy
    queue.Pump(capture);
    ASSERT_EQ(capture.got.size(), 382u);
    EXPECT_EQ(capture.got[0], 0);
    EXPECT_EQ(capture.got[381], static_cast<uint8_t>(381 * 7));
}

TEST(TileCommandQueue, RefusesACommandLargerThanAnEntryInsteadOfCuttingIt)
{
    CTileCommandQueue queue;
    // 1025 bytes, one more than an entry holds. It still fits the 16-bit size, so the cast does
    // not hide the excess.
    std::vector<uint8_t> record(kQueuedCommandBytes + 1, 0x55);
    EXPECT_EQ(queue.Append(TILE_SC_MELDS, record.data(), static_cast<uint16_t>(record.size())),
              TileCommandRoute::Refused);
    EXPECT_EQ(queue.Count(), 0u);
    // The limit itself is accepted: exactly 1024 bytes fill an entry.
    EXPECT_EQ(queue.Append(TILE_SC_MELDS, record.data(), kQueuedCommandBytes), TileCommandRoute::Queued);
    // A null pointer is accepted when the size is 0, so the count reaches 2.
    EXPECT_EQ(queue.Append(TILE_SC_TURN, nullptr, 0), TileCommandRoute::Queued);
    EXPECT_EQ(queue.Count(), 2u);
}

TEST(TileCommandQueue, HandlerPeriodStaysUntilTheNextFastEvent)
{
    // The own flower draw slows the replay: the next commands come one a second until a turn.
    CTileCommandQueue queue;
    // 101 slows the replay to 1000, 106 leaves that alone, 104 brings 40 back, and the last 106
    // runs without a new setting.
    for (uint16_t sub : {101, 106, 104, 106}) {
        const uint8_t byte = 0;
        queue.Append(sub, &byte, 1);
    }
    CReplayLog log;
    log.handlerPeriods = {{101, 1000}};
    // Four ticks for four commands; a fifth would find the queue empty and add another period:40.
    for (int tick = 0; tick < 4; ++tick)
        queue.Pump(log);
    const std::vector<std::string> expected = {"cmd:101:1:0", "period:1000", "cmd:106:1:0",
                                               "cmd:104:1:0", "period:40",   "cmd:106:1:0"};
    EXPECT_EQ(log.events, expected);
}

TEST(TileReplayPace, PeriodsAfterDrawHandAndFlower)
{
    struct DrawCase
    {
        bool bottom;
        uint8_t tile;
        // Empty when the draw leaves the current period as it is.
        std::optional<uint32_t> period;
    };
    // Only draws from the bottom set a period, and the step lies between 0x37, still 40, and 0x38,
    // already 1000. From the other end even 0x41 sets nothing.
    const DrawCase draws[] = {
        {true, 0x05, 40u},   {true, 0x37, 40u},           {true, 0x38, 1000u},         {true, 0x41, 1000u},
        {true, 0x48, 1000u}, {false, 0x41, std::nullopt}, {false, 0x05, std::nullopt},
    };
    for (const DrawCase& c : draws)
        EXPECT_EQ(PaceAfterDraw(c.bottom, c.tile), c.period)
            << "draw bottom=" << c.bottom << " tile " << std::hex << int(c.tile);

    struct HandCase
    {
        bool own;
        unsigned total;
        uint8_t first;
        std::optional<uint32_t> period;
    };
    // Another chair's hand gives 40 whatever it holds. For the own hand the totals 2, 5, 8, 11 and
    // 14 set a period, chosen by the first tile: 1000 for 0x41, 0x42 and 0x44, 40 for 0x01, 0x02
    // and 0x11. The totals 0 and 13 set none, and neither does 17, which fits the steps of three
    // but lies above 14.
    const HandCase hands[] = {
        {false, 13, 0x41, 40u},        {false, 14, 0x05, 40u},         {true, 14, 0x41, 1000u},
        {true, 14, 0x11, 40u},         {true, 2, 0x42, 1000u},         {true, 5, 0x01, 40u},
        {true, 8, 0x44, 1000u},        {true, 11, 0x02, 40u},          {true, 13, 0x41, std::nullopt},
        {true, 0, 0x41, std::nullopt}, {true, 17, 0x41, std::nullopt},
    };
    for (const HandCase& c : hands)
        EXPECT_EQ(PaceAfterHand(c.own, c.total, c.first), c.period)
            << "hand own=" << c.own << " total " << c.total << " first " << std::hex << int(c.first);

    // One value of the flag brings the fast period back; the other keeps the period already
    // running, which an empty optional stands for.
    EXPECT_EQ(PaceAfterFlower(true), std::optional<uint32_t>(40));
    EXPECT_EQ(PaceAfterFlower(false), std::nullopt);
}

}  // namespace
