// What the friends window does with the session's events, without the window: which list an
// event concerns, the group captions, the records to the lobby and the reconnect. Handles the
// connection state, a duplicate login, game invitations, the roster as it arrives and changes,
// and presences; the other kinds (chat, requests, refusals, profile cards) are installed beside
// these, and the presence notice joins through SetPresenceNotice.
#pragma once
#include <functional>
#include <string>

#include "ContactSession.h"
#include "EventDispatcher.h"
#include "FriendList.h"
#include "FriendsLayout.h"
#include "LobbyBridge.h"
#include "MessengerConfig.h"

// What the handlers need of the friends window itself.
class IFriendsWindowView
{
public:
    virtual void SetReconnectTimer(bool running) = 0;
    // The own avatar turns coloured or grey with the connection.
    virtual void RepaintOwnPanel() = 0;
    virtual void SetGroupCaption(FriendsGroup group, const std::string& text) = 0;
    // Closes every notice window the friends window holds.
    virtual void DeleteNotices() = 0;
    // The duplicate-login box, shown anew (an earlier one goes).
    virtual void ShowDuplicateLoginBox() = 0;
    // One of the program's WAVE resources, by name.
    virtual void PlayEventSound(const char* resourceName) = 0;

protected:
    ~IFriendsWindowView() = default;
};

// The session the reconnect needs beside its contact operations.
class IReconnectingSession : public IContactSession
{
public:
    virtual bool IsInitialised() const = 0;
    virtual bool IsSessionThreadRunning() const = 0;
    virtual bool StartSession() = 0;

protected:
    ~IReconnectingSession() = default;
};

// The group a list name selects, by containment in the order "好友", "陌生人", "黑名单"; -1 for none.
int GroupOfName(const std::string& groupName);
// "我的好友" / "我的好友(online/count)", and the same for the other two groups.
std::string GroupCaption(FriendsGroup group, int count, int online);
// A presence value other than 6 (unavailable) counts as online, away (3) included.
bool IsOnlinePresence(int32_t presence);

extern const char kInvitationSound[];  // "ASKED_JOIN_GAME"

class CFriendsEvents
{
public:
    // After a friend's presence changed the list: the event, the friend's record after the
    // update (null when the friends list does not hold it) and whether its online flag changed.
    using PresenceNotice = std::function<void(const SdkPresenceEvent&, const FriendEntry*, bool changed)>;

    CFriendsEvents(IFriendList& friends, IFriendList& strangers, IFriendList& blacklist, IFriendsWindowView& view,
                   CLobbyReporter& lobby, IReconnectingSession& session, const tagMessengerConfig& config);

    // Installs the handlers of the kinds handled here.
    void Install(CSdkEventDispatcher& dispatcher);
    void SetPresenceNotice(PresenceNotice notice) { m_presenceNotice = std::move(notice); }

    IFriendList* ListOfGroup(const std::string& groupName);
    IFriendList& List(FriendsGroup group) { return *m_lists[group]; }
    void UpdateCaption(const std::string& groupName);
    void UpdateAllCaptions();
    // HOSTMSG_FRIEND_LIST with the friends list in its stored order.
    void ReportFriends();
    void ClearLists();

    // RECONNECT_TIMER: a new session once the last one has ended.
    void OnReconnectTimer();

    void OnConnection(const SdkConnectionEvent& event);
    void OnKicked();
    void OnGameNotice(const SdkGameNoticeEvent& event);
    void OnRosterEntry(const SdkRosterEntryEvent& event);
    void OnRosterDone();
    void OnItemRemoved(const SdkItemRemovedEvent& event);
    void OnPresence(const SdkPresenceEvent& event);
    void OnItemUpdated(const SdkItemUpdatedEvent& event);

private:
    IFriendList* m_lists[kGroupCount];
    IFriendsWindowView& m_view;
    CLobbyReporter& m_lobby;
    IReconnectingSession& m_session;
    const tagMessengerConfig& m_config;
    PresenceNotice m_presenceNotice;
};
