// The contact menu, its commands, the per-contact settings and the answers to a friend request,
// on fake lists, session, prompts and settings file.
#include <gtest/gtest.h>

#include "ContactCommands.h"
#include "CoreTestKit.h"
#include "FriendRequest.h"
#include "Level.h"

namespace {

// Builds the peer's side of a menu case. Only the fields that differ between the cases are
// parameters; the account stays "bob", so a test that needs another one sets it afterwards.
FriendEntry Contact(int32_t online, uint16_t gameId, uint16_t roomId)
{
    FriendEntry entry;
    entry.account = "bob";
    entry.nickname = "Bob";
    entry.online = online;
    entry.gameId = gameId;
    entry.roomId = roomId;
    return entry;
}

// Lobby and seat state default to 0, so a case names them only when its result depends on them.
// The nickname and the id 100 come back in the invitation notices below.
tagOwnPlace Own(uint16_t gameId, uint16_t roomId, int32_t lobbyState = 0, int32_t seatState = 0)
{
    tagOwnPlace own;
    own.nickname = "阿乌";
    own.userId = 100;
    own.gameId = gameId;
    own.roomId = roomId;
    own.lobbyState = lobbyState;
    own.seatState = seatState;
    return own;
}

// Reduces a menu to its row ids, so that one comparison covers which rows are there and in what
// order. A separator shows as id 0.
std::vector<uint32_t> Ids(const std::vector<tagContactMenuItem>& items)
{
    std::vector<uint32_t> ids;
    for (const tagContactMenuItem& item : items)
        ids.push_back(item.id);
    return ids;
}

// A complete set of contact commands on fakes, with one contact in each list. Members are built in
// the order they are declared, so the lists, link and files must stay above the objects that take
// them by reference. Tests change the fakes after construction, and the commands see the change
// because they hold references.
struct Commands
{
    CFakeList friends{"好友"}, strangers{"陌生人"}, blacklist{"黑名单"};
    CFakeSession session;
    CFakeLink link;
    CLobbyReporter reporter{link};
    CFakePersonFile file;
    CPersonConfig personConfig{file};
    CFakePrompts prompts;
    CContactCommands router{friends, strangers, blacklist};
    CContactMenuCommands commands{session, reporter, personConfig, prompts, friends, blacklist};
    Commands()
    {
        // Registers the commands with the router; without this step Execute would find none of
        // them.
        commands.Install(router);
        // The numbers are user id, experience and face, then the gender text. The add-friend test
        // reads sam's back in this order as "12 5 102 0".
        friends.AddEntry("bob", "Bob", 11, 480, 101, "1", 1);
        strangers.AddEntry("sam", "Sam", 12, 5, 102, "0", 1);
        blacklist.AddEntry("eve", "Eve", 13, 0, 0, "0", 0);
    }
};

}  // namespace

