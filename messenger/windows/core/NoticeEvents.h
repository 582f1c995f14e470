// What the friends window does with friend requests, refusals and profile cards, and when a
// presence raises a notice, without the window: which notice opens with what, which requests are
// refused at once, and which view request a profile dialog takes. UI thread only.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "EventDispatcher.h"
#include "FriendsEvents.h"
#include "ProfileCard.h"
#include "SettingsFile.h"

struct tagMessengerConfig;

// How the next profile dialog behaves; queued by whoever fetches a card, taken by the card.
struct ProfileViewRequest
{
    int32_t showAddButton = 1;  // the dialog offers "加为好友"
    int32_t checkLimit = 1;     // adding first checks MAX_FRIENDS
    int32_t refuseAtLimit = 0;  // at the limit the dialog also removes the user
};

// Requests and cards are paired by order only: a card takes the oldest request, or the default.
class CProfileRequests
{
public:
    void Push(const ProfileViewRequest& request) { m_pending.push_back(request); }
    ProfileViewRequest Take();
    size_t Size() const { return m_pending.size(); }
    void Clear() { m_pending.clear(); }

private:
    std::deque<ProfileViewRequest> m_pending;
};

// A notice as the friends window opens it.
struct tagNoticeContent
{
    std::string kind;
    std::string account;
    std::string nickname;
    std::string extraText;  // the request text
    int friendCount = 0;    // friends plus blacklist, for the request dialog's limit
    int32_t userId = 0;
    int32_t experience = 0;
    int32_t faceId = 0;
    std::string genderText;
};

// What the handlers open in the friends window.
class INoticesView
{
public:
    virtual void OpenNotice(const tagNoticeContent& notice) = 0;
    virtual void OpenProfile(const tagProfileCard& card, const ProfileViewRequest& request, int friendCount) = 0;

protected:
    ~INoticesView() = default;
};

// The session operation the request handler calls.
class IRequestAnswer
{
public:
    // Answers a pending request no (and removes the roster item).
    virtual void RemoveFriend(const std::string& account) = 0;

protected:
    ~IRequestAnswer() = default;
};

extern const char kRefuseAddSection[];   // "RefuseAdd", key "<account>_RefuseAdd"
extern const char kPresentTipSection[];  // "PresentTip", key "<account>_PresentTip"
std::string RefuseAddKey(const std::string& account);
std::string PresentTipKey(const std::string& account);
// The per-contact switch of presence notices: on unless the key's value does not begin with
// "TRUE" (a missing key reads "TRUE").
bool PresenceTipOn(ISettingsFile& personConfig, const std::string& account);

// What a presence handler found, for the notice decision.
struct tagPresenceFacts
{
    int32_t presence = 0;         // 1 available, 6 unavailable, others (away, ...) count as online
    bool friendsList = false;     // the presence is of the friends list
    bool entryExists = false;     // the contact is in that list
    bool changed = false;         // its online state changed
    uint32_t msSinceConnect = 0;  // since the session last connected
};
// Presences that arrive this soon after login raise no online notice.
const uint32_t kPresenceNoticeQuietMs = 5000;

class CNoticeEvents
{
public:
    CNoticeEvents(CFriendsEvents& lists, INoticesView& view, IRequestAnswer& session, const tagMessengerConfig& config,
                  ISettingsFile& personConfig, CProfileRequests& requests);

    // Installs the handlers of kinds 8, 9 and 14.
    void Install(CSdkEventDispatcher& dispatcher);

    void OnFriendRequest(const SdkSubscriptionRequestEvent& event);
    void OnRefusal(const SdkUnsubscribedEvent& event);
    void OnProfileCard(const SdkVCardEvent& event);
    // The notice of a presence of a friend, when one is due: "好友上线" or "好友下线".
    void OnFriendPresence(const tagPresenceFacts& facts, const std::string& account, const std::string& nickname);

    // Friends plus blacklist: what MAX_FRIENDS limits.
    int FriendCount() const;

private:
    CFriendsEvents& m_lists;
    INoticesView& m_view;
    IRequestAnswer& m_session;
    const tagMessengerConfig& m_config;
    ISettingsFile& m_personConfig;
    CProfileRequests& m_requests;
};
