// The SDK entry points: each logs its call (password masked) and hands it to the room service.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "RoomService.h"

namespace {

// The declaration stands apart from the definition because GCC does not accept the format
// attribute on a function definition. It makes the compiler check each argument against the format
// string, so DWORD values are cast to unsigned long or long to match %lu and %ld.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // Text beyond 1023 characters is cut, and vsnprintf still ends it with a null, so a very long
    // name shortens the log line instead of overrunning the buffer.
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

// The result is passed in finished, so a line is written after the service has acted and its lock
// is released; notices of a call may therefore be posted before its line appears. A logout without
// a login gives "BRAC_Logout() = 1".
DWORD Logged(DWORD result, const std::string& call)
{
    CRoomService::Instance().Log().Write(call + " = " + std::to_string(result));
    return result;
}

}  // namespace

extern "C" {

BRAC_API DWORD WINAPI BRAC_GetSDKVersion(DWORD* mainVersion, DWORD* subVersion, char* buildText, DWORD bufferLength)
{
    if (mainVersion)
        *mainVersion = 4;
    if (subVersion)
        *subVersion = 0;
    // A zero length must skip the write, since there is then no room even for the ending null.
    // With a small buffer snprintf cuts the text and still ends it.
    if (buildText && bufferLength)
        snprintf(buildText, bufferLength, "stand-in %s", __DATE__);
    return Logged(0, Format("BRAC_GetSDKVersion(%lu)", static_cast<unsigned long>(bufferLength)));
}

BRAC_API DWORD WINAPI BRAC_InitSDK(HWND notifyWindow, DWORD functionFlags)
{
    const DWORD result = CRoomService::Instance().Init(notifyWindow, functionFlags);
    return Logged(result, Format("BRAC_InitSDK(window, %lu)", static_cast<unsigned long>(functionFlags)));
}

BRAC_API DWORD WINAPI BRAC_EnumVideoCapture(char** names, DWORD* count)
{
    // The service overwrites *count, so the caller's value is saved first to log both. Room for 10
    // names with 3 devices present gives "BRAC_EnumVideoCapture(10) -> 3 = 0".
    const DWORD asked = count ? *count : 0;
    const DWORD result = CRoomService::Instance().EnumDevices(true, names, count);
    return Logged(result, Format("BRAC_EnumVideoCapture(%lu) -> %lu", static_cast<unsigned long>(asked),
                                 static_cast<unsigned long>(count ? *count : 0)));
}

BRAC_API DWORD WINAPI BRAC_EnumAudioCapture(char** names, DWORD* count)
{
    const DWORD asked = count ? *count : 0;
    const DWORD result = CRoomService::Instance().EnumDevices(false, names, count);
    return Logged(result, Format("BRAC_EnumAudioCapture(%lu) -> %lu", static_cast<unsigned long>(asked),
                                 static_cast<unsigned long>(count ? *count : 0)));
}

BRAC_API DWORD WINAPI BRAC_SetVideoDataCallBack(DWORD pixelFormat, BRAC_VideoData_CallBack callback, LPVOID userValue)
{
    // The pixel format goes only into the log: MediaLoop describes and delivers 24-bit BI_RGB
    // frames whatever is asked for here.
    const DWORD result = CRoomService::Instance().SetVideoCallback(callback, userValue);
    return Logged(result, Format("BRAC_SetVideoDataCallBack(%lu, %s)", static_cast<unsigned long>(pixelFormat),
                                 callback ? "callback" : "null"));
}

BRAC_API DWORD WINAPI BRAC_SetAudioDataCallBack(BRAC_AudioData_CallBack callback, LPVOID userValue)
{
    const DWORD result = CRoomService::Instance().SetAudioCallback(callback, userValue);
    return Logged(result, Format("BRAC_SetAudioDataCallBack(%s)", callback ? "callback" : "null"));
}

BRAC_API DWORD WINAPI BRAC_SetVolumeChangeCallBack(BRAC_VolumeChange_CallBack callback, LPVOID userValue)
{
    const DWORD result = CRoomService::Instance().SetVolumeCallback(callback, userValue);
    return Logged(result, Format("BRAC_SetVolumeChangeCallBack(%s)", callback ? "callback" : "null"));
}

BRAC_API DWORD WINAPI BRAC_SelectVideoCapture(const char* deviceName)
{
    // Selecting a device changes nothing in the service, so any name, even one that EnumDevices
    // does not list, is answered with 0. Joining strings instead of using Format also leaves long
    // names uncut.
    return Logged(0, "BRAC_SelectVideoCapture(" + CCallLog::Quote(deviceName) + ")");
}

BRAC_API DWORD WINAPI BRAC_SelectAudioCapture(const char* deviceName)
{
    return Logged(0, "BRAC_SelectAudioCapture(" + CCallLog::Quote(deviceName) + ")");
}

BRAC_API DWORD WINAPI BRAC_Connect(const char* address, DWORD port)
{
    // Address and port are only logged; whether the connection succeeds is decided by the
    // scenario's connect line.
    const DWORD result = CRoomService::Instance().Connect();
    return Logged(result,
                  Format("BRAC_Connect(%s, %lu)", CCallLog::Quote(address).c_str(), static_cast<unsigned long>(port)));
}

BRAC_API DWORD WINAPI BRAC_Login(const char* userName, const char* password, DWORD passwordEncoding)
{
    // Neither name nor password reaches the service, so each login gets the user id and error code
    // of the scenario. The strings returned by Quote and Masked live until the whole expression
    // ends, which keeps their c_str() pointers valid inside Format.
    const DWORD result = CRoomService::Instance().Login();
    return Logged(result, Format("BRAC_Login(%s, %s, %lu)", CCallLog::Quote(userName).c_str(),
                                 CCallLog::Masked(password).c_str(), static_cast<unsigned long>(passwordEncoding)));
}

BRAC_API DWORD WINAPI BRAC_Logout() { return Logged(CRoomService::Instance().Logout(), "BRAC_Logout()"); }

BRAC_API DWORD WINAPI BRAC_EnterRoom(DWORD roomId, const char* password, DWORD passwordEncoding)
{
    const DWORD result = CRoomService::Instance().EnterRoom(roomId);
    // Unlike in BRAC_Login, an empty password is not masked but goes through Quote, so the log
    // tells apart a null, an empty and a real room password.
    return Logged(result, Format("BRAC_EnterRoom(%lu, %s, %lu)", static_cast<unsigned long>(roomId),
                                 password && *password ? "\"***\"" : CCallLog::Quote(password).c_str(),
                                 static_cast<unsigned long>(passwordEncoding)));
}

BRAC_API DWORD WINAPI BRAC_LeaveRoom(DWORD roomId)
{
    const DWORD result = CRoomService::Instance().LeaveRoom(roomId);
    // Printed as signed so that the "current room" value shows as -1 and not as 4294967295.
    return Logged(result, Format("BRAC_LeaveRoom(%ld)", static_cast<long>(roomId)));
}

BRAC_API DWORD WINAPI BRAC_GetOnlineUser(DWORD* userIds, DWORD* count)
{
    // Saved before the call for the same reason as in the device lists. The null or ids word shows
    // whether the caller was asking for the count or for the ids.
    const DWORD asked = count ? *count : 0;
    const DWORD result = CRoomService::Instance().GetOnlineUser(userIds, count);
    return Logged(result, Format("BRAC_GetOnlineUser(%s, %lu) -> %lu", userIds ? "ids" : "null",
                                 static_cast<unsigned long>(asked), static_cast<unsigned long>(count ? *count : 0)));
}

BRAC_API DWORD WINAPI BRAC_UserCameraControl(DWORD userId, BOOL open)
{
    const DWORD result = CRoomService::Instance().CameraControl(userId, open);
    // The signed format shows BRAC_OWN_USER as -1, and any nonzero BOOL is logged as 1.
    return Logged(result, Format("BRAC_UserCameraControl(%ld, %d)", static_cast<long>(userId), open ? 1 : 0));
}

BRAC_API DWORD WINAPI BRAC_UserSpeakControl(DWORD userId, BOOL open)
{
    const DWORD result = CRoomService::Instance().SpeakControl(userId, open);
    return Logged(result, Format("BRAC_UserSpeakControl(%ld, %d)", static_cast<long>(userId), open ? 1 : 0));
}

// The log belongs to the service object and is not closed by Release, so this call and later ones
// can still be written.
BRAC_API DWORD WINAPI BRAC_Release() { return Logged(CRoomService::Instance().Release(), "BRAC_Release()"); }

}  // extern "C"
