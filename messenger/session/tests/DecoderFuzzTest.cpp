// Random bytes through every reader of outside input: none may crash (run under ASan/UBSan).
#include <gtest/gtest.h>

#include <random>

#include "BeginNativeHeaders.h"
#include <gloox/jid.h>
#include <gloox/tag.h>
#include "EndNativeHeaders.h"

#include "FriendRoster.h"
#include "MessageEvents.h"
#include "PackedFields.h"
#include "ProfileVCard.h"
#include "SdkEventQueue.h"
#include "TextConversion.h"
#include "XmlFixture.h"
#include "XmppValueTable.h"

namespace {

// Swallows whatever the roster wants to send, so the test needs no connection and exercises only
// the reading side.
class CNullWire : public IRosterWire
{
public:
    void SendRosterItem(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    void SendRosterRemove(const std::string&, const std::string&) override {}
    void SendSubscription(const std::string&, Presence, const std::string&) override {}
};

// Random text made mostly of the characters packed fields are built from, so the readers get
// past their first checks, with raw bytes mixed in.
std::string RandomText(std::mt19937& random)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=#";
    // sizeof counts the closing zero byte, hence the 2: 66 characters give a size of 67 and a last
    // index of 65.
    std::uniform_int_distribution<int> length(0, 300), pick(0, sizeof alphabet - 2), byte(0, 255), raw(0, 9);
    std::string text(static_cast<size_t>(length(random)), ' ');
    // About one character in ten is an arbitrary byte, zero included, so the text may hold
    // embedded terminators and broken multibyte sequences.
    for (char& c : text)
        c = raw(random) == 0 ? static_cast<char>(byte(random)) : alphabet[pick(random)];
    return text;
}

}  // namespace

TEST(DecoderFuzz, PackedFieldReadersSurviveRandomBytes)
{
    // The fixed seed makes a failing run repeatable with the same standard library.
    std::mt19937 random(1234);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomText(random);
        std::string s1, s2, s3;
        int32_t a = 0, b = 0, c = 0;
        uint16_t g = 0, r = 0;
        // Results are ignored on purpose of the check: a reader may accept or refuse the text, it
        // only has to return.
        UnpackRosterName(text, s1, a, b, c, s2);
        UnpackSubscribeMessage(text, s1, a, b, c, s2, s3);
        UnpackPresenceStatus(text, s1, a, b, c, g, r);
        UnpackGameNotice(text, s1, a, b, g, r);
        PackedNumber(text);
        s3 = Utf8ToAnsi(text.c_str());
    }
}

TEST(DecoderFuzz, RosterAndMessageReadersSurviveRandomInput)
{
    std::mt19937 random(99);
    SdkEventQueue queue;
    CNullWire wire;
    CFriendRoster roster(queue, wire);
    roster.Reset("localhost", "me@localhost");
    const char* subscriptions[] = {"none", "to", "from", "both", "remove", "removemylist", "x"};
    for (int i = 0; i < 3000; ++i) {
        const std::string name = RandomText(random);
        // Only 50 accounts for 3000 rounds, so each one comes back 60 times and the roster also
        // sees updates and removals of items it already holds.
        const std::string user = "u" + std::to_string(i % 50);
        std::string item = "<item jid='" + user + "@localhost' subscription='" + subscriptions[random() % 7] + "'" +
                           (random() % 2 ? " ask='subscribe'" : "") + ">";
        if (random() % 3 == 0)
            item += "<group>g</group>";
        auto query = ParseXml("<query xmlns='jabber:iq:roster'>" + item + "</item></query>");
        // Only fixed, well-formed pieces go into this XML, so a parse failure would be a fault of
        // the test setup and not of the random input.
        ASSERT_TRUE(query);
        // Names and statuses arrive as attribute and element text, so set them raw on the tag.
        if (gloox::Tag* child = query->findChild("item"))
            child->addAttribute("name", name);
        if (i % 100 == 0)
            roster.OnRosterResult(*query);
        else
            roster.OnRosterPush(gloox::JID(""), *query);
        const gloox::JID from(user + "@localhost/r");
        roster.OnPresence(from, static_cast<int32_t>(random() % 7), RandomText(random));
        roster.OnSubscription(from, static_cast<IRosterWire::Presence>(random() % 4), RandomText(random));
        const int32_t subtypes[] = {kMessageChat, kMessageHeadline, kMessageNormal, kMessageError};
        MessageEvent(subtypes[random() % 4], from, RandomText(random), "localhost");
        MessageEvent(kMessageNormal, gloox::JID("localhost"), RandomText(random), "localhost");
        // Events are never taken here, so the queue is emptied now and then to keep it from
        // growing through the whole run.
        if (i % 200 == 0)
            queue.Clear();
    }
}

TEST(DecoderFuzz, ProfileCardReaderSurvivesRandomFields)
{
    std::mt19937 random(7);
    const char* names[] = {"NICKNAME", "GENDER", "BUSINESS", "FACEID", "DESC", "USERID", "OTHER"};
    for (int i = 0; i < 3000; ++i) {
        gloox::Tag element("vCard");
        element.setXmlns("vcard-temp");
        // Eight fields drawn from seven names mean that at least one name occurs twice on every
        // card. The parent tag takes ownership of each child, so nothing is deleted here.
        for (int f = 0; f < 8; ++f)
            new gloox::Tag(&element, names[random() % 7], RandomText(random));
        const ProfileVCard card(&element);
        card.MakeEvent("x");
    }
    // A card can be built without an element, and its event must then carry the default face 0.
    const ProfileVCard empty(nullptr);
    EXPECT_EQ(empty.MakeEvent("x")->faceId, 0);
}
