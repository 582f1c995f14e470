/*
 * Checks the friend roster from both of its ends: what it puts into the event queue for the user,
 * and what it sends to the server through a recording wire. Tests feed it parsed roster XML,
 * presences, subscription stanzas or user operations, then compare the events and the recorded
 * lines. Both outputs pile up until emptied, so most tests call Events() and clear wire.sent after
 * their setup to judge only the step that follows. The account is me@localhost throughout, and
 * contacts are addressed on the same host.
 */
#include <gtest/gtest.h>

#include "BeginNativeHeaders.h"
#include <gloox/jid.h>
#include "EndNativeHeaders.h"

#include "FriendRoster.h"
#include "PackedFields.h"
#include "SdkEventQueue.h"
#include "XmlFixture.h"

namespace {

// Records what the roster would send, one line per stanza.
class CRecordingWire : public IRosterWire
{
public:
    void SendRosterItem(const std::string& jid, const std::string& name,
                        const std::vector<std::string>& groups) override
    {
        std::string line = "set " + jid + " name=" + name;
        for (const auto& group : groups)
            line += " group=" + group;
        sent.push_back(line);
    }
    void SendRosterRemove(const std::string& jid, const std::string& subscription) override
    {
        // The line starts with the subscription text itself, which keeps "remove" and
        // "removemylist" apart in the comparisons.
        sent.push_back(subscription + " " + jid);
    }
    void SendSubscription(const std::string& jid, Presence type, const std::string& status) override
    {
        // Indexed by the enum value, so the order of these texts must follow that of
        // IRosterWire::Presence.
        static const char* names[] = {"subscribe", "subscribed", "unsubscribe", "unsubscribed"};
        sent.push_back(std::string(names[type]) + " " + jid + (status.empty() ? "" : " status=" + status));
    }
    std::vector<std::string> sent;
};

// Packs a nickname with fixed other fields. Calling it again with the same nickname gives the same
// text, so tests use it both for the input item and for the name they expect to be sent.
std::string Name(const std::string& nickname, int32_t userId = 1)
{
    std::string name;
    PackRosterName(name, nickname, userId, 2, 3, "1");
    return name;
}

// The values are pasted into the XML unescaped, so they must not contain quotes or markup. An
// empty name or group leaves the attribute or element out altogether.
std::string Item(const std::string& user, const std::string& subscription, const std::string& name, bool ask = false,
                 const std::string& group = "")
{
    std::string xml = "<item jid='" + user + "@localhost' subscription='" + subscription + "'";
    if (ask)
        xml += " ask='subscribe'";
    if (!name.empty())
        xml += " name='" + name + "'";
    xml += ">";
    if (!group.empty())
        xml += "<group>" + group + "</group>";
    return xml + "</item>";
}

std::unique_ptr<gloox::Tag> Query(const std::string& items)
{
    return ParseXml("<query xmlns='jabber:iq:roster'>" + items + "</query>");
}

class FriendRosterTest : public ::testing::Test
{
protected:
    FriendRosterTest() : roster(queue, wire) { roster.Reset("localhost", "me@localhost"); }

    // Takes the events out of the queue; a call whose result is dropped serves to discard what the
    // setup produced.
    std::vector<std::unique_ptr<SdkEvent>> Events() { return queue.TakeAll(); }
    void Login(const std::string& items) { roster.OnRosterResult(*Query(items)); }

    // The queue and the wire must stay declared before the roster: members are built in this
    // order, and the roster's constructor is given both.
    SdkEventQueue queue;
    CRecordingWire wire;
    CFriendRoster roster;
};

}  // namespace

