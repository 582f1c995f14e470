// The contact menu's history commands on fake lists, prompts and conversations.
#include <gtest/gtest.h>

#include "ContactCommands.h"
#include "CoreTestKit.h"
#include "HistoryCommands.h"

namespace {

// Writes each call as one line into a single vector, so a test checks the arguments and the order
// across all three methods in one comparison.
struct FakeHistoryView : IHistoryView
{
    void ShowHistory(FriendsGroup group, const std::string& account) override
    {
        calls.push_back("show " + std::to_string(group) + " " + account);
    }
    bool DeleteHistoryFile(const std::string& account) override
    {
        calls.push_back("delete " + account);
        return true;
    }
    void HistoryDeleted(FriendsGroup group, const std::string& account) override
    {
        calls.push_back("deleted " + std::to_string(group) + " " + account);
    }
    std::vector<std::string> calls;
};

struct HistoryMenu
{
    CFakeList friends{"好友"}, strangers{"陌生人"}, blacklist{"黑名单"};
    CFakePrompts prompts;
    FakeHistoryView view;
    // Members are built in declaration order, so the lists, prompts and view must stay above the
    // router and the commands that are constructed from them.
    CContactCommands router{friends, strangers, blacklist};
    CHistoryCommands commands{prompts, view};
    HistoryMenu()
    {
        // The tests drive the router alone; Install is the step that connects the history commands
        // to it.
        commands.Install(router);
        friends.AddEntry("bob", "Bob", 11, 480, 101, "1", 1);
        strangers.AddEntry("sam", "Sam", 12, 5, 102, "0", 1);
        blacklist.AddEntry("eve", "Eve", 13, 0, 0, "0", 0);
    }
};

TEST(HistoryCommands, ViewShowsTheHistoryOfAFriendOrAStrangerOnly)
{
    // Kinds 3 and 0 both reach the friends list, 4 the strangers and 5 the blacklist, while the
    // number after "show" is the group, 0 or 1. The lookup stays inside the list named: "sam"
    // under kind 3 shows nothing although the strangers list holds him.
    const struct
    {
        int listKind;
        const char* account;
        std::vector<std::string> calls;
    } cases[] = {
        {3, "bob", {"show 0 bob"}},
        {0, "bob", {"show 0 bob"}},
        {4, "sam", {"show 1 sam"}},
        {5, "eve", {}},
        {3, "sam", {}},
        {-1, "bob", {}},
    };
    for (const auto& c : cases) {
        HistoryMenu menu;
        menu.router.Execute(ID_CONTACT_VIEW_HISTORY, c.listKind, c.account);
        EXPECT_EQ(menu.view.calls, c.calls) << "list " << c.listKind << ", " << c.account;
    }
}

TEST(HistoryCommands, DeleteAsksFirstInAnyListAndEmptiesTheOpenConversation)
{
    HistoryMenu menu;
    menu.router.Execute(ID_CONTACT_DELETE_HISTORY, 5, "eve");
    ASSERT_EQ(menu.prompts.shown.size(), 1u);
    EXPECT_EQ(menu.prompts.shown[0], "confirm 删除记录|    你确定要删除与好友：Eve 的\r\n聊天记录吗？");
    // The box names the contact by nickname, the calls by account. The file is deleted before the
    // view is told.
    EXPECT_EQ(menu.view.calls, (std::vector<std::string>{"delete eve", "deleted 2 eve"}));

    HistoryMenu refused;
    refused.prompts.answer = false;
    refused.router.Execute(ID_CONTACT_DELETE_HISTORY, 3, "bob");
    EXPECT_EQ(refused.prompts.shown.size(), 1u);
    EXPECT_TRUE(refused.view.calls.empty()) << "cancelled: nothing deleted";
}

}  // namespace
