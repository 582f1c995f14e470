// What the room client reports: the SDK's notices and media callbacks as calls. Every operation
// has an empty default body. The media operations run on the SDK's threads.
#pragma once

#include <windows.h>
#include <mmsystem.h>

class CChatRoomSink
{
public:
    virtual ~CChatRoomSink() = default;
    virtual void OnConnectResult(bool /*connected*/) {}
    virtual void OnLoginResult(bool /*success*/, int /*userId*/) {}
    virtual void OnEnterRoomResult(bool /*success*/, int /*roomId*/, BYTE /*tag*/) {}
    virtual void OnOnlineUsers(int /*count*/, const DWORD* /*ids*/, BYTE /*tag*/) {}
    virtual void OnUserInRoom(int /*entered*/, int /*userId*/, BYTE /*tag*/) {}
    virtual void OnMicState(bool /*taken*/, int /*userId*/) {}
    virtual void OnLinkClosed() {}
    virtual void OnChatMode(bool /*publicMode*/, int /*userId*/) {}
    virtual void OnCameraState(int /*state*/, int /*userId*/) {}
    virtual void OnVideoFrame(int /*userId*/, const BYTE* /*pixels*/, DWORD /*length*/,
                              const BITMAPINFOHEADER* /*header*/)
    {}
    virtual void OnAudioData(int /*userId*/, const BYTE* /*samples*/, DWORD /*length*/, const WAVEFORMATEX* /*format*/)
    {}
    virtual void OnDeviceVolume(int /*volume*/) {}
    virtual void OnOtherDeviceVolume(int /*volume*/) {}
};
