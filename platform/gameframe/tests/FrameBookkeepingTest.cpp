// The frame's window-free helpers: game clocks, the table log lines and the seat mapping.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "GameTimerSet.h"
#include "SeatMap.h"
#include "TableLog.h"

namespace {

// Five advances give only three ticks: 3 counts down to 2, 1 and 0, and the clock leaves the set
// together with its tick at zero.
TEST(GameTimerSet, CountsDownOncePerAdvanceToZeroThenEnds)
{
    CGameTimerSet timers;
    timers.Set(2, 2001, 3);
    uint16_t chair = 0;
    uint32_t left = 0;
    ASSERT_TRUE(timers.Shown(chair, left));
    EXPECT_EQ(chair, 2);
    EXPECT_EQ(left, 3u);
    std::vector<uint32_t> seen;
    for (int second = 0; second < 5; ++second)
        for (const GameClockTick& tick : timers.Advance()) {
            EXPECT_EQ(tick.id, 2001u);
            EXPECT_EQ(tick.chair, 2);
            seen.push_back(tick.secondsLeft);
        }
    EXPECT_EQ(seen, (std::vector<uint32_t>{2, 1, 0}));
    EXPECT_TRUE(timers.Empty());
    EXPECT_FALSE(timers.Shown(chair, left));
}

TEST(GameTimerSet, KillStopsOnlyThatClockAndRestartReplaces)
{
    CGameTimerSet timers;
    timers.Set(0, 200, 10);
    timers.Set(1, 202, 10);
    EXPECT_TRUE(timers.Kill(202));
    // The clock is already gone, so a second kill reports false.
    EXPECT_FALSE(timers.Kill(202));
    EXPECT_TRUE(timers.IsRunning(200));
    ASSERT_EQ(timers.Running().size(), 1u);
    EXPECT_EQ(timers.Running()[0].id, 200u);
    EXPECT_EQ(timers.Running()[0].secondsLeft, 10u);
    timers.Set(3, 200, 5);  // same id again: one clock, new chair and value
    const auto ticks = timers.Advance();
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].chair, 3);
    EXPECT_EQ(ticks[0].secondsLeft, 4u);
}

// After the later clock is killed, the earlier one shows again, still at 30 because no Advance has
// run.
TEST(GameTimerSet, ShowsTheClockStartedLast)
{
    CGameTimerSet timers;
    timers.Set(0, 200, 30);
    timers.Set(1, 2001, 20);
    // A value that belongs to neither clock, so a call that left it unchanged would be noticed.
    uint16_t chair = 9;
    uint32_t left = 0;
    ASSERT_TRUE(timers.Shown(chair, left));
    EXPECT_EQ(chair, 1);
    timers.Kill(2001);
    ASSERT_TRUE(timers.Shown(chair, left));
    EXPECT_EQ(chair, 0);
    EXPECT_EQ(left, 30u);
}

// The serial tells apart two clocks that carry the same id. The first tick belongs to the clock
// that Set replaced, so its kill misses; the tick taken from the new clock hits.
TEST(GameTimerSet, KillIfCurrentSparesAClockRestartedByTheHook)
{
    CGameTimerSet timers;
    timers.Set(0, 202, 2);
    // at(0) throws if there is no tick, which fails the test instead of reading past the end.
    const GameClockTick tick = timers.Advance().at(0);
    timers.Set(0, 202, 10);  // the hook restarts it, then answers false for the old tick
    timers.KillIfCurrent(tick.id, tick.serial);
    EXPECT_TRUE(timers.IsRunning(202));
    const GameClockTick next = timers.Advance().at(0);
    timers.KillIfCurrent(next.id, next.serial);
    EXPECT_FALSE(timers.IsRunning(202));
}

// A clock set to 0 must not count below it, where an unsigned number would wrap round.
TEST(GameTimerSet, ZeroSecondsTicksOnceAtZero)
{
    CGameTimerSet timers;
    timers.Set(1, 7, 0);
    const auto ticks = timers.Advance();
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].secondsLeft, 0u);
    EXPECT_TRUE(timers.Empty());
}

TEST(TableLog, SendLinesCarrySubSizeAndHexBytes)
{
    const unsigned char action[8] = {0x80, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x00, 0x1F};
    // Each byte becomes two lower-case hex digits without gaps, after the sub id and the size;
    // with no bytes the line ends at the size.
    EXPECT_EQ(FormatSendLine(105, action, 8), "send 105 8 8000002a0000001f");
    EXPECT_EQ(FormatSendLine(107, nullptr, 0), "send 107 0");
    EXPECT_EQ(FormatSoundLine("GAME_START", false, true), "sound GAME_START once");
    EXPECT_EQ(FormatSoundLine("BK_SOUND", true, true), "sound BK_SOUND loop");
    EXPECT_EQ(FormatSoundLine("NOPE", false, false), "sound-failed NOPE");
}

