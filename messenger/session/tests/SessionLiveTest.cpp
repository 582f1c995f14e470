// The session against the project's test prosody (scripts/with-desktop --xmpp): fixture
// accounts in tools/xmpp/data/localhost, password "<account>-secret".
#include <algorithm>
#include <cstring>
#include <set>

#include "PackedFields.h"
#include "SessionFixtures.h"

namespace {

// Predicates for WaitFor, shared by the tests below. Both kind and account must match, because one
// log holds events for several contacts and several events for one contact.
bool IsEntry(const SdkEvent& e, const std::string& account)
{
    return e.kind == EVT_ROSTER_ENTRY && e.account == account;
}

bool IsUpdate(const SdkEvent& e, const std::string& account)
{
    return e.kind == EVT_ITEM_UPDATED && e.account == account;
}

// Returns the packed request as a string so that it can be written inline into a hand-built
// stanza; PackSubscribeMessage itself fills an output parameter. The argument order is nickname,
// user id, experience, face id: swapping the last two still compiles, since both are int32_t.
std::string Packed(const std::string& nickname, int32_t userId, int32_t experience, int32_t faceId,
                   const std::string& gender, const std::string& request)
{
    std::string text;
    PackSubscribeMessage(text, nickname, userId, experience, faceId, gender, request);
    return text;
}

}  // namespace

// Needs no server, because Login only has to judge its arguments here. Each row has one bad value
// and leaves the others usable, so a failure points at a single check.
TEST(SessionLogin, RefusesWhatCannotBeAddressed)
{
    struct Case
    {
        const char* what;
        std::string account, password, host;
        int port;
    };
    // The two port rows sit just outside the range 1 to 65535. In the last row the account has 250
    // bytes and "@localhost" adds 10, which makes a Jabber ID of 260 bytes, over the limit of 255,
    // although the account alone is still below it.
    const Case cases[] = {
        {"empty account", "", "pw", "localhost", 5222},
        {"empty password", "carol", "", "localhost", 5222},
        {"empty host", "carol", "pw", "", 5222},
        {"port 0", "carol", "pw", "localhost", 0},
        {"port 65536", "carol", "pw", "localhost", 65536},
        {"Jabber ID over 255 bytes", std::string(250, 'a'), "pw", "localhost", 5222},
    };
    for (const Case& c : cases) {
        // A new session for each row keeps the initialised flag of one case from leaking into the
        // next.
        CDararOrivadAriVID session;
        const bool ok = session.Login(0, -1, 0, 0, c.account, c.password, "n", "1", 1, 1, 1, c.host, c.port);
        EXPECT_FALSE(ok) << c.what << ": got true, expected false";
        EXPECT_FALSE(session.initialised) << c.what;
    }
}

// Login succeeds without a server and StartSession is not called, so the session is initialised
// but offline. That is the state in which each operation below has to return false.
TEST(SessionLogin, OperationsBeforeConnectingSendAndQueueNothing)
{
    CDararOrivadAriVID session;
    ASSERT_TRUE(session.Login(0, -1, 0, 0, "carol", "pw", "n", "1", 1, 1, 1, "localhost", 5222));
    // The calls run while this array is being initialised, in the order written, and the loop
    // afterwards only reads the stored results. UpdateOwnInfo also returns false, yet it leaves
    // its values in the session, which the last two checks rely on.
    const struct
    {
        const char* what;
        bool result;
    } calls[] = {
        {"SendChat", session.SendChat("dave", "#0#x")},
        {"SendGameNotice", session.SendGameNotice("dave", "n", 1, -1, 7, 3)},
        {"FetchVCard", session.FetchVCard("dave")},
        {"AddFriend", session.AddFriend("dave", "hi", "d", 1, 1, 1, "1")},
        {"RemoveFriend", session.RemoveFriend("dave")},
        {"RenameFriend", session.RenameFriend("dave", "d", 1, 1, 1, "1")},
        {"MoveToBlacklist", session.MoveToBlacklist("dave")},
        {"UnsubscribeFriend", session.UnsubscribeFriend("dave", "")},
        {"UpdateOwnInfo", session.UpdateOwnInfo(0, 1, "m", 2, 3, 4, 5, 6)},
    };
    for (const auto& call : calls)
        EXPECT_FALSE(call.result) << call.what << ": got true, expected false (not connected)";
    // Checked once after all nine calls, so a single event queued by any of them, or by Login,
    // fails the test.
    EXPECT_EQ(session.Events().Size(), 0u);
    EXPECT_EQ(session.nickname, "m") << "UpdateOwnInfo stores the profile even offline";
    EXPECT_EQ(session.seatState, 1);
}

