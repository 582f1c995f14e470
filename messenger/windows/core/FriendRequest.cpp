/*
 * Carries out the user's answer to a friend request through the session, the prompts, the personal
 * settings and the profile queue. Each method handles one answer and keeps no state between calls.
 */
#include "FriendRequest.h"

CFriendRequestAnswer::CFriendRequestAnswer(IContactSession& session, IContactPrompts& prompts,
                                           CPersonConfig& personConfig, CProfileRequests* profiles)
    : m_session(session), m_prompts(prompts), m_personConfig(personConfig), m_profiles(profiles)
{}

void CFriendRequestAnswer::Accept(const tagFriendRequest& request)
{
    m_session.AcceptFriendRequest(request.account);
    // The count dates from the request's arrival, so friends gained since are not seen here. The
    // acceptance has already gone out, hence the removal.
    if (request.friendCount >= MAX_FRIENDS) {
        m_session.RemoveFriend(request.account);
        m_prompts.Notice(kFriendLimitTitle, kFriendLimitText);
        return;
    }
    if (m_prompts.Confirm("添加好友", PromptText("    您是否也要加 %s 为您的好友?", request.nickname)))
        m_session.AddFriend(request.account, "", request.nickname, request.userId, request.experience, request.faceId,
                            request.genderText);
}

void CFriendRequestAnswer::Refuse(const tagFriendRequest& request, bool forGood)
{
    m_session.RemoveFriend(request.account);
    if (forGood)
        m_personConfig.RefuseForGood(request.account);
}

void CFriendRequestAnswer::ViewProfile(const tagFriendRequest& request)
{
    if (!m_profiles)
        return;
    ProfileViewRequest profile;
    profile.showAddButton = 1;
    profile.checkLimit = 1;
    profile.refuseAtLimit = 1;
    // Queued before the fetch, so the flags are already waiting when the card is asked for.
    m_profiles->Push(profile);
    m_session.FetchVCard(request.account);
}
