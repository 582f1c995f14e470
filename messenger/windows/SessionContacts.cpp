/*
 * Adapts the session object to the interface that the friends window's decisions call. The state
 * reads copy the session's public fields at the moment of the call, while the contact operations
 * go on to the session's method of the same name with the arguments unchanged. Nothing is cached
 * or checked in between, so an answer can be out of date as soon as the session changes. The
 * contact operations return nothing, so a caller learns of no failure from them.
 */
#include "SessionContacts.h"

#include "DararOrivadAriVID.h"

// Builds a snapshot by copying field after field, with no lock taken here. The result does not
// follow a later change of room or seat, so ask again before each decision.
tagOwnPlace CSessionContacts::OwnPlace() const
{
    tagOwnPlace own;
    own.nickname = m_session.nickname;
    own.userId = m_session.userId;
    own.gameId = m_session.gameId;
    own.roomId = m_session.roomId;
    own.lobbyState = m_session.lobbyState;
    own.seatState = m_session.seatState;
    return own;
}

bool CSessionContacts::IsConnected() const { return m_session.connected; }
uint32_t CSessionContacts::ConnectTick() const { return m_session.connectTick; }
bool CSessionContacts::IsInitialised() const { return m_session.initialised; }
bool CSessionContacts::IsSessionThreadRunning() const { return m_session.IsSessionThreadRunning(); }
bool CSessionContacts::StartSession() { return m_session.StartSession(); }

// userId, experience and faceId are neighbours of one type: a swapped pair would still compile, so
// the order must stay equal to the session's.
void CSessionContacts::AddFriend(const std::string& account, const std::string& requestText,
                                 const std::string& nickname, int32_t userId, int32_t experience, int32_t faceId,
                                 const std::string& genderText)
{
    m_session.AddFriend(account, requestText, nickname, userId, experience, faceId, genderText);
}

void CSessionContacts::AcceptFriendRequest(const std::string& account) { m_session.AcceptFriendRequest(account); }
void CSessionContacts::RemoveFriend(const std::string& account) { m_session.RemoveFriend(account); }

void CSessionContacts::UnsubscribeFriend(const std::string& account, const std::string& listName)
{
    m_session.UnsubscribeFriend(account, listName);
}

void CSessionContacts::RenameFriend(const std::string& account, const std::string& nickname, int32_t userId,
                                    int32_t experience, int32_t faceId, const std::string& genderText)
{
    m_session.RenameFriend(account, nickname, userId, experience, faceId, genderText);
}

void CSessionContacts::MoveToBlacklist(const std::string& account) { m_session.MoveToBlacklist(account); }

// The same care is needed twice here: userId with seatHint, and gameId with roomId, share a type
// and would swap silently.
void CSessionContacts::SendGameNotice(const std::string& account, const std::string& inviterNickname, int32_t userId,
                                      int32_t seatHint, uint16_t gameId, uint16_t roomId)
{
    m_session.SendGameNotice(account, inviterNickname, userId, seatHint, gameId, roomId);
}

void CSessionContacts::FetchVCard(const std::string& account) { m_session.FetchVCard(account); }
