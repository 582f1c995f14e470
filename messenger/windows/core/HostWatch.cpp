/*
 * Decides when the host window shuts down.
 */
#include "HostWatch.h"

#include "LobbyRecords.h"

bool CHostWatch::OnClose(uintptr_t wParam)
{
    if (wParam != HOST_CLOSE_CODE)
        return false;
    // The block is cleared first, so it does not name a destroyed window.
    m_window.ClearFriendsWindowInBlock();
    m_window.DestroyFriendsWindow();
    return true;
}

bool CHostWatch::OnWatchTick()
{
    uint32_t exitCode = 0;
    // An unreadable exit code counts as still running.
    if (!m_window.ReadLobbyExitCode(exitCode) || exitCode == kProcessStillActive)
        return false;
    m_window.DestroyFriendsWindow();
    m_window.CloseLobbyHandle();
    m_window.EndRun();
    return true;
}
