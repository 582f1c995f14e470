// The session as the friends window's decisions see it: the own place and profile as the lobby
// last handed them over, and the contact operations. The windows implement it over the one
// session object; the tests over a record of calls. UI thread only.
#pragma once
#include <cstdint>
#include <string>

struct tagOwnPlace
{
    std::string nickname;
    int32_t userId = 0;
    uint16_t gameId = 0;
    uint16_t roomId = 0;
    int32_t lobbyState = 0;
    int32_t seatState = -1;
};

class IContactSession
{
public:
    virtual tagOwnPlace OwnPlace() const = 0;
    virtual bool IsConnected() const = 0;
    // The tick count (ms) taken when the session last connected.
    virtual uint32_t ConnectTick() const = 0;

    virtual void AddFriend(const std::string& account, const std::string& requestText, const std::string& nickname,
                           int32_t userId, int32_t experience, int32_t faceId, const std::string& genderText) = 0;
    virtual void AcceptFriendRequest(const std::string& account) = 0;
    virtual void RemoveFriend(const std::string& account) = 0;
    virtual void UnsubscribeFriend(const std::string& account, const std::string& listName) = 0;
    virtual void RenameFriend(const std::string& account, const std::string& nickname, int32_t userId,
                              int32_t experience, int32_t faceId, const std::string& genderText) = 0;
    virtual void MoveToBlacklist(const std::string& account) = 0;
    virtual void SendGameNotice(const std::string& account, const std::string& inviterNickname, int32_t userId,
                                int32_t seatHint, uint16_t gameId, uint16_t roomId) = 0;
    virtual void FetchVCard(const std::string& account) = 0;

protected:
    ~IContactSession() = default;
};

// Friends plus blacklist may hold at most this many contacts; strangers are not counted.
const int MAX_FRIENDS = 200;
