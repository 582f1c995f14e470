// CbuddytalkDlg: the friends window, the messenger's one visible main window. A borderless,
// skinned, resizable pop-up: the own user (avatar, nickname, level) above the three contact
// groups, an accordion with one list open. It receives the lobby's copy-data commands, drains
// the session's events once a second, runs the contact menu's commands, reports the friends list
// to the lobby and owns the message boxes and the add-friend dialog it opens. UI thread only.
//
// Where the other windows plug in: an event kind's handler goes into Dispatcher() (one per kind);
// a contact command into Commands() (one per id; 32773 already opens the conversation through
// OpenConversation, as a double click in the friends and strangers lists does); the lists'
// records through List() and CMyListCtrl's look-ups; the lobby's records through Lobby().
#pragma once
#include <memory>

#include "mfc/afxwin.h"

#include "BackBuffer.h"
#include "ContactCommands.h"
#include "CopyDataLink.h"
#include "EventDispatcher.h"
#include "FriendsEvents.h"
#include "FriendsLayout.h"
#include "MIVO_SkinButton.h"
#include "MessengerContext.h"
#include "MivoSkinImage.h"
#include "MyListCtrl.h"
#include "PersonConfig.h"
#include "ProfileRequests.h"
#include "SessionContacts.h"
#include "SkinPrompts.h"
#include "buddytalkButton.h"

class CMIVO_AddCath;
class CMIVO_Blacklist;

// The friends window's timers.
const UINT_PTR EVENT_TIMER = 100;
const UINT_PTR RECONNECT_TIMER = 101;

class CbuddytalkDlg : public CDialog, private ILobbyCommands, private IFriendsWindowView
{
public:
    explicit CbuddytalkDlg(tagMessengerContext& context);
    ~CbuddytalkDlg() override;

    CMyListCtrl& List(FriendsGroup group) { return m_lists[group]; }
    CSdkEventDispatcher& Dispatcher() { return m_dispatcher; }
    CFriendsEvents& Events() { return m_events; }
    CLobbyReporter& Lobby() { return m_reporter; }
    CContactCommands& Commands() { return m_commands; }
    CProfileRequests& ProfileRequests() { return m_profileRequests; }
    CPersonConfig& PersonConfig() { return m_personConfig; }
    IReconnectingSession& Session() { return m_session; }
    IContactPrompts& Prompts() { return m_prompts; }

    void Hide();
    void OpenGroup(FriendsGroup group);
    // A double click in the friends or strangers list, and command 32773: the selected contact's
    // conversation (the conversation window is not built yet: nothing opens).
    void OpenConversation(FriendsGroup group);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSize(UINT type, int width, int height);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg UINT OnNcHitTest(CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT id);
    afx_msg BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
    afx_msg void OnHide();
    afx_msg void OnOpenFriends();
    afx_msg void OnOpenStrangers();
    afx_msg void OnOpenBlacklist();
    afx_msg void OnContactCommand(UINT id);
    afx_msg void OnFriendsDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnStrangersDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // ILobbyCommands
    void OnAddFriendProposal(const tagFriendProposal& proposal) override;
    void OnProfileChanged() override;
    void OnRoomNames(std::vector<NameTableEntry> table) override;
    void OnGameNames(std::vector<NameTableEntry> table) override;
    void OnSelfState() override;
    // IFriendsWindowView
    void SetReconnectTimer(bool running) override;
    void RepaintOwnPanel() override;
    void SetGroupCaption(FriendsGroup group, const std::string& text) override;
    void DeleteNotices() override;
    void ShowDuplicateLoginBox() override;
    void PlayEventSound(const char* resourceName) override;

    // A modeless box of the window, made anew, topmost and centred on the screen.
    void ShowModelessBox(std::unique_ptr<CMIVO_Blacklist>& slot, const char* title, const char* text, bool okOnly,
                         bool notifyLobby);
    void ShowAddFriendDialog(const tagFriendProposal& proposal);

    void CreateLists();
    void Layout();
    void StoreWindowPlace();
    void PaintWindow(CDC* dc);
    void PaintOwnPanel(CDC* dc, int x, int y);

    tagMessengerContext& m_context;
    CCopyDataLink m_link;
    CLobbyReporter m_reporter;
    CbuddytalkButton m_headers[kGroupCount];
    CMIVO_SkinButton m_hideButton;
    CMIVO_SkinButton m_settingsButton;
    CMyListCtrl m_lists[kGroupCount];
    CImageList m_images;
    HICON m_icon = nullptr;
    CMivoSkinImage m_frameTopLeft, m_frameTop, m_frameTopRight, m_frameLeft, m_frameRight;
    CMivoSkinImage m_frameBottomLeft, m_frameBottom, m_frameBottomRight;
    CMivoSkinImage m_captionLeft, m_captionMiddle, m_captionRight;
    CSessionContacts m_session;
    CPersonConfig m_personConfig;
    CProfileRequests m_profileRequests;
    CFriendsEvents m_events;
    CSdkEventDispatcher m_dispatcher;
    CContactCommands m_commands;
    CSkinPrompts m_prompts;
    CContactMenuCommands m_menuCommands;
    std::unique_ptr<CMIVO_Blacklist> m_limitBox;
    std::unique_ptr<CMIVO_Blacklist> m_duplicateLoginBox;
    std::unique_ptr<CMIVO_AddCath> m_addFriendDialog;
    tagAccordion m_accordion;
    CSize m_clientSize;
    CRect m_captionRect;
    int m_headerHeight = kHeaderHeight;
    int m_listHeight = 0;
    int m_captionHeight = 0;
    bool m_layoutDone = false;
    CBackBuffer m_backBuffer;
};
