/*
 * Routes the lobby's copy-data messages to an ILobbyCommands and sends the messenger's own
 * messages through an ILobbyLink. Incoming bytes pass through the readers of LobbyRecords before a
 * command sees them, and outgoing records are built there too, so no record layout is known here.
 * Messages that carry no information go out as four zero bytes.
 */
#include "LobbyBridge.h"

bool DispatchLobbyCommand(uint32_t code, const void* data, size_t size, ILobbyCommands& commands)
{
    if (!data)
        size = 0;
    switch (code) {
    case HOSTCMD_ADD_FRIEND:
        if (size > 0)
            commands.OnAddFriendProposal(ReadAddFriendProposal(data, size));
        // An empty proposal still has a known code, so the answer is true although no command ran.
        return true;
    case HOSTCMD_ROOM_NAMES:
        commands.OnRoomNames(ReadNameTable(data, size));
        return true;
    case HOSTCMD_GAME_NAMES:
        commands.OnGameNames(ReadNameTable(data, size));
        return true;
    case HOSTCMD_SELF_STATE:
        commands.OnSelfState();
        return true;
    default:
        // Code 3 has no name of its own; the range test takes 2, 3 and 4 alike, while 0 or 8 is
        // refused.
        if (code >= HOSTCMD_PROFILE_CHANGED && code <= HOSTCMD_PROFILE_CHANGED_LAST) {
            commands.OnProfileChanged();
            return true;
        }
        return false;
    }
}

bool OwnPanelChanged(const tagLobbyProfile& block, const std::string& nickname, int32_t faceId, int32_t experience)
{
    return block.nickname != nickname || block.faceId != faceId || block.experience != experience;
}

void CLobbyReporter::Ready()
{
    const uint32_t zero = 0;
    m_link.Send(HOSTMSG_READY, &zero, sizeof zero);
}

void CLobbyReporter::FriendList(const std::vector<tagReportedFriend>& friends)
{
    // An empty list still sends the leading zero record; two friends make three messages.
    for (const LobbyFriendRecord& record : BuildFriendListReport(friends))
        m_link.Send(HOSTMSG_FRIEND_LIST, &record, sizeof record);
}

void CLobbyReporter::JoinGame(int32_t userId, uint16_t gameId, uint16_t roomId)
{
    const JoinGameRecord record = MakeJoinGameRecord(userId, gameId, roomId);
    m_link.Send(HOSTMSG_JOIN_GAME, &record, sizeof record);
}

void CLobbyReporter::Invited(const std::string& inviterNickname, int32_t userId, uint16_t gameId, uint16_t roomId,
                             int32_t seatHint)
{
    const InvitationRecord record = MakeInvitationRecord(inviterNickname, userId, gameId, roomId, seatHint);
    m_link.Send(HOSTMSG_INVITED, &record, sizeof record);
}

void CLobbyReporter::NoticeClosed()
{
    const uint32_t zero = 0;
    m_link.Send(HOSTMSG_NOTICE_CLOSED, &zero, sizeof zero);
}
