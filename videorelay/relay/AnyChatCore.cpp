/*
 * Passes each call on to the matching BRAC_ function with its arguments unchanged and hands back
 * the SDK's result code as it is. Nothing is checked, stored or translated here, so call order,
 * buffer sizes and the meaning of a result are the caller's concern. CChatRoomClient reaches these
 * methods through IAnyChatCore and reads 0 as success wherever it looks at the result.
 */
#include "AnyChatCore.h"

DWORD CAnyChatCore::GetSDKVersion(DWORD* mainVersion, DWORD* subVersion, char* buildText, DWORD bufferLength)
{
    return BRAC_GetSDKVersion(mainVersion, subVersion, buildText, bufferLength);
}
DWORD CAnyChatCore::InitSDK(HWND notifyWindow, DWORD functionFlags)
{
    return BRAC_InitSDK(notifyWindow, functionFlags);
}
// CChatRoomClient passes the number of slots in `count` and reads the number of names back from
// it, then frees each name with GlobalFree.
DWORD CAnyChatCore::EnumVideoCapture(char** names, DWORD* count) { return BRAC_EnumVideoCapture(names, count); }
DWORD CAnyChatCore::EnumAudioCapture(char** names, DWORD* count) { return BRAC_EnumAudioCapture(names, count); }
// The user value comes back with every callback, so what it points to must stay alive while the
// callback is registered.
DWORD CAnyChatCore::SetVideoDataCallBack(DWORD pixelFormat, BRAC_VideoData_CallBack callback, LPVOID userValue)
{
    return BRAC_SetVideoDataCallBack(pixelFormat, callback, userValue);
}
DWORD CAnyChatCore::SetAudioDataCallBack(BRAC_AudioData_CallBack callback, LPVOID userValue)
{
    return BRAC_SetAudioDataCallBack(callback, userValue);
}
DWORD CAnyChatCore::SetVolumeChangeCallBack(BRAC_VolumeChange_CallBack callback, LPVOID userValue)
{
    return BRAC_SetVolumeChangeCallBack(callback, userValue);
}
DWORD CAnyChatCore::SelectVideoCapture(const char* deviceName) { return BRAC_SelectVideoCapture(deviceName); }
DWORD CAnyChatCore::SelectAudioCapture(const char* deviceName) { return BRAC_SelectAudioCapture(deviceName); }
DWORD CAnyChatCore::Connect(const char* address, DWORD port) { return BRAC_Connect(address, port); }
DWORD CAnyChatCore::Login(const char* userName, const char* password, DWORD passwordEncoding)
{
    return BRAC_Login(userName, password, passwordEncoding);
}
DWORD CAnyChatCore::Logout() { return BRAC_Logout(); }
DWORD CAnyChatCore::EnterRoom(DWORD roomId, const char* password, DWORD passwordEncoding)
{
    return BRAC_EnterRoom(roomId, password, passwordEncoding);
}
DWORD CAnyChatCore::LeaveRoom(DWORD roomId) { return BRAC_LeaveRoom(roomId); }
// CChatRoomClient calls this twice, first with a null array for the count alone, then with an
// array of that size.
DWORD CAnyChatCore::GetOnlineUser(DWORD* userIds, DWORD* count) { return BRAC_GetOnlineUser(userIds, count); }
DWORD CAnyChatCore::UserCameraControl(DWORD userId, BOOL open) { return BRAC_UserCameraControl(userId, open); }
DWORD CAnyChatCore::UserSpeakControl(DWORD userId, BOOL open) { return BRAC_UserSpeakControl(userId, open); }
DWORD CAnyChatCore::Release() { return BRAC_Release(); }