// Checks which rows a menu has for a given group, peer place and own place, then the row texts and
// the tick.
TEST(ContactMenu, RowsFollowTheGroupAndTheRules)
{
    const uint32_t sep = 0;
    struct Case
    {
        const char* what;
        FriendsGroup group;
        FriendEntry contact;
        tagOwnPlace own;
        std::vector<uint32_t> ids;
    };
    // 32816 is the invitation row and 32815 the joining row, and each depends on its own
    // conditions. Without an own room the invitation goes but joining stays; for a peer in game 32
    // it is the other way round. An offline peer or one in the same room has neither. Friends have
    // 32778 where the other groups have 32789, and the blacklist lacks the last row, 32779.
    const Case cases[] = {
        {"a friend in another room and game",
         GROUP_FRIENDS,
         Contact(1, 5, 2),
         Own(7, 1),
         {32795, 32773, sep, 32816, 32815, 32774, 32797, sep, 32794, 32777, sep, 32778, 32779}},
        {"a friend in the own room: no invitation",
         GROUP_FRIENDS,
         Contact(1, 5, 1),
         Own(7, 1),
         {32795, 32773, sep, 32774, 32797, sep, 32794, 32777, sep, 32778, 32779}},
        {"a friend in game 32: no joining",
         GROUP_FRIENDS,
         Contact(1, 32, 2),
         Own(7, 1),
         {32795, 32773, sep, 32816, 32774, 32797, sep, 32794, 32777, sep, 32778, 32779}},
        {"an offline stranger",
         GROUP_STRANGERS,
         Contact(0, 5, 2),
         Own(7, 1),
         {32795, 32773, sep, 32774, 32797, sep, 32794, 32777, sep, 32789, 32779}},
        {"blacklisted, with the lobby in state 2",
         GROUP_BLACKLIST,
         Contact(1, 5, 2),
         Own(7, 1, 2),
         {32795, 32773, sep, 32816, 32774, 32797, sep, 32794, 32777, sep, 32789}},
        {"no own room",
         GROUP_FRIENDS,
         Contact(1, 5, 2),
         Own(0, 0),
         {32795, 32773, sep, 32815, 32774, 32797, sep, 32794, 32777, sep, 32778, 32779}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(BuildContactMenu(c.group, c.contact, c.own, false)), c.ids) << c.what;

    // This contact is online in another room, so both the invitation and the joining row are
    // present. That puts the presence tip, 32797, at index 6; without those two rows the index
    // would shift.
    FriendEntry contact = Contact(1, 5, 2);
    contact.account = std::string(300, 'a');
    const auto items = BuildContactMenu(GROUP_STRANGERS, contact, Own(7, 1), true);
    EXPECT_EQ(items[0].text.size(), 255u) << "the account row holds its first 255 bytes";
    EXPECT_EQ(items[1].text, "发送消息");
    EXPECT_TRUE(items[6].checked) << items[6].text;
    EXPECT_EQ(items[6].text, "上下线提示");
    EXPECT_EQ(items.back().text, "扔进黑名单");
}

// Checks the small mappings the menu commands rest on: group name to list kind, list kind to
// group, and own seat to the hint sent with an invitation.
TEST(ContactMenu, ListKindsSeatHintsAndTheLevelOfAnyExperience)
{
    EXPECT_EQ(MenuListKindOfGroup("好友"), 0);
    EXPECT_EQ(MenuListKindOfGroup("陌生人"), 1);
    EXPECT_EQ(MenuListKindOfGroup("黑名单"), 2);
    EXPECT_EQ(MenuListKindOfGroup("我的好友"), -1);
    // The two arrays are read in parallel. Kinds 0 to 2 and 3 to 5 both map to groups 0 to 2, so
    // kind 4 is the strangers again; 6, -1 and 100 belong to no list and give -1.
    const int groups[] = {0, 1, 2, 0, 1, 2, -1, -1, -1};
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, -1, 100};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(GroupOfMenuListKind(kinds[i]), groups[i]) << "kind " << kinds[i];

    // Only game 32 gives a hint, and only for seat states 3 and 1. Seat state 2, and the same
    // states in game 7, give -1.
    const struct
    {
        uint16_t gameId;
        int32_t seatState;
        int32_t hint;
    } seats[] = {{32, 3, 2}, {32, 1, 0}, {32, 2, -1}, {7, 3, -1}, {7, 1, -1}};
    for (const auto& s : seats)
        EXPECT_EQ(InvitationSeatHint(Own(s.gameId, 1, 0, s.seatState)), s.hint)
            << "game " << s.gameId << " seat " << s.seatState;

    // A peer's experience is its own to choose: read unsigned, no value overflows the level.
    EXPECT_EQ(LevelOfExperience(static_cast<uint32_t>(-1)), 65535);
    // INT32_MIN becomes 2147483648, the first value that a signed read would turn negative.
    EXPECT_EQ(LevelOfExperience(static_cast<uint32_t>(INT32_MIN)), 46339);
    EXPECT_EQ(LevelOfExperience(480), 21);
}

