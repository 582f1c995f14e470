/*
 * Checks ParseTableScript, which turns line-based text into a TableScript of table settings, users
 * and an ordered list of steps. The first test feeds one long script and compares the fields it
 * yields, and the next two cover defaults, a three-seat table and an own user who only watches.
 * The parameterized suite feeds broken scripts and expects a false return, the number of the
 * offending line, a telling part of the message and an output script that keeps its former value.
 */
#include <gtest/gtest.h>

#include <string>

#include "TableScript.h"

namespace {

// Step indexes follow the order of the step lines, from snapshot at 0 to close at 12, so a line
// added to the text shifts the checks that come after it.
TEST(TableScript, ReadsSettingsPlayersAndStepsInOrder)
{
    const std::string text = "# a mahjong table\n"
                             "genre 2\n"
                             "random-seat on\n"
                             "sound off\n"
                             "watch-allowed on\n"
                             "user-watch off\n"
                             "me 1\n"
                             "player 0 female 1001 3 Alice Smith\n"
                             "player 1 male 1002 0 Bob\n"
                             "watcher 2 male 77 Carl\n"
                             "\n"
                             "snapshot 0 00*12\n"
                             "wait 250\n"
                             "command 100 01 02 w:513 d:16909060 ff\n"
                             "wait-send 105 4000\n"
                             "wait-send 105 bytes 02 w:7\n"
                             "wait-send 107 10 bytes 01\n"
                             "wait-ready\n"
                             "enter player 3 female 1004 0 Dora\n"
                             "leave 0\n"
                             "leave watcher 77\n"
                             "watch-mode on\n"
                             "status 1 3\n"
                             "close\n";
    TableScript script;
    TableScriptError error;
    ASSERT_TRUE(ParseTableScript(text, script, error)) << error.Text();

    EXPECT_EQ(script.genre, 2);
    EXPECT_TRUE(script.randomSeat);
    EXPECT_FALSE(script.sound);
    EXPECT_TRUE(script.watchAllowed);
    EXPECT_FALSE(script.userWatchAllowed);
    EXPECT_EQ(script.ownChair, 1);
    EXPECT_FALSE(script.ownWatcher);

    // Players and watchers share one list in text order, which puts the watcher from the third
    // user line at index 2.
    ASSERT_EQ(script.users.size(), 3u);
    // The nickname is the rest of the line, so the space inside it survives.
    EXPECT_EQ(script.users[0].nickname, "Alice Smith");
    EXPECT_FALSE(script.users[0].male);
    EXPECT_EQ(script.users[0].userId, 1001u);
    EXPECT_EQ(script.users[0].status, 3);
    EXPECT_TRUE(script.users[2].watcher);
    EXPECT_EQ(script.users[2].chair, 2);

    ASSERT_EQ(script.steps.size(), 13u);
    // Both steps wait for 105, but step 3 gives just a time while step 4 gives payload bytes, and
    // matchBytes tells the two forms apart.
    EXPECT_FALSE(script.steps[3].matchBytes);
    EXPECT_TRUE(script.steps[4].matchBytes);
    EXPECT_EQ(script.steps[4].bytes, (std::vector<uint8_t>{2, 7, 0}));
    // With no number before the word "bytes" the default wait applies; step 5 gives its own 10.
    EXPECT_EQ(script.steps[4].milliseconds, kTableScriptDefaultWaitMs);
    EXPECT_EQ(script.steps[5].milliseconds, 10u);
    EXPECT_EQ(script.steps[5].bytes, std::vector<uint8_t>{1});
    // Steps 4 and 5 are checked by now and get removed, so wait-ready moves from index 6 to 4 and
    // close from 12 to 10. The indexes below count in the shortened list.
    script.steps.erase(script.steps.begin() + 4, script.steps.begin() + 6);
    EXPECT_EQ(script.steps[0].kind, TableStepKind::Snapshot);
    EXPECT_EQ(script.steps[0].bytes, std::vector<uint8_t>(12, 0));
    // Line numbers start at 1 and count the comment line and the blank line too, which makes the
    // snapshot line number 12.
    EXPECT_EQ(script.steps[0].line, 12);
    EXPECT_EQ(script.steps[1].milliseconds, 250u);
    // Plain tokens are hex bytes, while w: and d: take decimal numbers stored low byte first: 513
    // is 0x0201 and gives 01 02, and 16909060 is 0x01020304 and gives 04 03 02 01.
    const std::vector<uint8_t> payload{0x01, 0x02, 0x01, 0x02, 0x04, 0x03, 0x02, 0x01, 0xFF};
    EXPECT_EQ(script.steps[2].sub, 100);
    EXPECT_EQ(script.steps[2].bytes, payload);
    EXPECT_EQ(script.steps[3].kind, TableStepKind::WaitSend);
    EXPECT_EQ(script.steps[3].milliseconds, 4000u);
    EXPECT_EQ(script.steps[4].kind, TableStepKind::WaitReady);
    EXPECT_EQ(script.steps[4].milliseconds, kTableScriptDefaultWaitMs);
    EXPECT_EQ(script.steps[5].user.nickname, "Dora");
    EXPECT_EQ(script.steps[6].chair, 0);
    EXPECT_FALSE(script.steps[6].flag);
    EXPECT_TRUE(script.steps[7].flag);
    EXPECT_EQ(script.steps[7].user.userId, 77u);
    EXPECT_TRUE(script.steps[8].flag);
    EXPECT_EQ(script.steps[9].status, 3);
    EXPECT_EQ(script.steps[10].kind, TableStepKind::Close);
}

// Empty input is a valid script, and the seat count then stays at its default of 4.
TEST(TableScript, EmptyTextIsAnEmptyTable)
{
    TableScript script;
    TableScriptError error;
    ASSERT_TRUE(ParseTableScript("", script, error));
    EXPECT_TRUE(script.users.empty());
    EXPECT_TRUE(script.steps.empty());
    EXPECT_EQ(script.seatCount, 4);
}

TEST(TableScript, ThreeSeatTableAndOwnWatcher)
{
    TableScript script;
    TableScriptError error;
    ASSERT_TRUE(ParseTableScript("seats 3\nme 2 watching\nplayer 2 male 5 0 X\n", script, error)) << error.Text();
    EXPECT_EQ(script.seatCount, 3);
    EXPECT_TRUE(script.ownWatcher);
    // The user id after "watching" is optional and reads as 0 when left out.
    EXPECT_EQ(script.ownUserId, 0u);
    ASSERT_TRUE(ParseTableScript("me 1 watching 4007\n", script, error)) << error.Text();
    EXPECT_EQ(script.ownUserId, 4007u);
    EXPECT_FALSE(ParseTableScript("me 1 watching Sam\n", script, error));
    EXPECT_FALSE(ParseTableScript("seats 3\nplayer 3 male 5 0 X\n", script, error));
    EXPECT_EQ(error.line, 2);
}

// One broken script with the 1-based line the parser must blame and a substring its message must
// contain, so the rest of the wording may change freely.
struct BadScript
{
    const char* text;
    int line;
    const char* messagePart;
};

// Adds nothing of its own; TEST_P needs a fixture class that carries the parameter type.
class TableScriptErrors : public ::testing::TestWithParam<BadScript>
{};

TEST_P(TableScriptErrors, NameTheLineAndLeaveTheScriptUnchanged)
{
    const BadScript& bad = GetParam();
    TableScript script;
    // A marker value that none of the cases sets. The first case has a valid "genre 1" before its
    // bad line, so a parser writing straight into the output would leave 1 here.
    script.genre = 42;
    TableScriptError error;
    ASSERT_FALSE(ParseTableScript(bad.text, script, error)) << bad.text;
    EXPECT_EQ(error.line, bad.line) << "got line " << error.line << ", expected " << bad.line
                                    << " for: " << error.message;
    EXPECT_NE(error.message.find(bad.messagePart), std::string::npos)
        << "got '" << error.message << "', expected it to mention '" << bad.messagePart << "'";
    EXPECT_EQ(script.genre, 42) << "a failed parse must not touch the script";
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with the line prefix.
    EXPECT_EQ(error.Text().rfind("line " + std::to_string(bad.line) + ": ", 0), 0u) << error.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableScriptErrors,
    ::testing::Values(BadScript{"genre 1\ncomand 100 00\n", 2, "unknown keyword 'comand'"},
                      BadScript{"command 100 0g\n", 1, "bad payload byte '0g'"},
                      BadScript{"command 100 123\n", 1, "bad payload byte"},
                      BadScript{"command 100 00*70000\n", 1, "above 65535"},
                      BadScript{"command 100 00*40000 00*40000\n", 1, "longer than 65535"},
                      BadScript{"command 70000 00\n", 1, "sub id 70000 is above 65535"},
                      BadScript{"\n\nplayer 4 male 1 0 Bob\n", 3, "chair 4 is not below"},
                      BadScript{"player 0 robot 1 0 Bob\n", 1, "gender must be male or female"},
                      BadScript{"player 0 male 1 0\n", 1, "missing nickname"},
                      BadScript{"player 0 male 1 0 A\nplayer 0 male 2 0 B\n", 2, "has a player already"},
                      BadScript{"player 0 male 1 0 ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456\n", 1, "longer than 31 bytes"},
                      BadScript{"sound maybe\n", 1, "on or off"},
                      BadScript{"wait 1\ngenre 2\n", 2, "after the first step"},
                      BadScript{"wait -5\n", 1, "not a number"}, BadScript{"wait 5 6\n", 1, "unexpected '6'"},
                      BadScript{"me 9\n", 1, "own chair"}, BadScript{"me 3\nseats 3\n", 2, "own chair"},
                      BadScript{"enter guest 1 male 1 0 A\n", 1, "player or watcher"},
                      BadScript{"command 100 w:70000\n", 1, "above 65535"},
                      BadScript{"wait-send 105 100 02\n", 1, "expected 'bytes'"},
                      BadScript{"wait-ready bytes 01\n", 1, "expected 'bytes'"}));

}  // namespace
