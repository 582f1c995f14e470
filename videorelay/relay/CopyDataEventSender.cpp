#include "CopyDataEventSender.h"

#include "VideoChatRecords.h"

void CCopyDataEventSender::Send(HWND hostWindow, HWND ownWindow, const void* record, DWORD size)
{
    DWORD owner = 0;
    // Checked at every send: a window handle can be reused by another process after the host's
    // window is gone.
    if (!hostWindow || !GetWindowThreadProcessId(hostWindow, &owner) || owner != m_hostProcessId)
        return;
    COPYDATASTRUCT data{};
    data.dwData = VCHAT_EVENT;
    data.cbData = size;
    data.lpData = const_cast<void*>(record);
    SendMessageA(hostWindow, WM_COPYDATA, reinterpret_cast<WPARAM>(ownWindow), reinterpret_cast<LPARAM>(&data));
}
