// The video-chat SDK's entry points and notice messages as camroom calls them (BRAnyChatCore.dll).
// Every function answers 0 for success; results of connect, login and room entry arrive later as
// notice messages posted to the window given to BRAC_InitSDK.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#ifdef BRANYCHAT_BUILDING_DLL
#define BRAC_API __declspec(dllexport)
#else
#define BRAC_API __declspec(dllimport)
#endif

// Notice messages (wParam / lParam as posted).
enum : UINT
{
    WM_BRAC_CONNECT = 1225,       // nonzero = connected / 0
    WM_BRAC_LOGIN = 1226,         // user id / error code
    WM_BRAC_ENTER_ROOM = 1227,    // room id / error code
    WM_BRAC_MIC_STATE = 1228,     // user id / nonzero = microphone taken
    WM_BRAC_USER_IN_ROOM = 1229,  // user id / nonzero = entered
    WM_BRAC_LINK_CLOSED = 1230,   // 0 / 0
    WM_BRAC_ONLINE_USERS = 1231,  // user count / room id
    WM_BRAC_NOTICE_FIRST = 1225,
    WM_BRAC_CAMERA_STATE = 1235,  // user id / state
    WM_BRAC_CHAT_MODE = 1236,     // user id / nonzero = private mode
    WM_BRAC_NOTICE_LAST = 1236,
};

// BRAC_InitSDK function flags.
enum : DWORD
{
    BRAC_FUNC_BASE = 5,
    BRAC_FUNC_VIDEO = 2,  // with the base: 7
    BRAC_FUNC_AUDIO = 8,
};

// User id meaning the own user in camera and microphone control.
const DWORD BRAC_OWN_USER = static_cast<DWORD>(-1);

typedef void(CALLBACK* BRAC_VideoData_CallBack)(DWORD userId, LPVOID pixels, DWORD length, BITMAPINFOHEADER header,
                                                LPVOID userValue);
typedef void(CALLBACK* BRAC_AudioData_CallBack)(DWORD userId, LPVOID samples, DWORD length, WAVEFORMATEX format,
                                                LPVOID userValue);
typedef void(CALLBACK* BRAC_VolumeChange_CallBack)(DWORD device, DWORD volume, LPVOID userValue);

extern "C" {
BRAC_API DWORD WINAPI BRAC_GetSDKVersion(DWORD* mainVersion, DWORD* subVersion, char* buildText, DWORD bufferLength);
BRAC_API DWORD WINAPI BRAC_InitSDK(HWND notifyWindow, DWORD functionFlags);
// `names` holds *count slots; each name written is a GlobalAlloc block the caller frees.
BRAC_API DWORD WINAPI BRAC_EnumVideoCapture(char** names, DWORD* count);
BRAC_API DWORD WINAPI BRAC_EnumAudioCapture(char** names, DWORD* count);
BRAC_API DWORD WINAPI BRAC_SetVideoDataCallBack(DWORD pixelFormat, BRAC_VideoData_CallBack callback, LPVOID userValue);
BRAC_API DWORD WINAPI BRAC_SetAudioDataCallBack(BRAC_AudioData_CallBack callback, LPVOID userValue);
BRAC_API DWORD WINAPI BRAC_SetVolumeChangeCallBack(BRAC_VolumeChange_CallBack callback, LPVOID userValue);
BRAC_API DWORD WINAPI BRAC_SelectVideoCapture(const char* deviceName);
BRAC_API DWORD WINAPI BRAC_SelectAudioCapture(const char* deviceName);
BRAC_API DWORD WINAPI BRAC_Connect(const char* address, DWORD port);
BRAC_API DWORD WINAPI BRAC_Login(const char* userName, const char* password, DWORD passwordEncoding);
BRAC_API DWORD WINAPI BRAC_Logout();
BRAC_API DWORD WINAPI BRAC_EnterRoom(DWORD roomId, const char* password, DWORD passwordEncoding);
BRAC_API DWORD WINAPI BRAC_LeaveRoom(DWORD roomId);
// With a null array: *count := the number of users in the room; else fills at most *count ids.
BRAC_API DWORD WINAPI BRAC_GetOnlineUser(DWORD* userIds, DWORD* count);
BRAC_API DWORD WINAPI BRAC_UserCameraControl(DWORD userId, BOOL open);
BRAC_API DWORD WINAPI BRAC_UserSpeakControl(DWORD userId, BOOL open);
BRAC_API DWORD WINAPI BRAC_Release();
}