// The first login changes carol's roster on the server, so this test needs the fixture data in its
// initial state. A second run against the same data would no longer find b1black among the
// entries.
TEST_F(SessionLive, RosterAtLoginFillsTheListsAndCleansUp)
{
    struct Expected
    {
        const char* account;
        const char* group;
        int32_t subscription;
        const char* nickname;
    };
    // Ascending bare JID order, then the roster-done mark, then online.
    const Expected expected[] = {
        {"b1black", kGroupBlacklist, 8, "黑客"},
        {"f1both", kGroupFriends, 8, "阿甲"},
        {"f2to", kGroupFriends, 4, "阿乙"},
        {"f3fromask", kGroupFriends, 7, "阿丙"},
    };
    {
        // The inner scope destroys this session before the account logs in again below. Two
        // sessions at once would run into the kick that SecondLoginElsewhereRaisesKicked tests.
        CTestSession carol(server, "carol");
        ASSERT_TRUE(carol.Connect()) << carol.log.Describe();
        // Walks the log from its start, so the order is checked as well as the content: entries at
        // 0 to 3, the roster-done mark at 4 and the connection event at 5. An additional entry for
        // any other contact would shift these positions and fail.
        size_t i = 0;
        for (const Expected& e : expected) {
            ASSERT_LT(i, carol.log.Size()) << carol.log.Describe();
            const SdkEvent& event = carol.log.At(i++);
            // This has to be an ASSERT: the cast with As on the next lines is only valid once the
            // kind is known.
            ASSERT_EQ(event.kind, EVT_ROSTER_ENTRY)
                << "got kind " << event.kind << ", expected a roster entry for " << e.account;
            const auto& entry = event.As<SdkRosterEntryEvent>();
            EXPECT_EQ(entry.account, e.account);
            EXPECT_EQ(entry.group, e.group) << e.account;
            EXPECT_EQ(entry.subscription, e.subscription) << e.account;
            EXPECT_EQ(entry.nickname, e.nickname) << e.account;
            EXPECT_EQ(entry.sortNow, 0) << e.account;
        }
        EXPECT_EQ(carol.log.At(i++).kind, EVT_ROSTER_DONE) << carol.log.Describe();
        EXPECT_EQ(carol.log.At(i).kind, EVT_CONNECTION) << carol.log.Describe();
        // Index 1 is f1both, the second row of the table; the loop has already confirmed that a
        // roster entry stands there. These are the remaining fields unpacked from the item's name.
        const auto& f1 = carol.log.At(1).As<SdkRosterEntryEvent>();
        EXPECT_EQ(f1.userId, 102);
        EXPECT_EQ(f1.experience, 10);
        EXPECT_EQ(f1.faceId, 4);
        EXPECT_EQ(f1.genderText, "1");

        // The clean-up removes the blacklisted, the unsubscribed and the plain-named items;
        // the server's pushes report each removal.
        for (const char* removed : {"b1black", "n0none", "n1ask", "p1plain"}) {
            // The removals arrive as pushes after the login, in an order the test leaves open,
            // hence one wait per account. All four are expected with the blacklist as their group,
            // including the three that were not reported as entries at login.
            EXPECT_TRUE(carol.log.WaitFor(
                [&](const SdkEvent& e) {
                    return e.kind == EVT_ITEM_REMOVED && e.account == removed &&
                           e.As<SdkItemRemovedEvent>().group == kGroupBlacklist;
                },
                kWait))
                << removed << " was not removed: " << carol.log.Describe();
        }
        // Runs after the four removals have been waited for. Straight after the login this check
        // could pass merely because no push had come yet.
        for (const char* kept : {"s5toask", "s6from", "f1both"})
            EXPECT_FALSE(carol.log.WaitFor(
                [&](const SdkEvent& e) { return e.kind == EVT_ITEM_REMOVED && e.account == kept; }, 0))
                << kept << " was removed";
    }
    // The next login sees the cleaned roster.
    CTestSession again(server, "carol");
    ASSERT_TRUE(again.Connect());
    // A set answers only whether an account was listed: count gives 0 or 1, so an entry reported
    // twice would go unnoticed here.
    std::set<std::string> accounts;
    for (const SdkEvent* e : again.log.OfKind(EVT_ROSTER_ENTRY))
        accounts.insert(e->account);
    for (const char* friendAccount : {"f1both", "f2to", "f3fromask"})
        EXPECT_EQ(accounts.count(friendAccount), 1u) << friendAccount << " missing at the next login";
    for (const char* removed : {"b1black", "n0none", "n1ask", "p1plain"})
        EXPECT_EQ(accounts.count(removed), 0u) << removed << " still listed at the next login";
    // An absence can only be checked after giving late pushes time to arrive. With nothing left to
    // clean up, the second login should cause no removals at all.
    again.log.CollectFor(300);
    EXPECT_TRUE(again.log.OfKind(EVT_ITEM_REMOVED).empty()) << again.log.Describe();
}

