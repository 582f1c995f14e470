/*
 * Feeds chat bodies and system notices to their handlers and checks which contact entry receives
 * them, with what header, text and font flag, and which sounds play. The chat body is produced by
 * WriteChatBody and read back by the handler, so writer and reader are checked against each other.
 * A fake view supplies the entries the handlers look up and records what they ask to show, and the
 * tests then compare those records. Malformed bodies go straight to ReadIncomingChat and are held
 * to size limits instead of exact results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ChatBody.h"
#include "FriendEntry.h"
#include "IncomingChat.h"

namespace {

class FakeIncomingView : public IIncomingChatView
{
public:
    FakeIncomingView()
    {
        friends.account = "ann";
        // Both strangers are added before any lookup hands out a pointer. Growing the vector later
        // could move its entries and leave the pointers in shown dangling.
        strangers.push_back(FriendEntry{});
        strangers.back().account = "bob";
        strangers.push_back(FriendEntry{});
        strangers.back().account = "ann";  // also a stranger: the friends list wins
        strangers.back().nickname = "stranger ann";
    }
    // Returns a pointer into the fake itself, or null for an unknown account, which is the case
    // "carol" uses.
    FriendEntry* FindFriendOrStranger(const std::string& account) override
    {
        if (account == friends.account)
            return &friends;
        for (FriendEntry& entry : strangers)
            if (entry.account == account)
                return &entry;
        return nullptr;
    }
    FriendEntry& SystemEntry() override { return system; }
    void ShowIncoming(FriendEntry& entry, bool isSystem, const tagIncomingMessage& message) override
    {
        shown.push_back({&entry, isSystem, message});
    }
    void PlaySound(const char* resourceName) override { sounds.push_back(resourceName); }

    struct Shown
    {
        // Points at the view's own entry and owns nothing, so a test can tell by address which
        // entry was used. Good only while the view lives.
        FriendEntry* entry;
        bool system;
        tagIncomingMessage message;
    };
    FriendEntry friends;
    std::vector<FriendEntry> strangers;
    FriendEntry system;
    std::vector<Shown> shown;
    std::vector<std::string> sounds;
};

// tm_year counts from 1900 and tm_mon from 0, so month 11 is December and the headers read
// 2026-12-19 10:05:09.
std::tm SomeTime()
{
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 19;
    time.tm_hour = 10;
    time.tm_min = 5;
    time.tm_sec = 9;
    return time;
}

TEST(IncomingChat, ShownOnlyForAFriendOrAStrangerFriendsFirstAndTheSoundAlwaysPlays)
{
    tagCharFormat60 format{};
    format.cbSize = sizeof format;
    format.dwMask = 0x40000000;  // colour
    format.crTextColor = 0x0000FF;
    // The header later shows "Ann" from this body, not the sender's account. The angle brackets
    // must come back unchanged, with one newline added after the text.
    const std::string body = WriteChatBody("Ann", SomeTime(), format, "hello <005>");
    const struct
    {
        const char* sender;
        bool shown;
        const char* nickname;
    } cases[] = {
        {"ann", true, ""},
        {"bob", true, ""},
        {"carol", false, ""},
    };
    for (const auto& c : cases) {
        FakeIncomingView view;
        HandleIncomingChat(view, c.sender, body);
        // Has to be an ASSERT: shown[0] is read below and exists only if the count was right.
        ASSERT_EQ(view.shown.size(), c.shown ? 1u : 0u) << c.sender;
        EXPECT_EQ(view.sounds, std::vector<std::string>{"RECEIVE_MSG"}) << c.sender;
        if (!c.shown)
            continue;
        const auto& shown = view.shown[0];
        EXPECT_EQ(shown.entry->account, c.sender);
        EXPECT_EQ(shown.entry->nickname, c.nickname) << "the friends list is asked first";
        EXPECT_FALSE(shown.system);
        EXPECT_EQ(shown.message.header, "Ann  (2026-12-19 10:05:09)\n");
        EXPECT_EQ(shown.message.text, "hello <005>\n");
        EXPECT_EQ(shown.message.format.crTextColor, 0x0000FFu);
        EXPECT_FALSE(shown.message.ownFont);
    }
}

TEST(IncomingChat, BodyItCannotReadGivesNoMoreThanItHolds)
{
    // Nothing at all, a lone separator, fields that hold no usable values, and a run of 300
    // separators. The newline added to a good message must not appear for the empty body, since
    // its text may not exceed 0 bytes.
    for (const std::string body : {std::string(), std::string("#"), std::string("#9#%%%#"), std::string(300, '#')}) {
        const tagIncomingMessage message = ReadIncomingChat(body);
        EXPECT_LE(message.text.size(), body.size()) << body;
        EXPECT_LE(message.header.size(), 255u) << body;
    }
    EXPECT_EQ(ReadIncomingChat("").text, "");
}

TEST(SystemMessage, TwoGoToTheOneSystemEntryWithTheSenderAndTimeAsHeader)
{
    FakeIncomingView view;
    HandleSystemMessage(view, "系统消息", "first", SomeTime());
    HandleSystemMessage(view, "系统消息", "second", SomeTime());
    ASSERT_EQ(view.shown.size(), 2u);
    for (const auto& shown : view.shown) {
        // Compared by address, so both messages went to the same object and not to copies of it.
        EXPECT_EQ(shown.entry, &view.system);
        EXPECT_TRUE(shown.system);
        EXPECT_TRUE(shown.message.ownFont);
        EXPECT_EQ(shown.message.header, std::string("系统消息") + "  (2026-12-19 10:05:09)\n");
    }
    // The fake leaves this account unset; the handler fills it in.
    EXPECT_EQ(view.system.account, "pelmo_system_info");
    EXPECT_EQ(view.shown[1].message.text, "second\n");
    EXPECT_EQ(view.sounds.size(), 2u);
}

}  // namespace
