// Where the bridge's events go: the host window, as a VCHAT_EVENT copy-data message.
// Called on the user-interface thread and on the SDK's media threads.
#pragma once

#include <windows.h>

class IVideoChatEventSender
{
public:
    virtual ~IVideoChatEventSender() = default;
    virtual void Send(HWND hostWindow, HWND ownWindow, const void* record, DWORD size) = 0;
};