// Checks both directions of the status: first what dave sends, read as raw XML by a probe, then
// what his session decodes from erin's presence.
TEST_F(SessionLive, OwnPresenceCarriesThePackedStatusAndFriendsSeeIt)
{
    // The probe has to be online before dave connects, otherwise it could miss the presence he
    // sends on coming online.
    CWireProbe erinProbe(server, "erin", "probe");
    ASSERT_TRUE(erinProbe.Connect());
    CTestSession dave(server, "dave", "大卫", 201);
    ASSERT_TRUE(dave.Connect());
    std::string status;
    // Only nickname and user id come from dave's constructor call above. Face 9, experience 100,
    // game 7 and room 3 are values the test session sets for itself, which is why the same four
    // numbers are expected from erin further down.
    PackPresenceStatus(status, "大卫", 201, 9, 100, 7, 3);
    EXPECT_TRUE(erinProbe.WaitForIncoming(
        {"from='dave@localhost/spark'", "<priority>1</priority>", "<status>" + status + "</status>"}, kWait))
        << "the probe saw no presence with status " << status;

    // A friend coming online and going offline.
    const size_t mark = dave.log.Size();
    {
        CTestSession erin(server, "erin", "小艾", 202);
        ASSERT_TRUE(erin.Connect());
        // The mark restricts the search to events after dave's login, and valid == 1 skips any
        // presence of erin that does not count as carrying the packed fields.
        const SdkEvent* online = dave.log.WaitFor(
            [](const SdkEvent& e) {
                return e.kind == EVT_PRESENCE && e.account == "erin" && e.As<SdkPresenceEvent>().valid == 1;
            },
            kWait, mark);
        ASSERT_TRUE(online) << dave.log.Describe();
        const auto& p = online->As<SdkPresenceEvent>();
        EXPECT_EQ(p.group, kGroupFriends);
        EXPECT_EQ(p.subscription, 8);
        EXPECT_EQ(p.presence, 1);
        EXPECT_EQ(p.nickname, "小艾");
        EXPECT_EQ(p.userId, 202);
        EXPECT_EQ(p.faceId, 9);
        EXPECT_EQ(p.experience, 100);
        EXPECT_EQ(p.gameId, 7);
        EXPECT_EQ(p.roomId, 3);
    }
    // The closing brace above ended erin's session, and this waits for the resulting presence
    // value 6. The probe is still in scope under the same account, so the report must follow from
    // that one session leaving. An offline presence has no packed status, hence valid 0 and an
    // empty nickname.
    const SdkEvent* offline = dave.log.WaitFor(
        [](const SdkEvent& e) {
            return e.kind == EVT_PRESENCE && e.account == "erin" && e.As<SdkPresenceEvent>().presence == 6;
        },
        kWait, mark);
    ASSERT_TRUE(offline) << dave.log.Describe();
    EXPECT_EQ(offline->As<SdkPresenceEvent>().valid, 0);
    EXPECT_EQ(offline->As<SdkPresenceEvent>().nickname, "");
}

TEST_F(SessionLive, ChatAndGameNoticeTravelBothWays)
{
    CTestSession dave(server, "dave", "大卫", 201);
    CTestSession erin(server, "erin", "小艾", 202);
    ASSERT_TRUE(dave.Connect());
    ASSERT_TRUE(erin.Connect());
    struct Direction
    {
        CTestSession* from;
        CTestSession* to;
        const char* sender;
        const char* peer;
    };
    // The second row swaps the roles, so the loop body covers sending and receiving for both
    // sessions.
    const Direction directions[] = {{&dave, &erin, "dave", "erin"}, {&erin, &dave, "erin", "dave"}};
    for (const Direction& d : directions) {
        // A chat body as the conversation window writes it: Base64 header, format and text.
        const std::string body = std::string("#0#") + "W3RpbWVd#AAAA/w==#" + d.sender + "5L2g5aW9";
        // Taken before sending, so both waits below ignore whatever the receiver logged earlier,
        // such as events from its login. One mark serves both waits because the two kinds differ.
        const size_t mark = d.to->log.Size();
        d.from->session.SendChat(d.peer, body);
        const SdkEvent* chat = d.to->log.WaitForKind(EVT_CHAT_MESSAGE, kWait, mark);
        ASSERT_TRUE(chat) << d.peer << ": " << d.to->log.Describe();
        EXPECT_EQ(chat->account, d.sender);
        // The whole body must come back byte for byte, including the #, / and = characters. It
        // contains the sender's name, so the two directions cannot be mistaken for each other.
        EXPECT_EQ(chat->As<SdkChatEvent>().body, body);

        // The arguments after the nickname are user id, seat hint, game and room. On the second
        // pass erin sends user id 201 although her own is 202, which shows that the notice carries
        // what the caller passed and not the sender's profile.
        d.from->session.SendGameNotice(d.peer, "邀请人", 201, 2, 7, 3);
        const SdkEvent* notice = d.to->log.WaitForKind(EVT_GAME_NOTICE, kWait, mark);
        ASSERT_TRUE(notice) << d.peer << ": " << d.to->log.Describe();
        const auto& n = notice->As<SdkGameNoticeEvent>();
        EXPECT_EQ(n.account, d.sender);
        EXPECT_EQ(n.inviterNickname, "邀请人");
        EXPECT_EQ(n.userId, 201);
        EXPECT_EQ(n.seatHint, 2);
        EXPECT_EQ(n.gameId, 7);
        EXPECT_EQ(n.roomId, 3);
    }
}