// The ten items cover the outcomes of a login. Friends a1, d4 and d7 are listed; b1 is listed as
// blacklisted and also unsubscribed and removed on the server. c0, c1 and the unpacked name e1 are
// removed without an entry, c1 after an unsubscribe because its request is still open. d5, d6 and
// e6 cause neither an event nor a stanza.
TEST_F(FriendRosterTest, LoginListsFriendsAndBlacklistAndCleansUpTheRest)
{
    Login(Item("a1", "both", Name("好友甲")) + Item("b1", "both", Name("黑"), false, "heimingdan") +
          Item("c0", "none", Name("无")) + Item("c1", "none", Name("等"), true) + Item("d4", "to", Name("乙")) +
          Item("d5", "to", Name("丁"), true) + Item("d6", "from", Name("戊")) + Item("d7", "from", Name("丙"), true) +
          Item("e1", "both", "Plain") + Item("e6", "from", "Plain"));
    struct Expected
    {
        const char* account;
        const char* group;
        int32_t subscription;
    };
    const Expected expected[] = {
        {"a1", kGroupFriends, 8},
        {"b1", kGroupBlacklist, 8},
        {"d4", kGroupFriends, 4},
        {"d7", kGroupFriends, 7},
    };
    auto events = Events();
    // Four entries and the closing mark. This has to be an ASSERT, since the loop and the last
    // check index into the list.
    ASSERT_EQ(events.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(events[i]->kind, EVT_ROSTER_ENTRY) << i;
        const auto& entry = events[i]->As<SdkRosterEntryEvent>();
        EXPECT_EQ(entry.account, expected[i].account);
        EXPECT_EQ(entry.group, expected[i].group) << entry.account;
        EXPECT_EQ(entry.subscription, expected[i].subscription) << entry.account;
        EXPECT_EQ(entry.sortNow, 0);
    }
    EXPECT_EQ(events[4]->kind, EVT_ROSTER_DONE);
    // Comparing whole vectors also fixes the order: the commands follow the items, and an
    // unsubscribe goes out before the removal of the same contact.
    EXPECT_EQ(wire.sent,
              (std::vector<std::string>{"unsubscribe b1@localhost", "remove b1@localhost", "remove c0@localhost",
                                        "unsubscribe c1@localhost", "remove c1@localhost", "remove e1@localhost"}));
}

// "from" is 6 and "to" with ask is 5, and neither counts as a friend subscription. With nothing
// listed there is no EVT_ROSTER_DONE either, so a receiver cannot count on that mark after every
// login.
TEST_F(FriendRosterTest, LoginWithOnlyStrangersHasNoRosterDone)
{
    Login(Item("d6", "from", Name("戊")) + Item("d5", "to", Name("丁"), true));
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(wire.sent.empty());
}

TEST_F(FriendRosterTest, RemoveMyListPushRemovesAKnownItemAndAddsAnUnknownOne)
{
    Login(Item("a1", "both", Name("甲")));
    Events();
    roster.OnRosterPush(gloox::JID(""), *Query(Item("a1", "removemylist", Name("甲"))));
    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    // The removal is announced for all three lists, although a1 was only among the friends.
    const char* groups[] = {kGroupFriends, kGroupStrangers, kGroupBlacklist};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i]->kind, EVT_ITEM_REMOVED);
        EXPECT_EQ(events[i]->As<SdkItemRemovedEvent>().group, groups[i]);
    }
    EXPECT_EQ(roster.Find("a1@localhost"), nullptr);

    // The same text for an account that is not in the table acts as an addition. It is no known
    // subscription state, so the entry carries 0 and lands among the strangers.
    roster.OnRosterPush(gloox::JID(""), *Query(Item("z9", "removemylist", Name("新"))));
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->kind, EVT_ROSTER_ENTRY);
    EXPECT_EQ(events[0]->As<SdkRosterEntryEvent>().group, kGroupStrangers);
    EXPECT_EQ(events[0]->As<SdkRosterEntryEvent>().subscription, 0) << "unknown subscription text";
    // A plain "remove" for an unknown item is skipped.
    roster.OnRosterPush(gloox::JID(""), *Query(Item("y8", "remove", Name("x"))));
    EXPECT_TRUE(Events().empty());
}

