/*
 * Checks the friends window's decisions without a window. Roster and connection events are
 * dispatched straight to the installed handlers, and the tests then read the fake lists, captions,
 * view calls and lobby records. A roster fills the lists entry by entry, and the completing event
 * sorts them and sends the friends to the lobby. The other tests work on the parts directly:
 * captions and group names, the record list's serials and sorting, the watch over the lobby
 * process, and the dispatcher with its queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "CoreTestKit.h"
#include "FriendEntryList.h"
#include "FriendsEvents.h"
#include "HostWatch.h"

namespace {

struct Fixture : CEventsFixture
{
    // Dispatches one roster entry directly rather than through a queue, so its effects can be
    // checked as soon as this returns. A sortNow of 1 asks for sorting at once; 0 leaves it to the
    // roster's completion.
    void Entry(const char* account, const char* group, int32_t sortNow, const char* nickname, int32_t userId)
    {
        tagContactSummary contact;
        contact.nickname = nickname;
        contact.userId = userId;
        contact.genderText = "1";
        dispatcher.Dispatch(SdkRosterEntryEvent(account, group, sortNow, contact, 3));
    }
};

}  // namespace

TEST(FriendsEvents, RosterArrivesIntoItsListsAndIsReported)
{
    Fixture f;
    f.Entry("bob", "好友", 0, "Bob", 11);
    f.Entry("carol", "我的好友", 0, "Carol", 12);  // containment
    f.Entry("dave", "陌生人", 0, "Dave", 13);
    f.Entry("erin", "黑名单", 0, "Erin", 14);
    f.Entry("frank", "朋友", 0, "Frank", 15);  // no list
    f.Entry("BOB", "好友", 0, "again", 16);    // already there
    // Bob and Carol: Frank's group matches no list, and "BOB" is refused because accounts are
    // compared without regard to case.
    EXPECT_EQ(f.friends.GetCount(), 2);
    EXPECT_EQ(f.strangers.GetCount(), 1);
    EXPECT_EQ(f.blacklist.GetCount(), 1);
    EXPECT_EQ(f.view.captions[GROUP_FRIENDS], "我的好友(0/2)");
    EXPECT_EQ(f.view.captions[GROUP_STRANGERS], "陌生人(0/1)");
    EXPECT_EQ(f.view.captions[GROUP_BLACKLIST], "黑名单(0/1)");
    EXPECT_TRUE(f.link.sent.empty()) << "nothing is reported before the roster is complete";

    f.dispatcher.Dispatch(SdkRosterDoneEvent());
    EXPECT_EQ(f.friends.sorts, 1);
    EXPECT_EQ(f.strangers.sorts, 1);
    EXPECT_EQ(f.blacklist.sorts, 1);
    ASSERT_EQ(f.link.sent.size(), 3u) << "the all-zero record and one per friend";
    EXPECT_EQ(f.link.sent[0].first, 3000u);
    EXPECT_EQ(f.link.sent[0].second, std::vector<uint8_t>(172, 0));
    // The first byte is the low byte of Bob's user id, 11, as the record holds it in little-endian
    // order.
    EXPECT_EQ(f.link.sent[1].second[0], 11);
    // The account starts at byte 0x8C (140) and is read up to its zero byte. The friends follow in
    // the order of the sorted list.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f.link.sent[1].second[0x8C])), "bob");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f.link.sent[2].second[0x8C])), "carol");
}

TEST(FriendsEvents, EntryToSortNowSortsAndReportsOnlyTheFriendsList)
{
    Fixture f;
    f.Entry("dave", "陌生人", 1, "Dave", 13);
    EXPECT_EQ(f.strangers.sorts, 1);
    EXPECT_TRUE(f.link.sent.empty());
    f.Entry("bob", "好友", 1, "Bob", 11);
    EXPECT_EQ(f.friends.sorts, 1);
    // The all-zero record comes first here too, followed by the one for Bob.
    EXPECT_EQ(f.link.sent.size(), 2u);
}

TEST(FriendsEvents, ConnectionStateRunsTheReconnectTimer)
{
    Fixture f;
    // State 0 is a lost connection and starts the timer; state 1 stops it. The panel is repainted
    // after either change.
    f.dispatcher.Dispatch(SdkConnectionEvent("me", 0));
    f.dispatcher.Dispatch(SdkConnectionEvent("me", 1));
    EXPECT_EQ(f.view.calls, (std::vector<std::string>{"timer on", "repaint", "timer off", "repaint"}));
}

TEST(FriendsEvents, CaptionsNameTheGroupAndItsCounts)
{
    EXPECT_EQ(GroupCaption(GROUP_FRIENDS, 12, 5), "我的好友(5/12)");
    // An empty group shows its bare name, without "(0/0)". Otherwise the online count stands
    // before the total.
    EXPECT_EQ(GroupCaption(GROUP_FRIENDS, 0, 0), "我的好友");
    EXPECT_EQ(GroupCaption(GROUP_BLACKLIST, 0, 0), "黑名单");
    EXPECT_EQ(GroupCaption(GROUP_STRANGERS, 3, 0), "陌生人(0/3)");
    EXPECT_EQ(GroupOfName("好友"), GROUP_FRIENDS);
    // The group's name only has to occur somewhere in the text. A text containing none of the
    // three gives -1, which callers must check before using it as an index.
    EXPECT_EQ(GroupOfName("x陌生人"), GROUP_STRANGERS);
    EXPECT_EQ(GroupOfName("黑名单"), GROUP_BLACKLIST);
    EXPECT_EQ(GroupOfName("heimingdan"), -1);
    EXPECT_EQ(GroupOfName(""), -1);
}

TEST(FriendEntryList, SerialsOnlyGrowAndAccountsIgnoreCase)
{
    CFriendEntryList list;
    ASSERT_NE(list.Add("Bob", "b", 1, 0, 0, "1", 0), nullptr);
    EXPECT_EQ(list.Add("bob", "b2", 2, 0, 0, "1", 1), nullptr);
    const FriendEntry* carol = list.Add("carol", "c", 3, 0, 0, "0", 1);
    ASSERT_NE(carol, nullptr);
    EXPECT_EQ(carol->serial, 3) << "the refused add still advanced the serial";
    EXPECT_EQ(ItemDataOf(*carol), 7);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.OnlineCount(), 1);
    EXPECT_TRUE(list.Remove("BOB"));
    // The first removal matched "Bob" in spite of the case, so nothing is left for the second to
    // find.
    EXPECT_FALSE(list.Remove("bob"));
    list.Clear();
    EXPECT_EQ(list.Add("dave", "d", 4, 0, 0, "1", 0)->serial, 1) << "emptied: the serial starts again";
}

TEST(FriendEntryList, OnlineFirstThenBytesThenPosition)
{
    CFakeList list("好友");
    list.AddEntry("x", "b", 1, 0, 0, "1", 1);
    list.AddEntry("y", "a0", 2, 0, 0, "1", 0);
    list.AddEntry("z", "a", 3, 0, 0, "1", 1);
    list.AddEntry("w", "\xB0\xA1", 4, 0, 0, "1", 1);  // a GBK text sorts after ASCII, as unsigned bytes
    list.AddEntry("v", "a", 5, 0, 0, "1", 1);
    list.Sort();
    // "a0" would stand before "b" by its bytes but comes last because it is offline. The two items
    // named "a" were added third and fifth and keep that order.
    EXPECT_EQ(list.Shown(), (std::vector<std::string>{"a", "a", "b", "\xB0\xA1", "a0"}));
    EXPECT_EQ(list.records.FindBySerial(list.order[0])->account, "z") << "equal texts keep their positions";
}

namespace {

struct CFakeHost : IHostWindow
{
    bool readable = true;
    uint32_t exitCode = kProcessStillActive;
    std::vector<std::string> calls;
    bool ReadLobbyExitCode(uint32_t& code) override
    {
        // The code is filled in even when the read is reported as failed, so a caller that ignored
        // the return value would take the 0 in the unreadable case for an ended lobby.
        code = exitCode;
        return readable;
    }
    void ClearFriendsWindowInBlock() override { calls.push_back("clear"); }
    void DestroyFriendsWindow() override { calls.push_back("destroy"); }
    void CloseLobbyHandle() override { calls.push_back("close handle"); }
    void EndRun() override { calls.push_back("end"); }
};

}  // namespace

TEST(HostWatch, OnlyTheLobbysCloseEndsTheRun)
{
    // 54 and 56 are the neighbours of the one accepted value, 55, and ~0 is the largest possible,
    // so a range or bit test in place of an exact comparison would show up here.
    for (uintptr_t wParam : {uintptr_t(0), uintptr_t(1), uintptr_t(54), uintptr_t(56), ~uintptr_t(0)}) {
        CFakeHost host;
        CHostWatch watch(host);
        EXPECT_FALSE(watch.OnClose(wParam)) << wParam;
        EXPECT_TRUE(host.calls.empty()) << wParam;
    }
    CFakeHost host;
    CHostWatch watch(host);
    EXPECT_TRUE(watch.OnClose(55));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clear", "destroy"})) << "the block is cleared first";
}

TEST(HostWatch, TickEndsTheRunOnceTheLobbyHasEnded)
{
    // Only a code that was read and differs from kProcessStillActive ends the run. An unreadable
    // code does not, and a lobby that ended with 1 counts the same as one that ended with 0.
    const struct
    {
        bool readable;
        uint32_t exitCode;
        bool ends;
    } cases[] = {{true, kProcessStillActive, false}, {false, 0, false}, {true, 0, true}, {true, 1, true}};
    for (const auto& c : cases) {
        CFakeHost host;
        host.readable = c.readable;
        host.exitCode = c.exitCode;
        CHostWatch watch(host);
        EXPECT_EQ(watch.OnWatchTick(), c.ends) << c.exitCode;
        if (c.ends)
            EXPECT_EQ(host.calls, (std::vector<std::string>{"destroy", "close handle", "end"}));
        else
            EXPECT_TRUE(host.calls.empty());
    }
}

TEST(EventDispatcher, EachKindGoesToItsHandlerInOrderAndADrainDoesNotNest)
{
    SdkEventQueue queue;
    CSdkEventDispatcher dispatcher;
    std::vector<std::string> seen;
    // Starts at a value that no drain here returns, so the 0 expected at the end proves that the
    // inner Drain ran and took nothing.
    size_t nested = 99;
    dispatcher.SetHandler(EVT_CHAT_MESSAGE, [&](const SdkEvent& event) {
        seen.push_back("chat " + event.As<SdkChatEvent>().body);
        nested = dispatcher.Drain(queue);  // a handler that pumps messages and meets the timer again
    });
    dispatcher.SetHandler(EVT_KICKED, [&](const SdkEvent&) { seen.push_back("kicked"); });
    // No queued event is of kind 99, so this handler must leave no trace in seen.
    dispatcher.SetHandler(99, [&](const SdkEvent&) { seen.push_back("never"); });
    queue.Push(std::make_unique<SdkChatEvent>("a", "1"));
    queue.Push(std::make_unique<SdkConnectionEvent>("me", 1));  // no handler: nothing
    queue.Push(std::make_unique<SdkKickedEvent>("me"));
    queue.Push(std::make_unique<SdkChatEvent>("a", "2"));
    // The count covers events taken from the queue, not events handled: the connection event has
    // no handler but is still one of the four.
    EXPECT_EQ(dispatcher.Drain(queue), 4u);
    // Had the inner drain taken events, "chat 2" would have been handled inside the handler of
    // "chat 1". Here each handler finishes before the next event starts.
    EXPECT_EQ(seen, (std::vector<std::string>{"chat 1", "kicked", "chat 2"}));
    EXPECT_EQ(nested, 0u);
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_FALSE(dispatcher.IsDraining());
    dispatcher.SetHandler(EVT_KICKED, nullptr);
    queue.Push(std::make_unique<SdkKickedEvent>("me"));
    dispatcher.Drain(queue);
    EXPECT_EQ(seen.size(), 3u) << "a replaced (empty) handler does nothing";
}
