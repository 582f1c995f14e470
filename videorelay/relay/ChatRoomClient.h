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

    const std::vector<std::string>& VideoDevices() const { return videoDevices_; }
    const std::vector<std::string>& AudioDevices() const { return audioDevices_; }
    const std::vector<DWORD>& UserIds() const { return userIds_; }
    int OwnUserId() const { return ownUserId_; }
    int RoomId() const { return roomId_; }
    bool OwnVideoOn() const { return ownVideoOn_; }
    bool OwnAudioOn() const { return ownAudioOn_; }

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

    IAnyChatCore& core_;
    std::string programFolder_;
    std::vector<std::string> videoDevices_;
    std::vector<std::string> audioDevices_;
    std::vector<DWORD> userIds_;
    HWND notifyWnd_ = nullptr;
    CChatRoomSink* sink_ = nullptr;
    int ownUserId_ = -1;
    int roomId_ = -1;
    BYTE tag_ = 0;
    BYTE audioFlag_ = 0;
    bool ownVideoOn_ = true;
    bool ownAudioOn_ = true;
};