// Execute returns whether the id has a command, not whether the command ran: it is true for an
// unknown contact and false only for the account row. The recorded strings show what really ran.
TEST(ContactCommands, RouterFindsTheContactOfTheKeptListAndAccount)
{
    Commands c;
    std::vector<std::string> seen;
    c.router.SetCommand(ID_CONTACT_SEND_MESSAGE, [&](const tagContactTarget& target) {
        seen.push_back(target.list.GroupName() + " " + target.contact->account);
    });
    // The final true lets this command run for an account that is not in the list. Its handler
    // must then expect a null contact, while the command above may use the contact unchecked.
    c.router.SetCommand(
        ID_CONTACT_VIEW_PROFILE,
        [&](const tagContactTarget& target) {
            seen.push_back("profile " + std::to_string(target.group) + (target.contact ? " found" : " missing"));
        },
        true);
    // Kind 4 maps to group 1, the strangers, and the account is matched without regard to case.
    EXPECT_TRUE(c.router.Execute(ID_CONTACT_SEND_MESSAGE, 4, "SAM"));
    EXPECT_TRUE(c.router.Execute(ID_CONTACT_SEND_MESSAGE, 0, "sam")) << "not a friend: nothing runs";
    EXPECT_TRUE(c.router.Execute(ID_CONTACT_SEND_MESSAGE, -1, "bob"));
    EXPECT_TRUE(c.router.Execute(ID_CONTACT_VIEW_PROFILE, 2, "nobody"));
    EXPECT_TRUE(c.router.Execute(ID_CONTACT_VIEW_PROFILE, 7, "eve")) << "no list at all: nothing runs";
    EXPECT_FALSE(c.router.Execute(ID_CONTACT_ACCOUNT, 0, "bob")) << "the account row has no command";
    EXPECT_EQ(seen, (std::vector<std::string>{"陌生人 sam", "profile 2 missing"}));
}

// The invitation carries the own nickname, id, seat hint, game and room. Joining uses the peer's
// place instead and goes out through the lobby link.
TEST(ContactCommands, InviteSendsTheOwnPlaceAndJoinNeedsGameAndRoom)
{
    Commands c;
    // Seat state 3 in game 32 gives the hint 2, so the notice ends in "2 32 9". The same seat in
    // game 7 gives -1. The own place is read when the command runs, which lets the test change it
    // between two calls.
    c.session.own = Own(32, 9, 0, 3);
    c.router.Execute(ID_CONTACT_INVITE_GAME, 0, "bob");
    c.session.own = Own(7, 9, 0, 3);
    c.router.Execute(ID_CONTACT_INVITE_GAME, 2, "eve");
    EXPECT_EQ(c.session.calls, (std::vector<std::string>{"notice bob 阿乌 100 2 32 9", "notice eve 阿乌 100 -1 7 9"}));

    const struct
    {
        uint16_t gameId, roomId;
        bool sends;
    } joins[] = {{5, 2, true}, {5, 0, false}, {0, 2, false}};
    for (const auto& j : joins) {
        // A fresh set for each case, so that the link starts with nothing sent.
        Commands k;
        FriendEntry* sam = k.strangers.records.Find("sam");
        sam->gameId = j.gameId;
        sam->roomId = j.roomId;
        k.router.Execute(ID_CONTACT_JOIN_GAME, 1, "sam");
        if (!j.sends) {
            EXPECT_TRUE(k.link.sent.empty()) << j.gameId << "/" << j.roomId;
            continue;
        }
        ASSERT_EQ(k.link.Codes(), std::vector<uint32_t>{3002});
        // Little-endian layout: sam's user id 12 in four bytes, then game 5 and room 2 in two
        // bytes each.
        const std::vector<uint8_t> record{12, 0, 0, 0, 5, 0, 2, 0};
        EXPECT_EQ(k.link.sent[0].second, record);
    }
}

