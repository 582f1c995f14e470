// CChatRoomClient: the relay's use of the video-chat SDK. It initialises the SDK, picks capture
// devices, connects, logs in, enters and leaves rooms, opens and closes cameras and microphones,
// keeps the ids of the users in the room, and turns notices and media callbacks into sink calls.
// Everything but the media callbacks runs on the user-interface thread; the callbacks touch no
// field of the client and go straight to the sink.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ChatRoomSink.h"
#include "IAnyChatCore.h"

class CChatRoomClient
{
public:
    // `programFolder` holds "UserConfig.ini".
    CChatRoomClient(IAnyChatCore& core, std::string programFolder);
    CChatRoomClient(const CChatRoomClient&) = delete;
    CChatRoomClient& operator=(const CChatRoomClient&) = delete;

    bool Init(HWND notifyWnd, CChatRoomSink* sink, bool videoFlag, bool audioFlag);
    void EnumVideoDevices();
    void EnumAudioDevices();
    void SelectVideoDevice(const char* name);
    void SelectAudioDevice(const char* name);
    void Connect(const char* address, DWORD port);
    void Login(const char* userName, const char* password);
    bool Logout();
    void EnterRoom(int roomId, const char* password, DWORD passwordEncoding);
    bool LeaveRoom(int roomId);
    bool OpenCamera(int userId);
    bool OpenSpeak(int userId);
    bool CloseCamera(int userId);
    bool CloseSpeak(int userId);
    bool Release();
    void DispatchNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const std::vector<std::string>& VideoDevices() const { return m_videoDevices; }
    const std::vector<std::string>& AudioDevices() const { return m_audioDevices; }
    const std::vector<DWORD>& UserIds() const { return m_userIds; }
    int OwnUserId() const { return m_ownUserId; }
    int RoomId() const { return m_roomId; }
    bool OwnVideoOn() const { return m_ownVideoOn; }
    bool OwnAudioOn() const { return m_ownAudioOn; }

    // The names that keep the own camera or microphone shut.
    static const char kVideoOffDevice[];
    static const char kAudioOffDevice[];

private:
    static void CALLBACK VideoCallback(DWORD userId, LPVOID pixels, DWORD length, BITMAPINFOHEADER header,
                                       LPVOID userValue);
    static void CALLBACK AudioCallback(DWORD userId, LPVOID samples, DWORD length, WAVEFORMATEX format,
                                       LPVOID userValue);
    static void CALLBACK VolumeCallback(DWORD device, DWORD volume, LPVOID userValue);

    void EnumDevices(bool video, std::vector<std::string>& names);
    // The own user is named by -1 or by its own id.
    bool IsOwnUser(int userId) const;
    void OpenUserMedia(int userId);
    void OnUserInRoomNotice(int userId, int entered);
    void OnOnlineUsersNotice();
    void ApplyOwnCaptureRule();

    IAnyChatCore& m_core;
    std::string m_programFolder;
    std::vector<std::string> m_videoDevices;
    std::vector<std::string> m_audioDevices;
    std::vector<DWORD> m_userIds;
    HWND m_notifyWnd = nullptr;
    CChatRoomSink* m_sink = nullptr;
    int m_ownUserId = -1;
    int m_roomId = -1;
    BYTE m_tag = 0;
    BYTE m_audioFlag = 0;
    bool m_ownVideoOn = true;
    bool m_ownAudioOn = true;
};
