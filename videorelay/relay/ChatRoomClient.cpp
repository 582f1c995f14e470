#include "ChatRoomClient.h"

#include <algorithm>
#include <cstring>
#include <utility>

const char CChatRoomClient::kVideoOffDevice[] = "默认关闭视频设备";
const char CChatRoomClient::kAudioOffDevice[] = "默认关闭音频设备";

namespace {
const DWORD kMaxDevices = 10;
const DWORD kVersionTextSize = 100;
}  // namespace

CChatRoomClient::CChatRoomClient(IAnyChatCore& core, std::string programFolder)
    : core_(core), programFolder_(std::move(programFolder))
{}

bool CChatRoomClient::Init(HWND notifyWnd, CChatRoomSink* sink, bool videoFlag, bool audioFlag)
{
    sink_ = sink;
    notifyWnd_ = notifyWnd;
    tag_ = videoFlag ? 1 : 0;
    audioFlag_ = audioFlag ? 1 : 0;
    DWORD mainVersion = 0;
    DWORD subVersion = 0;
    char buildText[kVersionTextSize] = {};
    core_.GetSDKVersion(&mainVersion, &subVersion, buildText, kVersionTextSize);
    DWORD flags = videoFlag ? BRAC_FUNC_BASE | BRAC_FUNC_VIDEO : BRAC_FUNC_BASE;
    if (audioFlag)
        flags += BRAC_FUNC_AUDIO;
    if (core_.InitSDK(notifyWnd, flags) != 0)
        return false;
    EnumVideoDevices();
    EnumAudioDevices();
    core_.SetVideoDataCallBack(0, VideoCallback, sink);
    core_.SetAudioDataCallBack(AudioCallback, sink);
    core_.SetVolumeChangeCallBack(VolumeCallback, sink);
    return true;
}

void CChatRoomClient::EnumDevices(bool video, std::vector<std::string>& names)
{
    names.clear();
    char* slots[kMaxDevices] = {};
    DWORD count = kMaxDevices;
    if (video) {
        core_.EnumVideoCapture(slots, &count);
    } else {
        core_.EnumAudioCapture(slots, &count);
    }
    // Whatever the SDK says, only the ten slots exist.
    const DWORD written = std::min(count, kMaxDevices);
    for (DWORD i = 0; i < written; ++i) {
        if (!slots[i])
            continue;
        names.emplace_back(slots[i]);
        GlobalFree(slots[i]);  // the SDK hands each name over as a global-memory block
        slots[i] = nullptr;
    }
}

void CChatRoomClient::EnumVideoDevices() { EnumDevices(true, videoDevices_); }
void CChatRoomClient::EnumAudioDevices() { EnumDevices(false, audioDevices_); }

void CChatRoomClient::SelectVideoDevice(const char* name)
{
    if (!name || !*name) {
        ownVideoOn_ = true;
    } else if (std::strcmp(name, kVideoOffDevice) == 0) {
        ownVideoOn_ = false;
    } else {
        ownVideoOn_ = true;
        core_.SelectVideoCapture(name);
    }
}

void CChatRoomClient::SelectAudioDevice(const char* name)
{
    if (!name || !*name) {
        ownAudioOn_ = true;
    } else if (std::strcmp(name, kAudioOffDevice) == 0) {
        ownAudioOn_ = false;
    } else {
        ownAudioOn_ = true;
        core_.SelectAudioCapture(name);
    }
}

void CChatRoomClient::Connect(const char* address, DWORD port) { core_.Connect(address, port); }

void CChatRoomClient::Login(const char* userName, const char* password) { core_.Login(userName, password, 0); }

bool CChatRoomClient::Logout()
{
    roomId_ = -1;
    return core_.Logout() == 0;
}

void CChatRoomClient::EnterRoom(int roomId, const char* password, DWORD passwordEncoding)
{
    userIds_.clear();
    core_.EnterRoom(static_cast<DWORD>(roomId), password, passwordEncoding);
}

bool CChatRoomClient::LeaveRoom(int roomId)
{
    userIds_.clear();
    return core_.LeaveRoom(static_cast<DWORD>(roomId)) == 0;
}

bool CChatRoomClient::IsOwnUser(int userId) const { return userId == -1 || (ownUserId_ != -1 && userId == ownUserId_); }

bool CChatRoomClient::OpenCamera(int userId)
{
    if (!ownVideoOn_ && IsOwnUser(userId))
        return false;
    return core_.UserCameraControl(static_cast<DWORD>(userId), TRUE) == 0;
}

bool CChatRoomClient::OpenSpeak(int userId)
{
    if (!ownAudioOn_ && IsOwnUser(userId))
        return false;
    return core_.UserSpeakControl(static_cast<DWORD>(userId), TRUE) == 0;
}

bool CChatRoomClient::CloseCamera(int userId)
{
    return core_.UserCameraControl(static_cast<DWORD>(userId), FALSE) == 0;
}
bool CChatRoomClient::CloseSpeak(int userId) { return core_.UserSpeakControl(static_cast<DWORD>(userId), FALSE) == 0; }
bool CChatRoomClient::Release() { return core_.Release() == 0; }