// An account with no stored setting counts as having the tip on, so the first toggle writes FALSE
// and the second TRUE. As the file does not open at first, the first toggle has to create it
// before writing.
TEST(ContactCommands, PresenceTipTogglesAndTwiceComesBackOn)
{
    Commands c;
    c.file.opens = false;
    EXPECT_FALSE(c.personConfig.IsPresenceTipChecked("bob")) << "no file: the menu shows it off";
    c.router.Execute(ID_CONTACT_PRESENCE_TIP, 0, "bob");
    EXPECT_EQ(c.file.writes, (std::vector<std::string>{"create", "PresentTip/bob_PresentTip=FALSE"}));
    EXPECT_FALSE(c.personConfig.IsPresenceTipChecked("bob"));
    EXPECT_FALSE(c.personConfig.IsPresenceTipOn("bob"));
    c.router.Execute(ID_CONTACT_PRESENCE_TIP, 0, "bob");
    EXPECT_EQ(c.file.values["PresentTip/bob_PresentTip"], "TRUE");
    EXPECT_TRUE(c.personConfig.IsPresenceTipChecked("bob"));
}

// The three commands use the same unsubscribe call with the name of their list. Only the friends
// list puts a question first, and cancelling it must leave the session untouched.
TEST(ContactCommands, DeleteAsksOnlyForAFriendAndUnsubscribes)
{
    Commands c;
    c.prompts.answer = false;
    c.router.Execute(ID_CONTACT_DELETE_FRIEND, 0, "bob");
    EXPECT_TRUE(c.session.calls.empty()) << "cancelled";
    c.prompts.answer = true;
    c.router.Execute(ID_CONTACT_DELETE_FRIEND, 0, "bob");
    c.router.Execute(ID_CONTACT_DELETE_FRIEND, 1, "sam");
    c.router.Execute(ID_CONTACT_DELETE_FRIEND, 2, "eve");
    // Two prompts for four commands: bob's cancelled and bob's confirmed deletion.
    EXPECT_EQ(c.prompts.shown, std::vector<std::string>(2, "confirm 删除好友|    你确定要删除好友：Bob吗？"));
    EXPECT_EQ(c.session.calls,
              (std::vector<std::string>{"unsubscribe bob 好友", "unsubscribe sam 陌生人", "unsubscribe eve 黑名单"}));
}

// The greeting is asked for first, and only then is the request sent. Adding someone also sets a
// stored refusal back to FALSE, since the two would contradict each other.
TEST(ContactCommands, AddAsFriendWithinTheLimitAndLiftsARefusalForGood)
{
    Commands c;
    c.file.values["RefuseAdd/sam_RefuseAdd"] = "TRUE";
    c.router.Execute(ID_CONTACT_ADD_FRIEND, 1, "sam");
    EXPECT_EQ(c.prompts.shown, std::vector<std::string>{"ask Sam"});
    EXPECT_EQ(c.session.calls, std::vector<std::string>{"add sam [hello] Sam 12 5 102 0"});
    EXPECT_EQ(c.file.values["RefuseAdd/sam_RefuseAdd"], "FALSE");
    c.router.Execute(ID_CONTACT_ADD_FRIEND, 0, "bob");
    EXPECT_EQ(c.session.calls.size(), 1u) << "a friend is not added again";

    // Cancelling the greeting stops the whole command, so neither the session nor the settings
    // file is touched.
    Commands cancelled;
    cancelled.prompts.answer = false;
    cancelled.router.Execute(ID_CONTACT_ADD_FRIEND, 1, "sam");
    EXPECT_TRUE(cancelled.session.calls.empty());
    EXPECT_TRUE(cancelled.file.writes.empty());

    // 150 friends and 50 blacklisted (with the ones already there): the stranger is refused, the
    // blacklisted contact is not counted against.
    Commands full;
    full.friends.Fill(149);
    full.blacklist.Fill(49);
    ASSERT_EQ(full.friends.GetCount() + full.blacklist.GetCount(), 200);
    full.router.Execute(ID_CONTACT_ADD_FRIEND, 1, "sam");
    // The limit notice is the only prompt, which shows that the limit is checked before the
    // greeting is asked for.
    EXPECT_EQ(full.prompts.shown,
              std::vector<std::string>{std::string("notice ") + kFriendLimitTitle + "|" + kFriendLimitText});
    EXPECT_TRUE(full.session.calls.empty());
    full.router.Execute(ID_CONTACT_ADD_FRIEND, 2, "eve");
    EXPECT_EQ(full.session.calls, std::vector<std::string>{"add eve [hello] Eve 13 0 0 0"});
}

