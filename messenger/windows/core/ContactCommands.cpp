/*
 * Routes a menu command to its handler and carries out those that change the roster or reach the
 * lobby. Execute turns the kept list kind and account back into a list and a current entry, so a
 * contact that has left the list since the menu opened is noticed before the handler runs. The
 * handlers then work through the session, lobby, settings and prompts, asking the user first where
 * a step needs consent.
 */
#include "ContactCommands.h"

#include <cstdio>

std::string PromptText(const char* format, const std::string& nickname)
{
    // The first pass just measures. "%s?" with "Ann" gives 4, so the buffer takes 5 bytes with the
    // terminator and is cut back to 4. The format must hold a single %s.
    const int length = std::snprintf(nullptr, 0, format, nickname.c_str());
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, nickname.c_str());
    text.resize(static_cast<size_t>(length));
    return text;
}

CContactCommands::CContactCommands(IFriendList& friends, IFriendList& strangers, IFriendList& blacklist)
    : m_lists{&friends, &strangers, &blacklist}
{}

void CContactCommands::SetCommand(uint32_t id, Handler handler, bool withoutContact)
{
    m_commands[id] = {std::move(handler), withoutContact};
}

bool CContactCommands::Execute(uint32_t id, int menuListKind, const std::string& menuAccount) const
{
    const auto found = m_commands.find(id);
    // An empty handler counts as not installed, since calling it would throw.
    if (found == m_commands.end() || !found->second.handler)
        return false;
    const int group = GroupOfMenuListKind(menuListKind);
    // True here and below means that the command has a handler, even if it did not run for lack of
    // a list or contact.
    if (group < 0)
        return true;
    IFriendList& list = *m_lists[group];
    const FriendEntry* contact = list.FindEntry(menuAccount);
    if (contact || found->second.withoutContact)
        found->second.handler({static_cast<FriendsGroup>(group), list, contact});
    return true;
}

bool AtFriendLimit(const IFriendList& friends, const IFriendList& blacklist)
{
    return friends.GetCount() + blacklist.GetCount() >= MAX_FRIENDS;
}

CContactMenuCommands::CContactMenuCommands(IContactSession& session, CLobbyReporter& lobby, CPersonConfig& personConfig,
                                           IContactPrompts& prompts, const IFriendList& friends,
                                           const IFriendList& blacklist)
    : m_session(session),
      m_lobby(lobby),
      m_personConfig(personConfig),
      m_prompts(prompts),
      m_friends(friends),
      m_blacklist(blacklist)
{}

// The handlers capture this object, so it must outlive their use in `commands`. None is installed
// to run without a contact, which lets the methods below dereference it untested.
void CContactMenuCommands::Install(CContactCommands& commands)
{
    commands.SetCommand(ID_CONTACT_INVITE_GAME, [this](const tagContactTarget& target) { InviteToGame(target); });
    commands.SetCommand(ID_CONTACT_JOIN_GAME, [this](const tagContactTarget& target) { JoinGame(target); });
    commands.SetCommand(ID_CONTACT_PRESENCE_TIP, [this](const tagContactTarget& target) { TogglePresenceTip(target); });
    commands.SetCommand(ID_CONTACT_DELETE_FRIEND, [this](const tagContactTarget& target) { DeleteFriend(target); });
    commands.SetCommand(ID_CONTACT_ADD_FRIEND, [this](const tagContactTarget& target) { AddAsFriend(target); });
    commands.SetCommand(ID_CONTACT_TO_BLACKLIST, [this](const tagContactTarget& target) { MoveToBlacklist(target); });
}

void CContactMenuCommands::InviteToGame(const tagContactTarget& target)
{
    const tagOwnPlace own = m_session.OwnPlace();
    m_session.SendGameNotice(target.contact->account, own.nickname, own.userId, InvitationSeatHint(own), own.gameId,
                             own.roomId);
}

void CContactMenuCommands::JoinGame(const tagContactTarget& target)
{
    const FriendEntry& contact = *target.contact;
    // Both ids must be nonzero; otherwise the command does nothing.
    if (contact.gameId != 0 && contact.roomId != 0)
        m_lobby.JoinGame(contact.userId, contact.gameId, contact.roomId);
}

void CContactMenuCommands::TogglePresenceTip(const tagContactTarget& target)
{
    m_personConfig.TogglePresenceTip(target.contact->account);
}

// A confirmation runs modally and the events go on meanwhile: what the command needs afterwards is
// copied before it asks.
void CContactMenuCommands::DeleteFriend(const tagContactTarget& target)
{
    const std::string account = target.contact->account;
    // Strangers and blacklisted contacts are removed without a question.
    if (target.group == GROUP_FRIENDS &&
        !m_prompts.Confirm("删除好友", PromptText("    你确定要删除好友：%s吗？", target.contact->nickname)))
        return;
    m_session.UnsubscribeFriend(account, target.list.GroupName());
}

void CContactMenuCommands::AddAsFriend(const tagContactTarget& target)
{
    if (target.group == GROUP_FRIENDS)
        return;
    // A blacklisted contact is already counted in the limit, so turning it into a friend needs no
    // free place.
    if (target.group == GROUP_STRANGERS && AtFriendLimit(m_friends, m_blacklist)) {
        m_prompts.Notice(kFriendLimitTitle, kFriendLimitText);
        return;
    }
    // The whole entry is copied because the dialog may outlast the one in the list.
    const FriendEntry contact = *target.contact;
    std::string requestText;
    if (!m_prompts.AskFriendRequest(contact, requestText))
        return;
    m_session.AddFriend(contact.account, requestText, contact.nickname, contact.userId, contact.experience,
                        contact.faceId, contact.genderText);
    // Reached once the request has been handed to the session; cancelling the dialog leaves the
    // refusal in place.
    m_personConfig.LiftRefusal(contact.account);
}

void CContactMenuCommands::MoveToBlacklist(const tagContactTarget& target)
{
    if (target.group == GROUP_BLACKLIST)
        return;
    // Copied before the question, as the entry may be gone by the time it is answered.
    const std::string account = target.contact->account;
    if (m_prompts.Confirm("黑名单",
                          PromptText("    你确定要把好友：%s拖入黑名单，\r\n并把自己从对方的好友列表\r\n中删除吗？",
                                     target.contact->nickname)))
        m_session.MoveToBlacklist(account);
}
