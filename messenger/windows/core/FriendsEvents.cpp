/*
 * Applies session events to three contact lists and passes the consequences to the window and the
 * lobby. Install routes each event kind to its handler; a handler that concerns one contact finds
 * the list by the event's group name, changes it and refreshes that group's caption. Roster,
 * removal and move handlers can also send the whole friends list to the lobby, while a presence
 * goes to the notice callback instead. The lists, view, lobby, session and configuration are held
 * by pointer or reference, so they must outlive this object.
 */
#include "FriendsEvents.h"

#include <cstdio>

namespace {

// Both tables are indexed by FriendsGroup, as is m_lists, so the order of all three must match the
// enum.
const char* const kGroupNames[kGroupCount] = {kGroupFriends, kGroupStrangers, kGroupBlacklist};
const char* const kCaptionNames[kGroupCount] = {"我的好友", "陌生人", "黑名单"};
const int32_t kPresenceUnavailable = 6;

}  // namespace

const char kInvitationSound[] = "ASKED_JOIN_GAME";

int GroupOfName(const std::string& groupName)
{
    // The first match wins: a name containing two of the group names selects the one with the
    // lower index.
    for (int group = 0; group < kGroupCount; ++group) {
        if (groupName.find(kGroupNames[group]) != std::string::npos)
            return group;
    }
    return -1;
}

std::string GroupCaption(FriendsGroup group, int count, int online)
{
    // An empty group shows its bare name. With 5 contacts of whom 2 are online, the friends
    // caption reads "我的好友(2/5)".
    if (count == 0)
        return kCaptionNames[group];
    char text[64];
    std::snprintf(text, sizeof text, "%s(%d/%d)", kCaptionNames[group], online, count);
    return text;
}

bool IsOnlinePresence(int32_t presence) { return presence != kPresenceUnavailable; }

CFriendsEvents::CFriendsEvents(IFriendList& friends, IFriendList& strangers, IFriendList& blacklist,
                               IFriendsWindowView& view, CLobbyReporter& lobby, IReconnectingSession& session,
                               const tagMessengerConfig& config)
    : m_lists{&friends, &strangers, &blacklist}, m_view(view), m_lobby(lobby), m_session(session), m_config(config)
{}

void CFriendsEvents::Install(CSdkEventDispatcher& dispatcher)
{
    // The handlers capture this, so the object must exist for as long as the dispatcher may call
    // them.
    dispatcher.SetHandler(EVT_CONNECTION,
                          [this](const SdkEvent& event) { OnConnection(event.As<SdkConnectionEvent>()); });
    dispatcher.SetHandler(EVT_KICKED, [this](const SdkEvent&) { OnKicked(); });
    dispatcher.SetHandler(EVT_GAME_NOTICE,
                          [this](const SdkEvent& event) { OnGameNotice(event.As<SdkGameNoticeEvent>()); });
    dispatcher.SetHandler(EVT_ROSTER_ENTRY,
                          [this](const SdkEvent& event) { OnRosterEntry(event.As<SdkRosterEntryEvent>()); });
    dispatcher.SetHandler(EVT_ROSTER_DONE, [this](const SdkEvent&) { OnRosterDone(); });
    dispatcher.SetHandler(EVT_ITEM_REMOVED,
                          [this](const SdkEvent& event) { OnItemRemoved(event.As<SdkItemRemovedEvent>()); });
    dispatcher.SetHandler(EVT_PRESENCE, [this](const SdkEvent& event) { OnPresence(event.As<SdkPresenceEvent>()); });
    dispatcher.SetHandler(EVT_ITEM_UPDATED,
                          [this](const SdkEvent& event) { OnItemUpdated(event.As<SdkItemUpdatedEvent>()); });
}

IFriendList* CFriendsEvents::ListOfGroup(const std::string& groupName)
{
    const int group = GroupOfName(groupName);
    return group < 0 ? nullptr : m_lists[group];
}

void CFriendsEvents::UpdateCaption(const std::string& groupName)
{
    const int group = GroupOfName(groupName);
    if (group < 0)
        return;
    const IFriendList& list = *m_lists[group];
    m_view.SetGroupCaption(static_cast<FriendsGroup>(group),
                           GroupCaption(static_cast<FriendsGroup>(group), list.GetCount(), list.GetOnlineCount()));
}

void CFriendsEvents::UpdateAllCaptions()
{
    // Each list's own name is mapped back to a group, so a list whose name contains none of the
    // group names gets no caption.
    for (const IFriendList* list : m_lists)
        UpdateCaption(list->GroupName());
}

void CFriendsEvents::ReportFriends()
{
    std::vector<tagReportedFriend> friends;
    for (const FriendEntry& entry : m_lists[GROUP_FRIENDS]->Entries())
        friends.push_back({entry.userId, entry.account});
    m_lobby.FriendList(friends);
}

void CFriendsEvents::ClearLists()
{
    for (IFriendList* list : m_lists)
        list->RemoveAll();
}

void CFriendsEvents::OnReconnectTimer()
{
    // A new session starts only when the session is initialised, is not connected and its previous
    // thread has ended; otherwise this tick does nothing and a later one tries again.
    if (!m_session.IsInitialised() || m_session.IsConnected() || m_session.IsSessionThreadRunning())
        return;
    m_view.DeleteNotices();
    // The lists are emptied before the session starts because OnRosterEntry skips accounts it
    // already finds, so leftover entries would keep their old data.
    ClearLists();
    UpdateAllCaptions();
    m_session.StartSession();
}

void CFriendsEvents::OnConnection(const SdkConnectionEvent& event)
{
    // The timer runs exactly while the connection is down; coming online stops it.
    m_view.SetReconnectTimer(event.online == 0);
    m_view.RepaintOwnPanel();
}

