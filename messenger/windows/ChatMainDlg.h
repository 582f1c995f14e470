// CChatMainDlg: the application's main window, a dialog the user never sees. It creates the
// friends window, watches the lobby's process once a second and obeys the lobby's close request
// (WM_CLOSE with 55); every other close is ignored. When it ends, the application stops.
#pragma once
#include <memory>

#include "mfc/afxwin.h"

#include "HostWatch.h"
#include "MessengerContext.h"

class CbuddytalkDlg;

// The one friends window while it exists (the host window owns it).
extern CbuddytalkDlg* theFriendsDlg;

const UINT_PTR HOST_TIMER_WATCH = 200;

class CChatMainDlg : public CDialog, private IHostWindow
{
public:
    // Takes over the lobby process handle (opened with the right to query its state).
    CChatMainDlg(tagMessengerContext& context, HANDLE lobbyProcess);
    ~CChatMainDlg() override;
    BOOL DestroyWindow() override;

    CbuddytalkDlg* FriendsWindow() const { return m_friendsWindow.get(); }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnTimer(UINT id);
    afx_msg LRESULT OnCloseRequest(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // IHostWindow
    bool ReadLobbyExitCode(uint32_t& exitCode) override;
    void ClearFriendsWindowInBlock() override;
    void DestroyFriendsWindow() override;
    void CloseLobbyHandle() override;
    void EndRun() override;

    struct HandleCloser
    {
        void operator()(HANDLE handle) const { ::CloseHandle(handle); }
    };

    tagMessengerContext& m_context;
    std::unique_ptr<void, HandleCloser> m_lobbyProcess;
    std::unique_ptr<CbuddytalkDlg> m_friendsWindow;
    CHostWatch m_watch;
};
