// The list events beyond the roster's arrival: a duplicate login, the reconnect, invitations,
// removals, presences and moves between lists, on fake lists, window, lobby and session.
#include <gtest/gtest.h>

#include <cstring>

#include "ContactMenu.h"
#include "CoreTestKit.h"
#include "Level.h"

namespace {

// A plain struct, not a gtest fixture class, so one test can hold two independent sets of lists,
// window, lobby and session.
struct Lists : CEventsFixture
{
    void Add(CFakeList& list, const char* account, const char* nickname, int32_t online, int32_t faceId = 0)
    {
        list.AddEntry(account, nickname, 7, 0, faceId, "0", online);
    }
    // Builds a presence event. With valid false the profile fields keep their defaults, which
    // stands for a status that did not unpack. Game 32 and room 1 match the name tables the status
    // line tests set up.
    static std::unique_ptr<SdkPresenceEvent> Presence(const char* account, const char* group, int32_t presence,
                                                      bool valid = true, const char* nickname = "新名")
    {
        auto event = std::make_unique<SdkPresenceEvent>(account);
        event->group = group;
        event->presence = presence;
        event->subscription = 8;
        if (valid) {
            event->valid = 1;
            event->nickname = nickname;
            event->userId = 7;
            event->faceId = 3;
            event->experience = 480;
            event->gameId = 32;
            event->roomId = 1;
        }
        return event;
    }
    // Dispatches a move out of from1 or from2 into to. fromCount says how many of the two source
    // lists count: with 1, from2 is ignored. The nickname "moved" shows whether an entry took the
    // update's data or kept its own.
    void Move(const char* account, const char* from1, const char* to, const char* from2, int32_t fromCount)
    {
        tagContactSummary contact;
        contact.nickname = "moved";
        contact.userId = 9;
        contact.genderText = "1";
        SdkItemUpdatedEvent event(account, contact);
        event.fromGroup1 = from1;
        event.toGroup = to;
        event.fromGroup2 = from2;
        event.fromCount = fromCount;
        dispatcher.Dispatch(event);
    }
};

}  // namespace

TEST(ListEvents, DuplicateLoginStopsReconnectingEmptiesTheListsAndShowsTheBox)
{
    Lists l;
    l.Add(l.friends, "bob", "Bob", 1);
    l.Add(l.blacklist, "eve", "Eve", 0);
    SdkEventQueue queue;
    // The session queues both at the conflict; they meet in one drain.
    queue.Push(std::make_unique<SdkConnectionEvent>("me", 0));
    queue.Push(std::make_unique<SdkKickedEvent>("me"));
    l.dispatcher.Drain(queue);
    EXPECT_EQ(l.view.calls,
              (std::vector<std::string>{"timer on", "repaint", "timer off", "delete notices", "duplicate login box"}));
    EXPECT_EQ(l.friends.GetCount() + l.strangers.GetCount() + l.blacklist.GetCount(), 0);
    // An empty list has a bare caption. With entries the caption adds online and total, as in
    // "(0/1)".
    EXPECT_EQ(l.view.captions[GROUP_FRIENDS], "我的好友");
    EXPECT_EQ(l.view.captions[GROUP_BLACKLIST], "黑名单");
    EXPECT_TRUE(l.session.calls.empty()) << "no new session";
}

TEST(ListEvents, ReconnectStartsANewSessionOnlyOnceTheLastHasEnded)
{
    // A start needs all three at once: initialised, not connected, and no session thread still
    // running. Each of the other rows breaks one of these conditions.
    const struct
    {
        bool initialised, connected, threadRunning, starts;
    } cases[] = {
        {true, false, false, true},
        {false, false, false, false},
        {true, true, false, false},
        {true, false, true, false},
    };
    for (const auto& c : cases) {
        Lists l;
        l.Add(l.strangers, "sam", "Sam", 0);
        l.session.initialised = c.initialised;
        l.session.connected = c.connected;
        l.session.threadRunning = c.threadRunning;
        l.events.OnReconnectTimer();
        const std::string what = std::string("initialised ") + (c.initialised ? "1" : "0") + " connected " +
                                 (c.connected ? "1" : "0") + " running " + (c.threadRunning ? "1" : "0");
        EXPECT_EQ(l.session.calls, c.starts ? std::vector<std::string>{"start"} : std::vector<std::string>{}) << what;
        // The stranger stays when nothing starts, so a timer tick that comes too early must not
        // cost the user the lists.
        EXPECT_EQ(l.strangers.GetCount(), c.starts ? 0 : 1) << what << ": the lists are emptied before it starts";
        EXPECT_EQ(l.view.calls, c.starts ? std::vector<std::string>{"delete notices"} : std::vector<std::string>{})
            << what;
    }
}