TEST_F(FriendRosterTest, RosterPushIsTakenOnlyFromTheOwnAccountOrTheServer)
{
    struct Case
    {
        const char* from;
        bool taken;
    };
    // An empty sender and the own bare address are accepted. The own address with a resource is
    // refused, and so is the bare server name.
    const Case cases[] = {
        {"", true},           {"me@localhost", true},     {"me@localhost/other", false}, {"mallory@localhost", false},
        {"localhost", false}, {"me@evil.example", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh account for each case, so an item accepted earlier cannot make a later refusal
        // look like a success.
        const std::string user = "p" + std::to_string(n++);
        roster.OnRosterPush(gloox::JID(c.from), *Query(Item(user, "both", Name("x"))));
        EXPECT_EQ(!Events().empty(), c.taken) << "from '" << c.from << "'";
        EXPECT_EQ(roster.Find(user + "@localhost") != nullptr, c.taken) << c.from;
    }
}

TEST_F(FriendRosterTest, ItemUpdatesNameTheListsTheContactMovesBetween)
{
    Login(Item("a1", "both", Name("甲")) + Item("s1", "from", Name("乙")));
    Events();
    struct Case
    {
        std::string item;
        const char* to;
        const char* from1;
        const char* from2;
        int32_t count;
    };
    // The cases run in order on one roster and build on each other: s1 goes from strangers to
    // blacklist, then friends, then strangers again. A move to the blacklist names one source,
    // chosen by the subscription: friends for "both", strangers for "from". A move to another list
    // names both remaining lists with a count of 2, whichever one the contact was really in, so
    // the last case gives friends and blacklist although s1 was a friend.
    const Case cases[] = {
        {Item("a1", "both", Name("甲"), false, "heimingdan"), kGroupBlacklist, kGroupFriends, "", 1},
        {Item("s1", "from", Name("乙"), false, "heimingdan"), kGroupBlacklist, kGroupStrangers, "", 1},
        {Item("s1", "to", Name("乙")), kGroupFriends, kGroupStrangers, kGroupBlacklist, 2},
        {Item("s1", "from", Name("乙")), kGroupStrangers, kGroupFriends, kGroupBlacklist, 2},
    };
    for (const Case& c : cases) {
        roster.OnRosterPush(gloox::JID(""), *Query(c.item));
        auto events = Events();
        ASSERT_EQ(events.size(), 1u) << c.item;
        ASSERT_EQ(events[0]->kind, EVT_ITEM_UPDATED);
        const auto& update = events[0]->As<SdkItemUpdatedEvent>();
        EXPECT_EQ(update.toGroup, c.to) << c.item;
        EXPECT_EQ(update.fromGroup1, c.from1) << c.item;
        EXPECT_EQ(update.fromGroup2, c.from2) << c.item;
        EXPECT_EQ(update.fromCount, c.count) << c.item;
    }
    // An update to a plain name is not shown.
    roster.OnRosterPush(gloox::JID(""), *Query(Item("a1", "both", "Plain")));
    EXPECT_TRUE(Events().empty());
}

TEST_F(FriendRosterTest, PresenceOfAnItemCarriesItsListAndStatus)
{
    Login(Item("a1", "both", Name("甲")) + Item("s1", "from", Name("乙")));
    Events();
    std::string status;
    // The numbers are all different, so a mixed-up field would show: 6 must come back as the face,
    // 7 as the experience and 9 as the room.
    PackPresenceStatus(status, "甲甲", 5, 6, 7, 8, 9);
    roster.OnPresence(gloox::JID("a1@localhost/spark"), 1, status);
    // An unreadable status does not drop the presence: the event still comes with presence 3, but
    // with valid = 0.
    roster.OnPresence(gloox::JID("s1@localhost/spark"), 3, "not packed");
    // The status sent here is readable, which proves that it is ignored because of presence 6 and
    // not because of its text.
    roster.OnPresence(gloox::JID("a1@localhost/spark"), 6, status);
    roster.OnPresence(gloox::JID("nobody@localhost/spark"), 1, status);
    roster.OnPresence(gloox::JID("me@localhost/other"), 1, status);
    auto events = Events();
    ASSERT_EQ(events.size(), 3u) << "presences of non-roster and own resources are dropped";
    const auto& online = events[0]->As<SdkPresenceEvent>();
    EXPECT_EQ(online.group, kGroupFriends);
    EXPECT_EQ(online.valid, 1);
    EXPECT_EQ(online.nickname, "甲甲");
    EXPECT_EQ(online.faceId, 6);
    EXPECT_EQ(online.experience, 7);
    EXPECT_EQ(online.roomId, 9);
    const auto& away = events[1]->As<SdkPresenceEvent>();
    EXPECT_EQ(away.group, kGroupStrangers);
    EXPECT_EQ(away.presence, 3);
    EXPECT_EQ(away.valid, 0);
    const auto& offline = events[2]->As<SdkPresenceEvent>();
    EXPECT_EQ(offline.presence, 6);
    EXPECT_EQ(offline.valid, 0) << "an unavailable presence carries no status";
    EXPECT_EQ(offline.userId, 0);
}

TEST_F(FriendRosterTest, SubscriptionRequestsWaitForTheUser)
{
    Login(Item("a1", "to", Name("甲")) + Item("b1", "both", Name("黑"), false, "heimingdan"));
    Events();
    wire.sent.clear();

    // Already in the roster: answered at once and subscribed back with the item's name.
    roster.OnSubscription(gloox::JID("a1@localhost"), IRosterWire::Subscribe, "");
    // The contact's request is accepted first, then the item is written with its stored name, and
    // last the own request goes out.
    EXPECT_EQ(wire.sent, (std::vector<std::string>{"subscribed a1@localhost", "set a1@localhost name=" + Name("甲"),
                                                   "subscribe a1@localhost"}));
    EXPECT_TRUE(Events().empty());

    // A new requester with the documented message: two events, no answer yet.
    wire.sent.clear();
    // Spelled out instead of built with PackSubscribeMessage, so the format itself is pinned: a
    // change made to packer and reader alike would still fail here.
    roster.OnSubscription(gloox::JID("new@localhost"), IRosterWire::Subscribe, "YWJj#MTI=#MA==#Mw==#MQ==#aGk=");
    // front() is evaluated only when the expectation fails, and then the vector is not empty. The
    // same holds for the other messages of this form.
    EXPECT_TRUE(wire.sent.empty()) << "answered before the user decided: " << wire.sent.front();
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    const auto& request = events[0]->As<SdkSubscriptionRequestEvent>();
    EXPECT_EQ(request.kind, EVT_SUBSCRIPTION_REQUEST);
    EXPECT_EQ(request.nickname, "abc");
    EXPECT_EQ(request.userId, 12);
    EXPECT_EQ(request.experience, 0);
    EXPECT_EQ(request.faceId, 3);
    EXPECT_EQ(request.genderText, "1");
    EXPECT_EQ(request.requestText, "hi");
    const auto& entry = events[1]->As<SdkRosterEntryEvent>();
    // Besides the request, the sender is listed among the strangers with subscription 6 ("from").
    // sortNow is 1 here, unlike the entries of a login, which carry 0.
    EXPECT_EQ(entry.group, kGroupStrangers);
    EXPECT_EQ(entry.sortNow, 1);
    EXPECT_EQ(entry.subscription, 6);

    roster.AcceptFriendRequest("new");
    EXPECT_EQ(wire.sent, (std::vector<std::string>{"subscribed new@localhost"}));
    wire.sent.clear();
    // The first answer uses up the pending request, so accepting again must not send a second
    // "subscribed".
    roster.AcceptFriendRequest("new");
    EXPECT_TRUE(wire.sent.empty()) << "a request is answered once";
}

TEST_F(FriendRosterTest, RefusedBlacklistedAndUnreadableRequestsAreAnsweredNo)
{
    Login(Item("b1", "both", Name("黑"), false, "heimingdan"));
    Events();
    wire.sent.clear();
    std::string message;
    PackSubscribeMessage(message, "x", 1, 2, 3, "0", "");

    // r1's request is readable and waits, so it is RemoveFriend that refuses it: that sends
    // "unsubscribed" and then removes the item. The three requests after it are refused at once,
    // without any call by the user.
    roster.OnSubscription(gloox::JID("r1@localhost"), IRosterWire::Subscribe, message);
    roster.RemoveFriend("r1");
    roster.OnSubscription(gloox::JID("b1@localhost"), IRosterWire::Subscribe, message);
    roster.OnSubscription(gloox::JID("u1@localhost"), IRosterWire::Subscribe, "plain words");
    // An empty message is refused only because u2 is unknown; a friend already in the roster is
    // accepted with the same empty text.
    roster.OnSubscription(gloox::JID("u2@localhost"), IRosterWire::Subscribe, "");
    // Senders outside the server host are not listened to at all.
    roster.OnSubscription(gloox::JID("x@other.example"), IRosterWire::Subscribe, message);
    roster.OnSubscription(gloox::JID("localhost"), IRosterWire::Subscribe, message);
    EXPECT_EQ(wire.sent,
              (std::vector<std::string>{"unsubscribed r1@localhost", "remove r1@localhost", "unsubscribed b1@localhost",
                                        "unsubscribed u1@localhost", "unsubscribed u2@localhost"}));
    auto events = Events();
    // One request makes two events, the request itself and the stranger entry.
    ASSERT_EQ(events.size(), 2u) << "only r1's request reached the user";
    EXPECT_EQ(events[0]->account, "r1");
}

TEST_F(FriendRosterTest, UnsubscriptionIsAnsweredAndRefusalShowsTheNickname)
{
    Login(Item("a1", "both", Name("甲")));
    Events();
    wire.sent.clear();
    roster.OnSubscription(gloox::JID("a1@localhost"), IRosterWire::Unsubscribe, "");
    EXPECT_EQ(wire.sent, (std::vector<std::string>{"unsubscribed a1@localhost", "remove a1@localhost"}));
    // Sending "remove" has not taken a1 out of the table, so its nickname can still be shown. zz
    // has no item, and its account name stands in.
    roster.OnSubscription(gloox::JID("a1@localhost"), IRosterWire::Unsubscribed, "");
    roster.OnSubscription(gloox::JID("zz@localhost"), IRosterWire::Unsubscribed, "");
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->As<SdkUnsubscribedEvent>().displayName, "甲");
    EXPECT_EQ(events[1]->As<SdkUnsubscribedEvent>().displayName, "zz");
}

