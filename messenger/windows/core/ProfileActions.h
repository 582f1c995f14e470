// What the contact menu's profile command and the profile dialog's "加为好友" do, without a
// window: the view request queued before the card is fetched, and the add within the friend limit.
#pragma once
#include "ContactCommands.h"
#include "ContactPrompts.h"
#include "ContactSession.h"
#include "ProfileCard.h"
#include "ProfileRequests.h"

// 32774 "查看好友资料": queues how the card's dialog behaves ({0, 0, 0} for a friend, {1, 1, 0}
// for a stranger, {1, 0, 0} otherwise), then fetches the contact's card.
void ViewContactProfile(const tagContactTarget& target, CProfileRequests& requests, IContactSession& session);
// Installs 32774; it queues its request even when the list no longer holds the contact.
void InstallViewProfile(CContactCommands& commands, CProfileRequests& requests, IContactSession& session);

// How a profile dialog adds its user, as its view request said.
struct tagProfileAddRules
{
    int friendCount = 0;  // friends plus blacklist when the card arrived
    bool checkLimit = false;
    bool removeAtLimit = false;
};

// "加为好友": at the limit (when checked) the user is removed first when the rules say so, and a
// box tells; otherwise the add-friend dialog asks for the request text, and OK sends the request.
void AddFriendFromProfile(const tagProfileCard& card, const tagProfileAddRules& rules, IContactSession& session,
                          IContactPrompts& prompts);
