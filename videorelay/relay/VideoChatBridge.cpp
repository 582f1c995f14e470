#include "VideoChatBridge.h"

#include <cstring>
#include <string>
#include <vector>

#include "AudioPeak.h"
#include "IVideoChatEventSender.h"
#include "VideoChatCommand.h"
#include "VideoChatEvent.h"

static_assert(sizeof(BITMAPINFOHEADER) == sizeof(tagFrameHeader), "the portable frame header is a BITMAPINFOHEADER");

namespace {
const DWORD kIniValueSize = 256;
const std::size_t kPasswordBytesUsed = 15;
}  // namespace

CVideoChatBridge::CVideoChatBridge(IAnyChatCore& core, IVideoChatEventSender& sender, const std::string& programFolder)
    : client_(core, programFolder), sender_(sender), programFolder_(programFolder)
{}

CVideoChatBridge::~CVideoChatBridge()
{
    client_.CloseCamera(-1);
    client_.CloseSpeak(-1);
    client_.LeaveRoom(-1);
    client_.Logout();
    client_.Release();
}

void CVideoChatBridge::Init(HWND window)
{
    notifyWindow_ = window;
    // Without a working SDK the relay still runs; it just never gets a room.
    client_.Init(window, this, false, true);
}

void CVideoChatBridge::OnNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    client_.DispatchNotify(notifyWindow_, message, wParam, lParam);
}

int CVideoChatBridge::RoomIdFor(int roomNumber) const { return RoomIdOf(roomBase_, roomNumber); }

void CVideoChatBridge::StartChat(DWORD userId, const char* password, const char* server, DWORD port, BYTE enable,
                                 WORD roomBase)
{
    enabled_ = enable != 0;
    roomBase_ = roomBase;
    const std::string userName = std::to_string(userId);
    if (!enabled_)
        return;
    client_.EnumVideoDevices();
    client_.EnumAudioDevices();
    const std::string videoIni = programFolder_ + "\\Video.ini";
    char device[kIniValueSize];
    if (!client_.VideoDevices().empty()) {
        GetPrivateProfileStringA("Video", "strVideo", "", device, kIniValueSize, videoIni.c_str());
        if (device[0])
            client_.SelectVideoDevice(device);
    }
    if (!client_.AudioDevices().empty()) {
        GetPrivateProfileStringA("Audio", "strAudio", "", device, kIniValueSize, videoIni.c_str());
        if (device[0])
            client_.SelectAudioDevice(device);
    }
    client_.Connect(server, port);
    char passwordBuffer[kPasswordBytesUsed + 1] = {};
    if (password)
        std::strncpy(passwordBuffer, password, kPasswordBytesUsed);
    client_.Login(userName.c_str(), passwordBuffer);
}

void CVideoChatBridge::EnterRoom(int roomNumber)
{
    if (enabled_)
        client_.EnterRoom(RoomIdFor(roomNumber), "", 0);
}

void CVideoChatBridge::Camera(int open, int userId)
{
    if (!enabled_)
        return;
    if (open) {
        client_.OpenCamera(userId);
    } else {
        client_.CloseCamera(userId);
    }
}

void CVideoChatBridge::Speak(int open, int userId)
{
    if (!enabled_)
        return;
    if (open) {
        client_.OpenSpeak(userId);
    } else {
        client_.CloseSpeak(userId);
    }
}

void CVideoChatBridge::LeaveRoom(int roomNumber)
{
    if (!enabled_)
        return;
    // A copy: closing goes through the SDK, which may not touch the list, but be sure.
    const std::vector<DWORD> ids = client_.UserIds();
    for (DWORD id : ids) {
        client_.CloseCamera(static_cast<int>(id));
        client_.CloseSpeak(static_cast<int>(id));
    }
    client_.CloseCamera(client_.OwnUserId());
    client_.CloseSpeak(client_.OwnUserId());
    client_.LeaveRoom(RoomIdFor(roomNumber));
}

void CVideoChatBridge::SendEvent(const void* record, DWORD size)
{
    const HWND host = hostWindow_;
    if (host)
        sender_.Send(host, ownWindow_, record, size);
}

void CVideoChatBridge::OnEnterRoomResult(bool, int, BYTE)
{
    const tagVideoChatEvent event = MakeEnterRoomEvent(static_cast<std::uint32_t>(client_.OwnUserId()));
    SendEvent(&event, sizeof event);
}

void CVideoChatBridge::OnOnlineUsers(int count, const DWORD* ids, BYTE)
{
    if (count < 1 || !ids)
        return;
    const tagVideoChatEvent event =
        MakeOnlineUsersEvent(static_cast<std::uint32_t>(count), reinterpret_cast<const std::uint32_t*>(ids));
    SendEvent(&event, sizeof event);
}

void CVideoChatBridge::OnUserInRoom(int entered, int userId, BYTE)
{
    const tagVideoChatEvent event =
        MakeUserInRoomEvent(static_cast<std::uint32_t>(userId), static_cast<std::uint32_t>(entered));
    SendEvent(&event, sizeof event);
}

void CVideoChatBridge::OnCameraState(int state, int userId)
{
    const tagVideoChatEvent event =
        MakeCameraStateEvent(static_cast<std::uint32_t>(userId), static_cast<std::uint32_t>(state));
    SendEvent(&event, sizeof event);
}

void CVideoChatBridge::OnVideoFrame(int userId, const BYTE* pixels, DWORD length, const BITMAPINFOHEADER* header)
{
    if (!header || !hostWindow_)
        return;
    tagFrameHeader frameHeader;
    std::memcpy(&frameHeader, header, sizeof frameHeader);
    // On the heap: up to 230,500 bytes, and the SDK's thread stack is not ours to size.
    std::vector<std::uint8_t> record;
    if (!MakeVideoFrameEvent(static_cast<std::uint32_t>(userId), pixels, length, frameHeader, record))
        return;
    SendEvent(record.data(), static_cast<DWORD>(record.size()));
}

void CVideoChatBridge::OnAudioData(int userId, const BYTE* samples, DWORD length, const WAVEFORMATEX* format)
{
    if (!format)
        return;
    std::uint32_t level = 0;
    if (!AudioPeakLevel(samples, length, format->nChannels, format->wBitsPerSample, level))
        return;
    const tagVideoChatEvent event = MakeAudioLevelEvent(static_cast<std::uint32_t>(userId), level);
    SendEvent(&event, sizeof event);
}