TEST_F(FriendRosterTest, ContactOperationsSendWhatTheyShould)
{
    Login(Item("a1", "both", Name("甲")) + Item("b1", "both", Name("黑"), false, "heimingdan"));
    wire.sent.clear();
    tagOwnProfile own;
    own.nickname = "我";
    own.userId = 9;
    tagContactSummary contact;
    contact.nickname = "新";
    contact.userId = 4;

    // Two profiles are packed here: the item's name is made from the contact, while the request's
    // message introduces the own side. Fields not set above are expected as 0 or empty text.
    roster.AddFriend("n1", "hello", contact, own);
    std::string name, message;
    PackRosterName(name, "新", 4, 0, 0, "");
    PackSubscribeMessage(message, "我", 9, 0, 0, "", "hello");
    EXPECT_EQ(wire.sent,
              (std::vector<std::string>{"set n1@localhost name=" + name, "subscribe n1@localhost status=" + message}));
    wire.sent.clear();
    roster.UnsubscribeFriend("a1");
    EXPECT_EQ(wire.sent, (std::vector<std::string>{"unsubscribe a1@localhost"}));
    EXPECT_NE(roster.Find("a1@localhost"), nullptr) << "the item waits for the server's push";

    wire.sent.clear();
    roster.MoveToBlacklist("b1");  // already carries a group
    roster.MoveToBlacklist("zz");  // not in the roster
    roster.RenameFriend("zz", contact);
    EXPECT_TRUE(wire.sent.empty());
    // The whole item is sent again with its stored name, because a roster set replaces the item on
    // the server and a missing name would be lost.
    roster.MoveToBlacklist("a1");
    EXPECT_EQ(wire.sent, (std::vector<std::string>{"set a1@localhost name=" + Name("甲") + " group=heimingdan"}));

    wire.sent.clear();
    // Called with a full address, yet the stanza must carry the bare one, since roster items are
    // kept without a resource.
    roster.RemoveMyList("a1@localhost/spark");
    EXPECT_EQ(wire.sent, (std::vector<std::string>{"removemylist a1@localhost"}));

    wire.sent.clear();
    roster.RenameFriend("a1", contact);
    // The group is still in the stanza although no push has confirmed it: the earlier
    // MoveToBlacklist call already changed the stored item, and the rename must not undo that.
    EXPECT_EQ(wire.sent, (std::vector<std::string>{"set a1@localhost name=" + name + " group=heimingdan"}));
}

