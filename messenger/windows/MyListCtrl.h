// CMyListCtrl: the list control of one contact group in the friends window. It owns the group's
// FriendEntry records and keeps one item per record (text the nickname, data id x 2 + online),
// sorted online first, and paints every item itself: the avatar in colour or grey with a hover
// frame, the nickname and a "game > room" status line. A right click opens the contact menu in a
// bitmap menu; the chosen command goes to the friends window. UI thread only.
//
// The items stand in one column of a small-icon view, placed there by the list itself: in that
// view item positions are kept, so the column stays put and a paint never has to move items again.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "mfc/afxwin.h"

#include "BackBuffer.h"
#include "FriendEntryList.h"
#include "FriendList.h"

class CFaceImgMgr;
class CNameTables;
class CPersonConfig;
class IContactSession;

// The list's private message: open the contact menu at the screen point packed in wParam.
const UINT WM_LIST_MENU = 0x46C;

// What the lists borrow from the program for painting and for the contact menu.
struct tagListServices
{
    CFaceImgMgr* faces = nullptr;
    const CNameTables* names = nullptr;
    IContactSession* session = nullptr;
    CPersonConfig* personConfig = nullptr;
    // The application's menuListKind and menuAccount: the menu's commands act on them.
    int* menuListKind = nullptr;
    std::string* menuAccount = nullptr;
};

class CMyListCtrl : public CListCtrl, public IFriendList
{
public:
    CMyListCtrl();
    ~CMyListCtrl() override;

    void Bind(const tagListServices& services) { m_services = services; }
    void SetGroupName(const std::string& name) { m_groupName = name; }
    // A removed record's conversation window goes through this (the friends window closes it).
    void SetConversationCloser(std::function<void(CMIVO_SendDlg*)> closer) { m_closeConversation = std::move(closer); }

    // IFriendList
    const std::string& GroupName() const override { return m_groupName; }
    bool AddEntry(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                  int32_t faceId, const std::string& genderText, int32_t online) override;
    void UpdateEntry(const std::string& account, const std::string& nickname, int32_t userId, int32_t faceId,
                     int32_t experience, uint16_t gameId, uint16_t roomId, int32_t online, bool full) override;
    bool RemoveEntry(const std::string& account) override;
    void RemoveAll() override;
    void Sort() override;
    void Refresh() override;
    const FriendEntry* FindEntry(const std::string& account) const override { return m_records.Find(account); }
    int GetCount() const override { return m_records.Count(); }
    int GetOnlineCount() const override { return m_records.OnlineCount(); }
    const std::deque<FriendEntry>& Entries() const override { return m_records.Entries(); }

    // Look-ups by account (without case), by conversation window and by item.
    FriendEntry* FindEntry(const std::string& account) { return m_records.Find(account); }
    int IdOfAccount(const std::string& account) const;
    bool CopyEntry(const std::string& account, FriendEntry& copy) const;
    FriendEntry* FindByConversation(const CMIVO_SendDlg* conversation)
    {
        return m_records.FindByConversation(conversation);
    }
    FriendEntry* EntryOfItem(int item);
    // -1 when the index is out of range.
    int IdOfItem(int item) const;
    // -1 when no item has the id.
    int ItemOfId(int32_t id) const;
    // The record of the first selected item, or null.
    FriendEntry* SelectedEntry();

    // The height of one row of the column.
    int RowHeight() const;

    // Changes made between these two are drawn once, at the end, and the list is sorted once then:
    // Wine's list view lays out all its items again on every insertion it draws.
    void BeginBatch();
    void EndBatch();

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg LRESULT OnListMenu(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    static int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM self);
    // Places the items from `first` on in one column, each at its row.
    void StackItems(int first);
    // Whether some item stands beside the first one instead of below it (checked on the items
    // painted, which is where it would show).
    bool ItemsSideBySide(int firstPainted, int lastPainted) const;
    void RepaintNow();
    // Turns the list's own drawing off for the rest of a batch, before the first change.
    void Changing();
    void PaintItems(CDC* dc, const CRect& clip);
    void PaintItem(CDC* dc, int item, const FriendEntry& entry, const CPoint& cursor);
    void OpenContactMenu(CPoint screenPoint);

    std::string m_groupName;
    CFriendEntryList m_records;
    tagListServices m_services;
    std::function<void(CMIVO_SendDlg*)> m_closeConversation;
    CFont m_font;
    CBackBuffer m_backBuffer;
    // While a sort runs: each id's record and the position its item had before.
    struct tagSortKey
    {
        const FriendEntry* entry;
        int position;
    };
    std::unordered_map<int32_t, tagSortKey> m_sortKeys;
    int m_batchDepth = 0;
    bool m_redrawOff = false;
    bool m_repaintPending = false;
    bool m_sortPending = false;
};

// Batches every change to the lists while it lives (the friends window's drain).
class CListsBatch
{
public:
    explicit CListsBatch(std::initializer_list<CMyListCtrl*> lists) : m_lists(lists)
    {
        for (CMyListCtrl* list : m_lists)
            list->BeginBatch();
    }
    ~CListsBatch()
    {
        for (CMyListCtrl* list : m_lists)
            list->EndBatch();
    }
    CListsBatch(const CListsBatch&) = delete;
    CListsBatch& operator=(const CListsBatch&) = delete;

private:
    std::vector<CMyListCtrl*> m_lists;
};
