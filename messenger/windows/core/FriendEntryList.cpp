/*
 * Keeps the contacts of one group in insertion order and finds them by account, serial or
 * conversation window with linear searches. Add relies on Find to keep accounts unique without
 * regard to case, and Update changes a record in place. The list owns its records and hands out
 * pointers into them. CompareFriendItems works apart from the records, on the item data that
 * carries the serial and the online bit.
 */
#include "FriendEntryList.h"

#include <algorithm>
#include <cstring>

#include "NameTables.h"

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameAccount(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

FriendEntry* CFriendEntryList::Add(const std::string& account, const std::string& nickname, int32_t userId,
                                   int32_t experience, int32_t faceId, const std::string& genderText, int32_t online)
{
    // A refused duplicate leaves a gap: the first contact gets 1, a repeat of it uses up 2, and
    // the next new one gets 3.
    ++m_serial;
    if (Find(account))
        return nullptr;
    FriendEntry entry;
    entry.serial = m_serial;
    entry.account = account;
    entry.nickname = nickname;
    entry.userId = userId;
    entry.experience = experience;
    entry.faceId = faceId;
    entry.genderText = genderText;
    entry.online = online;
    m_entries.push_back(entry);
    // Adding at the end of a deque leaves pointers to earlier records valid; removing a record may
    // not, so look contacts up again after Remove.
    return &m_entries.back();
}

FriendEntry* CFriendEntryList::Update(const std::string& account, const std::string& nickname, int32_t userId,
                                      int32_t faceId, int32_t experience, uint16_t gameId, uint16_t roomId,
                                      int32_t online, bool full, const CNameTables& names)
{
    FriendEntry* entry = Find(account);
    if (!entry)
        return nullptr;
    entry->online = online;
    if (full) {
        entry->nickname = nickname;
        entry->userId = userId;
        entry->faceId = faceId;
        entry->experience = experience;
        entry->gameId = gameId;
        entry->roomId = roomId;
        entry->statusLine = StatusLineOf(gameId, roomId, names);
    }
    // This follows the full update because that may just have set a line. A later update that is
    // not full brings the contact online with the line still empty.
    if (!entry->online)
        entry->statusLine.clear();
    return entry;
}

bool CFriendEntryList::Remove(const std::string& account)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const FriendEntry& entry) { return SameAccount(entry.account, account); });
    if (found == m_entries.end())
        return false;
    m_entries.erase(found);
    return true;
}

void CFriendEntryList::Clear()
{
    m_entries.clear();
    m_serial = 0;
}

FriendEntry* CFriendEntryList::Find(const std::string& account)
{
    for (FriendEntry& entry : m_entries) {
        if (SameAccount(entry.account, account))
            return &entry;
    }
    return nullptr;
}

const FriendEntry* CFriendEntryList::Find(const std::string& account) const
{
    return const_cast<CFriendEntryList*>(this)->Find(account);
}

const FriendEntry* CFriendEntryList::FindBySerial(int32_t serial) const
{
    for (const FriendEntry& entry : m_entries) {
        if (entry.serial == serial)
            return &entry;
    }
    return nullptr;
}

FriendEntry* CFriendEntryList::FindByConversation(const CMIVO_SendDlg* conversation)
{
    // Records without a window hold null, so a null argument would otherwise match the first of
    // them.
    if (!conversation)
        return nullptr;
    for (FriendEntry& entry : m_entries) {
        if (entry.conversation == conversation)
            return &entry;
    }
    return nullptr;
}

int CFriendEntryList::OnlineCount() const
{
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const FriendEntry& entry) { return entry.online != 0; }));
}

int CompareFriendItems(intptr_t dataA, const std::string& textA, int positionA, intptr_t dataB,
                       const std::string& textB, int positionB)
{
    // The lowest bit is the online flag: serial 5 gives 11 online and 10 offline.
    const bool onlineA = (dataA & 1) != 0;
    const bool onlineB = (dataB & 1) != 0;
    if (onlineA != onlineB)
        return onlineA ? -1 : 1;
    const int byText = std::strcmp(textA.c_str(), textB.c_str());
    if (byText != 0)
        return byText;
    // Equal texts keep their present order, so sorting again does not shuffle them.
    return positionA < positionB ? -1 : (positionA > positionB ? 1 : 0);
}

std::string StatusLineOf(uint16_t gameId, uint16_t roomId, const CNameTables& names)
{
    std::string game, room;
    // An id of 0 is never looked up, and one missing name empties the whole line.
    if (gameId == 0 || roomId == 0 || !names.GameName(gameId, game) || !names.RoomName(roomId, room))
        return std::string();
    return game + " > " + room;
}
