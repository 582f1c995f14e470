// The hidden host window's decisions without the window: it closes when the lobby's process has
// ended or when the lobby sends WM_CLOSE with 55, and ignores every other close.
#pragma once
#include <cstdint>

class IHostWindow
{
public:
    // False when the lobby's process handle is gone or its exit code cannot be read.
    virtual bool ReadLobbyExitCode(uint32_t& exitCode) = 0;
    virtual void ClearFriendsWindowInBlock() = 0;
    virtual void DestroyFriendsWindow() = 0;
    virtual void CloseLobbyHandle() = 0;
    virtual void EndRun() = 0;

protected:
    ~IHostWindow() = default;
};

const uint32_t kProcessStillActive = 259;

class CHostWatch
{
public:
    explicit CHostWatch(IHostWindow& window) : m_window(window) {}

    // WM_CLOSE: true when the window is to close (after the block was cleared and the friends
    // window destroyed), false when the message is to be ignored altogether.
    bool OnClose(uintptr_t wParam);
    // The once-a-second check of the lobby's process; true when the run was ended.
    bool OnWatchTick();

private:
    IHostWindow& m_window;
};