TEST_F(SessionLive, ServerMessageOfTheDayIsASystemMessage)
{
    CTestSession dave(server, "dave");
    ASSERT_TRUE(dave.Connect());
    // Searches without a mark, since the server may deliver this message before Connect has
    // returned.
    const SdkEvent* system = dave.log.WaitForKind(EVT_SYSTEM_MESSAGE, kWait);
    ASSERT_TRUE(system) << dave.log.Describe();
    EXPECT_EQ(system->account, kSystemSender);
    EXPECT_EQ(system->As<SdkSystemMessageEvent>().text, "suite test server");
}

TEST_F(SessionLive, ProfileCardsArriveDecodedInTheOrderAsked)
{
    CTestSession dave(server, "dave");
    ASSERT_TRUE(dave.Connect());
    // Anything logged during the login stays out of the count of cards below.
    const size_t mark = dave.log.Size();
    // The contact without a card is asked for between two that have one, so a missing answer must
    // neither raise an event nor shift the card that follows it.
    dave.session.FetchVCard("olga");
    dave.session.FetchVCard("erin");  // has no card
    dave.session.FetchVCard("pete");
    ASSERT_TRUE(
        dave.log.WaitFor([](const SdkEvent& e) { return e.kind == EVT_VCARD && e.account == "pete"; }, kWait, mark))
        << dave.log.Describe();
    // Pete was asked for last, so his card ends the main wait; this additional time would reveal a
    // late event for erin or a duplicate.
    dave.log.CollectFor(300);
    // The pointers refer to events held by the log, so they are gathered only after the last
    // collecting.
    std::vector<const SdkVCardEvent*> cards;
    for (size_t i = mark; i < dave.log.Size(); ++i)
        if (dave.log.At(i).kind == EVT_VCARD)
            cards.push_back(&dave.log.At(i).As<SdkVCardEvent>());
    // Guards the accesses to cards[0] and cards[1]. Erin's request must have left no event, so
    // three requests give two cards.
    ASSERT_EQ(cards.size(), 2u) << "got " << cards.size() << " cards, expected olga's and pete's";
    const SdkVCardEvent& olga = *cards[0];
    EXPECT_EQ(olga.account, "olga");
    EXPECT_EQ(olga.nickname, "奥尔加");
    EXPECT_EQ(olga.gender, "0");
    EXPECT_EQ(olga.business, "教师");
    EXPECT_EQ(olga.age, "28");
    EXPECT_EQ(olga.height, "165");
    EXPECT_EQ(olga.education, "大学");
    EXPECT_EQ(olga.zodiac, "兔");
    EXPECT_EQ(olga.constellation, "双鱼座");
    EXPECT_EQ(olga.school, "北京大学");
    EXPECT_EQ(olga.bloodtype, "A");
    EXPECT_EQ(olga.province, "北京");
    EXPECT_EQ(olga.city, "海淀");
    EXPECT_EQ(olga.desc, "喜欢麻将");
    EXPECT_EQ(olga.charmpoint, "12");
    // The face id is a number in the event, while experience, user id, age and height stay text.
    // That difference shows in pete's card: a missing FACEID becomes 0, a missing city an empty
    // string.
    EXPECT_EQ(olga.faceId, 105);
    EXPECT_EQ(olga.experience, "900");
    EXPECT_EQ(olga.userid, "4001");
    EXPECT_EQ(cards[1]->account, "pete");
    EXPECT_EQ(cards[1]->nickname, "彼得");
    EXPECT_EQ(cards[1]->faceId, 0) << "a card without FACEID";
    EXPECT_EQ(cards[1]->city, "");
}

