/*
 * Sends a code and a block of bytes to the lobby's window as WM_COPYDATA, and does nothing when
 * there is no such window.
 */
#include "CopyDataLink.h"

#include "LobbyShareView.h"

void CCopyDataLink::Send(uint32_t code, const void* data, uint32_t size)
{
    const HWND lobby = m_block.LobbyWindow();
    if (!lobby)
        return;
    // The send returns only after the lobby has handled the message, so the caller's data need
    // only last for this call.
    COPYDATASTRUCT record{};
    record.dwData = code;
    record.cbData = size;
    record.lpData = const_cast<void*>(data);
    ::SendMessageA(lobby, WM_COPYDATA, reinterpret_cast<WPARAM>(m_sender), reinterpret_cast<LPARAM>(&record));
}
