// CMIVO_SendDlg: the window of one conversation with one contact: a skinned, resizable top-level
// window with a header band (the title and the window's buttons), a display of this session's
// messages, the input pane at the bottom and the two avatars on the right. It sends what the user
// types as a chat body through the session, shows what the friends window hands to it, keeps the
// conversation's history file through the history viewer inside its input pane (loaded when it
// opens, saved once when it goes) and asks the friends window to destroy it when it is closed.
// The system window is the same window with its input switched off. UI thread only.
#pragma once
#include <string>

#include "mfc/afxwin.h"

#include "BackBuffer.h"
#include "ConversationContext.h"
#include "ConversationLayout.h"
#include "ConversationRules.h"
#include "EllipseButton.h"
#include "FriendEntry.h"
#include "MivoSkinImage.h"
#include "SendEditDlg.h"
#include "SkinRichEdit.h"

// The three header formats of every conversation window: the own header lines, the header lines
// of incoming messages, and the warning line at the top of the display.
CHARFORMAT2A OwnHeaderFormat();
CHARFORMAT2A PeerHeaderFormat();
CHARFORMAT2A NoticeFormat();

class CMIVO_SendDlg : public CDialog, private IConversationView
{
public:
    // `owner` is the friends window, which gets WM_CLOSE_CONVERSATION and WM_REFRESH_CONVERSATIONS.
    CMIVO_SendDlg(tagConversationContext& context, HWND owner, CWnd* parent);
    ~CMIVO_SendDlg() override;
    // Saves the history once, then destroys the history viewer before the window itself.
    BOOL DestroyWindow() override;

    // Set by the friends window before creation: the contact, and whether this is the system window.
    FriendEntry& Peer() { return m_peer; }
    const FriendEntry& Peer() const { return m_peer; }
    void SetSystem(bool system) { m_system = system; }
    bool IsSystem() const { return m_system; }
    // Set by the friends window when an incoming message opened the window minimised.
    void SetOpenedMinimised(bool opened) { m_openedMinimised = opened; }

    // An incoming message: the header line in the peer header format and the text with its
    // emoticons in `format`, in the display and the history; the history's last page; a flash.
    void AppendIncoming(const std::string& header, const std::string& text, const CHARFORMAT2A& format);
    // The current chat font on the input (WM_REFRESH_CONVERSATIONS).
    void ApplyInputFont() { m_pane.ApplyInputFont(); }
    // Shows the history viewer above the input pane.
    void ShowHistory();
    // Empties the history viewer (the contact menu deleted the history file).
    void ClearHistory();
    // The history file, empty when the contact's account names none.
    const std::string& HistoryPath() const { return m_historyPath; }
    bool HistorySaved() const { return m_logSaved; }

    CSendEditDlg& InputPane() { return m_pane; }
    CSkinRichEdit& Display() { return m_display; }
    CChatRecordDlg& HistoryViewer() { return m_pane.HistoryViewer(); }
    const CString& Title() const { return m_title; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnSend();
    afx_msg void OnCloseButton();
    afx_msg void OnMinimiseButton();
    afx_msg void OnMaximiseButton();
    afx_msg void OnRestoreButton();
    afx_msg void OnSendKeyMenu();
    afx_msg void OnQuickPhrase(UINT id);
    afx_msg void OnSendOnEnter();
    afx_msg void OnSendOnCtrlEnter();
    afx_msg LRESULT OnEditSend(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEditClose(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEditRelayout(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshConversations(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnConversationMenu(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg UINT OnNcHitTest(CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnSysCommand(UINT command, LPARAM lParam);
    afx_msg void OnSizing(UINT edge, LPRECT rect);
    afx_msg void OnSize(UINT type, int width, int height);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    afx_msg void OnDisplayKillFocus();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimised);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // IConversationView
    void ShowQuickPhrases() override;
    void ShowTooLong() override;
    void ShowSent(const std::string& header, const std::string& text) override;
    void ShowNotSent(const std::string& notice) override;
    void ClearInput() override;
    void Close() override;

    void Send(bool fromKeyboard);
    void LoadButtons();
    void Layout();
    void Resized();
    void SetShowState(UINT showCommand);
    void MaximiseToWorkArea();
    void Restore();
    void FitToWorkArea();
    void SaveHistoryOnce();
    // A message's header and text at the end of the display and of the history.
    void AppendMessage(const std::string& header, const CHARFORMAT2A& headerFormat, const std::string& text,
                       const CHARFORMAT2A& textFormat);
    void TrimDisplay();
    void Flash();
    void PaintWindow(CDC* dc);
    void PaintFrame(CDC* dc, int width, int height, int paneTop);

    tagConversationContext& m_context;
    CSkinRichEdit m_display;
    CSendEditDlg m_pane;
    CEllipseButton m_minimiseButton;
    CEllipseButton m_maximiseButton;
    CEllipseButton m_restoreButton;
    CEllipseButton m_closeButton;
    CEllipseButton m_sendButton;
    CEllipseButton m_sendKeyButton;
    CEllipseButton m_closeBottomButton;
    std::string m_quickPhrase;
    int m_quickPhraseFlag = 0;
    int m_noMenuFlag = 0;
    int m_openedMinimised = 0;
    bool m_scrollOnRestore = false;
    bool m_flashing = false;  // until the window is next activated
    bool m_system = false;
    FriendEntry m_peer;
    HWND m_owner = nullptr;
    COLORREF m_background = RGB(0xC4, 0xC4, 0xC4);
    HICON m_icon = nullptr;
    bool m_initialised = false;
    bool m_logSaved = false;
    bool m_historyLoaded = false;
    int m_headerHeight = kConversationHeaderHeight;
    CString m_title;
    std::string m_historyPath;
    CSize m_clientSize;
    tagConversationLayout m_layout;
    CBackBuffer m_backBuffer;
    CMivoSkinImage m_topLeft, m_left, m_bottomLeft, m_top, m_bottom, m_topRight, m_right, m_bottomRight;
    CMivoSkinImage m_separatorLeft, m_separator, m_separatorRight;
    CDisplayMessages m_shown;
};
