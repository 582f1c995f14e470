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

    CCallLog& Log() { return m_log; }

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

    CRITICAL_SECTION m_lock;
    CCallLog m_log{"BRAC_CALL_LOG"};
    Scenario m_scenario;
    HWND m_notifyWindow = nullptr;
    BRAC_VideoData_CallBack m_videoCallback = nullptr;
    LPVOID m_videoUser = nullptr;
    BRAC_AudioData_CallBack m_audioCallback = nullptr;
    LPVOID m_audioUser = nullptr;
    BRAC_VolumeChange_CallBack m_volumeCallback = nullptr;
    LPVOID m_volumeUser = nullptr;
    bool m_connected = false;
    DWORD m_ownUserId = 0;  // 0: not logged in
    long m_roomId = -1;
    std::vector<DWORD> m_others;  // the other users in the room
    std::set<DWORD> m_cameras;    // own camera under the own id
    std::set<DWORD> m_speakers;
    DWORD m_entryTick = 0;
    std::size_t m_nextEvent = 0;

    HANDLE m_thread = nullptr;
    HANDLE m_stop = nullptr;
    // Owned by the media thread while it runs.
    std::vector<std::uint8_t> m_canvas;  // (width + 256) x height, scrolled one column a frame
    std::vector<std::uint8_t> m_frame;
    std::vector<std::int16_t> m_audioBlock;
    std::uint32_t m_frameNumber = 0;
};