TEST(ListEvents, InvitationReachesTheLobbyZeroFilledUnlessJoinsAreRefused)
{
    SdkGameNoticeEvent notice;
    notice.inviterNickname = std::string(40, 'n');  // longer than its field
    notice.userId = 5001;
    notice.gameId = 32;
    notice.roomId = 9;
    notice.seatHint = 2;
    Lists l;
    l.dispatcher.Dispatch(notice);
    ASSERT_EQ(l.link.Codes(), std::vector<uint32_t>{3003});
    // The expected 44 bytes are laid out by offset: 32 for the nickname, userId at 0x20, game and
    // room as 16 bits at 0x24 and 0x26, seat at 0x28. A changed field order or size in the record
    // shows up here.
    std::vector<uint8_t> expected(44, 0);
    // 31 of the 40 characters fit; byte 31 stays zero and ends the text.
    std::memset(&expected[0], 'n', 31);
    const int32_t userId = 5001, seat = 2;
    const uint16_t game = 32, room = 9;
    std::memcpy(&expected[0x20], &userId, 4);
    std::memcpy(&expected[0x24], &game, 2);
    std::memcpy(&expected[0x26], &room, 2);
    std::memcpy(&expected[0x28], &seat, 4);
    EXPECT_EQ(l.link.sent[0].second, expected) << "the nickname is cut at 31 bytes and terminated";
    EXPECT_EQ(l.view.calls, std::vector<std::string>{"sound ASKED_JOIN_GAME"});

    Lists refusing;
    refusing.config.refuseAllJoinGame = true;
    refusing.dispatcher.Dispatch(notice);
    EXPECT_TRUE(refusing.link.sent.empty()) << "RefuseAllJoinGame: the lobby hears nothing";
    EXPECT_TRUE(refusing.view.calls.empty()) << "RefuseAllJoinGame: no sound";
}

TEST(ListEvents, RemovalLeavesItsListAndReportsOnlyAChangedFriendsList)
{
    Lists l;
    l.Add(l.friends, "bob", "Bob", 1);
    l.Add(l.friends, "amy", "Amy", 0);
    // The same removal is sent for all three groups, but only the friends list holds bob, so the
    // other two must do nothing. "BOB" still finds "bob": the account is matched without regard to
    // case.
    for (const char* group : {"好友", "陌生人", "黑名单"})
        l.dispatcher.Dispatch(SdkItemRemovedEvent("BOB", group));
    EXPECT_EQ(l.friends.Shown(), std::vector<std::string>{"Amy"});
    EXPECT_EQ(l.view.captions[GROUP_FRIENDS], "我的好友(0/1)");
    EXPECT_EQ(l.view.captions[GROUP_STRANGERS], "") << "a list that did not hold it keeps its caption";
    // One changed list gives one report: the all-zero record first, then one record for amy, the
    // friend left. A report for either of the other two removals would add more codes.
    ASSERT_EQ(l.link.Codes(), (std::vector<uint32_t>{3000, 3000}));
    // The account lies at 0x8C of a friend record. Index 1 is amy because index 0 is the all-zero
    // record.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&l.link.sent[1].second[0x8C])), "amy");

    Lists s;
    s.Add(s.strangers, "sam", "Sam", 0);
    s.dispatcher.Dispatch(SdkItemRemovedEvent("sam", "陌生人"));
    EXPECT_EQ(s.strangers.GetCount(), 0);
    EXPECT_EQ(s.view.captions[GROUP_STRANGERS], "陌生人");
    EXPECT_TRUE(s.link.sent.empty()) << "strangers are never reported";
}

