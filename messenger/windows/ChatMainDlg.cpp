/*
 * Acts as an invisible host dialog that owns the friends window and the handle of the lobby
 * process. OnInitDialog creates the friends window and starts a timer; each tick and each close
 * request goes to m_watch, which decides what follows. The remaining methods read the lobby's exit
 * code, clear the shared block and take things down.
 */
#include "ChatMainDlg.h"

#include "ExceptionLog.h"
#include "LobbyShareView.h"
#include "Resource.h"
#include "buddytalkDlg.h"

// Set only while the host holds a friends window, so it can be null.
CbuddytalkDlg* theFriendsDlg = nullptr;

namespace {

const char kSource[] = "ChatMainDlg";
const UINT kWatchIntervalMs = 1000;

}  // namespace

BEGIN_MESSAGE_MAP(CChatMainDlg, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(WM_CLOSE, OnCloseRequest)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CChatMainDlg::CChatMainDlg(tagMessengerContext& context, HANDLE lobbyProcess)
    : CDialog(IDD_HOST, nullptr), m_context(context), m_lobbyProcess(lobbyProcess), m_watch(*this)
{}

CChatMainDlg::~CChatMainDlg() { DestroyFriendsWindow(); }

BOOL CChatMainDlg::OnInitDialog()
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        CDialog::OnInitDialog();
        // A tool window without the APPWINDOW style gets no taskbar button.
        ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
        ShowWindow(SW_HIDE);
        SetWindowPos(nullptr, -1000, -1000, 1, 1, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowText("好友主窗口");
        m_friendsWindow = std::make_unique<CbuddytalkDlg>(m_context);
        // Set before Create, so code that runs during the window's creation can already use it.
        theFriendsDlg = m_friendsWindow.get();
        m_friendsWindow->Create(IDD_FRIENDS, nullptr);
        SetTimer(HOST_TIMER_WATCH, kWatchIntervalMs);
        return TRUE;
    });
}

void CChatMainDlg::OnTimer(UINT id)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        if (id == HOST_TIMER_WATCH)
            m_watch.OnWatchTick();
        CDialog::OnTimer(id);
    });
}

LRESULT CChatMainDlg::OnCloseRequest(WPARAM wParam, LPARAM)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        // Default window handling follows only if m_watch agrees; otherwise the close request ends
        // here.
        if (m_watch.OnClose(wParam))
            Default();
        return LRESULT(0);
    });
}

void CChatMainDlg::OnDestroy()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CDialog::OnDestroy();
        KillTimer(HOST_TIMER_WATCH);
    });
}

BOOL CChatMainDlg::DestroyWindow()
{
    DestroyFriendsWindow();
    CloseLobbyHandle();
    return CDialog::DestroyWindow();
}

bool CChatMainDlg::ReadLobbyExitCode(uint32_t& exitCode)
{
    DWORD code = 0;
    // Without a handle, or if the call fails, exitCode is left untouched. A process still running
    // reports STILL_ACTIVE (259).
    if (!m_lobbyProcess || !::GetExitCodeProcess(m_lobbyProcess.get(), &code))
        return false;
    exitCode = code;
    return true;
}

void CChatMainDlg::ClearFriendsWindowInBlock()
{
    m_context.shareBlock.SetFriendsWindow(nullptr);
    m_context.shareBlock.SetFriendsShown(false);
}

void CChatMainDlg::DestroyFriendsWindow()
{
    // Both DestroyWindow and the destructor come here, so a second call must do nothing.
    if (!m_friendsWindow)
        return;
    if (m_friendsWindow->GetSafeHwnd())
        m_friendsWindow->DestroyWindow();
    theFriendsDlg = nullptr;
    m_friendsWindow.reset();
}

void CChatMainDlg::CloseLobbyHandle() { m_lobbyProcess.reset(); }

void CChatMainDlg::EndRun() { EndDialog(IDOK); }
