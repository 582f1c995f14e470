/*
 * Drives the SDK through IAnyChatCore and feeds what comes back to the sink by two routes. Window
 * messages enter through DispatchNotify, which updates the ids, the room and the open devices
 * before it tells the sink. Media callbacks are static and receive the sink itself as their user
 * value, so they bypass the client's fields. Init has to come first, since it stores the window
 * and sink that both routes depend on. Results of enter, login and connect arrive later as
 * messages, not from the calls that request them.
 */
#include "ChatRoomClient.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Compared byte by byte with strcmp, so the encoding these literals are compiled in must match
// that of the names callers pass.
const char CChatRoomClient::kVideoOffDevice[] = "默认关闭视频设备";
const char CChatRoomClient::kAudioOffDevice[] = "默认关闭音频设备";

namespace {
const DWORD kMaxDevices = 10;
const DWORD kVersionTextSize = 100;
}  // namespace

CChatRoomClient::CChatRoomClient(IAnyChatCore& core, std::string programFolder)
    : m_core(core), m_programFolder(std::move(programFolder))
{}

bool CChatRoomClient::Init(HWND notifyWnd, CChatRoomSink* sink, bool videoFlag, bool audioFlag)
{
    // Sink and window are stored before InitSDK, so a notice dispatched early already finds them.
    // They stay set when InitSDK fails.
    m_sink = sink;
    m_notifyWnd = notifyWnd;
    // Kept only to be handed back to the sink with the room and user notices.
    m_tag = videoFlag ? 1 : 0;
    m_audioFlag = audioFlag ? 1 : 0;
    DWORD mainVersion = 0;
    DWORD subVersion = 0;
    char buildText[kVersionTextSize] = {};
    m_core.GetSDKVersion(&mainVersion, &subVersion, buildText, kVersionTextSize);
    DWORD flags = videoFlag ? BRAC_FUNC_BASE | BRAC_FUNC_VIDEO : BRAC_FUNC_BASE;
    if (audioFlag)
        flags += BRAC_FUNC_AUDIO;
    if (m_core.InitSDK(notifyWnd, flags) != 0)
        return false;
    EnumVideoDevices();
    EnumAudioDevices();
    // The user value is the sink and not `this`, so the sink must live as long as the callbacks
    // can fire. With a null sink they return at once.
    m_core.SetVideoDataCallBack(0, VideoCallback, sink);
    m_core.SetAudioDataCallBack(AudioCallback, sink);
    m_core.SetVolumeChangeCallBack(VolumeCallback, sink);
    return true;
}

void CChatRoomClient::EnumDevices(bool video, std::vector<std::string>& names)
{
    names.clear();
    char* slots[kMaxDevices] = {};
    // Goes in as the number of slots and comes back as the number of names. If the SDK reports 12,
    // the loop still stops at 10.
    DWORD count = kMaxDevices;
    if (video) {
        m_core.EnumVideoCapture(slots, &count);
    } else {
        m_core.EnumAudioCapture(slots, &count);
    }
    // Whatever the SDK says, only the ten slots exist.
    const DWORD written = std::min(count, kMaxDevices);
    for (DWORD i = 0; i < written; ++i) {
        if (!slots[i])
            continue;
        // The name is copied into the list before its block is freed.
        names.emplace_back(slots[i]);
        GlobalFree(slots[i]);  // the SDK hands each name over as a global-memory block
        slots[i] = nullptr;
    }
}

void CChatRoomClient::EnumVideoDevices() { EnumDevices(true, m_videoDevices); }
void CChatRoomClient::EnumAudioDevices() { EnumDevices(false, m_audioDevices); }

void CChatRoomClient::SelectVideoDevice(const char* name)
{
    // No name means the own camera is allowed and the SDK keeps its current device.
    if (!name || !*name) {
        m_ownVideoOn = true;
    } else if (std::strcmp(name, kVideoOffDevice) == 0) {
        // Only sets the flag that OpenCamera checks later. A camera that is already open is not
        // closed.
        m_ownVideoOn = false;
    } else {
        m_ownVideoOn = true;
        m_core.SelectVideoCapture(name);
    }
}

// Follows the same three cases as SelectVideoDevice, with the flag that OpenSpeak checks.
void CChatRoomClient::SelectAudioDevice(const char* name)
{
    if (!name || !*name) {
        m_ownAudioOn = true;
    } else if (std::strcmp(name, kAudioOffDevice) == 0) {
        m_ownAudioOn = false;
    } else {
        m_ownAudioOn = true;
        m_core.SelectAudioCapture(name);
    }
}