TEST(ListEvents, PresenceSetsTheOnlineFlagTheStatusLineAndTheOrder)
{
    struct Case
    {
        const char* what;
        int32_t startOnline;
        int32_t presence;
        bool valid;
        int32_t online;
        bool sorted;
        const char* nickname;
        const char* statusLine;
    };
    // Presence 1 and 3 count as online, 6 as offline. The list is sorted only when the online flag
    // changes: 3 sorts from offline but not from online. The last row still goes online, yet keeps
    // its old nickname and gets no status line, as the event carries no profile.
    const Case cases[] = {
        {"available", 0, 1, true, 1, true, "新名", "麻将 > 新手房"},
        {"away counts as online", 1, 3, true, 1, false, "新名", "麻将 > 新手房"},
        {"away, from offline", 0, 3, true, 1, true, "新名", "麻将 > 新手房"},
        {"unavailable", 1, 6, true, 0, true, "新名", ""},
        {"a status that did not unpack", 0, 1, false, 1, true, "Bob", ""},
    };
    for (const Case& c : cases) {
        Lists l;
        // Without both tables the status line would stay empty in every row, since it needs a name
        // for the game and one for the room.
        l.friends.names.SetGames({{32, "麻将"}});
        l.friends.names.SetRooms({{1, "新手房"}});
        l.Add(l.friends, "amy", "Amy", 1);
        l.Add(l.friends, "bob", "Bob", c.startOnline);
        l.dispatcher.Dispatch(*Lists::Presence("bob", "好友", c.presence, c.valid));
        const FriendEntry* bob = l.friends.FindEntry("bob");
        ASSERT_NE(bob, nullptr) << c.what;
        EXPECT_EQ(bob->online, c.online) << c.what;
        EXPECT_EQ(bob->nickname, c.nickname) << c.what;
        EXPECT_EQ(bob->statusLine, c.statusLine) << c.what;
        EXPECT_EQ(l.friends.sorts, c.sorted ? 1 : 0) << c.what;
        EXPECT_EQ(l.friends.refreshes, 1) << c.what;
        // Amy is online throughout, so the first number is 1 plus bob's flag: "(2/2)" when he is
        // online, "(1/2)" when he is not.
        EXPECT_EQ(l.view.captions[GROUP_FRIENDS], "我的好友(" + std::to_string(1 + c.online) + "/2)") << c.what;
    }
}

TEST(ListEvents, PresenceRenamesTheRosterItemOnlyWhenTheProfileMoved)
{
    // The entry starts as "Bob" with face 3, so each of the first two rows changes one thing. A
    // rename sends the user id and experience from the event, 7 and 480, together with the gender
    // from the list.
    const struct
    {
        const char* what;
        const char* nickname;
        int32_t faceId;
        bool valid;
        bool renames;
    } cases[] = {
        {"a new nickname", "新名", 3, true, true},
        {"a new avatar", "Bob", 4, true, true},
        {"the same profile", "Bob", 3, true, false},
        {"no profile in the status", "新名", 4, false, false},
    };
    for (const auto& c : cases) {
        Lists l;
        l.Add(l.friends, "bob", "Bob", 0, 3);
        auto event = Lists::Presence("bob", "好友", 1, c.valid, c.nickname);
        // Without this check the last row would put a face into an event that is meant to carry no
        // profile.
        if (c.valid)
            event->faceId = c.faceId;
        l.dispatcher.Dispatch(*event);
        const std::string rename = std::string("rename bob ") + c.nickname + " 7 480 " + std::to_string(c.faceId) +
                                   " 0";  // the gender the list holds
        EXPECT_EQ(l.session.calls, c.renames ? std::vector<std::string>{rename} : std::vector<std::string>{}) << c.what;
    }
}

TEST(ListEvents, PresenceOfSomeoneNotInTheListAddsNothing)
{
    Lists l;
    l.dispatcher.Dispatch(*Lists::Presence("zed", "好友", 1));
    // "heimingdan" is not the name of any list; the blacklist goes by "黑名单". The friends list must
    // not be touched by it, so its refresh count stays at the 1 from the line above.
    l.dispatcher.Dispatch(*Lists::Presence("bob", "heimingdan", 1));
    EXPECT_EQ(l.friends.GetCount(), 0);
    EXPECT_TRUE(l.session.calls.empty());
    EXPECT_EQ(l.friends.refreshes, 1) << "the named list is still refreshed";
}

