/*
 * Checks how Scenario::Parse turns script text into settings and a timeline. One test parses empty
 * text and looks at the defaults; the other feeds one script with out-of-order events and two bad
 * lines, then checks the fields and the error list. Neither needs the SDK or a window.
 */
#include <gtest/gtest.h>

#include "Scenario.h"

namespace {

TEST(Scenario, DefaultsDescribeAWorkingRoom)
{
    // Empty text is valid input and leaves the struct's initial values in place.
    const Scenario scenario = Scenario::Parse("");
    EXPECT_TRUE(scenario.connectOk);
    EXPECT_EQ(scenario.loginError, 0u);
    EXPECT_EQ(scenario.enterError, 0u);
    EXPECT_EQ(scenario.videoDevices.size(), 2u);
    EXPECT_EQ(scenario.audioDevices.size(), 2u);
}

TEST(Scenario, ReadsEveryKeyAndSortsTheTimeline)
{
    std::vector<std::string> errors;
    // The comment line ends in \r\n and the others in \n; both endings must be accepted, and the
    // comment must not count as an error.
    const Scenario scenario = Scenario::Parse("# a room\r\n"
                                              "connect fail\n"
                                              "login 4321 7\n"
                                              "enter fail 12\n"
                                              "member 2001 2002\n"
                                              "member 2003\n"
                                              "video-device Front Camera\n"
                                              "audio-device none\n"
                                              "frame 640 480\n"
                                              "fps 0\n"
                                              "audio 8 2 1200\n"
                                              "at 300 leave 2001\n"
                                              "at 100 enter 2004\n"
                                              "at 200 camera 2002 2\n"
                                              "at 250 notice 1233 5 6\n"
                                              "at 400 linkclosed\n"
                                              "at x enter\n"
                                              "colour blue\n",
                                              &errors);
    EXPECT_FALSE(scenario.connectOk);
    EXPECT_EQ(scenario.loginUserId, 4321u);
    EXPECT_EQ(scenario.loginError, 7u);
    EXPECT_EQ(scenario.enterError, 12u);
    // A second member line adds to the first instead of replacing it.
    EXPECT_EQ(scenario.members, (std::vector<std::uint32_t>{2001, 2002, 2003}));
    EXPECT_EQ(scenario.videoDevices, (std::vector<std::string>{"Front Camera"}));
    // The word none empties the list, so the two default microphones are gone.
    EXPECT_TRUE(scenario.audioDevices.empty());
    EXPECT_EQ(scenario.frameWidth, 640);
    EXPECT_EQ(scenario.frameHeight, 480);
    EXPECT_EQ(scenario.framesPerSecond, 0);
    EXPECT_EQ(scenario.audioBits, 8);
    EXPECT_EQ(scenario.audioChannels, 2);
    // Six lines start with "at", but "at x enter" has no valid time, which leaves five. The
    // assertion also protects the indexing below.
    ASSERT_EQ(scenario.timeline.size(), 5u);
    const std::uint32_t times[] = {100, 200, 250, 300, 400};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(scenario.timeline[i].atMs, times[i]) << "event " << i;
    EXPECT_EQ(scenario.timeline[0].kind, ScenarioEvent::Kind::Enter);
    // Index 2 is the event at 250 ms: its message 1233 lands in userId, 5 in value and 6 in extra.
    EXPECT_EQ(scenario.timeline[2].userId, 1233u);
    EXPECT_EQ(scenario.timeline[2].extra, 6u);
    // Rejected lines are reported whole, without their line end and in script order.
    EXPECT_EQ(errors, (std::vector<std::string>{"at x enter", "colour blue"}));
}

}  // namespace