// Follows one request through both sessions: it reaches gina, stays pending for frank, is granted
// on her decision, and is then returned by her without a new question to frank. The steps build on
// each other and change both rosters, so their order matters.
TEST_F(SessionLive, FriendRequestIsGrantedOnlyWhenAccepted)
{
    CTestSession frank(server, "frank", "弗兰克", 601);
    CTestSession gina(server, "gina", "吉娜", 602);
    ASSERT_TRUE(frank.Connect());
    ASSERT_TRUE(gina.Connect());
    frank.session.AddFriend("gina", "hi", "吉娜", 602, 0, 9, "0");

    const SdkEvent* request = gina.log.WaitForKind(EVT_SUBSCRIPTION_REQUEST, kWait);
    ASSERT_TRUE(request) << gina.log.Describe();
    // The request describes its sender: 601, 100 and 9 come from frank's own profile. The values
    // passed to AddFriend describe gina instead and show up in frank's pending entry, which has
    // her nickname.
    const auto& r = request->As<SdkSubscriptionRequestEvent>();
    EXPECT_EQ(r.account, "frank");
    EXPECT_EQ(r.nickname, "弗兰克");
    EXPECT_EQ(r.userId, 601);
    EXPECT_EQ(r.experience, 100);
    EXPECT_EQ(r.faceId, 9);
    EXPECT_EQ(r.requestText, "hi");
    // The requester is also listed for gina as a stranger before she has decided. Here sortNow is
    // 1, whereas the entries of a login roster have 0, as the roster test checks.
    const SdkEvent* stranger = gina.log.WaitFor([](const SdkEvent& e) { return IsEntry(e, "frank"); }, kWait);
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->As<SdkRosterEntryEvent>().group, kGroupStrangers);
    EXPECT_EQ(stranger->As<SdkRosterEntryEvent>().sortNow, 1);
    EXPECT_EQ(stranger->As<SdkRosterEntryEvent>().subscription, 6);

    // frank's own roster holds gina as a pending stranger; nothing is granted yet.
    const SdkEvent* pending = frank.log.WaitFor([](const SdkEvent& e) { return IsEntry(e, "gina"); }, kWait);
    ASSERT_TRUE(pending) << frank.log.Describe();
    EXPECT_EQ(pending->As<SdkRosterEntryEvent>().group, kGroupStrangers);
    EXPECT_EQ(pending->As<SdkRosterEntryEvent>().nickname, "吉娜");
    // A grant shows as an update that moves gina to the friends group. Other updates for her may
    // arrive while the request is pending and do not count.
    const auto grantedGina = [](const SdkEvent& e) {
        return IsUpdate(e, "gina") && e.As<SdkItemUpdatedEvent>().toGroup == kGroupFriends;
    };
    // Without this quiet period the following check could pass before a premature answer had time
    // to arrive.
    frank.log.CollectFor(kQuiet);
    EXPECT_FALSE(frank.log.WaitFor(grantedGina, 0))
        << "the request was answered before gina decided: " << frank.log.Describe();

    gina.session.AcceptFriendRequest("frank");
    // Needs no mark, because the check before the acceptance has shown that the log held no such
    // event until then.
    EXPECT_TRUE(frank.log.WaitFor(grantedGina, kWait)) << frank.log.Describe();

    // gina adds frank back: frank already holds her, so his session answers yes at once and
    // both end up friends without a second request reaching frank's user.
    gina.session.AddFriend("frank", "", "弗兰克", 601, 100, 9, "1");
    EXPECT_TRUE(gina.log.WaitFor(
        [](const SdkEvent& e) { return IsUpdate(e, "frank") && e.As<SdkItemUpdatedEvent>().toGroup == kGroupFriends; },
        kWait))
        << gina.log.Describe();
    // Looks through frank's whole log, so a request that had reached his user at any point of the
    // test would be found.
    frank.log.CollectFor(200);
    EXPECT_TRUE(frank.log.OfKind(EVT_SUBSCRIPTION_REQUEST).empty()) << frank.log.Describe();
}

