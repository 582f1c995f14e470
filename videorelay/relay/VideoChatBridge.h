// CVideoChatBridge: carries out the host's commands as room-client calls and turns room notices
// and media callbacks into events for the host window. Lives on the user-interface thread;
// OnVideoFrame and OnAudioData run on the SDK's threads and build their records per call.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "ChatRoomClient.h"
#include "ChatRoomSink.h"

class IAnyChatCore;
class IVideoChatEventSender;

class CVideoChatBridge : public CChatRoomSink
{
public:
    // `programFolder` holds "Video.ini" and "UserConfig.ini".
    CVideoChatBridge(IAnyChatCore& core, IVideoChatEventSender& sender, const std::string& programFolder);
    ~CVideoChatBridge() override;
    CVideoChatBridge(const CVideoChatBridge&) = delete;
    CVideoChatBridge& operator=(const CVideoChatBridge&) = delete;

    void Init(HWND window);
    void OnNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void StartChat(DWORD userId, const char* password, const char* server, DWORD port, BYTE enable, WORD roomBase);
    void EnterRoom(int roomNumber);
    void Camera(int open, int userId);
    void Speak(int open, int userId);
    void LeaveRoom(int roomNumber);

    void SetOwnWindow(HWND window) { m_ownWindow = window; }
    void SetHostWindow(HWND window) { m_hostWindow = window; }
    HWND HostWindow() const { return m_hostWindow; }
    bool Enabled() const { return m_enabled; }
    CChatRoomClient& Client() { return m_client; }

    void OnEnterRoomResult(bool success, int roomId, BYTE tag) override;
    void OnOnlineUsers(int count, const DWORD* ids, BYTE tag) override;
    void OnUserInRoom(int entered, int userId, BYTE tag) override;
    void OnCameraState(int state, int userId) override;
    void OnVideoFrame(int userId, const BYTE* pixels, DWORD length, const BITMAPINFOHEADER* header) override;
    void OnAudioData(int userId, const BYTE* samples, DWORD length, const WAVEFORMATEX* format) override;

private:
    void SendEvent(const void* record, DWORD size);
    int RoomIdFor(int roomNumber) const;

    CChatRoomClient m_client;
    // Read by the media threads while the user-interface thread may change them.
    std::atomic<HWND> m_ownWindow{nullptr};
    std::atomic<HWND> m_hostWindow{nullptr};
    HWND m_notifyWindow = nullptr;
    bool m_enabled = false;
    WORD m_roomBase = 0;
    IVideoChatEventSender& m_sender;
    std::string m_programFolder;
};
