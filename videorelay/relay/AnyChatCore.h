// IAnyChatCore over BRAnyChatCore.dll: each method is the one SDK call.
#pragma once

#include "IAnyChatCore.h"

// Holds no fields, and the SDK functions take no handle, so two objects of this class would drive
// the same SDK. CChatRoomClient keeps only a reference to the interface, so the object must
// outlive the client. A new SDK call has to be added to IAnyChatCore as well, because `override`
// rejects a method the interface does not declare.
class CAnyChatCore : public IAnyChatCore
{
public:
    DWORD GetSDKVersion(DWORD* mainVersion, DWORD* subVersion, char* buildText, DWORD bufferLength) override;
    DWORD InitSDK(HWND notifyWindow, DWORD functionFlags) override;
    DWORD EnumVideoCapture(char** names, DWORD* count) override;
    DWORD EnumAudioCapture(char** names, DWORD* count) override;
    // The callback types are the SDK's own, so handlers must match their signature and calling
    // convention.
    DWORD SetVideoDataCallBack(DWORD pixelFormat, BRAC_VideoData_CallBack callback, LPVOID userValue) override;
    DWORD SetAudioDataCallBack(BRAC_AudioData_CallBack callback, LPVOID userValue) override;
    DWORD SetVolumeChangeCallBack(BRAC_VolumeChange_CallBack callback, LPVOID userValue) override;
    DWORD SelectVideoCapture(const char* deviceName) override;
    DWORD SelectAudioCapture(const char* deviceName) override;
    DWORD Connect(const char* address, DWORD port) override;
    DWORD Login(const char* userName, const char* password, DWORD passwordEncoding) override;
    DWORD Logout() override;
    DWORD EnterRoom(DWORD roomId, const char* password, DWORD passwordEncoding) override;
    DWORD LeaveRoom(DWORD roomId) override;
    DWORD GetOnlineUser(DWORD* userIds, DWORD* count) override;
    DWORD UserCameraControl(DWORD userId, BOOL open) override;
    DWORD UserSpeakControl(DWORD userId, BOOL open) override;
    DWORD Release() override;
};
