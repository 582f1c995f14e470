// The messenger's records to the lobby: WM_COPYDATA sent to the lobby window named in the shared
// block, from the friends window. Nothing is sent (or kept for later) while the block names none.
#pragma once
#include <windows.h>

#include "LobbyBridge.h"

class CLobbyShareView;

class CCopyDataLink : public ILobbyLink
{
public:
    explicit CCopyDataLink(const CLobbyShareView& block) : m_block(block) {}
    void SetSender(HWND sender) { m_sender = sender; }
    void Send(uint32_t code, const void* data, uint32_t size) override;

private:
    const CLobbyShareView& m_block;
    HWND m_sender = nullptr;
};
