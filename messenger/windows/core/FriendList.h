// One contact group as the event handlers and the lobby bridge see it: the friends window's list
// control implements it over its records and items.
#pragma once
#include <deque>
#include <string>

#include "FriendEntry.h"

class IFriendList
{
public:
    // "好友", "陌生人" or "黑名单".
    virtual const std::string& GroupName() const = 0;
    // False when the account is already in the list.
    virtual bool AddEntry(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                          int32_t faceId, const std::string& genderText, int32_t online) = 0;
    // Sets the online flag and, when full, the profile, place and status line; an offline contact
    // loses its status line. An account not in the list is not added.
    virtual void UpdateEntry(const std::string& account, const std::string& nickname, int32_t userId, int32_t faceId,
                             int32_t experience, uint16_t gameId, uint16_t roomId, int32_t online, bool full) = 0;
    virtual bool RemoveEntry(const std::string& account) = 0;
    virtual void RemoveAll() = 0;
    virtual void Sort() = 0;
    // Repaints the list with its records as they are now.
    virtual void Refresh() = 0;
    virtual const FriendEntry* FindEntry(const std::string& account) const = 0;
    virtual int GetCount() const = 0;
    virtual int GetOnlineCount() const = 0;
    // The records in their stored (insertion) order.
    virtual const std::deque<FriendEntry>& Entries() const = 0;

protected:
    ~IFriendList() = default;
};
