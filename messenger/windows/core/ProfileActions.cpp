/*
 * Turns a contact's group into the request that tells the profile dialog how to behave, and
 * carries out the add chosen in that dialog. The request is queued before the card is fetched,
 * because a card finds its request by order alone.
 */
#include "ProfileActions.h"

void ViewContactProfile(const tagContactTarget& target, CProfileRequests& requests, IContactSession& session)
{
    ProfileViewRequest request;  // {1, 1, 0}: a stranger's
    if (target.group == GROUP_FRIENDS) {
        request = {0, 0, 0};
    } else if (target.group != GROUP_STRANGERS) {
        request = {1, 0, 0};
    }
    requests.Push(request);
    if (target.contact)
        session.FetchVCard(target.contact->account);
}

void InstallViewProfile(CContactCommands& commands, CProfileRequests& requests, IContactSession& session)
{
    // The command keeps both references, so the queue and the session must outlive it.
    commands.SetCommand(
        ID_CONTACT_VIEW_PROFILE,
        [&requests, &session](const tagContactTarget& target) { ViewContactProfile(target, requests, session); }, true);
}

void AddFriendFromProfile(const tagProfileCard& card, const tagProfileAddRules& rules, IContactSession& session,
                          IContactPrompts& prompts)
{
    if (rules.checkLimit && rules.friendCount >= MAX_FRIENDS) {
        if (rules.removeAtLimit)
            session.RemoveFriend(card.account);
        prompts.Notice(kFriendLimitTitle, kFriendLimitText);
        return;
    }
    FriendEntry who;
    who.account = card.account;
    who.nickname = card.nickname;
    who.genderText = card.gender;
    who.userId = card.userId;
    // Held within int32_t: "3000000000" becomes 2147483647. The same number goes to the prompt and
    // to the session.
    who.experience = DecimalOf(card.experience);
    who.faceId = card.faceId;
    std::string requestText;
    if (prompts.AskFriendRequest(who, requestText))
        session.AddFriend(card.account, requestText, card.nickname, card.userId, who.experience, card.faceId,
                          card.gender);
}
