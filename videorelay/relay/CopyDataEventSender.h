// Sends events with WM_COPYDATA (dwData VCHAT_EVENT), synchronously, and only to a window of the
// host process: a handle naming any other process's window gets nothing.
#pragma once

#include "IVideoChatEventSender.h"

class CCopyDataEventSender : public IVideoChatEventSender
{
public:
    explicit CCopyDataEventSender(DWORD hostProcessId) : m_hostProcessId(hostProcessId) {}
    void Send(HWND hostWindow, HWND ownWindow, const void* record, DWORD size) override;

private:
    DWORD m_hostProcessId;
};