// What the requester sees on the wire, and when: nothing until nina decides.
TEST_F(SessionLive, RequesterSeesTheAnswerOnlyWhenTheUserDecides)
{
    CTestSession nina(server, "nina", "妮娜", 701);
    ASSERT_TRUE(nina.Connect());
    struct Case
    {
        const char* requester;
        bool accept;
        const char* answer;
    };
    // Two requesters are needed because an answered request leaves its traces in the rosters; each
    // decision starts with an account that has not asked yet.
    const Case cases[] = {{"tina", true, "type='subscribed'"}, {"mona", false, "type='unsubscribed'"}};
    for (const Case& c : cases) {
        // The requester is a wire probe, since the test is about the exact stanza and its timing,
        // which session events would not show.
        CWireProbe requester(server, c.requester, "probe");
        ASSERT_TRUE(requester.Connect()) << c.requester;
        // Without the mark the second pass would find tina's request again and fail on the
        // account.
        const size_t mark = nina.log.Size();
        requester.SendXml("<presence to='nina@localhost' type='subscribe'><status>" +
                          Packed("请求者", 702, 5, 6, "0", "加我") + "</status></presence>");
        const SdkEvent* request = nina.log.WaitForKind(EVT_SUBSCRIPTION_REQUEST, kWait, mark);
        ASSERT_TRUE(request) << c.requester << ": " << nina.log.Describe();
        EXPECT_EQ(request->account, c.requester);
        EXPECT_EQ(request->As<SdkSubscriptionRequestEvent>().requestText, "加我");
        // The text "subscribed'" has no opening quote on purpose: it fits the end of both
        // type='subscribed' and type='unsubscribed', so either answer counts as premature. The
        // sender is matched with its closing quote, so presence from a full address such as
        // nina@localhost/spark does not count.
        EXPECT_FALSE(requester.WaitForIncoming({"from='nina@localhost'", "subscribed'"}, kQuiet))
            << c.requester << " was answered before nina decided; got\n"
            << requester.Received();

        // There is no separate call for refusing: RemoveFriend on a pending requester sends the
        // 'unsubscribed'. The expected answers include the opening quote, so an acceptance cannot
        // match a refusal.
        if (c.accept)
            nina.session.AcceptFriendRequest(c.requester);
        else
            nina.session.RemoveFriend(c.requester);
        EXPECT_TRUE(requester.WaitForIncoming({"from='nina@localhost'", c.answer}, kWait))
            << c.requester << " saw no " << c.answer << "; got\n"
            << requester.Received();
    }
}

TEST_F(SessionLive, UnreadableFriendRequestIsRefusedWithoutAnEvent)
{
    CTestSession nina(server, "nina");
    ASSERT_TRUE(nina.Connect());
    CWireProbe sara(server, "sara", "probe");
    ASSERT_TRUE(sara.Connect());
    // The status is ordinary text without packed fields. The session has to answer this by itself,
    // since without an event the user has nothing to decide on.
    sara.SendXml("<presence to='nina@localhost' type='subscribe'><status>just a plain text</status></presence>");
    EXPECT_TRUE(sara.WaitForIncoming({"from='nina@localhost'", "type='unsubscribed'"}, kWait))
        << "sara saw no refusal; got\n"
        << sara.Received();
    nina.log.CollectFor(200);
    EXPECT_TRUE(nina.log.OfKind(EVT_SUBSCRIPTION_REQUEST).empty()) << nina.log.Describe();
}

TEST_F(SessionLive, ContactOperationsComeBackAsRosterChanges)
{
    CTestSession hank(server, "hank");
    ASSERT_TRUE(hank.Connect());
    // One entry for each of ivan, jack, kate and liam. Every operation below uses a different one,
    // so a wait can search by account alone without picking up the result of an earlier step.
    ASSERT_EQ(hank.log.OfKind(EVT_ROSTER_ENTRY).size(), 4u) << hank.log.Describe();

    hank.session.RenameFriend("ivan", "新名字", 301, 11, 12, "1");
    const SdkEvent* renamed = hank.log.WaitFor([](const SdkEvent& e) { return IsUpdate(e, "ivan"); }, kWait);
    ASSERT_TRUE(renamed) << hank.log.Describe();
    EXPECT_EQ(renamed->As<SdkItemUpdatedEvent>().nickname, "新名字");
    EXPECT_EQ(renamed->As<SdkItemUpdatedEvent>().faceId, 12);
    EXPECT_EQ(renamed->As<SdkItemUpdatedEvent>().toGroup, kGroupFriends);
    // The two kinds of change differ in shape: this rename stays within the friends group and
    // reports a fromCount of 2, while the move to the blacklist below reports 1, with the friends
    // group as its source.
    EXPECT_EQ(renamed->As<SdkItemUpdatedEvent>().fromCount, 2);

    hank.session.MoveToBlacklist("jack");
    const SdkEvent* blacklisted = hank.log.WaitFor([](const SdkEvent& e) { return IsUpdate(e, "jack"); }, kWait);
    ASSERT_TRUE(blacklisted) << hank.log.Describe();
    EXPECT_EQ(blacklisted->As<SdkItemUpdatedEvent>().toGroup, kGroupBlacklist);
    EXPECT_EQ(blacklisted->As<SdkItemUpdatedEvent>().fromGroup1, kGroupFriends);
    EXPECT_EQ(blacklisted->As<SdkItemUpdatedEvent>().fromCount, 1);

    hank.session.RemoveFriend("kate");
    ASSERT_TRUE(
        hank.log.WaitFor([](const SdkEvent& e) { return e.kind == EVT_ITEM_REMOVED && e.account == "kate"; }, kWait))
        << hank.log.Describe();
    // The wait above returns at the first removal of kate; the other two may still be on their
    // way.
    hank.log.CollectFor(200);
    size_t removedKate = 0;
    // The comparison yields 0 or 1, so this counts only kate's removals even if another contact's
    // were logged.
    for (const SdkEvent* e : hank.log.OfKind(EVT_ITEM_REMOVED))
        removedKate += e->account == "kate";
    EXPECT_EQ(removedKate, 3u) << "one removal per list";

    hank.session.UnsubscribeFriend("liam", kGroupFriends);
    const SdkEvent* unsubscribed = hank.log.WaitFor([](const SdkEvent& e) { return IsUpdate(e, "liam"); }, kWait);
    ASSERT_TRUE(unsubscribed) << hank.log.Describe();
    EXPECT_EQ(unsubscribed->As<SdkItemUpdatedEvent>().toGroup, kGroupStrangers)
        << "both became from: the contact is a stranger now";
}