TEST(TableLog, EachLineIsInTheFileAtOnce)
{
    const std::string path = ::testing::TempDir() + "table_log_test.txt";
    CTableLogFile log;
    ASSERT_TRUE(log.Open(path));
    log.Append("ready");
    // Opened while the log still holds the file, so the line is found only if Append has already
    // written it out.
    std::ifstream early(path);
    std::stringstream firstRead;
    firstRead << early.rdbuf();
    EXPECT_EQ(firstRead.str(), "ready\n") << "a line must be readable while the log is still open";
    log.Append("send 1 0");
    ASSERT_TRUE(log.Open(path));  // a new run starts a new file
    log.Append("sound X once");
    std::ifstream later(path);
    std::stringstream secondRead;
    secondRead << later.rdbuf();
    EXPECT_EQ(secondRead.str(), "sound X once\n");
    std::remove(path.c_str());
}

// Append without an open file must simply return, and a folder that does not exist makes Open
// answer false.
TEST(TableLog, WithoutAFileNothingHappens)
{
    CTableLogFile log;
    EXPECT_FALSE(log.IsOpen());
    log.Append("ready");
    EXPECT_FALSE(log.Open("/nonexistent-folder/x/log.txt"));
}

// One row of the table: the number of seats, the own chair, a chair, and the view seat expected
// for it.
struct SeatCase
{
    uint16_t seats, own, chair, seat;
};

// Every row fits (chair - own + 2) mod seats: with own chair 3 of 4, chair 0 gives -1, which wraps
// to seat 3; with own chair 2 of 3, chair 1 gives seat 1.
TEST(SeatMap, OwnChairIsSeatTwoAndTheMappingRoundTrips)
{
    const SeatCase cases[] = {
        {4, 0, 0, 2}, {4, 0, 1, 3}, {4, 0, 2, 0}, {4, 0, 3, 1}, {4, 3, 3, 2}, {4, 3, 0, 3},
        {4, 3, 1, 0}, {3, 0, 0, 2}, {3, 0, 1, 0}, {3, 0, 2, 1},  // seat 0 the player before, 1 the one after
        {3, 2, 2, 2}, {3, 2, 0, 0}, {3, 2, 1, 1},
    };
    for (const SeatCase& c : cases) {
        EXPECT_EQ(ViewSeatOfChair(c.chair, c.own, c.seats), c.seat)
            << "chair " << c.chair << " own " << c.own << " seats " << c.seats;
        EXPECT_EQ(ChairOfViewSeat(c.seat, c.own, c.seats), c.chair)
            << "seat " << c.seat << " own " << c.own << " seats " << c.seats;
    }
    // Chairs and seats count from 0, so chair 4 of four and seat 3 of three are the first ones
    // outside.
    EXPECT_EQ(ViewSeatOfChair(4, 0, 4), kInvalidSeat);
    EXPECT_EQ(ChairOfViewSeat(3, 0, 3), kInvalidSeat);
}

}  // namespace

#include "FrameCommandLine.h"

namespace {

TEST(FrameCommandLine, ReadsTableAndLogWithQuotedPaths)
{
    FrameCommandLine options;
    std::string error;
    // The quotes keep a path with a blank together and are not part of the result; two blanks
    // between options do no harm.
    ASSERT_TRUE(ParseFrameCommandLine("--log \"C:\\my logs\\t.log\"  --table t.txt", options, error)) << error;
    EXPECT_EQ(options.tablePath, "t.txt");
    EXPECT_EQ(options.logPath, "C:\\my logs\\t.log");
    // The same object is parsed into again, so the table path from the line before must be
    // cleared.
    ASSERT_TRUE(ParseFrameCommandLine("", options, error));
    EXPECT_TRUE(options.tablePath.empty());
}

TEST(FrameCommandLine, RefusesUnknownOptionsAndMissingNames)
{
    // In turn: a misspelt option, an option without its value, an empty quoted name and a word
    // that belongs to no option.
    const char* bad[] = {"--tabel x", "--table", "--log \"\"", "stray"};
    for (const char* line : bad) {
        FrameCommandLine options;
        std::string error;
        EXPECT_FALSE(ParseFrameCommandLine(line, options, error)) << line;
        // A refusal must come with a message.
        EXPECT_FALSE(error.empty()) << line;
    }
}

}  // namespace