void CChatRoomClient::Connect(const char* address, DWORD port) { m_core.Connect(address, port); }

void CChatRoomClient::Login(const char* userName, const char* password) { m_core.Login(userName, password, 0); }

bool CChatRoomClient::Logout()
{
    // The room is forgotten even if the SDK call then fails.
    m_roomId = -1;
    return m_core.Logout() == 0;
}

void CChatRoomClient::EnterRoom(int roomId, const char* password, DWORD passwordEncoding)
{
    // Emptied before the request, so ids from an earlier room cannot mix with the ones the notices
    // bring. m_roomId changes only when the enter notice reports success.
    m_userIds.clear();
    m_core.EnterRoom(static_cast<DWORD>(roomId), password, passwordEncoding);
}

bool CChatRoomClient::LeaveRoom(int roomId)
{
    m_userIds.clear();
    return m_core.LeaveRoom(static_cast<DWORD>(roomId)) == 0;
}

bool CChatRoomClient::IsOwnUser(int userId) const
{
    // With own id 7, both -1 and 7 match. Before login only -1 does.
    return userId == -1 || (m_ownUserId != -1 && userId == m_ownUserId);
}

bool CChatRoomClient::OpenCamera(int userId)
{
    // False can mean two things: the own camera is switched off here and the SDK was not asked, or
    // the SDK refused. Other users' cameras are not affected by the flag.
    if (!m_ownVideoOn && IsOwnUser(userId))
        return false;
    return m_core.UserCameraControl(static_cast<DWORD>(userId), TRUE) == 0;
}

bool CChatRoomClient::OpenSpeak(int userId)
{
    if (!m_ownAudioOn && IsOwnUser(userId))
        return false;
    return m_core.UserSpeakControl(static_cast<DWORD>(userId), TRUE) == 0;
}

bool CChatRoomClient::CloseCamera(int userId)
{
    // Closing ignores m_ownVideoOn, so an own camera opened earlier can still be shut after the
    // off device was chosen.
    return m_core.UserCameraControl(static_cast<DWORD>(userId), FALSE) == 0;
}
bool CChatRoomClient::CloseSpeak(int userId) { return m_core.UserSpeakControl(static_cast<DWORD>(userId), FALSE) == 0; }
bool CChatRoomClient::Release() { return m_core.Release() == 0; }

void CChatRoomClient::OpenUserMedia(int userId)
{
    // The results are ignored on purpose of order: a camera that fails to open does not keep the
    // microphone from being tried.
    OpenCamera(userId);
    OpenSpeak(userId);
}

void CChatRoomClient::ApplyOwnCaptureRule()
{
    // A full path is needed because Windows looks for a bare ini name in its own directory. The
    // file is read at each successful room entry, so edits apply from the next one.
    const std::string path = m_programFolder + "\\UserConfig.ini";
    const UINT selfVideo = GetPrivateProfileIntA("GameOption", "EnableSelfVideo", 1, path.c_str());
    const UINT selfAudio = GetPrivateProfileIntA("GameOption", "EnableSelfAudio", 1, path.c_str());
    if (selfVideo == 0 && m_ownVideoOn)
        m_core.UserCameraControl(BRAC_OWN_USER, TRUE);
    if (selfAudio == 0 && m_ownAudioOn)
        m_core.UserSpeakControl(BRAC_OWN_USER, TRUE);
}

void CChatRoomClient::OnUserInRoomNotice(int userId, int entered)
{
    if (entered) {
        OpenUserMedia(userId);
        // A repeated notice for the same user must not add the id twice.
        if (std::find(m_userIds.begin(), m_userIds.end(), static_cast<DWORD>(userId)) == m_userIds.end()) {
            m_userIds.push_back(static_cast<DWORD>(userId));
        }
    } else {
        CloseCamera(userId);
        CloseSpeak(userId);
        m_userIds.erase(std::remove(m_userIds.begin(), m_userIds.end(), static_cast<DWORD>(userId)), m_userIds.end());
        // When the own user is the one leaving, the client is no longer in a room.
        if (userId == m_ownUserId)
            m_roomId = -1;
    }
}