TEST_F(FriendRosterTest, AccountsThatAreNoBareNameAreNotAddressed)
{
    // "@localhost" has 10 bytes, which leaves 245 for the name; the first account below has 246
    // and makes an address of 256 bytes.
    const std::string longest(255 - std::string("@localhost").size(), 'a');
    tagContactSummary contact;
    // Besides the empty and the overlong name, these hold what a bare account name cannot contain:
    // separators of an address, blanks, control characters, quotes and markup characters.
    for (const std::string& account :
         {longest + "a", std::string(""), std::string("x/r"), std::string("a@b/r"), std::string("a@b"),
          std::string("a b"), std::string("a\tb"), std::string("a:b"), std::string("a<b"), std::string("a>b"),
          std::string("a&b"), std::string("a'b"), std::string("a\"b"), std::string("a\x7f")}) {
        roster.AddFriend(account, "", contact, tagOwnProfile());
        roster.RemoveFriend(account);
        roster.UnsubscribeFriend(account);
        roster.AcceptFriendRequest(account);
        EXPECT_TRUE(wire.sent.empty()) << "'" << account << "': got " << wire.sent.front() << ", expected nothing";
        // Cleared even after a failure, so that one bad account is not reported again for the ones
        // that follow.
        wire.sent.clear();
    }
    // The longest bare name, and names from the multibyte code page, are addressed.
    for (const std::string& account : {longest, std::string("好友"), std::string("a.b-c_d")}) {
        // The roster is empty in this test. UnsubscribeFriend sends without looking for an item,
        // which makes it usable for checking the address alone.
        roster.UnsubscribeFriend(account);
        ASSERT_EQ(wire.sent.size(), 1u) << account;
        EXPECT_EQ(wire.sent[0], "unsubscribe " + account + "@localhost");
        wire.sent.clear();
    }
}

