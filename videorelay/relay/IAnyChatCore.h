// The video-chat SDK's calls as the room client makes them, one method per BRAC_* function, so
// the client can be driven by a test double as well as by BRAnyChatCore.dll (CAnyChatCore).
#pragma once

#include "anychat/BRAnyChatCoreSDK.h"

class IAnyChatCore
{
public:
    virtual ~IAnyChatCore() = default;
    virtual DWORD GetSDKVersion(DWORD* mainVersion, DWORD* subVersion, char* buildText, DWORD bufferLength) = 0;
    virtual DWORD InitSDK(HWND notifyWindow, DWORD functionFlags) = 0;
    virtual DWORD EnumVideoCapture(char** names, DWORD* count) = 0;
    virtual DWORD EnumAudioCapture(char** names, DWORD* count) = 0;
    virtual DWORD SetVideoDataCallBack(DWORD pixelFormat, BRAC_VideoData_CallBack callback, LPVOID userValue) = 0;
    virtual DWORD SetAudioDataCallBack(BRAC_AudioData_CallBack callback, LPVOID userValue) = 0;
    virtual DWORD SetVolumeChangeCallBack(BRAC_VolumeChange_CallBack callback, LPVOID userValue) = 0;
    virtual DWORD SelectVideoCapture(const char* deviceName) = 0;
    virtual DWORD SelectAudioCapture(const char* deviceName) = 0;
    virtual DWORD Connect(const char* address, DWORD port) = 0;
    virtual DWORD Login(const char* userName, const char* password, DWORD passwordEncoding) = 0;
    virtual DWORD Logout() = 0;
    virtual DWORD EnterRoom(DWORD roomId, const char* password, DWORD passwordEncoding) = 0;
    virtual DWORD LeaveRoom(DWORD roomId) = 0;
    virtual DWORD GetOnlineUser(DWORD* userIds, DWORD* count) = 0;
    virtual DWORD UserCameraControl(DWORD userId, BOOL open) = 0;
    virtual DWORD UserSpeakControl(DWORD userId, BOOL open) = 0;
    virtual DWORD Release() = 0;
};