// Three commands give two prompts and one call: bob is confirmed, eve is already blacklisted and
// is passed over silently, and sam's question is cancelled.
TEST(ContactCommands, BlacklistAsksForFriendsAndStrangersOnly)
{
    Commands c;
    c.router.Execute(ID_CONTACT_TO_BLACKLIST, 0, "bob");
    c.router.Execute(ID_CONTACT_TO_BLACKLIST, 2, "eve");
    c.prompts.answer = false;
    c.router.Execute(ID_CONTACT_TO_BLACKLIST, 1, "sam");
    EXPECT_EQ(c.session.calls, std::vector<std::string>{"blacklist bob"});
    ASSERT_EQ(c.prompts.shown.size(), 2u);
    EXPECT_EQ(c.prompts.shown[0],
              "confirm 黑名单|    你确定要把好友：Bob拖入黑名单，\r\n并把自己从对方的好友列表\r\n中删除吗？");
}

// The account becomes part of an INI key, as in "bob_RefuseAdd". Characters with a meaning in such
// a file, such as '=', brackets, ';' and line breaks, could end the key or start another line, so
// these accounts are neither looked up nor written.
TEST(PersonConfig, KeysComeOnlyFromAccountsSafeAsIniKeys)
{
    const struct
    {
        std::string account;
        bool safe;
    } accounts[] = {
        {"bob", true},
        {"阿乌", true},
        {"a.b-c_d", true},
        {"", false},
        {"a=b", false},
        {"[RefuseAdd]", false},
        {"a]b", false},
        {"a;b", false},
        {"a\nb", false},
        {"a\rb", false},
        {"a\tb", false},
        {std::string("a\x7F"), false},
        {std::string(1, '\x01'), false},
    };
    for (const auto& a : accounts) {
        EXPECT_EQ(IsSafeIniKeyAccount(a.account), a.safe) << "'" << a.account << "'";
        CFakePersonFile file;
        CPersonConfig config(file);
        // Both stored values are the opposite of the defaults, so the answers show whether the
        // file was consulted. An unsafe account must read as not refused and with the tip on,
        // although its keys are there.
        file.values["RefuseAdd/" + a.account + "_RefuseAdd"] = "TRUE";
        file.values["PresentTip/" + a.account + "_PresentTip"] = "FALSE";
        EXPECT_EQ(config.IsRefusedForGood(a.account), a.safe) << "'" << a.account << "'";
        EXPECT_EQ(config.IsPresenceTipOn(a.account), !a.safe) << "'" << a.account << "'";
        config.RefuseForGood(a.account);
        config.TogglePresenceTip(a.account);
        config.LiftRefusal(a.account);
        if (!a.safe)
            EXPECT_TRUE(file.writes.empty()) << "'" << a.account << "' was written";
    }
}

// Follows one refusal through its life: no file, created and written, read back, lifted.
TEST(PersonConfig, RefusalForGoodIsWrittenReadAndLifted)
{
    CFakePersonFile file;
    file.opens = false;
    CPersonConfig config(file);
    EXPECT_FALSE(config.IsRefusedForGood("bob"));
    config.RefuseForGood("bob");
    EXPECT_EQ(file.writes, (std::vector<std::string>{"create", "RefuseAdd/bob_RefuseAdd=TRUE"}));
    EXPECT_TRUE(config.IsRefusedForGood("bob"));
    file.values["RefuseAdd/bob_RefuseAdd"] = "false";  // only "FALSE" reads as false
    EXPECT_TRUE(config.IsRefusedForGood("bob"));
    config.LiftRefusal("bob");
    EXPECT_EQ(file.values["RefuseAdd/bob_RefuseAdd"], "FALSE");
    // The count is taken after the first lift, so that a second lift can be seen to add no write.
    const size_t writes = file.writes.size();
    config.LiftRefusal("bob");
    EXPECT_EQ(file.writes.size(), writes) << "not refused: nothing is written";
    file.opens = false;
    file.values["RefuseAdd/bob_RefuseAdd"] = "TRUE";
    EXPECT_FALSE(config.IsRefusedForGood("bob")) << "a file that does not open refuses no one";
}

