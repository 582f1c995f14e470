// What the friends window does with the session's events, without the window: which list an
// event concerns, the group captions, and the friends-list report to the lobby. Handles the
// connection state and the roster as it arrives; the other kinds are installed beside these.
#pragma once
#include <string>

#include "EventDispatcher.h"
#include "FriendList.h"
#include "FriendsLayout.h"
#include "LobbyBridge.h"

// What the handlers need of the friends window itself.
class IFriendsWindowView
{
public:
    virtual void SetReconnectTimer(bool running) = 0;
    // The own avatar turns coloured or grey with the connection.
    virtual void RepaintOwnPanel() = 0;
    virtual void SetGroupCaption(FriendsGroup group, const std::string& text) = 0;

protected:
    ~IFriendsWindowView() = default;
};

// The group a list name selects, by containment in the order "好友", "陌生人", "黑名单"; -1 for none.
int GroupOfName(const std::string& groupName);
// "我的好友" / "我的好友(online/count)", and the same for the other two groups.
std::string GroupCaption(FriendsGroup group, int count, int online);

class CFriendsEvents
{
public:
    CFriendsEvents(IFriendList& friends, IFriendList& strangers, IFriendList& blacklist, IFriendsWindowView& view,
                   CLobbyReporter& lobby);

    // Installs the handlers of the kinds handled here.
    void Install(CSdkEventDispatcher& dispatcher);

    IFriendList* ListOfGroup(const std::string& groupName);
    IFriendList& List(FriendsGroup group) { return *m_lists[group]; }
    void UpdateCaption(const std::string& groupName);
    void UpdateAllCaptions();
    // HOSTMSG_FRIEND_LIST with the friends list in its stored order.
    void ReportFriends();

    void OnConnection(const SdkConnectionEvent& event);
    void OnRosterEntry(const SdkRosterEntryEvent& event);
    void OnRosterDone();

private:
    IFriendList* m_lists[kGroupCount];
    IFriendsWindowView& m_view;
    CLobbyReporter& m_lobby;
};
