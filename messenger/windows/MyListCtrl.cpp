#include "MyListCtrl.h"

#include "ExceptionLog.h"

namespace {

const char kSource[] = "MyListCtrl";

}  // namespace

bool CMyListCtrl::AddEntry(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                           int32_t faceId, const std::string& genderText, int32_t online)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        FriendEntry* entry = m_records.Add(account, nickname, userId, experience, faceId, genderText, online);
        if (!entry)
            return false;
        const int item = InsertItem(GetItemCount(), nickname.c_str(), 0);
        if (item < 0) {
            m_records.Remove(account);  // a failed insertion adds no record
            return false;
        }
        SetItemData(item, static_cast<DWORD_PTR>(ItemDataOf(*entry)));
        Rearrange();
        return true;
    });
}

bool CMyListCtrl::RemoveEntry(const std::string& account)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        const FriendEntry* entry = m_records.Find(account);
        const int item = entry ? ItemOfSerial(entry->serial) : -1;
        if (item < 0)
            return false;
        DeleteItem(item);
        m_records.Remove(account);
        Rearrange();
        return true;
    });
}

void CMyListCtrl::RemoveAll()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        while (!m_records.Entries().empty()) {
            if (!RemoveEntry(m_records.Entries().front().account))
                break;
        }
        m_records.Clear();
        DeleteAllItems();
    });
}

int CMyListCtrl::ItemOfSerial(int32_t serial) const
{
    for (int item = 0; item < GetItemCount(); ++item) {
        if (static_cast<int32_t>(GetItemData(item) >> 1) == serial)
            return item;
    }
    return -1;
}

int CALLBACK CMyListCtrl::CompareItems(LPARAM first, LPARAM second, LPARAM self)
{
    auto* list = reinterpret_cast<CMyListCtrl*>(self);
    const FriendEntry* a = list->m_records.FindBySerial(static_cast<int32_t>(first >> 1));
    const FriendEntry* b = list->m_records.FindBySerial(static_cast<int32_t>(second >> 1));
    if (!a || !b)
        return 0;
    return CompareFriendItems(first, a->nickname, list->ItemOfSerial(a->serial), second, b->nickname,
                              list->ItemOfSerial(b->serial));
}

void CMyListCtrl::Sort()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        SortItems(&CMyListCtrl::CompareItems, reinterpret_cast<DWORD_PTR>(this));
        Rearrange();
    });
}

void CMyListCtrl::Rearrange()
{
    SendMessage(LVM_ARRANGE, LVA_ALIGNTOP, 0);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}
