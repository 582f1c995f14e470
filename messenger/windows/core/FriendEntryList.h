// The records of one contact group, without the list control that shows them: insertion order,
// a running serial that only grows (back to 0 when emptied), accounts compared without case.
#pragma once
#include <deque>
#include <string>

#include "FriendEntry.h"

class CNameTables;

class CFriendEntryList
{
public:
    // The serial advances on every call, also when the account is already there (then nullptr).
    FriendEntry* Add(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                     int32_t faceId, const std::string& genderText, int32_t online);
    // The record's side of IFriendList::UpdateEntry; null when the account is not here.
    FriendEntry* Update(const std::string& account, const std::string& nickname, int32_t userId, int32_t faceId,
                        int32_t experience, uint16_t gameId, uint16_t roomId, int32_t online, bool full,
                        const CNameTables& names);
    bool Remove(const std::string& account);
    void Clear();

    FriendEntry* Find(const std::string& account);
    const FriendEntry* Find(const std::string& account) const;
    const FriendEntry* FindBySerial(int32_t serial) const;
    FriendEntry* FindByConversation(const CMIVO_SendDlg* conversation);
    int Count() const { return static_cast<int>(m_entries.size()); }
    int OnlineCount() const;
    const std::deque<FriendEntry>& Entries() const { return m_entries; }

private:
    std::deque<FriendEntry> m_entries;
    int32_t m_serial = 0;
};

// "game > room" from the lobby's name tables when both are set and named; "" otherwise.
std::string StatusLineOf(uint16_t gameId, uint16_t roomId, const CNameTables& names);

// Accounts are the same contact whatever their letter case.
bool SameAccount(const std::string& a, const std::string& b);

// The list's order of two items, by item data (online bit) and item text: online first, then the
// texts byte by byte as unsigned characters, then the current positions. Negative: a first.
int CompareFriendItems(intptr_t dataA, const std::string& textA, int positionA, intptr_t dataB,
                       const std::string& textB, int positionB);