TEST_F(SessionLive, RosterPushFromAnotherAccountIsIgnored)
{
    CTestSession dave(server, "dave");
    ASSERT_TRUE(dave.Connect());
    CWireProbe erin(server, "erin", "probe");
    ASSERT_TRUE(erin.Connect());
    std::string name;
    // The name is packed properly, so the item would be readable. If it is dropped, that is due to
    // the sender and not to a malformed name.
    PackRosterName(name, "冒充", 1, 1, 1, "1");
    // Addressed to dave's full address with the resource spark, because a server handles an iq to
    // a bare address itself and his session would not see it.
    erin.SendXml("<iq type='set' id='push1' to='dave@localhost/spark'><query xmlns='jabber:iq:roster'>"
                 "<item jid='mallory@localhost' subscription='both' name='" +
                 name + "'/></query></iq>");
    dave.log.CollectFor(kQuiet);
    // Accepts any kind of event for mallory as a failure, not just a roster entry.
    EXPECT_FALSE(dave.log.WaitFor([](const SdkEvent& e) { return e.account == "mallory"; }, 0)) << dave.log.Describe();
}

TEST_F(SessionLive, SecondLoginElsewhereRaisesKicked)
{
    CTestSession first(server, "quin");
    ASSERT_TRUE(first.Connect());
    // Excludes the first session's own online event, which has the same kind as the offline event
    // looked for below.
    const size_t mark = first.log.Size();
    CTestSession second(server, "quin");
    ASSERT_TRUE(second.Connect());
    const SdkEvent* kicked = first.log.WaitForKind(EVT_KICKED, kWait, mark);
    ASSERT_TRUE(kicked) << first.log.Describe();
    EXPECT_EQ(kicked->account, "quin");
    // Waits no further: once the kick has been seen, the offline event must already be there.
    const SdkEvent* offline = first.log.WaitForKind(EVT_CONNECTION, 0, mark);
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->As<SdkConnectionEvent>().online, 0);
    EXPECT_TRUE(second.session.connected);
}

TEST_F(SessionLive, StopSessionEmptiesTheQueueAndLeavesOneOfflineEvent)
{
    CTestSession dave(server, "dave");
    ASSERT_TRUE(dave.Connect());
    // Puts an event into the queue by hand, so there is certainly something to discard when the
    // session stops.
    dave.session.Events().Push(std::make_unique<SdkChatEvent>("x", "left over"));
    dave.session.StopSession();
    EXPECT_FALSE(dave.session.IsSessionThreadRunning());
    EXPECT_FALSE(dave.session.connected);
    // Reads the session's queue directly instead of the log. The size is asserted first because
    // Front needs an event to return.
    ASSERT_EQ(dave.session.Events().Size(), 1u);
    const SdkEvent* offline = dave.session.Events().Front();
    EXPECT_EQ(offline->kind, EVT_CONNECTION);
    EXPECT_EQ(offline->As<SdkConnectionEvent>().online, 0);
}

TEST_F(SessionLive, SecondStartWhileRunningStartsNothing)
{
    CTestSession dave(server, "dave");
    // Calls StartSession directly, without waiting for the login, so that the second start comes
    // while the first thread is still at work.
    ASSERT_TRUE(dave.session.StartSession());
    EXPECT_FALSE(dave.session.StartSession());
    EXPECT_TRUE(dave.log.WaitForKind(EVT_CONNECTION, kWait));
    // A second thread would log in as well and raise its own connection event; the added time lets
    // one show up before the count.
    dave.log.CollectFor(300);
    EXPECT_EQ(dave.log.OfKind(EVT_CONNECTION).size(), 1u) << dave.log.Describe();
}

