// The stand-in room service behind BRAnyChatCore.dll. It answers the SDK calls the way the
// scenario file (environment variable BRAC_SCENARIO) says, posts the notices to the window given
// at initialisation, and runs one media thread that calls the video, audio and volume callbacks
// with a moving test pattern and synthetic audio for every open camera and microphone.
// All state is guarded by one lock; callbacks are called without it.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "CallLog.h"
#include "Scenario.h"
#include "anychat/BRAnyChatCoreSDK.h"

class CRoomService
{
public:
    static CRoomService& Instance();

    DWORD Init(HWND notifyWindow, DWORD flags);
    DWORD EnumDevices(bool video, char** names, DWORD* count);
    DWORD SetVideoCallback(BRAC_VideoData_CallBack callback, LPVOID userValue);
    DWORD SetAudioCallback(BRAC_AudioData_CallBack callback, LPVOID userValue);
    DWORD SetVolumeCallback(BRAC_VolumeChange_CallBack callback, LPVOID userValue);
    DWORD Connect();
    DWORD Login();
    DWORD Logout();
    DWORD EnterRoom(DWORD roomId);
    DWORD LeaveRoom(DWORD roomId);
    DWORD GetOnlineUser(DWORD* userIds, DWORD* count);
    DWORD CameraControl(DWORD userId, BOOL open);
    DWORD SpeakControl(DWORD userId, BOOL open);
    DWORD Release();

    CCallLog& Log() { return log_; }

private:
    CRoomService();
    ~CRoomService();

    struct MediaWork
    {
        BRAC_VideoData_CallBack video = nullptr;
        LPVOID videoUser = nullptr;
        BRAC_AudioData_CallBack audio = nullptr;
        LPVOID audioUser = nullptr;
        BRAC_VolumeChange_CallBack volume = nullptr;
        LPVOID volumeUser = nullptr;
        std::vector<DWORD> cameras;
        std::vector<DWORD> speakers;
        std::vector<ScenarioEvent> volumeChanges;
    };

    static DWORD WINAPI MediaThreadEntry(LPVOID self);
    void MediaLoop();
    // Under the lock: applies the due timeline events and copies what the callbacks need.
    MediaWork TakeWork(DWORD now, bool framesDue, bool audioDue);
    void ApplyEvent(const ScenarioEvent& event, MediaWork& work);
    void Post(UINT message, WPARAM wParam, LPARAM lParam);
    bool InRoom(DWORD userId) const;
    DWORD OwnOrId(DWORD userId) const;
    // Under the lock: out of the room, with nobody in it and no camera or microphone open.
    void ClearRoom();
    // Opens or closes a camera or microphone (in members) of a user in the room.
    DWORD SwitchMember(std::set<DWORD>& members, DWORD userId, BOOL open);
    template <class Callback>
    DWORD StoreCallback(Callback& slot, LPVOID& user, Callback callback, LPVOID userValue);
    void StopMediaThread();
    void RenderPatterns();

    CRITICAL_SECTION lock_;
    CCallLog log_{"BRAC_CALL_LOG"};
    Scenario scenario_;
    HWND notifyWindow_ = nullptr;
    BRAC_VideoData_CallBack videoCallback_ = nullptr;
    LPVOID videoUser_ = nullptr;
    BRAC_AudioData_CallBack audioCallback_ = nullptr;
    LPVOID audioUser_ = nullptr;
    BRAC_VolumeChange_CallBack volumeCallback_ = nullptr;
    LPVOID volumeUser_ = nullptr;
    bool connected_ = false;
    DWORD ownUserId_ = 0;  // 0: not logged in
    long roomId_ = -1;
    std::vector<DWORD> others_;  // the other users in the room
    std::set<DWORD> cameras_;    // own camera under the own id
    std::set<DWORD> speakers_;
    DWORD entryTick_ = 0;
    std::size_t nextEvent_ = 0;

    HANDLE thread_ = nullptr;
    HANDLE stop_ = nullptr;
    // Owned by the media thread while it runs.
    std::vector<std::uint8_t> canvas_;  // (width + 256) x height, scrolled one column a frame
    std::vector<std::uint8_t> frame_;
    std::vector<std::int16_t> audioBlock_;
    std::uint32_t frameNumber_ = 0;
};
