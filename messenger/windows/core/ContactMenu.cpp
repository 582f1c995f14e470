/*
 * Turns a contact's record and the user's own place into the rows of a context menu, and
 * translates group names and kept list kinds. BuildContactMenu asks InviteAllowed and JoinAllowed
 * whether to add the two game rows, so a command that does not apply is left out, not greyed. No
 * state is kept between calls; the arguments decide the result.
 */
#include "ContactMenu.h"

#include "SdkEvent.h"

namespace {

const uint16_t kGameWithoutJoin = 32;
const int32_t kLobbyStateWithoutJoin = 2;
const size_t kAccountRowBytes = 255;

}  // namespace

int MenuListKindOfGroup(const std::string& groupName)
{
    if (groupName == kGroupFriends)
        return 0;
    if (groupName == kGroupStrangers)
        return 1;
    if (groupName == kGroupBlacklist)
        return 2;
    return -1;
}

int GroupOfMenuListKind(int menuListKind)
{
    switch (menuListKind) {
    case 0:
    case 3:
        return GROUP_FRIENDS;
    case 1:
    case 4:
        return GROUP_STRANGERS;
    case 2:
    case 5:
        return GROUP_BLACKLIST;
    default:
        return -1;
    }
}

bool InviteAllowed(const tagOwnPlace& own, const FriendEntry& contact)
{
    // The contact need not be in a room: own room 5 and an online contact with room 0 give true.
    return own.roomId != 0 && own.roomId != contact.roomId && contact.online != 0;
}

bool JoinAllowed(const tagOwnPlace& own, const FriendEntry& contact)
{
    // Unlike an invitation, joining works with no own room: a contact online in game 7, room 12
    // can be joined from room 0 while the own lobby state is 0.
    return contact.gameId != 0 && contact.gameId != kGameWithoutJoin && contact.roomId != 0 && contact.online != 0 &&
           contact.roomId != own.roomId && own.lobbyState != kLobbyStateWithoutJoin;
}

int32_t InvitationSeatHint(const tagOwnPlace& own)
{
    if (own.gameId != kGameWithoutJoin)
        return -1;
    if (own.seatState == 1)
        return 0;
    if (own.seatState == 3)
        return 2;
    return -1;
}

std::vector<tagContactMenuItem> BuildContactMenu(FriendsGroup group, const FriendEntry& contact, const tagOwnPlace& own,
                                                 bool presenceTipChecked)
{
    std::vector<tagContactMenuItem> items;
    auto add = [&](uint32_t id, const char* text, bool checked = false) { items.push_back({id, text, checked}); };
    items.push_back({ID_CONTACT_ACCOUNT, contact.account.substr(0, kAccountRowBytes), false});
    add(ID_CONTACT_SEND_MESSAGE, "发送消息");
    add(0, "");
    if (InviteAllowed(own, contact))
        add(ID_CONTACT_INVITE_GAME, "邀请游戏");
    if (JoinAllowed(own, contact))
        add(ID_CONTACT_JOIN_GAME, "加入游戏");
    add(ID_CONTACT_VIEW_PROFILE, "查看好友资料");
    add(ID_CONTACT_PRESENCE_TIP, "上下线提示", presenceTipChecked);
    add(0, "");
    add(ID_CONTACT_VIEW_HISTORY, "查看聊天记录");
    add(ID_CONTACT_DELETE_HISTORY, "删除聊天记录");
    add(0, "");
    // Friends get delete and blacklist, strangers get add and blacklist, and the blacklist gets
    // add alone.
    if (group == GROUP_FRIENDS)
        add(ID_CONTACT_DELETE_FRIEND, "删除好友");
    else
        add(ID_CONTACT_ADD_FRIEND, "加入好友");
    if (group != GROUP_BLACKLIST)
        add(ID_CONTACT_TO_BLACKLIST, "扔进黑名单");
    return items;
}
