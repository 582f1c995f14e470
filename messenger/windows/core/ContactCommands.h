// The contact menu's commands without a window. CContactCommands routes a chosen command to the
// handler installed for its id, with the list and the contact the menu was opened on; the
// friends window owns one and hands it every command of the range. CContactMenuCommands holds
// the commands that act on the roster and the lobby; the conversation, profile and history
// commands install their own handlers beside them.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ContactMenu.h"
#include "ContactPrompts.h"
#include "ContactSession.h"
#include "FriendList.h"
#include "LobbyBridge.h"
#include "PersonConfig.h"

struct tagContactTarget
{
    FriendsGroup group;
    IFriendList& list;
    const FriendEntry* contact;  // null only for a command installed to run without one
};

class CContactCommands
{
public:
    using Handler = std::function<void(const tagContactTarget&)>;

    CContactCommands(IFriendList& friends, IFriendList& strangers, IFriendList& blacklist);

    // Replaces the command's handler. A command runs only when the menu's list holds the contact,
    // unless it is installed to run without one (it then gets a null contact).
    void SetCommand(uint32_t id, Handler handler, bool withoutContact = false);
    // Runs the command on the kept list kind and account; false when no handler is installed.
    bool Execute(uint32_t id, int menuListKind, const std::string& menuAccount) const;

private:
    struct tagCommand
    {
        Handler handler;
        bool withoutContact = false;
    };
    IFriendList* m_lists[kGroupCount];
    std::map<uint32_t, tagCommand> m_commands;
};

// Friends plus blacklist hold MAX_FRIENDS contacts or more.
bool AtFriendLimit(const IFriendList& friends, const IFriendList& blacklist);

class CContactMenuCommands
{
public:
    CContactMenuCommands(IContactSession& session, CLobbyReporter& lobby, CPersonConfig& personConfig,
                         IContactPrompts& prompts, const IFriendList& friends, const IFriendList& blacklist);

    void Install(CContactCommands& commands);

    // 32816: a game notice to the contact with the own place.
    void InviteToGame(const tagContactTarget& target);
    // 32815: HOSTMSG_JOIN_GAME when the contact is in a game and a room.
    void JoinGame(const tagContactTarget& target);
    // 32797: the contact's online and offline notices on or off.
    void TogglePresenceTip(const tagContactTarget& target);
    // 32778: unsubscribes, asking first for a friend.
    void DeleteFriend(const tagContactTarget& target);
    // 32789: a friend request through the add-friend dialog, within the friend limit.
    void AddAsFriend(const tagContactTarget& target);
    // 32779: to the blacklist once confirmed.
    void MoveToBlacklist(const tagContactTarget& target);

private:
    IContactSession& m_session;
    CLobbyReporter& m_lobby;
    CPersonConfig& m_personConfig;
    IContactPrompts& m_prompts;
    const IFriendList& m_friends;
    const IFriendList& m_blacklist;
};