void CChatRoomClient::OpenUserMedia(int userId)
{
    OpenCamera(userId);
    OpenSpeak(userId);
}

void CChatRoomClient::ApplyOwnCaptureRule()
{
    const std::string path = programFolder_ + "\\UserConfig.ini";
    const UINT selfVideo = GetPrivateProfileIntA("GameOption", "EnableSelfVideo", 1, path.c_str());
    const UINT selfAudio = GetPrivateProfileIntA("GameOption", "EnableSelfAudio", 1, path.c_str());
    if (selfVideo == 0 && ownVideoOn_)
        core_.UserCameraControl(BRAC_OWN_USER, TRUE);
    if (selfAudio == 0 && ownAudioOn_)
        core_.UserSpeakControl(BRAC_OWN_USER, TRUE);
}

void CChatRoomClient::OnUserInRoomNotice(int userId, int entered)
{
    if (entered) {
        OpenUserMedia(userId);
        if (std::find(userIds_.begin(), userIds_.end(), static_cast<DWORD>(userId)) == userIds_.end()) {
            userIds_.push_back(static_cast<DWORD>(userId));
        }
    } else {
        CloseCamera(userId);
        CloseSpeak(userId);
        userIds_.erase(std::remove(userIds_.begin(), userIds_.end(), static_cast<DWORD>(userId)), userIds_.end());
        if (userId == ownUserId_)
            roomId_ = -1;
    }
}

void CChatRoomClient::OnOnlineUsersNotice()
{
    DWORD count = 0;
    core_.GetOnlineUser(nullptr, &count);
    if (count == 0)
        return;
    std::vector<DWORD> ids(count, 0);
    DWORD fetched = count;
    core_.GetOnlineUser(ids.data(), &fetched);
    // The SDK may report fewer ids than it counted a moment ago.
    if (fetched < count)
        ids.resize(fetched);
    if (ids.empty())
        return;
    userIds_ = ids;
    for (DWORD id : ids)
        OpenUserMedia(static_cast<int>(id));
    if (sink_)
        sink_->OnOnlineUsers(static_cast<int>(ids.size()), ids.data(), tag_);
}

void CChatRoomClient::DispatchNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Before Init there is no notify window, and a null window matches nothing.
    if (!notifyWnd_ || window != notifyWnd_ || message < WM_BRAC_NOTICE_FIRST || message > WM_BRAC_NOTICE_LAST)
        return;
    const int id = static_cast<int>(wParam);
    switch (message) {
    case WM_BRAC_CONNECT:
        if (sink_)
            sink_->OnConnectResult(wParam != 0);
        break;
    case WM_BRAC_LOGIN:
        if (lParam == 0)
            ownUserId_ = id;
        if (sink_)
            sink_->OnLoginResult(lParam == 0, id);
        break;
    case WM_BRAC_ENTER_ROOM:
        if (lParam == 0) {
            roomId_ = id;
            ApplyOwnCaptureRule();
        }
        if (sink_)
            sink_->OnEnterRoomResult(lParam == 0, id, tag_);
        break;
    case WM_BRAC_MIC_STATE:
        if (sink_)
            sink_->OnMicState(lParam != 0, id);
        break;
    case WM_BRAC_USER_IN_ROOM:
        OnUserInRoomNotice(id, static_cast<int>(lParam));
        if (sink_)
            sink_->OnUserInRoom(static_cast<int>(lParam), id, tag_);
        break;
    case WM_BRAC_LINK_CLOSED:
        ownUserId_ = -1;
        if (sink_)
            sink_->OnLinkClosed();
        break;
    case WM_BRAC_ONLINE_USERS:
        OnOnlineUsersNotice();
        break;
    case WM_BRAC_CAMERA_STATE:
        if (sink_)
            sink_->OnCameraState(static_cast<int>(lParam), id);
        break;
    case WM_BRAC_CHAT_MODE:
        if (sink_)
            sink_->OnChatMode(lParam == 0, id);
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
    static_cast<CChatRoomSink*>(userValue)->OnVideoFrame(static_cast<int>(userId), static_cast<const BYTE*>(pixels),
                                                         length, &header);
}

void CALLBACK CChatRoomClient::AudioCallback(DWORD userId, LPVOID samples, DWORD length, WAVEFORMATEX format,
                                             LPVOID userValue)
{
    if (!userValue)
        return;
    static_cast<CChatRoomSink*>(userValue)->OnAudioData(static_cast<int>(userId), static_cast<const BYTE*>(samples),
                                                        length, &format);
}

void CALLBACK CChatRoomClient::VolumeCallback(DWORD device, DWORD volume, LPVOID userValue)
{
    if (!userValue)
        return;
    CChatRoomSink* sink = static_cast<CChatRoomSink*>(userValue);
    if (device == 0) {
        sink->OnDeviceVolume(static_cast<int>(volume));
    } else {
        sink->OnOtherDeviceVolume(static_cast<int>(volume));
    }
}
