// CMyListCtrl: the list control of one contact group in the friends window. It owns the group's
// FriendEntry records and keeps one item per record (text the nickname, data serial x 2 +
// online), sorted online first. For now a plain small-icon list view; the owner-drawn items and
// the contact menu build on these same records.
#pragma once
#include "mfc/afxwin.h"

#include "FriendEntryList.h"
#include "FriendList.h"

class CMyListCtrl : public CListCtrl, public IFriendList
{
public:
    void SetGroupName(const std::string& name) { m_groupName = name; }

    const std::string& GroupName() const override { return m_groupName; }
    bool AddEntry(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                  int32_t faceId, const std::string& genderText, int32_t online) override;
    bool RemoveEntry(const std::string& account) override;
    void RemoveAll() override;
    void Sort() override;
    const FriendEntry* FindEntry(const std::string& account) const override { return m_records.Find(account); }
    int GetCount() const override { return m_records.Count(); }
    int GetOnlineCount() const override { return m_records.OnlineCount(); }
    const std::deque<FriendEntry>& Entries() const override { return m_records.Entries(); }

    // The item index of a record's serial, -1 when there is none.
    int ItemOfSerial(int32_t serial) const;

private:
    static int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM self);
    void Rearrange();

    std::string m_groupName;
    CFriendEntryList m_records;
};
