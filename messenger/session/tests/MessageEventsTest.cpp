/*
 * Checks how an incoming stanza's subtype, sender address and body decide which session event it
 * becomes, if any, and how gloox's enum values map to the session's own numbers. Everything runs
 * in memory: an address is built as a gloox::JID and passed to MessageEvent with the local host
 * name, then the result is read by its kind and, through As, by its fields. An empty result means
 * that the stanza yields no event.
 */
#include <gtest/gtest.h>

#include "BeginNativeHeaders.h"
#include <gloox/jid.h>
#include "EndNativeHeaders.h"

#include "MessageEvents.h"
#include "PackedFields.h"
#include "XmppValueTable.h"

TEST(MessageEvents, WhichStanzasBecomeWhichEvents)
{
    std::string notice;
    PackGameNotice(notice, "邀请人", 5, 2, 7, 3);
    struct Case
    {
        int32_t subtype;
        std::string from;
        std::string body;
        int32_t kind;
    };
    // Stands for "no event" in the table, so that a missing event and a wrong kind are compared
    // and reported in the same way.
    const int32_t none = -1;
    // The longest bare address the session can answer is 255 bytes.
    const std::string longest(255 - std::string("@localhost").size(), 'l');
    // The length limit applies to the bare address, without the resource. 245 letters plus the 10
    // bytes of "@localhost" make 255 and pass, although "/spark" brings the full address to 261;
    // one more letter makes 256 and yields no event. The cases after these vary the host, the
    // resource, the subtype and the body in turn.
    const Case cases[] = {
        {kMessageChat, longest + "@localhost/spark", "#0#abc", EVT_CHAT_MESSAGE},
        {kMessageChat, longest + "l@localhost/spark", "#0#abc", none},  // 256 bytes
        {kMessageHeadline, longest + "@localhost/spark", notice, EVT_GAME_NOTICE},
        {kMessageHeadline, longest + "l@localhost/spark", notice, none},
        {kMessageChat, "dave@localhost/spark", "#0#abc", EVT_CHAT_MESSAGE},
        {kMessageChat, "dave@localhost/spark", "", none},        // empty body
        {kMessageChat, "dave@other.example/x", "#0#abc", none},  // another host's user
        {kMessageChat, "localhost", "hello", EVT_SYSTEM_MESSAGE},
        {kMessageChat, "other.example", "hello", none},    // not our server
        {kMessageChat, "localhost/admin", "hello", none},  // not the bare host
        {kMessageNormal, "localhost", "motd", EVT_SYSTEM_MESSAGE},
        {kMessageNormal, "dave@localhost", "hello", none},  // a user's normal message
        {kMessageNormal, "localhost", "", none},
        {kMessageHeadline, "dave@localhost/spark", notice, EVT_GAME_NOTICE},
        {kMessageHeadline, "dave@localhost/spark", "news", none},  // not a notice
        {kMessageHeadline, "localhost", notice, none},
        {kMessageHeadline, "dave@other.example", notice, none},
        {kMessageError, "dave@localhost", "x", none},
        {kMessageGroupchat, "room@localhost/dave", "x", none},
    };
    for (const Case& c : cases) {
        auto event = MessageEvent(c.subtype, gloox::JID(c.from), c.body, "localhost");
        const int32_t kind = event ? event->kind : none;
        EXPECT_EQ(kind, c.kind) << c.subtype << " from " << c.from << " '" << c.body << "': got " << kind
                                << ", expected " << c.kind;
    }
}

TEST(MessageEvents, EventsCarryTheirFields)
{
    // The host is matched without regard to case: LOCALHOST in the address still counts as the
    // local server. The '#' marks in the body are passed on unparsed.
    auto chat = MessageEvent(kMessageChat, gloox::JID("dave@LOCALHOST/spark"), "#0#x#y", "localhost");
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->account, "dave");
    EXPECT_EQ(chat->As<SdkChatEvent>().body, "#0#x#y");

    // UTF-8 "系统消息" from the server arrives in the multibyte code page.
    auto system = MessageEvent(kMessageChat, gloox::JID("localhost"),
                               "\xE7\xB3\xBB\xE7\xBB\x9F\xE6\xB6\x88\xE6\x81\xAF", "localhost");
    ASSERT_TRUE(system);
    // A bare host address has no user part to take an account from, so the event carries a fixed
    // sender instead.
    EXPECT_EQ(system->account, kSystemSender);
    EXPECT_EQ(system->As<SdkSystemMessageEvent>().text, "系统消息");

    std::string body;
    PackGameNotice(body, "邀请人", 5, 2, 7, 3);
    auto notice = MessageEvent(kMessageHeadline, gloox::JID("erin@localhost/spark"), body, "localhost");
    ASSERT_TRUE(notice);
    const auto& n = notice->As<SdkGameNoticeEvent>();
    // The account comes from the stanza's address, while the inviter's nickname and the numbers
    // come from the packed body.
    EXPECT_EQ(n.account, "erin");
    EXPECT_EQ(n.inviterNickname, "邀请人");
    EXPECT_EQ(n.userId, 5);
    EXPECT_EQ(n.seatHint, 2);
    EXPECT_EQ(n.gameId, 7);
    EXPECT_EQ(n.roomId, 3);
}

TEST(XmppValueTable, GlooxValuesMapToTheSessionsNumbers)
{
    // These numbers are the session's own and do not follow from gloox's enum order, so each is
    // pinned. Probe has no counterpart and gives 0.
    EXPECT_EQ(PresenceValue(gloox::Presence::Available), 1);
    EXPECT_EQ(PresenceValue(gloox::Presence::Chat), 2);
    EXPECT_EQ(PresenceValue(gloox::Presence::Away), 3);
    EXPECT_EQ(PresenceValue(gloox::Presence::DND), 4);
    EXPECT_EQ(PresenceValue(gloox::Presence::XA), 5);
    EXPECT_EQ(PresenceValue(gloox::Presence::Unavailable), 6);
    EXPECT_EQ(PresenceValue(gloox::Presence::Probe), 0);
    EXPECT_EQ(MessageSubtype(gloox::Message::Chat), 4096);
    EXPECT_EQ(MessageSubtype(gloox::Message::Headline), 32768);
    EXPECT_EQ(MessageSubtype(gloox::Message::Normal), 65536);
    struct Case
    {
        const char* text;
        bool ask;
        int32_t value;
    };
    // A pending request adds one to the state's number, as in 4 and 5 for "to", except for "both",
    // which stays 8 either way.
    const Case cases[] = {{"none", false, 0}, {"none", true, 1}, {"to", false, 4},   {"to", true, 5},
                          {"from", false, 6}, {"from", true, 7}, {"both", false, 8}, {"both", true, 8}};
    for (const Case& c : cases) {
        int32_t value = -1;
        EXPECT_TRUE(SubscriptionValue(c.text, c.ask, value));
        EXPECT_EQ(value, c.value) << c.text << (c.ask ? " ask" : "");
    }
    // An unknown subscription text must be reported by the return value and leave the output as it
    // was.
    int32_t untouched = 42;
    EXPECT_FALSE(SubscriptionValue("remove", false, untouched));
    EXPECT_EQ(untouched, 42);
}
