#include "RoomService.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

const DWORD kAudioIntervalMs = 100;
const DWORD kTimelineGrainMs = 5;
const DWORD kStopWaitMs = 3000;
const int kPatternScroll = 256;
const DWORD kAudioSampleRate = 16000;

std::string ReadScenarioFile()
{
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("BRAC_SCENARIO", path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return "";
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

CRoomService& CRoomService::Instance()
{
    static CRoomService service;
    return service;
}

CRoomService::CRoomService() { InitializeCriticalSection(&lock_); }

CRoomService::~CRoomService()
{
    // Threads cannot be joined while the loader lock is held; Release is where they stop.
    DeleteCriticalSection(&lock_);
}

DWORD CRoomService::Init(HWND notifyWindow, DWORD flags)
{
    StopMediaThread();
    std::vector<std::string> errors;
    Scenario scenario = Scenario::Parse(ReadScenarioFile(), &errors);
    for (const std::string& line : errors)
        log_.Write("scenario: not understood: " + line);
    (void)flags;
    EnterCriticalSection(&lock_);
    scenario_ = scenario;
    notifyWindow_ = notifyWindow;
    connected_ = false;
    ownUserId_ = 0;
    ClearRoom();
    LeaveCriticalSection(&lock_);
    RenderPatterns();
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, MediaThreadEntry, this, 0, nullptr);
    return thread_ ? 0 : 1;
}

void CRoomService::RenderPatterns()
{
    const int width = scenario_.frameWidth + kPatternScroll;
    const int height = scenario_.frameHeight;
    canvas_.assign(static_cast<std::size_t>(width) * height * 3, 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = &canvas_[static_cast<std::size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = static_cast<std::uint8_t>(x);  // blue moves with the frame
            row[x * 3 + 1] = static_cast<std::uint8_t>(y);  // green names the row
            row[x * 3 + 2] = static_cast<std::uint8_t>((x / 32) * 37);
        }
    }
    frame_.assign(static_cast<std::size_t>(scenario_.frameWidth) * height * 3, 0);
    const std::size_t values =
        kAudioSampleRate * kAudioIntervalMs / 1000 * std::max<std::uint16_t>(scenario_.audioChannels, 1);
    audioBlock_.assign(values, 0);
    for (std::size_t i = 0; i < values; ++i) {
        // A triangle wave of the scenario's amplitude, 32 values a period.
        const int phase = static_cast<int>(i % 32);
        const int shape = phase < 16 ? phase - 8 : 24 - phase;
        audioBlock_[i] = static_cast<std::int16_t>(scenario_.audioAmplitude * shape / 8);
    }
}

DWORD CRoomService::EnumDevices(bool video, char** names, DWORD* count)
{
    if (!count)
        return 1;
    EnterCriticalSection(&lock_);
    const std::vector<std::string>& devices = video ? scenario_.videoDevices : scenario_.audioDevices;
    DWORD written = 0;
    if (names) {
        for (; written < *count && written < devices.size(); ++written) {
            const std::string& name = devices[written];
            char* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, name.size() + 1));
            if (!block)
                break;
            std::memcpy(block, name.c_str(), name.size() + 1);
            names[written] = block;
        }
    } else {
        written = static_cast<DWORD>(devices.size());
    }
    LeaveCriticalSection(&lock_);
    *count = written;
    return 0;
}

template <class Callback>
DWORD CRoomService::StoreCallback(Callback& slot, LPVOID& user, Callback callback, LPVOID userValue)
{
    EnterCriticalSection(&lock_);
    slot = callback;
    user = userValue;
    LeaveCriticalSection(&lock_);
    return 0;
}

DWORD CRoomService::SetVideoCallback(BRAC_VideoData_CallBack callback, LPVOID userValue)
{
    return StoreCallback(videoCallback_, videoUser_, callback, userValue);
}

DWORD CRoomService::SetAudioCallback(BRAC_AudioData_CallBack callback, LPVOID userValue)
{
    return StoreCallback(audioCallback_, audioUser_, callback, userValue);
}

DWORD CRoomService::SetVolumeCallback(BRAC_VolumeChange_CallBack callback, LPVOID userValue)
{
    return StoreCallback(volumeCallback_, volumeUser_, callback, userValue);
}

void CRoomService::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (notifyWindow_)
        PostMessageA(notifyWindow_, message, wParam, lParam);
}

DWORD CRoomService::Connect()
{
    EnterCriticalSection(&lock_);
    connected_ = scenario_.connectOk;
    Post(WM_BRAC_CONNECT, connected_ ? 1 : 0, 0);
    LeaveCriticalSection(&lock_);
    return 0;
}

