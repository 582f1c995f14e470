/*
 * Translates in both directions between a host window and the room client. StartChat records the
 * enable flag and the room base, which the later room, camera and speak commands depend on: while
 * the flag is off they return without touching the client. Messages passed to OnNotifyMessage come
 * back from the client as sink calls, and those build event records that SendEvent hands to the
 * sender. Init has to come first, since it gives the client its window and this object as its
 * sink.
 */
#include "VideoChatBridge.h"

#include <cstring>
#include <string>
#include <vector>

#include "AudioPeak.h"
#include "IVideoChatEventSender.h"
#include "VideoChatCommand.h"
#include "VideoChatEvent.h"

// OnVideoFrame copies one header over the other byte for byte, so a difference in size must stop
// the build.
static_assert(sizeof(BITMAPINFOHEADER) == sizeof(tagFrameHeader), "the portable frame header is a BITMAPINFOHEADER");

namespace {
const DWORD kIniValueSize = 256;
const std::size_t kPasswordBytesUsed = 15;
}  // namespace

CVideoChatBridge::CVideoChatBridge(IAnyChatCore& core, IVideoChatEventSender& sender, const std::string& programFolder)
    : m_client(core, programFolder), m_sender(sender), m_programFolder(programFolder)
{}

CVideoChatBridge::~CVideoChatBridge()
{
    // Undone from the inside out: own capture (-1), room, login, then the SDK itself. This runs in
    // the destructor body, while the members that a late sink call would read still exist.
    m_client.CloseCamera(-1);
    m_client.CloseSpeak(-1);
    m_client.LeaveRoom(-1);
    m_client.Logout();
    m_client.Release();
}

void CVideoChatBridge::Init(HWND window)
{
    m_notifyWindow = window;
    // Without a working SDK the relay still runs; it just never gets a room.
    m_client.Init(window, this, false, true);
}

void CVideoChatBridge::OnNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_client.DispatchNotify(m_notifyWindow, message, wParam, lParam);
}

int CVideoChatBridge::RoomIdFor(int roomNumber) const { return RoomIdOf(m_roomBase, roomNumber); }

void CVideoChatBridge::StartChat(DWORD userId, const char* password, const char* server, DWORD port, BYTE enable,
                                 WORD roomBase)
{
    // Stored before the early return, so a disabled start also turns off the commands that follow.
    m_enabled = enable != 0;
    m_roomBase = roomBase;
    const std::string userName = std::to_string(userId);
    if (!m_enabled)
        return;
    m_client.EnumVideoDevices();
    m_client.EnumAudioDevices();
    const std::string videoIni = m_programFolder + "\\Video.ini";
    char device[kIniValueSize];
    if (!m_client.VideoDevices().empty()) {
        GetPrivateProfileStringA("Video", "strVideo", "", device, kIniValueSize, videoIni.c_str());
        // An absent or empty setting selects nothing and leaves the client's device choice as it
        // was.
        if (device[0])
            m_client.SelectVideoDevice(device);
    }
    if (!m_client.AudioDevices().empty()) {
        GetPrivateProfileStringA("Audio", "strAudio", "", device, kIniValueSize, videoIni.c_str());
        if (device[0])
            m_client.SelectAudioDevice(device);
    }
    m_client.Connect(server, port);
    // The buffer is zeroed and one byte longer than the copy limit, so strncpy cannot leave it
    // unterminated: a 20-character password is sent as its first 15. A null password is sent as an
    // empty one.
    char passwordBuffer[kPasswordBytesUsed + 1] = {};
    if (password)
        std::strncpy(passwordBuffer, password, kPasswordBytesUsed);
    m_client.Login(userName.c_str(), passwordBuffer);
}

void CVideoChatBridge::EnterRoom(int roomNumber)
{
    if (m_enabled)
        m_client.EnterRoom(RoomIdFor(roomNumber), "", 0);
}

void CVideoChatBridge::Camera(int open, int userId)
{
    if (!m_enabled)
        return;
    if (open) {
        m_client.OpenCamera(userId);
    } else {
        m_client.CloseCamera(userId);
    }
}

void CVideoChatBridge::Speak(int open, int userId)
{
    if (!m_enabled)
        return;
    if (open) {
        m_client.OpenSpeak(userId);
    } else {
        m_client.CloseSpeak(userId);
    }
}

void CVideoChatBridge::LeaveRoom(int roomNumber)
{
    if (!m_enabled)
        return;
    // A copy: closing goes through the SDK, which may not touch the list, but be sure.
    const std::vector<DWORD> ids = m_client.UserIds();
    for (DWORD id : ids) {
        m_client.CloseCamera(static_cast<int>(id));
        m_client.CloseSpeak(static_cast<int>(id));
    }
    // The own capture is closed separately, whether or not the list holds the own id. Before a
    // login that id is -1, which also names the own user.
    m_client.CloseCamera(m_client.OwnUserId());
    m_client.CloseSpeak(m_client.OwnUserId());
    m_client.LeaveRoom(RoomIdFor(roomNumber));
}

void CVideoChatBridge::SendEvent(const void* record, DWORD size)
{
    // Read once, so the handle that was tested is the one used even if SetHostWindow runs
    // meanwhile.
    const HWND host = m_hostWindow;
    if (host)
        m_sender.Send(host, m_ownWindow, record, size);
}

void CVideoChatBridge::OnEnterRoomResult(bool, int, BYTE)
{
    const tagVideoChatEvent event = MakeEnterRoomEvent(static_cast<std::uint32_t>(m_client.OwnUserId()));
    SendEvent(&event, sizeof event);
}

void CVideoChatBridge::OnOnlineUsers(int count, const DWORD* ids, BYTE)
{
    // Also keeps a negative count from turning into a huge unsigned one.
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
    // Without a host the frame is dropped before the costly copy into a record.
    if (!header || !m_hostWindow)
        return;
    tagFrameHeader frameHeader;
    std::memcpy(&frameHeader, header, sizeof frameHeader);
    // On the heap: up to 230,500 bytes, and the SDK's thread stack is not ours to size.
    std::vector<std::uint8_t> record;
    if (!MakeVideoFrameEvent(static_cast<std::uint32_t>(userId), pixels, length, frameHeader, record))
        return;
    // The record dies with this call, so the sender must be done with it when Send returns, as a
    // synchronous WM_COPYDATA is.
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
