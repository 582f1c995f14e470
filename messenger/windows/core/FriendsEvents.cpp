#include "FriendsEvents.h"

#include <cstdio>

namespace {

const char* const kGroupNames[kGroupCount] = {kGroupFriends, kGroupStrangers, kGroupBlacklist};
const char* const kCaptionNames[kGroupCount] = {"我的好友", "陌生人", "黑名单"};

}  // namespace

int GroupOfName(const std::string& groupName)
{
    for (int group = 0; group < kGroupCount; ++group) {
        if (groupName.find(kGroupNames[group]) != std::string::npos)
            return group;
    }
    return -1;
}

std::string GroupCaption(FriendsGroup group, int count, int online)
{
    if (count == 0)
        return kCaptionNames[group];
    char text[64];
    std::snprintf(text, sizeof text, "%s(%d/%d)", kCaptionNames[group], online, count);
    return text;
}

CFriendsEvents::CFriendsEvents(IFriendList& friends, IFriendList& strangers, IFriendList& blacklist,
                               IFriendsWindowView& view, CLobbyReporter& lobby)
    : m_lists{&friends, &strangers, &blacklist}, m_view(view), m_lobby(lobby)
{}

void CFriendsEvents::Install(CSdkEventDispatcher& dispatcher)
{
    dispatcher.SetHandler(EVT_CONNECTION,
                          [this](const SdkEvent& event) { OnConnection(event.As<SdkConnectionEvent>()); });
    dispatcher.SetHandler(EVT_ROSTER_ENTRY,
                          [this](const SdkEvent& event) { OnRosterEntry(event.As<SdkRosterEntryEvent>()); });
    dispatcher.SetHandler(EVT_ROSTER_DONE, [this](const SdkEvent&) { OnRosterDone(); });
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

void CFriendsEvents::OnConnection(const SdkConnectionEvent& event)
{
    m_view.SetReconnectTimer(event.online == 0);
    m_view.RepaintOwnPanel();
}

void CFriendsEvents::OnRosterEntry(const SdkRosterEntryEvent& event)
{
    IFriendList* list = ListOfGroup(event.group);
    if (!list || list->FindEntry(event.account))
        return;
    if (!list->AddEntry(event.account, event.nickname, event.userId, event.experience, event.faceId, event.genderText,
                        0))
        return;
    UpdateCaption(event.group);
    if (event.sortNow == 1) {
        list->Sort();
        if (list == m_lists[GROUP_FRIENDS])
            ReportFriends();
    }
}

void CFriendsEvents::OnRosterDone()
{
    for (IFriendList* list : m_lists)
        list->Sort();
    ReportFriends();
}