// Which requests from an item of the roster table are answered at once: only a friend's, whose
// presence the own side already receives; a blacklisted contact is refused; anyone else waits
// for the user as a stranger does.
TEST_F(FriendRosterTest, OnlyAFriendsRequestIsAnsweredAtOnce)
{
    struct Case
    {
        const char* subscription;
        bool ask;
        const char* group;
        const char* answer;  // what goes out at once, "" when the request waits
    };
    // The deciding rule is that of IsOwnSideSubscribed, not of IsFriendSubscription: "to" with ask
    // is 5, not a friend value, and is answered; "from" with ask is 7, a friend value, and waits.
    // The blacklist group goes before both, so "both" in that group is refused.
    const Case cases[] = {
        {"to", false, "", "subscribed"},   {"to", true, "", "subscribed"},
        {"both", false, "", "subscribed"}, {"both", false, "heimingdan", "unsubscribed"},
        {"none", false, "", ""},           {"none", true, "", ""},
        {"from", false, "", ""},           {"from", true, "", ""},
    };
    std::string message;
    PackSubscribeMessage(message, "x", 1, 2, 3, "0", "hi");
    int n = 0;
    for (const Case& c : cases) {
        const std::string user = "r" + std::to_string(n++);
        roster.OnRosterPush(gloox::JID(""), *Query(Item(user, c.subscription, Name("甲"), c.ask, c.group)));
        // Drops whatever the push itself caused, so that the checks below see only the reaction to
        // the request.
        Events();
        wire.sent.clear();
        roster.OnSubscription(gloox::JID(user + "@localhost/x"), IRosterWire::Subscribe, message);
        const std::string what = std::string(c.subscription) + (c.ask ? " ask" : "") + " " + c.group;
        const auto events = Events();
        if (*c.answer == 0) {
            EXPECT_TRUE(wire.sent.empty()) << what << ": got " << wire.sent.front() << ", expected the request to wait";
            ASSERT_EQ(events.size(), 2u) << what;
            EXPECT_EQ(events[0]->kind, EVT_SUBSCRIPTION_REQUEST) << what;
            // The request came from an address with a resource, but it is kept under the bare one.
            EXPECT_TRUE(roster.IsRequestPending(user + "@localhost")) << what;
            continue;
        }
        ASSERT_FALSE(wire.sent.empty()) << what << ": got nothing, expected " << c.answer;
        // Only the first stanza is compared, because an accepted friend also gets a roster set and
        // a subscribe after it.
        EXPECT_EQ(wire.sent[0], std::string(c.answer) + " " + user + "@localhost") << what;
        EXPECT_TRUE(events.empty()) << what << ": the user saw a request that was answered";
    }
}

// An address the session could not address back (over 255 bytes) is nobody's: no item, no
// presence, no request, and nothing answered.
TEST_F(FriendRosterTest, AddressesOverTheLimitAreIgnored)
{
    // Again 245 + 10 = 255 bytes, the last length accepted; one more letter makes 256.
    const std::string longest(255 - std::string("@localhost").size(), 'l');
    const std::string tooLong = longest + "l";
    std::string message;
    PackSubscribeMessage(message, "x", 1, 2, 3, "0", "hi");
    Login(Item(longest, "both", Name("甲")) + Item(tooLong, "both", Name("乙")));
    auto events = Events();
    ASSERT_EQ(events.size(), 2u) << "one entry and the roster-done mark";
    EXPECT_EQ(events[0]->account, longest);
    EXPECT_EQ(roster.Find(tooLong + "@localhost"), nullptr);

    wire.sent.clear();
    // Each of these calls would cause an event or an answer for a shorter address: the push and
    // the presence an event, the request a wait for the user, the unsubscription a reply.
    roster.OnRosterPush(gloox::JID(""), *Query(Item(tooLong, "to", Name("乙"))));
    roster.OnPresence(gloox::JID(tooLong + "@localhost/spark"), 1, "");
    roster.OnSubscription(gloox::JID(tooLong + "@localhost/spark"), IRosterWire::Subscribe, message);
    roster.OnSubscription(gloox::JID(tooLong + "@localhost/spark"), IRosterWire::Unsubscribe, "");
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(wire.sent.empty()) << wire.sent.front();
}