// Logged in elsewhere: no more reconnecting, nothing left in the lists, and a box that tells the
// lobby when it is dismissed.
void CFriendsEvents::OnKicked()
{
    // The timer is stopped first, since a later tick could otherwise start a session again after
    // the duplicate login.
    m_view.SetReconnectTimer(false);
    m_view.DeleteNotices();
    ClearLists();
    UpdateAllCaptions();
    m_view.ShowDuplicateLoginBox();
}

// RefuseAllJoinGame refuses invitations: the lobby does not hear of them and no sound plays.
void CFriendsEvents::OnGameNotice(const SdkGameNoticeEvent& event)
{
    if (m_config.refuseAllJoinGame)
        return;
    m_lobby.Invited(event.inviterNickname, event.userId, event.gameId, event.roomId, event.seatHint);
    m_view.PlayEventSound(kInvitationSound);
}

void CFriendsEvents::OnRosterEntry(const SdkRosterEntryEvent& event)
{
    IFriendList* list = ListOfGroup(event.group);
    // An unknown group or an account already in the list is dropped, so a repeated roster entry
    // neither duplicates nor updates a contact.
    if (!list || list->FindEntry(event.account))
        return;
    if (!list->AddEntry(event.account, event.nickname, event.userId, event.experience, event.faceId, event.genderText,
                        0))
        return;
    UpdateCaption(event.group);
    // Entries without this flag stay unsorted and unreported here. OnRosterDone does both once for
    // the whole roster, which avoids a sort and a lobby record per contact.
    if (event.sortNow == 1) {
        list->Sort();
        if (list == m_lists[GROUP_FRIENDS])
            ReportFriends();
    }
}

void CFriendsEvents::OnRosterDone()
{
    // Sorting comes before the report because ReportFriends sends the entries in their stored
    // order.
    for (IFriendList* list : m_lists)
        list->Sort();
    ReportFriends();
}

void CFriendsEvents::OnItemRemoved(const SdkItemRemovedEvent& event)
{
    IFriendList* list = ListOfGroup(event.group);
    // When nothing was removed, the caption and the lobby's copy still hold, so neither is
    // touched.
    if (!list || !list->RemoveEntry(event.account))
        return;
    UpdateCaption(event.group);
    if (list == m_lists[GROUP_FRIENDS])
        ReportFriends();
}

void CFriendsEvents::OnPresence(const SdkPresenceEvent& event)
{
    IFriendList* list = ListOfGroup(event.group);
    if (!list)
        return;
    const FriendEntry* entry = list->FindEntry(event.account);
    const int32_t online = IsOnlinePresence(event.presence) ? 1 : 0;
    // Worked out before UpdateEntry overwrites the old flag. Presence 3 for an entry stored as 0
    // gives online 1 and a change; presence 6 for the same entry gives none. An account missing
    // from the list counts as changed.
    const bool changed = !(entry && entry->online == online);
    // The roster item's packed name follows the contact's profile.
    if (event.valid && entry && (event.nickname != entry->nickname || event.faceId != entry->faceId))
        m_session.RenameFriend(event.account, event.nickname, event.userId, event.experience, event.faceId,
                               entry->genderText);
    list->UpdateEntry(event.account, event.nickname, event.userId, event.faceId, event.experience, event.gameId,
                      event.roomId, online, event.valid != 0);
    // Only a change of the online flag costs a sort; new names or rooms are merely redrawn by the
    // refresh below.
    if (changed)
        list->Sort();
    list->Refresh();
    // The entry is looked up again, so the notice gets the updated record and does not depend on
    // the pointer taken before the update and sort.
    if (list == m_lists[GROUP_FRIENDS] && m_presenceNotice)
        m_presenceNotice(event, list->FindEntry(event.account), changed);
    UpdateCaption(event.group);
}

void CFriendsEvents::OnItemUpdated(const SdkItemUpdatedEvent& event)
{
    int32_t online = 0;
    bool found = false;
    // Whether the last list change made here succeeded, and which lists it touched.
    bool lastChanged = false;
    bool friendsTouched = false;
    auto takeFrom = [&](const std::string& groupName) {
        IFriendList* from = ListOfGroup(groupName);
        const FriendEntry* entry = from ? from->FindEntry(event.account) : nullptr;
        if (!entry)
            return;
        found = true;
        // The online flag is saved before the entry goes, because the event itself brings none and
        // the target list needs it.
        online = entry->online;
        lastChanged = from->RemoveEntry(event.account);
        friendsTouched |= lastChanged && from == m_lists[GROUP_FRIENDS];
    };
    takeFrom(event.fromGroup1);
    // The second source is tried only when the event names two and the first did not hold the
    // contact, so at most one list loses it.
    if (event.fromCount == 2 && !found)
        takeFrom(event.fromGroup2);
    IFriendList* to = ListOfGroup(event.toGroup);
    bool added = false;
    // A contact already in the target list is not added twice; then a removal alone decides
    // whether anything changed.
    if (to && !to->FindEntry(event.account)) {
        added = to->AddEntry(event.account, event.nickname, event.userId, event.experience, event.faceId,
                             event.genderText, online);
        lastChanged = added;
        friendsTouched |= added && to == m_lists[GROUP_FRIENDS];
    }
    if (!lastChanged)
        return;
    // Names that match no group are ignored by UpdateCaption, so an unused source name does no
    // harm.
    UpdateCaption(event.fromGroup1);
    UpdateCaption(event.fromGroup2);
    UpdateCaption(event.toGroup);
    if (friendsTouched)
        ReportFriends();
    if (added)
        to->Sort();
}
