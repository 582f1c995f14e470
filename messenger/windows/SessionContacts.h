// The one session object as the friends window's decisions see it (IReconnectingSession): its own
// place and the contact operations, called on the user-interface thread.
#pragma once
#include "FriendsEvents.h"

// The forward declaration is enough because the class holds just a reference and the method bodies
// that use the session are in the .cpp. Code that includes this header is thus spared the
// session's own header.
class CDararOrivadAriVID;

class CSessionContacts : public IReconnectingSession
{
public:
    // Binds to an existing session and does nothing else: it neither starts it nor logs in.
    // StartSession is a separate call.
    explicit CSessionContacts(CDararOrivadAriVID& session) : m_session(session) {}

    tagOwnPlace OwnPlace() const override;
    bool IsConnected() const override;
    uint32_t ConnectTick() const override;
    bool IsInitialised() const override;
    bool IsSessionThreadRunning() const override;
    bool StartSession() override;

    void AddFriend(const std::string& account, const std::string& requestText, const std::string& nickname,
                   int32_t userId, int32_t experience, int32_t faceId, const std::string& genderText) override;
    void AcceptFriendRequest(const std::string& account) override;
    void RemoveFriend(const std::string& account) override;
    void UnsubscribeFriend(const std::string& account, const std::string& listName) override;
    void RenameFriend(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                      int32_t faceId, const std::string& genderText) override;
    void MoveToBlacklist(const std::string& account) override;
    void SendGameNotice(const std::string& account, const std::string& inviterNickname, int32_t userId,
                        int32_t seatHint, uint16_t gameId, uint16_t roomId) override;
    void FetchVCard(const std::string& account) override;

private:
    // Not owned: the session must outlive this object. Being a reference, it cannot be null or be
    // pointed at another session later.
    CDararOrivadAriVID& m_session;
};
