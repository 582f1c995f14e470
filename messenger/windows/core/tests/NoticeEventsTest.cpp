/*
 * Feeds contact events and presence facts to the notice handler and checks which notices and
 * profile windows it asks for, and what it sends to the session. A fixture ties the handler to a
 * recording window, a per-contact settings file, a queue of view requests and a clock the tests
 * set by hand. Events mostly enter through the dispatcher and are handled before the call returns,
 * so switches, lists and the clock must be set first and results can be read straight after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "MessengerConfig.h"
#include "NoticeEvents.h"
#include "NoticeSlide.h"

namespace {

// Records what it is asked to open instead of showing it. The order of the entries is the order of
// the calls.
struct CFakeNotices : INoticesView
{
    void OpenNotice(const tagNoticeContent& notice) override { notices.push_back(notice); }
    void OpenProfile(const tagProfileCard& card, const ProfileViewRequest& request, int friendCount) override
    {
        profiles.push_back({card, request, friendCount});
    }

    struct Profile
    {
        tagProfileCard card;
        ProfileViewRequest request;
        int friendCount;
    };
    std::vector<tagNoticeContent> notices;
    std::vector<Profile> profiles;
};

// The handler is built from references to the members above it and to those of the base. Members
// are constructed in the order they are declared, so the person file must stay above the person
// config, and both above the handler.
struct Fixture : CEventsFixture
{
    CFakeNotices window;
    CFakePersonFile personFile;
    CPersonConfig personConfig{personFile};
    CProfileRequests requests;
    uint32_t now = 0;
    // The clock is a function that reads the member when it is called, so a test can still change
    // the time after the fixture is built.
    CNoticeEvents noticeEvents{events, window, session, config, personConfig, requests, [this] { return now; }};
    // Connects the handler to the dispatcher. Without this step a dispatched request would reach
    // no notice.
    Fixture() { noticeEvents.Install(dispatcher); }

    void Request(const char* account, const char* text = "hi")
    {
        // The fields get values that differ from one another, so a field copied into the wrong
        // place shows up in the comparison.
        tagContactSummary contact;
        contact.nickname = "Otto";
        contact.userId = 77;
        contact.experience = 480;
        contact.faceId = 101;
        contact.genderText = "1";
        dispatcher.Dispatch(SdkSubscriptionRequestEvent(account, contact, text));
    }
};

}  // namespace

TEST(NoticeEvents, AFriendRequestOpensANoticeWithTheRequesterAndTheCountToItsLimit)
{
    Fixture f;
    // 150 friends and 49 blocked contacts make 199. Were the 20 strangers counted as well, the
    // result would be 219.
    f.friends.Fill(150);
    f.strangers.Fill(20);
    f.blacklist.Fill(49);
    f.Request("otto", "你好");
    ASSERT_EQ(f.window.notices.size(), 1u);
    const tagNoticeContent& notice = f.window.notices[0];
    EXPECT_EQ(notice.kind, kNoticeRequest);
    EXPECT_EQ(notice.account, "otto");
    EXPECT_EQ(notice.nickname, "Otto");
    EXPECT_EQ(notice.requestText, "你好");
    EXPECT_EQ(notice.friendCount, 199) << "friends and blacklist, not strangers";
    EXPECT_EQ(notice.userId, 77);
    EXPECT_EQ(notice.experience, 480);
    EXPECT_EQ(notice.faceId, 101);
    EXPECT_EQ(notice.genderText, "1");
    EXPECT_TRUE(f.session.calls.empty()) << "nothing is answered before the user does";
}

TEST(NoticeEvents, ARequestRefusedForAllOrForGoodIsAnsweredAtOnceWithoutANotice)
{
    struct Case
    {
        const char* what;
        bool refuseAll;
        const char* refuseAdd;  // the contact's [RefuseAdd] value, or null for none
        bool refused;
    };
    // The contact's own value follows the same rule as the other switches: text that begins with
    // FALSE in capitals means no, and other text means yes. So "false" refuses and "FALSEx" does
    // not. Either switch is enough to refuse.
    const Case cases[] = {
        {"nothing set", false, nullptr, false},    {"RefuseAllAddRequest", true, nullptr, true},
        {"refused for good", false, "TRUE", true}, {"lower case still counts", false, "false", true},
        {"FALSE", false, "FALSE", false},          {"FALSEx", false, "FALSEx", false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.config.refuseAllAddRequest = c.refuseAll;
        // With null the key is left out altogether, which reads as not refused. An empty text
        // would be a different case.
        if (c.refuseAdd)
            f.personFile.values["RefuseAdd/otto_RefuseAdd"] = c.refuseAdd;
        f.Request("otto");
        // The two outcomes exclude each other: a refused request is answered with one "remove" and
        // shows nothing, and an accepted one shows one notice and sends nothing.
        EXPECT_EQ(f.session.calls, c.refused ? std::vector<std::string>{"remove otto"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(f.window.notices.size(), c.refused ? 0u : 1u) << c.what;
    }
}

TEST(NoticeEvents, ARefusalShowsItsNoticeAndTakesTheContactOutOfTheFriends)
{
    Fixture f;
    // Otto is entered with a last argument of 1 and Nora with 0. Once Otto is removed the caption
    // must fall to 0 of 1, so both of its numbers are checked.
    f.friends.AddEntry("otto", "Otto", 77, 0, 0, "1", 1);
    f.friends.AddEntry("nora", "Nora", 78, 0, 0, "0", 0);
    f.dispatcher.Dispatch(SdkUnsubscribedEvent("otto", "Otto"));
    ASSERT_EQ(f.window.notices.size(), 1u);
    EXPECT_EQ(f.window.notices[0].kind, kNoticeRefusal);
    EXPECT_EQ(f.window.notices[0].account, "otto");
    EXPECT_EQ(f.window.notices[0].nickname, "Otto");
    EXPECT_EQ(f.window.notices[0].requestText, "");
    EXPECT_EQ(f.friends.GetCount(), 1);
    EXPECT_EQ(f.view.captions[GROUP_FRIENDS], "我的好友(0/1)");
    ASSERT_EQ(f.link.sent.size(), 2u) << "the report: the all-zero record and the one friend left";

    // A refusal from someone not among the friends: the notice, nothing else.
    f.link.sent.clear();
    f.dispatcher.Dispatch(SdkUnsubscribedEvent("walt", "walt"));
    // The first notice is still in the list, so two means that this refusal added one.
    EXPECT_EQ(f.window.notices.size(), 2u);
    EXPECT_TRUE(f.link.sent.empty());
}

TEST(NoticeEvents, EachCardTakesTheOldestViewRequestOrTheDefault)
{
    Fixture f;
    f.friends.Fill(3);
    f.blacklist.Fill(2);
    // Two requests wait for three cards. They carry no account, so cards are matched to them
    // purely by order of arrival.
    f.requests.Push({0, 0, 0});
    f.requests.Push({1, 1, 1});
    SdkVCardEvent card("peggy");
    card.nickname = "佩吉";
    card.userid = "601";
    for (int i = 0; i < 3; ++i)
        f.dispatcher.Dispatch(card);
    ASSERT_EQ(f.window.profiles.size(), 3u);
    // The first two rows are the queued requests, oldest first. The third card finds the queue
    // empty and gets the default: show the add button and check the limit, but send no refusal
    // when it is reached.
    const int32_t expected[3][3] = {{0, 0, 0}, {1, 1, 1}, {1, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        const ProfileViewRequest& request = f.window.profiles[static_cast<size_t>(i)].request;
        EXPECT_EQ(request.showAddButton, expected[i][0]) << "card " << i;
        EXPECT_EQ(request.checkLimit, expected[i][1]) << "card " << i;
        EXPECT_EQ(request.refuseAtLimit, expected[i][2]) << "card " << i;
    }
    EXPECT_EQ(f.window.profiles[0].card.account, "peggy");
    EXPECT_EQ(f.window.profiles[0].card.userId, 601);
    // 3 friends and 2 blocked contacts, the same count a friend request shows.
    EXPECT_EQ(f.window.profiles[0].friendCount, 5);
    EXPECT_EQ(f.requests.Count(), 0u);
}

TEST(NoticeEvents, PresenceNoticesOnlyForFriendsWhoChangedAndNotRightAfterLogin)
{
    struct Case
    {
        const char* what;
        tagPresenceFacts facts;
        bool notNotify;
        const char* presentTip;  // null: no key
        const char* expected;    // the notice's kind, or null
    };
    // The facts are, in order, the presence, whether the contact is a friend, whether it is in the
    // list, whether its presence changed, and the milliseconds since login. An online notice is
    // held back at 3000 and shown at 6000, while an offline one is shown after just 1000. Cases
    // that test another reason for silence use 60000, so the wait after login cannot be what
    // silences them.
    const Case cases[] = {
        {"online 6 s after login", {1, true, true, true, 6000}, false, nullptr, kNoticeOnline},
        {"online 3 s after login", {1, true, true, true, 3000}, false, nullptr, nullptr},
        {"offline 1 s after login", {6, true, true, true, 1000}, false, nullptr, kNoticeOffline},
        {"away counts as online and raises nothing", {3, true, true, true, 60000}, false, nullptr, nullptr},
        {"NotNotifyFriendPresent", {1, true, true, true, 60000}, true, nullptr, nullptr},
        {"the contact's switch FALSE", {6, true, true, true, 60000}, false, "FALSE", nullptr},
        {"the contact's switch TRUE", {6, true, true, true, 60000}, false, "TRUE", kNoticeOffline},
        {"unchanged", {1, true, true, false, 60000}, false, nullptr, nullptr},
        {"not in the list", {1, true, false, true, 60000}, false, nullptr, nullptr},
        {"a stranger", {1, false, true, true, 60000}, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.config.notNotifyFriendPresent = c.notNotify;
        // A missing key leaves the contact's notices on, as the cases with null show. The text
        // FALSE turns them off for this contact alone.
        if (c.presentTip)
            f.personFile.values["PresentTip/vera_PresentTip"] = c.presentTip;
        // Called directly, not through the dispatcher, so that a single fact can be changed while
        // the rest stay fixed.
        f.noticeEvents.OnFriendPresence(c.facts, "vera", "薇拉");
        if (!c.expected) {
            EXPECT_TRUE(f.window.notices.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(f.window.notices.size(), 1u) << c.what;
        EXPECT_EQ(f.window.notices[0].kind, c.expected) << c.what;
        EXPECT_EQ(f.window.notices[0].account, "vera") << c.what;
        EXPECT_EQ(f.window.notices[0].nickname, "薇拉") << c.what;
    }
}

// The decision above, reached through the friends list's own presence handler: the tick of the
// session's last connect against the clock, the friend's nickname from its record.
TEST(NoticeEvents, AFriendsPresenceReachesTheNoticeThroughTheListsHandler)
{
    struct Case
    {
        const char* what;
        const char* group;
        int32_t presence;
        uint32_t connectTick, now;
        const char* expected;
    };
    // The time since login is the unsigned difference of the two ticks, so it survives a wrap:
    // 0x1000 - 0xFFFFF000 gives 0x2000, or 8192 ms, which is long enough. The stranger has 69000
    // ms behind it, so its silence comes from the group.
    const Case cases[] = {
        {"online 6 s after login", "好友", 1, 1000, 7000, kNoticeOnline},
        {"online 3 s after login", "好友", 1, 1000, 4000, nullptr},
        {"the tick count wrapped", "好友", 1, 0xFFFFF000u, 0x1000u, kNoticeOnline},
        {"a stranger", "陌生人", 1, 1000, 70000, nullptr},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The same contact is put in both lists, so the group named in the event decides which
        // list handles it. The last argument of 0 makes the presence of 1 a change.
        f.friends.AddEntry("vera", "薇拉", 5, 0, 0, "0", 0);
        f.strangers.AddEntry("vera", "薇拉", 5, 0, 0, "0", 0);
        f.session.connectTick = c.connectTick;
        f.now = c.now;
        SdkPresenceEvent presence("vera");
        presence.group = c.group;
        presence.presence = c.presence;
        f.dispatcher.Dispatch(presence);
        if (!c.expected) {
            EXPECT_TRUE(f.window.notices.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(f.window.notices.size(), 1u) << c.what;
        EXPECT_EQ(f.window.notices[0].kind, c.expected) << c.what;
        EXPECT_EQ(f.window.notices[0].nickname, "薇拉") << c.what;
    }
}