// A server that accepts the connection and never answers: the receive loop still sees the
// stop, so StopSession ends the thread instead of leaving it behind.
TEST(SessionStop, SilentServerDoesNotHoldTheSessionThread)
{
    // Declared before the session and therefore destroyed after it, so the listener stays open for
    // as long as the session exists.
    CSilentServer silent;
    ASSERT_GT(silent.port, 0) << "no silent listener";
    CDararOrivadAriVID session;
    ASSERT_TRUE(StartAgainst(session, silent.port));
    PauseMs(300);
    // Makes the check after StopSession meaningful: a thread that had already given up by itself
    // would pass it without having been stopped.
    EXPECT_TRUE(session.IsSessionThreadRunning()) << "the thread should be waiting for the server";
    session.StopSession();
    EXPECT_FALSE(session.IsSessionThreadRunning()) << "got a thread still running, expected it ended";
    EXPECT_FALSE(session.connected);
}

TEST_F(PrivateServer, ServerStopIsADisconnectAndAStartAllowsAReconnect)
{
    // This test stops and restarts its server, so it uses the private one; doing that to the
    // server shared by the SessionLive tests would disturb them.
    ASSERT_TRUE(Start(""));
    CTestSession rita(server, "rita");
    ASSERT_TRUE(rita.Connect());
    const size_t mark = rita.log.Size();
    ASSERT_EQ(RunServerScript("stop", dir, 0, ""), 0);
    const SdkEvent* offline = rita.log.WaitForKind(EVT_CONNECTION, kWait, mark);
    ASSERT_TRUE(offline) << rita.log.Describe();
    EXPECT_EQ(offline->As<SdkConnectionEvent>().online, 0);
    EXPECT_FALSE(rita.log.WaitForKind(EVT_KICKED, 200, mark)) << "a shutdown is no duplicate login";
    // The thread has to end without StopSession. While it runs, StartSession returns false, so the
    // restart below depends on this.
    EXPECT_TRUE(rita.WaitForThreadEnd(kWait)) << "the session thread still runs";

    // While the server is down a start ends at once and leaves the session offline.
    ASSERT_TRUE(rita.session.StartSession());
    // StartSession returning true only means that the thread was started. The refused connection
    // shows up afterwards, as a thread that ends with connected still false.
    EXPECT_TRUE(rita.WaitForThreadEnd(kWait)) << "a refused connection still runs";
    EXPECT_FALSE(rita.session.connected);

    ASSERT_TRUE(Start(""));
    // The same session object logs in again, after one lost connection and one failed start.
    ASSERT_TRUE(rita.Connect()) << rita.log.Describe();
    EXPECT_TRUE(rita.session.connected);
}

TEST_F(PrivateServer, UntrustedCertificatesAreRefused)
{
    for (const char* certificate : {"otherca-host", "selfsigned", "wronghost"}) {
        // Each round starts the server with another certificate and uses a new session, so no
        // state is carried over from the previous refusal.
        ASSERT_TRUE(Start(certificate)) << certificate;
        CTestSession rita(server, "rita");
        ASSERT_TRUE(rita.session.StartSession());
        // The first connection event decides: it has to report offline. Taking the first one means
        // that a short online phase before a disconnect would also fail.
        const SdkEvent* first = rita.log.WaitForKind(EVT_CONNECTION, kWait);
        ASSERT_TRUE(first) << certificate << ": no connection event";
        EXPECT_EQ(first->As<SdkConnectionEvent>().online, 0)
            << certificate << ": got online, expected the login refused";
        EXPECT_FALSE(rita.session.connected) << certificate;
    }
    // The good certificate on the same server logs in.
    ASSERT_TRUE(Start(""));
    CTestSession rita(server, "rita");
    // The counterpart to the loop: same account and same fixture, only the certificate differs, so
    // the refusals above cannot come from a wrong password or an unreachable server.
    EXPECT_TRUE(rita.Connect());
}

TEST_F(PrivateServer, ServerWithoutTlsGetsNoLogin)
{
    ASSERT_TRUE(Start("none"));
    // A baseline, because the count may already include logins from before this session; only the
    // difference matters.
    const int before = Logins("rita");
    CTestSession rita(server, "rita");
    ASSERT_TRUE(rita.session.StartSession());
    const SdkEvent* first = rita.log.WaitForKind(EVT_CONNECTION, kWait);
    ASSERT_TRUE(first) << "no connection event";
    EXPECT_EQ(first->As<SdkConnectionEvent>().online, 0) << "got online over plain text, expected a refusal";
    // Stops the session before counting again, so that no thread is left that could still log in
    // after the count was taken.
    rita.session.StopSession();
    EXPECT_EQ(Logins("rita"), before) << "the account authenticated without TLS";
}
