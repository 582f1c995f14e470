// The answers to an incoming friend request, as the request dialog gives them, without the
// dialog. The session has already answered the request "subscribed" when it arrived: accepting
// asks to add the requester back, refusing removes the requester again.
#pragma once
#include <cstdint>
#include <string>

#include "ContactPrompts.h"
#include "ContactSession.h"
#include "PersonConfig.h"
#include "ProfileRequests.h"

struct tagFriendRequest
{
    std::string account;
    std::string nickname;
    std::string genderText;
    int32_t userId = 0;
    int32_t experience = 0;
    int32_t faceId = 0;
    std::string requestText;
    int friendCount = 0;  // friends plus blacklist when the request arrived
};

class CFriendRequestAnswer
{
public:
    // Without a friends window, `profiles` is null and the profile button does nothing.
    CFriendRequestAnswer(IContactSession& session, IContactPrompts& prompts, CPersonConfig& personConfig,
                         CProfileRequests* profiles);

    // "同意": at the friend limit the requester is removed again and told so; otherwise the user
    // is asked whether to add the requester as well.
    void Accept(const tagFriendRequest& request);
    // "拒绝" (and Escape): removes the requester; for good writes the refusal first.
    void Refuse(const tagFriendRequest& request, bool forGood);
    // "查看资料": the requester's card, for a profile dialog that removes the requester at the limit.
    void ViewProfile(const tagFriendRequest& request);

private:
    IContactSession& m_session;
    IContactPrompts& m_prompts;
    CPersonConfig& m_personConfig;
    CProfileRequests* m_profiles;
};