// The request brings the friend count with it. At 199 there is room for one more, so the user is
// asked about adding the requester in return, with an empty greeting. At 200 the accepted
// requester is removed again and a notice takes the place of the question.
TEST(FriendRequest, AcceptAsksToAddBackBelowTheLimitAndRemovesAtIt)
{
    tagFriendRequest request;
    request.account = "ray";
    request.nickname = "雷";
    request.genderText = "1";
    request.userId = 77;
    request.experience = 9;
    request.faceId = 105;
    const struct
    {
        int friendCount;
        bool confirm;
        std::vector<std::string> calls;
        std::string shown;
    } cases[] = {
        {199, true, {"accept ray", "add ray [] 雷 77 9 105 1"}, "confirm 添加好友|    您是否也要加 雷 为您的好友?"},
        {199, false, {"accept ray"}, "confirm 添加好友|    您是否也要加 雷 为您的好友?"},
        {200, true, {"accept ray", "remove ray"}, std::string("notice ") + kFriendLimitTitle + "|" + kFriendLimitText},
    };
    // Accepting is the first call in each case, before the limit or the answer to the question
    // makes a difference.
    for (const auto& c : cases) {
        CFakeSession session;
        CFakePrompts prompts;
        prompts.answer = c.confirm;
        CFakePersonFile file;
        CPersonConfig config(file);
        CProfileRequests profiles;
        CFriendRequestAnswer answer(session, prompts, config, &profiles);
        request.friendCount = c.friendCount;
        answer.Accept(request);
        EXPECT_EQ(session.calls, c.calls) << c.friendCount;
        EXPECT_EQ(prompts.shown, std::vector<std::string>{c.shown}) << c.friendCount;
    }
}

// Both kinds of refusal remove the requester without a prompt. Only the one for good is stored.
// Refusing needs no profile queue, so a null pointer will do here.
TEST(FriendRequest, RefuseRemovesAndForGoodRemembersTheRequester)
{
    tagFriendRequest request;
    request.account = "ray";
    for (bool forGood : {false, true}) {
        CFakeSession session;
        CFakePrompts prompts;
        CFakePersonFile file;
        CPersonConfig config(file);
        CFriendRequestAnswer answer(session, prompts, config, nullptr);
        answer.Refuse(request, forGood);
        EXPECT_EQ(session.calls, std::vector<std::string>{"remove ray"});
        EXPECT_EQ(config.IsRefusedForGood("ray"), forGood);
        EXPECT_TRUE(prompts.shown.empty());
    }
}

// Viewing a profile fetches the card and queues how it is to be shown. The queued request has
// refuseAtLimit set, which tells it apart from the fallback that TakeFirst returns once the queue
// is empty.
TEST(FriendRequest, ProfileButtonQueuesARequestThatRemovesAtTheLimit)
{
    tagFriendRequest request;
    request.account = "ray";
    CFakeSession session;
    CFakePrompts prompts;
    CFakePersonFile file;
    CPersonConfig config(file);
    CProfileRequests profiles;
    CFriendRequestAnswer answer(session, prompts, config, &profiles);
    answer.ViewProfile(request);
    EXPECT_EQ(session.calls, std::vector<std::string>{"vcard ray"});
    ASSERT_EQ(profiles.Count(), 1u);
    const ProfileViewRequest queued = profiles.TakeFirst();
    EXPECT_EQ(queued.showAddButton, 1);
    EXPECT_EQ(queued.checkLimit, 1);
    EXPECT_EQ(queued.refuseAtLimit, 1);
    const ProfileViewRequest fallback = profiles.TakeFirst();
    EXPECT_EQ(fallback.refuseAtLimit, 0) << "none pending: {1, 1, 0}";

    // This answer shares the session with the first one, so a count still at 1 means it sent
    // nothing.
    CFriendRequestAnswer windowless(session, prompts, config, nullptr);
    windowless.ViewProfile(request);
    EXPECT_EQ(session.calls.size(), 1u) << "no friends window: no card is fetched";
}
