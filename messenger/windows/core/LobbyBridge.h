// The lobby's side of the messenger without a window: what each copy-data code from the lobby
// asks for, and the records the messenger sends back. The friends window implements
// ILobbyCommands and ILobbyLink over its window messages.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "LobbyRecords.h"

class ILobbyCommands
{
public:
    virtual void OnAddFriendProposal(const tagFriendProposal& proposal) = 0;
    virtual void OnProfileChanged() = 0;
    virtual void OnRoomNames(std::vector<NameTableEntry> table) = 0;
    virtual void OnGameNames(std::vector<NameTableEntry> table) = 0;
    virtual void OnSelfState() = 0;

protected:
    ~ILobbyCommands() = default;
};

// Hands one copy-data message to its command; false for a code the messenger does not know.
// The record is read only within `size` bytes; a null `data` reads as no bytes, and a proposal
// without any bytes names no one and is dropped.
bool DispatchLobbyCommand(uint32_t code, const void* data, size_t size, ILobbyCommands& commands);

// Whether the own panel shows something the lobby changed.
bool OwnPanelChanged(const tagLobbyProfile& block, const std::string& nickname, int32_t faceId, int32_t experience);

// Sends one copy-data record to the lobby window (nothing when the block names none).
class ILobbyLink
{
public:
    virtual void Send(uint32_t code, const void* data, uint32_t size) = 0;

protected:
    ~ILobbyLink() = default;
};

// The messenger's records to the lobby.
class CLobbyReporter
{
public:
    explicit CLobbyReporter(ILobbyLink& link) : m_link(link) {}
    void Ready();
    // The all-zero record, then one per friend, each sent on its own.
    void FriendList(const std::vector<tagReportedFriend>& friends);
    void JoinGame(int32_t userId, uint16_t gameId, uint16_t roomId);
    void Invited(const std::string& inviterNickname, int32_t userId, uint16_t gameId, uint16_t roomId,
                 int32_t seatHint);
    void NoticeClosed();

private:
    ILobbyLink& m_link;
};