TEST(ListEvents, PresenceNoticeHookSeesFriendsOnlyAfterTheUpdate)
{
    Lists l;
    l.Add(l.friends, "bob", "Bob", 0);
    l.Add(l.strangers, "sam", "Sam", 0);
    std::vector<std::string> seen;
    // The hook gets the entry as it stands after the update, or null if the friends list has no
    // such account, and a flag for a changed online state.
    l.events.SetPresenceNotice([&](const SdkPresenceEvent& event, const FriendEntry* entry, bool changed) {
        seen.push_back(event.account + " " + (entry ? entry->nickname + (entry->online ? " on" : " off") : "none") +
                       (changed ? " changed" : ""));
    });
    l.dispatcher.Dispatch(*Lists::Presence("bob", "好友", 1));
    l.dispatcher.Dispatch(*Lists::Presence("bob", "好友", 3));
    l.dispatcher.Dispatch(*Lists::Presence("sam", "陌生人", 1));
    l.dispatcher.Dispatch(*Lists::Presence("zed", "好友", 6));
    // The second event for bob goes from available to away, which is online both times, so it is
    // not "changed". Sam is a stranger and never reaches the hook. Zed does reach it, with no
    // entry, and counts as changed.
    EXPECT_EQ(seen, (std::vector<std::string>{"bob 新名 on changed", "bob 新名 on", "zed none changed"}));
}

TEST(ListEvents, ItemUpdatesMoveTheContactBetweenLists)
{
    struct Case
    {
        const char* what;
        const char* startIn;  // the list that holds "bob" online first, "" for none
        const char *from1, *to, *from2;
        int32_t fromCount;
        const char* endsIn;
        int32_t online;
        // One code per record sent: the all-zero record plus one for each friend after the move.
        // Two codes mean amy alone is left, three mean amy and bob.
        std::vector<uint32_t> lobby;
        const char* friendsCaption;
        const char* blacklistCaption;
    };
    // The first three rows move bob out of a list that holds him, the third finding him only in
    // from2. The last row has him nowhere, so he is created from the update and starts offline,
    // giving "(1/2)" beside amy, who is online.
    const Case cases[] = {
        {"friend to blacklist",
         "好友",
         "好友",
         "黑名单",
         "",
         1,
         "黑名单",
         1,
         {3000, 3000},
         "我的好友(1/1)",
         "黑名单(1/1)"},
        {"stranger to friend",
         "陌生人",
         "陌生人",
         "好友",
         "黑名单",
         2,
         "好友",
         1,
         {3000, 3000, 3000},
         "我的好友(2/2)",
         "黑名单"},
        {"blacklist to friend, found in the second list",
         "黑名单",
         "陌生人",
         "好友",
         "黑名单",
         2,
         "好友",
         1,
         {3000, 3000, 3000},
         "我的好友(2/2)",
         "黑名单"},
        {"found in neither: added offline",
         "",
         "陌生人",
         "好友",
         "黑名单",
         2,
         "好友",
         0,
         {3000, 3000, 3000},
         "我的好友(1/2)",
         "黑名单"},
    };
    for (const Case& c : cases) {
        Lists l;
        l.Add(l.friends, "amy", "Amy", 1);
        // ListOfGroup returns the list by its group name; the cast back holds because the
        // fixture's lists are all CFakeList.
        if (*c.startIn)
            l.Add(*static_cast<CFakeList*>(l.events.ListOfGroup(c.startIn)), "bob", "Bob", 1);
        l.Move("bob", c.from1, c.to, c.from2, c.fromCount);
        // Counts the lists that hold bob at the end. More than one would mean he was added without
        // being taken out of the old list, zero that he was lost on the way.
        int holders = 0;
        for (CFakeList* list : {&l.friends, &l.strangers, &l.blacklist}) {
            if (const FriendEntry* bob = list->FindEntry("bob")) {
                ++holders;
                EXPECT_EQ(list->GroupName(), c.endsIn) << c.what;
                EXPECT_EQ(bob->online, c.online) << c.what << ": the online flag travels with it";
                EXPECT_EQ(bob->nickname, "moved") << c.what;
                EXPECT_EQ(list->sorts, 1) << c.what << ": the list it joined is sorted";
            }
        }
        EXPECT_EQ(holders, 1) << c.what;
        EXPECT_EQ(l.link.Codes(), c.lobby) << c.what;
        EXPECT_EQ(l.view.captions[GROUP_FRIENDS], c.friendsCaption) << c.what;
        EXPECT_EQ(l.view.captions[GROUP_BLACKLIST], c.blacklistCaption) << c.what;
    }
}