DWORD CRoomService::Login()
{
    EnterCriticalSection(&lock_);
    if (connected_) {
        if (scenario_.loginError == 0)
            ownUserId_ = scenario_.loginUserId;
        Post(WM_BRAC_LOGIN, scenario_.loginUserId, scenario_.loginError);
    }
    LeaveCriticalSection(&lock_);
    return connected_ ? 0 : 1;
}

DWORD CRoomService::Logout()
{
    EnterCriticalSection(&lock_);
    const bool wasIn = ownUserId_ != 0;
    ownUserId_ = 0;
    ClearRoom();
    LeaveCriticalSection(&lock_);
    return wasIn ? 0 : 1;
}

DWORD CRoomService::EnterRoom(DWORD roomId)
{
    EnterCriticalSection(&lock_);
    DWORD result = 1;
    if (ownUserId_ != 0) {
        result = 0;
        Post(WM_BRAC_ENTER_ROOM, roomId, scenario_.enterError);
        if (scenario_.enterError == 0) {
            roomId_ = static_cast<long>(roomId);
            others_.assign(scenario_.members.begin(), scenario_.members.end());
            entryTick_ = GetTickCount();
            nextEvent_ = 0;
            Post(WM_BRAC_ONLINE_USERS, others_.size(), roomId);
        }
    }
    LeaveCriticalSection(&lock_);
    return result;
}

DWORD CRoomService::LeaveRoom(DWORD roomId)
{
    EnterCriticalSection(&lock_);
    const bool inRoom = roomId_ != -1 && (roomId == static_cast<DWORD>(-1) || static_cast<long>(roomId) == roomId_);
    if (inRoom) {
        ClearRoom();
        nextEvent_ = scenario_.timeline.size();
    }
    LeaveCriticalSection(&lock_);
    return inRoom ? 0 : 1;
}

DWORD CRoomService::GetOnlineUser(DWORD* userIds, DWORD* count)
{
    if (!count)
        return 1;
    EnterCriticalSection(&lock_);
    if (!userIds) {
        *count = static_cast<DWORD>(others_.size());
    } else {
        const DWORD n = std::min<DWORD>(*count, static_cast<DWORD>(others_.size()));
        std::copy(others_.begin(), others_.begin() + n, userIds);
        *count = n;
    }
    LeaveCriticalSection(&lock_);
    return 0;
}

bool CRoomService::InRoom(DWORD userId) const
{
    if (roomId_ == -1)
        return false;
    return userId == ownUserId_ || std::find(others_.begin(), others_.end(), userId) != others_.end();
}

void CRoomService::ClearRoom()
{
    roomId_ = -1;
    others_.clear();
    cameras_.clear();
    speakers_.clear();
}

DWORD CRoomService::OwnOrId(DWORD userId) const { return userId == BRAC_OWN_USER ? ownUserId_ : userId; }

DWORD CRoomService::SwitchMember(std::set<DWORD>& members, DWORD userId, BOOL open)
{
    EnterCriticalSection(&lock_);
    const DWORD id = OwnOrId(userId);
    const bool known = InRoom(id);
    if (known && open)
        members.insert(id);
    if (!open)
        members.erase(id);
    LeaveCriticalSection(&lock_);
    return known || !open ? 0 : 1;
}

DWORD CRoomService::CameraControl(DWORD userId, BOOL open) { return SwitchMember(cameras_, userId, open); }

DWORD CRoomService::SpeakControl(DWORD userId, BOOL open) { return SwitchMember(speakers_, userId, open); }

DWORD CRoomService::Release()
{
    StopMediaThread();
    EnterCriticalSection(&lock_);
    notifyWindow_ = nullptr;
    videoCallback_ = nullptr;
    audioCallback_ = nullptr;
    volumeCallback_ = nullptr;
    ownUserId_ = 0;
    ClearRoom();
    LeaveCriticalSection(&lock_);
    return 0;
}

void CRoomService::StopMediaThread()
{
    if (!thread_)
        return;
    SetEvent(stop_);
    // A callback may sit in a synchronous send to a host that is itself waiting for us; do not
    // wait for ever then.
    if (WaitForSingleObject(thread_, kStopWaitMs) != WAIT_OBJECT_0)
        log_.Write("media thread did not stop in time");
    CloseHandle(thread_);
    CloseHandle(stop_);
    thread_ = nullptr;
    stop_ = nullptr;
}

DWORD WINAPI CRoomService::MediaThreadEntry(LPVOID self)
{
    static_cast<CRoomService*>(self)->MediaLoop();
    return 0;
}

