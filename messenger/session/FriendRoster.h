// The messenger's roster over the server roster: the item table, the three lists, the login
// clean-up, subscriptions and the contact operations. Not thread-safe: the session holds its
// client lock around every call, on both threads.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RosterWire.h"
#include "SdkEvent.h"

namespace gloox {
class JID;
class Tag;
}  // namespace gloox

class SdkEventQueue;

struct tagRosterItem
{
    std::string jid;  // bare
    std::string name;
    int32_t subscription = 0;
    std::vector<std::string> groups;
    bool synchronised = true;
};

// The own profile that goes into every friend request the user sends.
struct tagOwnProfile
{
    std::string nickname;
    int32_t userId = 0;
    int32_t experience = 0;
    int32_t faceId = 0;
    std::string genderText;
};

class CFriendRoster
{
public:
    static const char* const kBlacklistGroup;  // "heimingdan"

    CFriendRoster(SdkEventQueue& queue, IRosterWire& wire);

    // A new connection: an empty table and no pending requests.
    void Reset(const std::string& serverHost, const std::string& ownBareJid);

    // Server input.
    void OnRosterResult(const gloox::Tag& query);
    void OnRosterPush(const gloox::JID& from, const gloox::Tag& query);
    void OnPresence(const gloox::JID& from, int32_t presence, const std::string& status);
    void OnSubscription(const gloox::JID& from, IRosterWire::Presence type, const std::string& status);

    // Contact operations of the windows.
    void AddFriend(const std::string& account, const std::string& requestText, const tagContactSummary& contact,
                   const tagOwnProfile& own);
    void AcceptFriendRequest(const std::string& account);
    void RemoveFriend(const std::string& account);
    void UnsubscribeFriend(const std::string& account);
    void RenameFriend(const std::string& account, const tagContactSummary& contact);
    void MoveToBlacklist(const std::string& account);
    // Sends a roster set for every changed item.
    void Synchronize();
    // The system's own roster removal: the item with the subscription "removemylist".
    void RemoveMyList(const std::string& bareJid);

    const tagRosterItem* Find(const std::string& bareJid) const;
    const std::map<std::string, tagRosterItem>& Items() const { return m_items; }
    bool IsRequestPending(const std::string& bareJid) const { return m_pending.count(bareJid) != 0; }

    // Classification of an item into one of the three lists.
    static const char* GroupOf(const tagRosterItem& item);

private:
    void ExtractItems(const gloox::Tag& query, bool isPush);
    void HandleRoster();
    void HandleItemAdded(const std::string& bareJid);
    void HandleItemRemoved(const std::string& bareJid);
    void HandleItemUpdated(const std::string& bareJid);
    void HandleItemUnsubscribed(const std::string& bareJid);
    void HandleSubscriptionRequest(const std::string& bareJid, const std::string& message);
    void HandleUnsubscriptionRequest(const std::string& bareJid);
    void Answer(const std::string& bareJid, bool yes);
    bool Address(const std::string& account, std::string& bareJid) const;
    static std::string AccountOf(const std::string& bareJid);

    SdkEventQueue& m_queue;
    IRosterWire& m_wire;
    std::string m_serverHost;
    std::string m_ownBareJid;
    std::map<std::string, tagRosterItem> m_items;  // ascending bare JID
    std::set<std::string> m_pending;               // requests the user has not answered yet
};
