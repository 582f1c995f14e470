/*
 * Checks the two ends of viewing a profile: the menu command that queues how the profile is to be
 * shown and fetches the card, and the add button that obeys those rules. The command finds the
 * contact in one of three lists, and the tests read the queue and the session's call log. Adding
 * works from a card, a set of rules and the user's answer, and its outcome is the session calls
 * plus the prompts shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestKit.h"
#include "ProfileActions.h"

namespace {

// One contact in each list, so a command that looks in the wrong list finds nothing and fetches
// nothing. The lists are declared before the commands that are built from them.
struct Fixture
{
    CFakeList friends{"好友"}, strangers{"陌生人"}, blacklist{"黑名单"};
    CFakeSession session;
    CFakePrompts prompts;
    CProfileRequests requests;
    CContactCommands commands{friends, strangers, blacklist};
    Fixture()
    {
        friends.AddEntry("nora", "诺拉", 1, 0, 0, "0", 1);
        strangers.AddEntry("otto", "Otto", 2, 0, 0, "1", 0);
        blacklist.AddEntry("mallory", "M", 3, 0, 0, "1", 0);
        // Connects the profile command to the queue and the session, which the tests rely on
        // before they execute it.
        InstallViewProfile(commands, requests, session);
    }
};

tagProfileCard Card()
{
    tagProfileCard card;
    card.account = "peggy";
    card.nickname = "佩吉";
    card.gender = "0";
    card.userId = 601;
    card.experience = "480";
    card.faceId = 102;
    return card;
}

}  // namespace

TEST(ProfileActions, TheProfileCommandQueuesTheRequestOfItsListThenFetchesTheCard)
{
    struct Case
    {
        int menuListKind;
        const char* account;
        ProfileViewRequest expected;
        const char* fetch;  // null: no fetch
    };
    // Kinds 0 and 3 stand for the friends, 1 and 4 for the strangers, and 2 for the blacklist. A
    // friend gets no add button, a stranger gets one with the limit checked, and a blocked contact
    // gets one without that check.
    const Case cases[] = {
        {0, "nora", {0, 0, 0}, "vcard nora"},
        {3, "nora", {0, 0, 0}, "vcard nora"},
        {1, "otto", {1, 1, 0}, "vcard otto"},
        {4, "otto", {1, 1, 0}, "vcard otto"},
        {2, "mallory", {1, 0, 0}, "vcard mallory"},
        // The contact has left the list since the menu opened: the request is queued all the same.
        {1, "gone", {1, 1, 0}, nullptr},
    };
    for (const Case& c : cases) {
        Fixture f;
        EXPECT_TRUE(f.commands.Execute(ID_CONTACT_VIEW_PROFILE, c.menuListKind, c.account));
        ASSERT_EQ(f.requests.Count(), 1u) << c.menuListKind << " " << c.account;
        const ProfileViewRequest queued = f.requests.TakeFirst();
        EXPECT_EQ(queued.showAddButton, c.expected.showAddButton) << c.menuListKind;
        EXPECT_EQ(queued.checkLimit, c.expected.checkLimit) << c.menuListKind;
        EXPECT_EQ(queued.refuseAtLimit, c.expected.refuseAtLimit) << c.menuListKind;
        EXPECT_EQ(f.session.calls, c.fetch ? std::vector<std::string>{c.fetch} : std::vector<std::string>{})
            << c.menuListKind << " " << c.account;
    }
    Fixture f;
    f.commands.Execute(ID_CONTACT_VIEW_PROFILE, 7, "nora");
    EXPECT_EQ(f.requests.Count(), 0u) << "a list kind out of range does nothing";
}

TEST(ProfileActions, AddingFromAProfileKeepsTheFriendLimitAsItsRequestSays)
{
    struct Case
    {
        const char* what;
        tagProfileAddRules rules;
        bool confirm;
        std::vector<std::string> calls;
        std::vector<std::string> shown;
    };
    const std::string limit = std::string("notice ") + kFriendLimitTitle + "|" + kFriendLimitText;
    // The rules are the friend count, whether to check the limit, and whether to refuse when it is
    // reached. The limit takes hold at 200: 199 still asks the user. At the limit a notice
    // replaces the question, and the contact is removed only when the third rule is set. With the
    // check off even 250 goes through to the question.
    const Case cases[] = {
        {"below the limit", {199, true, true}, true, {"add peggy [hello] 佩吉 601 480 102 0"}, {"ask 佩吉"}},
        {"cancelled", {10, true, false}, false, {}, {"ask 佩吉"}},
        {"at the limit, from a request", {200, true, true}, true, {"remove peggy"}, {limit}},
        {"at the limit, from a stranger", {200, true, false}, true, {}, {limit}},
        {"over it, unchecked", {250, false, false}, true, {"add peggy [hello] 佩吉 601 480 102 0"}, {"ask 佩吉"}},
    };
    for (const Case& c : cases) {
        CFakeSession session;
        CFakePrompts prompts;
        // The answer stays true in the cases at the limit, so the missing "add" there comes from
        // the limit and not from a cancelled question.
        prompts.answer = c.confirm;
        AddFriendFromProfile(Card(), c.rules, session, prompts);
        EXPECT_EQ(session.calls, c.calls) << c.what;
        EXPECT_EQ(prompts.shown, c.shown) << c.what;
    }
}
