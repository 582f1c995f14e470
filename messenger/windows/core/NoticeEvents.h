// What the friends window does with friend requests, refusals and profile cards, and when a
// presence raises a notice, without the window: which notice opens with what, which requests are
// refused at once, and which view request a profile dialog takes. UI thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ContactSession.h"
#include "EventDispatcher.h"
#include "FriendRequest.h"
#include "FriendsEvents.h"
#include "PersonConfig.h"
#include "ProfileCard.h"
#include "ProfileRequests.h"

struct tagMessengerConfig;

// A notice as the friends window opens it.
// The contact it is about; all of it is used by a request's notice, which hands it to the
// request dialog.
struct tagNoticeContent : tagFriendRequest
{
    std::string kind;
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
    // `tickCount` gives the milliseconds of the clock the session's connect tick is taken on.
    CNoticeEvents(CFriendsEvents& lists, INoticesView& view, IContactSession& session, const tagMessengerConfig& config,
                  CPersonConfig& personConfig, CProfileRequests& requests, std::function<uint32_t()> tickCount);

    // Installs the handlers of kinds 8, 9 and 14, and the presence notice beside kind 10's handler.
    void Install(CSdkEventDispatcher& dispatcher);

    void OnFriendRequest(const SdkSubscriptionRequestEvent& event);
    void OnRefusal(const SdkUnsubscribedEvent& event);
    void OnProfileCard(const SdkVCardEvent& event);
    // The notice of a presence of a friend, when one is due: "好友上线" or "好友下线".
    void OnFriendPresence(const tagPresenceFacts& facts, const std::string& account, const std::string& nickname);
    // After a presence changed the friends list: `entry` is the friend's record after the update.
    void OnFriendsPresence(const SdkPresenceEvent& event, const FriendEntry* entry, bool changed);

    // Friends plus blacklist: what MAX_FRIENDS limits.
    int FriendCount() const;

private:
    CFriendsEvents& m_lists;
    INoticesView& m_view;
    IContactSession& m_session;
    const tagMessengerConfig& m_config;
    CPersonConfig& m_personConfig;
    CProfileRequests& m_requests;
    std::function<uint32_t()> m_tickCount;
};