TEST(ListEvents, ItemUpdateFromOneListDoesNotSearchTheSecond)
{
    Lists l;
    l.Add(l.blacklist, "bob", "Bob", 1);
    // Bob is held by from2 only, and with fromCount 1 that list is not searched. He is therefore
    // treated as a new contact in friends.
    l.Move("bob", "陌生人", "好友", "黑名单", 1);
    ASSERT_NE(l.blacklist.FindEntry("bob"), nullptr) << "fromCount 1 leaves the second list alone";
    ASSERT_NE(l.friends.FindEntry("bob"), nullptr);
    EXPECT_EQ(l.friends.FindEntry("bob")->online, 0) << "nothing was taken, so it joins offline";
}

TEST(ListEvents, ItemUpdateIntoTheListThatHoldsItChangesNothing)
{
    Lists l;
    l.Add(l.friends, "bob", "Bob", 1);
    // Being in the destination already ends the update early: the nickname stays "Bob" instead of
    // "moved", the lobby gets no report and the caption is not even written, so it is still the
    // fake's empty default.
    l.Move("bob", "陌生人", "好友", "黑名单", 2);
    EXPECT_EQ(l.friends.FindEntry("bob")->nickname, "Bob");
    EXPECT_TRUE(l.link.sent.empty());
    EXPECT_EQ(l.view.captions[GROUP_FRIENDS], "");
}

// The line is all or nothing. If either id has no name in its table the result is empty, not half
// a line, and id 0 falls under the same rule here.
TEST(ListEvents, StatusLineNamesGameAndRoomWhenBothAreKnown)
{
    CNameTables names;
    names.SetGames({{32, "麻将"}, {7, "字牌"}});
    names.SetRooms({{1, "新手房"}});
    EXPECT_EQ(StatusLineOf(32, 1, names), "麻将 > 新手房");
    EXPECT_EQ(StatusLineOf(7, 1, names), "字牌 > 新手房");
    EXPECT_EQ(StatusLineOf(32, 0, names), "");
    EXPECT_EQ(StatusLineOf(0, 1, names), "");
    EXPECT_EQ(StatusLineOf(32, 2, names), "") << "a room the table does not name";
    EXPECT_EQ(StatusLineOf(5, 1, names), "") << "a game the table does not name";
}

TEST(ListEvents, AnOfflineRecordLosesItsStatusLineEvenWithoutTheFullFlag)
{
    CNameTables names;
    names.SetGames({{32, "麻将"}});
    names.SetRooms({{1, "新手房"}});
    CFriendEntryList list;
    list.Add("bob", "Bob", 1, 0, 0, "1", 1);
    // The flag before the tables marks a full record, so this call may set the nickname, game and
    // room.
    list.Update("bob", "Bob", 1, 0, 0, 32, 1, 1, true, names);
    EXPECT_EQ(list.Find("bob")->statusLine, "麻将 > 新手房");
    // Without that flag the nickname passed in is dropped, but online 0 still clears the status
    // line, so an offline contact does not go on showing a room.
    list.Update("bob", "ignored", 0, 0, 0, 0, 0, 0, false, names);
    EXPECT_EQ(list.Find("bob")->statusLine, "");
    EXPECT_EQ(list.Find("bob")->nickname, "Bob");
    // Update does not add entries: an unknown account gives null even with a full record, so
    // callers must check the result.
    EXPECT_EQ(list.Update("nobody", "x", 0, 0, 0, 0, 0, 1, true, names), nullptr);
}