void CRoomService::ApplyEvent(const ScenarioEvent& event, MediaWork& work)
{
    switch (event.kind) {
    case ScenarioEvent::Kind::Enter:
        if (std::find(others_.begin(), others_.end(), event.userId) == others_.end())
            others_.push_back(event.userId);
        Post(WM_BRAC_USER_IN_ROOM, event.userId, 1);
        break;
    case ScenarioEvent::Kind::Leave:
        others_.erase(std::remove(others_.begin(), others_.end(), event.userId), others_.end());
        cameras_.erase(event.userId);
        speakers_.erase(event.userId);
        Post(WM_BRAC_USER_IN_ROOM, event.userId, 0);
        break;
    case ScenarioEvent::Kind::Camera:
        Post(WM_BRAC_CAMERA_STATE, event.userId, event.value);
        break;
    case ScenarioEvent::Kind::Mic:
        Post(WM_BRAC_MIC_STATE, event.userId, event.value);
        break;
    case ScenarioEvent::Kind::ChatMode:
        Post(WM_BRAC_CHAT_MODE, event.userId, event.value);
        break;
    case ScenarioEvent::Kind::Volume:
        work.volumeChanges.push_back(event);
        break;
    case ScenarioEvent::Kind::LinkClosed:
        connected_ = false;
        ownUserId_ = 0;
        ClearRoom();
        Post(WM_BRAC_LINK_CLOSED, 0, 0);
        break;
    case ScenarioEvent::Kind::Notice:
        Post(event.userId, event.value, event.extra);
        break;
    }
}

CRoomService::MediaWork CRoomService::TakeWork(DWORD now, bool framesDue, bool audioDue)
{
    MediaWork work;
    EnterCriticalSection(&lock_);
    while (roomId_ != -1 && nextEvent_ < scenario_.timeline.size() &&
           now - entryTick_ >= scenario_.timeline[nextEvent_].atMs) {
        ApplyEvent(scenario_.timeline[nextEvent_++], work);
    }
    work.video = videoCallback_;
    work.videoUser = videoUser_;
    work.audio = audioCallback_;
    work.audioUser = audioUser_;
    work.volume = volumeCallback_;
    work.volumeUser = volumeUser_;
    if (framesDue && roomId_ != -1)
        work.cameras.assign(cameras_.begin(), cameras_.end());
    if (audioDue && roomId_ != -1)
        work.speakers.assign(speakers_.begin(), speakers_.end());
    LeaveCriticalSection(&lock_);
    return work;
}

void CRoomService::MediaLoop()
{
    const int width = scenario_.frameWidth;
    const int height = scenario_.frameHeight;
    const DWORD frameInterval = scenario_.framesPerSecond > 0 ? 1000 / scenario_.framesPerSecond : 0;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(frame_.size());
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = std::max<std::uint16_t>(scenario_.audioChannels, 1);
    format.nSamplesPerSec = kAudioSampleRate;
    format.wBitsPerSample = scenario_.audioBits;
    format.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;

    DWORD nextFrame = GetTickCount();
    DWORD nextAudio = nextFrame;
    for (;;) {
        const DWORD wait = frameInterval == 0 ? 0 : kTimelineGrainMs;
        if (WaitForSingleObject(stop_, wait) == WAIT_OBJECT_0)
            break;
        const DWORD now = GetTickCount();
        const bool framesDue = static_cast<LONG>(now - nextFrame) >= 0;
        const bool audioDue = static_cast<LONG>(now - nextAudio) >= 0;
        MediaWork work = TakeWork(now, framesDue, audioDue);
        if (framesDue) {
            nextFrame += frameInterval;
            if (static_cast<LONG>(now - nextFrame) > 1000)
                nextFrame = now;  // fell far behind
        }
        if (audioDue)
            nextAudio = now + kAudioIntervalMs;

        for (const ScenarioEvent& change : work.volumeChanges) {
            if (work.volume)
                work.volume(change.userId, change.value, work.volumeUser);
        }
        if (!work.cameras.empty() && work.video) {
            const std::size_t canvasRow = static_cast<std::size_t>(width + kPatternScroll) * 3;
            const std::size_t frameRow = static_cast<std::size_t>(width) * 3;
            const std::size_t shift = (frameNumber_ % kPatternScroll) * 3;
            for (int y = 0; y < height; ++y) {
                std::memcpy(&frame_[y * frameRow], &canvas_[y * canvasRow + shift], frameRow);
            }
            ++frameNumber_;
            for (DWORD userId : work.cameras) {
                work.video(userId, frame_.data(), static_cast<DWORD>(frame_.size()), header, work.videoUser);
            }
        }
        if (!work.speakers.empty() && work.audio) {
            for (DWORD userId : work.speakers) {
                work.audio(userId, audioBlock_.data(), static_cast<DWORD>(audioBlock_.size() * 2), format,
                           work.audioUser);
            }
        }
    }
}
