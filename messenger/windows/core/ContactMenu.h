// The contact menu without a window: the command ids, which list a menu was opened on, which
// items it holds for a contact, and the rules for inviting and joining.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ContactSession.h"
#include "FriendEntry.h"
#include "FriendsLayout.h"

enum ContactCommand : uint32_t
{
    ID_CONTACT_ACCOUNT = 32795,  // the account's own row; no command behind it
    ID_CONTACT_SEND_MESSAGE = 32773,
    ID_CONTACT_INVITE_GAME = 32816,
    ID_CONTACT_JOIN_GAME = 32815,
    ID_CONTACT_VIEW_PROFILE = 32774,
    ID_CONTACT_PRESENCE_TIP = 32797,
    ID_CONTACT_VIEW_HISTORY = 32794,
    ID_CONTACT_DELETE_HISTORY = 32777,
    ID_CONTACT_DELETE_FRIEND = 32778,
    ID_CONTACT_ADD_FRIEND = 32789,
    ID_CONTACT_TO_BLACKLIST = 32779,
};
// The range of the friends window's contact commands.
const uint32_t kFirstContactCommand = 32773;
const uint32_t kLastContactCommand = 32816;

// The list a menu is opened on, as the application keeps it: 0 friends, 1 strangers, 2 blacklist,
// -1 for any other name.
int MenuListKindOfGroup(const std::string& groupName);
// The group a kept list kind names (0 or 3, 1 or 4, 2 or 5); -1 for any other value.
int GroupOfMenuListKind(int menuListKind);

// The own room is set, is not the contact's, and the contact is online.
bool InviteAllowed(const tagOwnPlace& own, const FriendEntry& contact);
// The contact plays a game other than 32 in a room other than the own one, is online, and the
// own lobby state is not 2.
bool JoinAllowed(const tagOwnPlace& own, const FriendEntry& contact);
// -1, or in game 32 the seat state 1 gives 0 and 3 gives 2.
int32_t InvitationSeatHint(const tagOwnPlace& own);

struct tagContactMenuItem
{
    uint32_t id = 0;  // 0 for a separator
    std::string text;
    bool checked = false;
};

// The rows of the menu for a contact of the group, in order.
std::vector<tagContactMenuItem> BuildContactMenu(FriendsGroup group, const FriendEntry& contact, const tagOwnPlace& own,
                                                 bool presenceTipChecked);