void CChatRoomClient::OnOnlineUsersNotice()
{
    DWORD count = 0;
    // The first call asks only for the count, which sizes the array for the second.
    m_core.GetOnlineUser(nullptr, &count);
    if (count == 0)
        return;
    std::vector<DWORD> ids(count, 0);
    DWORD fetched = count;
    m_core.GetOnlineUser(ids.data(), &fetched);
    // The SDK may report fewer ids than it counted a moment ago.
    if (fetched < count)
        ids.resize(fetched);
    if (ids.empty())
        return;
    // Replaces the list instead of adding to it, so ids no longer reported disappear. With nothing
    // reported, the old list stays and the sink is not called.
    m_userIds = ids;
    for (DWORD id : ids)
        OpenUserMedia(static_cast<int>(id));
    if (m_sink)
        m_sink->OnOnlineUsers(static_cast<int>(ids.size()), ids.data(), m_tag);
}

void CChatRoomClient::DispatchNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Before Init there is no notify window, and a null window matches nothing.
    if (!m_notifyWnd || window != m_notifyWnd || message < WM_BRAC_NOTICE_FIRST || message > WM_BRAC_NOTICE_LAST)
        return;
    // Holds a user id or a room id, depending on the message.
    const int id = static_cast<int>(wParam);
    switch (message) {
    // Here a nonzero wParam means success, while login and room entry report success by an lParam
    // of 0.
    case WM_BRAC_CONNECT:
        if (m_sink)
            m_sink->OnConnectResult(wParam != 0);
        break;
    case WM_BRAC_LOGIN:
        // Stored before the sink is called, so the sink already sees the new OwnUserId. A failed
        // login leaves the old id.
        if (lParam == 0)
            m_ownUserId = id;
        if (m_sink)
            m_sink->OnLoginResult(lParam == 0, id);
        break;
    case WM_BRAC_ENTER_ROOM:
        if (lParam == 0) {
            m_roomId = id;
            ApplyOwnCaptureRule();
        }
        if (m_sink)
            m_sink->OnEnterRoomResult(lParam == 0, id, m_tag);
        break;
    case WM_BRAC_MIC_STATE:
        if (m_sink)
            m_sink->OnMicState(lParam != 0, id);
        break;
    case WM_BRAC_USER_IN_ROOM:
        // The list and the devices are updated first, so a sink that reads UserIds sees the change
        // it is being told about.
        OnUserInRoomNotice(id, static_cast<int>(lParam));
        if (m_sink)
            m_sink->OnUserInRoom(static_cast<int>(lParam), id, m_tag);
        break;
    case WM_BRAC_LINK_CLOSED:
        // From here on only -1 counts as the own user, until the next login succeeds.
        m_ownUserId = -1;
        if (m_sink)
            m_sink->OnLinkClosed();
        break;
    case WM_BRAC_ONLINE_USERS:
        // Calls the sink itself, and only if there are ids to report.
        OnOnlineUsersNotice();
        break;
    case WM_BRAC_CAMERA_STATE:
        if (m_sink)
            m_sink->OnCameraState(static_cast<int>(lParam), id);
        break;
    case WM_BRAC_CHAT_MODE:
        // Zero means true here, the reverse of the microphone state above.
        if (m_sink)
            m_sink->OnChatMode(lParam == 0, id);
        break;
    default:  // 1232 to 1234 carry nothing the relay uses
        break;
    }
}

void CALLBACK CChatRoomClient::VideoCallback(DWORD userId, LPVOID pixels, DWORD length, BITMAPINFOHEADER header,
                                             LPVOID userValue)
{
    if (!userValue)
        return;
    // The header is a by-value parameter, so the sink's pointer to it is valid only during this
    // call. The cast is correct because Init registers exactly a CChatRoomSink pointer;
    // registering a derived pointer directly could give a wrong address.
    static_cast<CChatRoomSink*>(userValue)->OnVideoFrame(static_cast<int>(userId), static_cast<const BYTE*>(pixels),
                                                         length, &header);
}

void CALLBACK CChatRoomClient::AudioCallback(DWORD userId, LPVOID samples, DWORD length, WAVEFORMATEX format,
                                             LPVOID userValue)
{
    if (!userValue)
        return;
    // The format pointer likewise refers to a parameter and must not be kept by the sink.
    static_cast<CChatRoomSink*>(userValue)->OnAudioData(static_cast<int>(userId), static_cast<const BYTE*>(samples),
                                                        length, &format);
}

void CALLBACK CChatRoomClient::VolumeCallback(DWORD device, DWORD volume, LPVOID userValue)
{
    if (!userValue)
        return;
    CChatRoomSink* sink = static_cast<CChatRoomSink*>(userValue);
    // Device 0 has its own sink method, and every other number goes to the second one without
    // saying which device it was.
    if (device == 0) {
        sink->OnDeviceVolume(static_cast<int>(volume));
    } else {
        sink->OnOtherDeviceVolume(static_cast<int>(volume));
    }
}
