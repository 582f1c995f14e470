/*
 * Keeps the state of one simulated client through connect, login and room entry, and feeds its
 * callbacks from a media thread. Init loads the scenario, renders the test data and starts the
 * thread; each later step needs the one before it, so Login fails without Connect and EnterRoom
 * without Login. Entering a room starts the clock of the scenario's timeline. On each pass
 * MediaLoop has TakeWork apply the due events and copy the callbacks and open devices under
 * m_lock, then calls the host with the lock released.
 */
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

// Yields an empty string when the variable is unset or the file cannot be opened, and Parse then
// returns the scenario's defaults.
std::string ReadScenarioFile()
{
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("BRAC_SCENARIO", path, sizeof path);
    // GetEnvironmentVariableA returns the size it needs when the buffer is too small, so a length
    // at or above the buffer size means that path was not filled in.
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

CRoomService::CRoomService() { InitializeCriticalSection(&m_lock); }

CRoomService::~CRoomService()
{
    // Threads cannot be joined while the loader lock is held; Release is where they stop.
    DeleteCriticalSection(&m_lock);
}

DWORD CRoomService::Init(HWND notifyWindow, DWORD flags)
{
    // MediaLoop reads the scenario and the picture buffers without the lock, so the old thread has
    // to end before they are replaced. Callbacks are left as they are: a host may set them before
    // or after Init.
    StopMediaThread();
    std::vector<std::string> errors;
    Scenario scenario = Scenario::Parse(ReadScenarioFile(), &errors);
    for (const std::string& line : errors)
        m_log.Write("scenario: not understood: " + line);
    (void)flags;
    EnterCriticalSection(&m_lock);
    m_scenario = scenario;
    m_notifyWindow = notifyWindow;
    m_connected = false;
    m_ownUserId = 0;
    ClearRoom();
    LeaveCriticalSection(&m_lock);
    RenderPatterns();
    // Manual reset keeps the event signalled once set, and it must exist before the thread starts
    // because MediaLoop waits on it at once.
    m_stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_thread = CreateThread(nullptr, 0, MediaThreadEntry, this, 0, nullptr);
    return m_thread ? 0 : 1;
}

void CRoomService::RenderPatterns()
{
    // The canvas is 256 columns wider than a frame, so a window of frame width fits at each shift
    // from 0 to 255. A 320 x 240 frame needs a canvas of 576 x 240 pixels, 3 bytes each.
    const int width = m_scenario.frameWidth + kPatternScroll;
    const int height = m_scenario.frameHeight;
    m_canvas.assign(static_cast<std::size_t>(width) * height * 3, 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = &m_canvas[static_cast<std::size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = static_cast<std::uint8_t>(x);  // blue moves with the frame
            row[x * 3 + 1] = static_cast<std::uint8_t>(y);  // green names the row
            row[x * 3 + 2] = static_cast<std::uint8_t>((x / 32) * 37);
        }
    }
    m_frame.assign(static_cast<std::size_t>(m_scenario.frameWidth) * height * 3, 0);
    // One block holds 100 ms: 16000 * 100 / 1000 = 1600 values for one channel, 3200 for two. Both
    // are multiples of 32, so repeated blocks join without a jump in the wave. A channel count of
    // 0 is treated as 1.
    const std::size_t values =
        kAudioSampleRate * kAudioIntervalMs / 1000 * std::max<std::uint16_t>(m_scenario.audioChannels, 1);
    m_audioBlock.assign(values, 0);
    for (std::size_t i = 0; i < values; ++i) {
        // A triangle wave of the scenario's amplitude, 32 values a period.
        const int phase = static_cast<int>(i % 32);
        // The shape climbs from -8 at phase 0 to 8 at phase 16 and falls to -7 at phase 31. With
        // an amplitude of 8000 the values run from -8000 to 8000 in steps of 1000.
        const int shape = phase < 16 ? phase - 8 : 24 - phase;
        m_audioBlock[i] = static_cast<std::int16_t>(m_scenario.audioAmplitude * shape / 8);
    }
}

DWORD CRoomService::EnumDevices(bool video, char** names, DWORD* count)
{
    if (!count)
        return 1;
    EnterCriticalSection(&m_lock);
    const std::vector<std::string>& devices = video ? m_scenario.videoDevices : m_scenario.audioDevices;
    DWORD written = 0;
    if (names) {
        for (; written < *count && written < devices.size(); ++written) {
            const std::string& name = devices[written];
            // GMEM_FIXED makes the returned handle the pointer itself, so the caller can use the
            // block as a string and pass the same value to GlobalFree.
            char* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, name.size() + 1));
            if (!block)
                break;
            // If memory runs out the loop ends early, and *count then tells how many slots hold a
            // block to free; the result is still 0.
            std::memcpy(block, name.c_str(), name.size() + 1);
            names[written] = block;
        }
    } else {
        written = static_cast<DWORD>(devices.size());
    }
    LeaveCriticalSection(&m_lock);
    *count = written;
    return 0;
}

template <class Callback>
DWORD CRoomService::StoreCallback(Callback& slot, LPVOID& user, Callback callback, LPVOID userValue)
{
    // Callback and user value change together under the lock, so TakeWork cannot pair a new
    // callback with an old user value. The change takes effect at the media thread's next
    // TakeWork.
    EnterCriticalSection(&m_lock);
    slot = callback;
    user = userValue;
    LeaveCriticalSection(&m_lock);
    return 0;
}

DWORD CRoomService::SetVideoCallback(BRAC_VideoData_CallBack callback, LPVOID userValue)
{
    return StoreCallback(m_videoCallback, m_videoUser, callback, userValue);
}

DWORD CRoomService::SetAudioCallback(BRAC_AudioData_CallBack callback, LPVOID userValue)
{
    return StoreCallback(m_audioCallback, m_audioUser, callback, userValue);
}

DWORD CRoomService::SetVolumeCallback(BRAC_VolumeChange_CallBack callback, LPVOID userValue)
{
    return StoreCallback(m_volumeCallback, m_volumeUser, callback, userValue);
}

void CRoomService::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    // PostMessageA queues the message and returns without waiting for the window, which is why it
    // can be called while m_lock is held. Without a window the notice is dropped.
    if (m_notifyWindow)
        PostMessageA(m_notifyWindow, message, wParam, lParam);
}

DWORD CRoomService::Connect()
{
    EnterCriticalSection(&m_lock);
    // A refused connection still returns 0, as the request itself was accepted; the host learns of
    // the refusal from the notice's wParam of 0.
    m_connected = m_scenario.connectOk;
    Post(WM_BRAC_CONNECT, m_connected ? 1 : 0, 0);
    LeaveCriticalSection(&m_lock);
    return 0;
}

DWORD CRoomService::Login()
{
    EnterCriticalSection(&m_lock);
    if (m_connected) {
        // On a login error the own id is left unchanged and only the notice carries the code.
        if (m_scenario.loginError == 0)
            m_ownUserId = m_scenario.loginUserId;
        Post(WM_BRAC_LOGIN, m_scenario.loginUserId, m_scenario.loginError);
    }
    LeaveCriticalSection(&m_lock);
    return m_connected ? 0 : 1;
}

DWORD CRoomService::Logout()
{
    EnterCriticalSection(&m_lock);
    // The connection stays up, so the host can log in again without a new Connect. Logging out
    // when not logged in clears the room all the same but returns 1.
    const bool wasIn = m_ownUserId != 0;
    m_ownUserId = 0;
    ClearRoom();
    LeaveCriticalSection(&m_lock);
    return wasIn ? 0 : 1;
}

DWORD CRoomService::EnterRoom(DWORD roomId)
{
    EnterCriticalSection(&m_lock);
    DWORD result = 1;
    if (m_ownUserId != 0) {
        result = 0;
        // The entry notice goes out before the user count, and also on a refusal, where the call
        // still returns 0 and the room state stays untouched.
        Post(WM_BRAC_ENTER_ROOM, roomId, m_scenario.enterError);
        if (m_scenario.enterError == 0) {
            m_roomId = static_cast<long>(roomId);
            m_others.assign(m_scenario.members.begin(), m_scenario.members.end());
            // Timeline times count from this tick and start again at the first event on each
            // entry: an event at 500 is due half a second after entering.
            m_entryTick = GetTickCount();
            m_nextEvent = 0;
            Post(WM_BRAC_ONLINE_USERS, m_others.size(), roomId);
        }
    }
    LeaveCriticalSection(&m_lock);
    return result;
}

DWORD CRoomService::LeaveRoom(DWORD roomId)
{
    EnterCriticalSection(&m_lock);
    // A room id of -1 leaves whichever room the user is in; another id must match the current
    // room, otherwise nothing changes and the result is 1.
    const bool inRoom = m_roomId != -1 && (roomId == static_cast<DWORD>(-1) || static_cast<long>(roomId) == m_roomId);
    if (inRoom) {
        ClearRoom();
        m_nextEvent = m_scenario.timeline.size();
    }
    LeaveCriticalSection(&m_lock);
    return inRoom ? 0 : 1;
}

DWORD CRoomService::GetOnlineUser(DWORD* userIds, DWORD* count)
{
    if (!count)
        return 1;
    EnterCriticalSection(&m_lock);
    if (!userIds) {
        *count = static_cast<DWORD>(m_others.size());
    } else {
        // The own user is not in m_others and so is not counted. With room for 2 ids and 5 others
        // present, 2 are copied and *count stays 2.
        const DWORD n = std::min<DWORD>(*count, static_cast<DWORD>(m_others.size()));
        std::copy(m_others.begin(), m_others.begin() + n, userIds);
        *count = n;
    }
    LeaveCriticalSection(&m_lock);
    return 0;
}

// Reads shared state without locking, so the caller must hold m_lock.
bool CRoomService::InRoom(DWORD userId) const
{
    if (m_roomId == -1)
        return false;
    return userId == m_ownUserId || std::find(m_others.begin(), m_others.end(), userId) != m_others.end();
}

void CRoomService::ClearRoom()
{
    m_roomId = -1;
    m_others.clear();
    m_cameras.clear();
    m_speakers.clear();
}

DWORD CRoomService::OwnOrId(DWORD userId) const { return userId == BRAC_OWN_USER ? m_ownUserId : userId; }

DWORD CRoomService::SwitchMember(std::set<DWORD>& members, DWORD userId, BOOL open)
{
    EnterCriticalSection(&m_lock);
    // BRAC_OWN_USER is replaced first, so the set holds real ids and callbacks report the own
    // camera under the login id. For a login as 5, -1 is stored as 5.
    const DWORD id = OwnOrId(userId);
    const bool known = InRoom(id);
    if (known && open)
        members.insert(id);
    if (!open)
        members.erase(id);
    LeaveCriticalSection(&m_lock);
    // Closing succeeds even for an unknown user or outside a room; only opening for someone not in
    // the room returns 1. Opening twice has no further effect, since the set holds an id once.
    return known || !open ? 0 : 1;
}

DWORD CRoomService::CameraControl(DWORD userId, BOOL open) { return SwitchMember(m_cameras, userId, open); }

DWORD CRoomService::SpeakControl(DWORD userId, BOOL open) { return SwitchMember(m_speakers, userId, open); }

DWORD CRoomService::Release()
{
    // This has to come before the lock is taken: the thread needs m_lock in TakeWork and could not
    // finish its pass while Release held it and waited.
    StopMediaThread();
    EnterCriticalSection(&m_lock);
    m_notifyWindow = nullptr;
    m_videoCallback = nullptr;
    m_audioCallback = nullptr;
    m_volumeCallback = nullptr;
    m_ownUserId = 0;
    ClearRoom();
    LeaveCriticalSection(&m_lock);
    return 0;
}

void CRoomService::StopMediaThread()
{
    // With no thread running there is nothing to do, so Init after Release, or a second Release,
    // passes through here without effect.
    if (!m_thread)
        return;
    SetEvent(m_stop);
    // A callback may sit in a synchronous send to a host that is itself waiting for us; do not
    // wait for ever then.
    if (WaitForSingleObject(m_thread, kStopWaitMs) != WAIT_OBJECT_0)
        m_log.Write("media thread did not stop in time");
    CloseHandle(m_thread);
    CloseHandle(m_stop);
    m_thread = nullptr;
    m_stop = nullptr;
}

DWORD WINAPI CRoomService::MediaThreadEntry(LPVOID self)
{
    static_cast<CRoomService*>(self)->MediaLoop();
    return 0;
}

// Runs under the lock taken by TakeWork. Changes to the room are made here at once, while anything
// that must call the host is put into work for later.
void CRoomService::ApplyEvent(const ScenarioEvent& event, MediaWork& work)
{
    switch (event.kind) {
    case ScenarioEvent::Kind::Enter:
        // A user already present is not added twice, but the notice is posted either way.
        if (std::find(m_others.begin(), m_others.end(), event.userId) == m_others.end())
            m_others.push_back(event.userId);
        Post(WM_BRAC_USER_IN_ROOM, event.userId, 1);
        break;
    case ScenarioEvent::Kind::Leave:
        m_others.erase(std::remove(m_others.begin(), m_others.end(), event.userId), m_others.end());
        m_cameras.erase(event.userId);
        m_speakers.erase(event.userId);
        Post(WM_BRAC_USER_IN_ROOM, event.userId, 0);
        break;
    // Only the notice is sent. Whether frames flow depends on m_cameras, which the host changes
    // through CameraControl.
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
        // The volume callback must run without the lock, so the event is queued and MediaLoop
        // delivers it after TakeWork returns.
        work.volumeChanges.push_back(event);
        break;
    case ScenarioEvent::Kind::LinkClosed:
        // Connection and login are lost together, so the host must connect, log in and enter
        // again. ClearRoom sets m_roomId to -1, which also ends the event loop in TakeWork.
        m_connected = false;
        m_ownUserId = 0;
        ClearRoom();
        Post(WM_BRAC_LINK_CLOSED, 0, 0);
        break;
    case ScenarioEvent::Kind::Notice:
        // Here userId holds the message number, and value and extra become wParam and lParam, so a
        // scenario can post a message of its choice.
        Post(event.userId, event.value, event.extra);
        break;
    }
}

CRoomService::MediaWork CRoomService::TakeWork(DWORD now, bool framesDue, bool audioDue)
{
    MediaWork work;
    EnterCriticalSection(&m_lock);
    // The room is tested again for each event because the one just applied may have closed the
    // link.
    while (m_roomId != -1 && m_nextEvent < m_scenario.timeline.size() &&
           now - m_entryTick >= m_scenario.timeline[m_nextEvent].atMs) {
        ApplyEvent(m_scenario.timeline[m_nextEvent++], work);
    }
    work.video = m_videoCallback;
    work.videoUser = m_videoUser;
    work.audio = m_audioCallback;
    work.audioUser = m_audioUser;
    work.volume = m_volumeCallback;
    work.volumeUser = m_volumeUser;
    if (framesDue && m_roomId != -1)
        work.cameras.assign(m_cameras.begin(), m_cameras.end());
    if (audioDue && m_roomId != -1)
        work.speakers.assign(m_speakers.begin(), m_speakers.end());
    LeaveCriticalSection(&m_lock);
    return work;
}

void CRoomService::MediaLoop()
{
    const int width = m_scenario.frameWidth;
    const int height = m_scenario.frameHeight;
    // Whole milliseconds: 15 frames a second give 66 ms. An interval of 0 makes a frame due on
    // each pass and the loop run without a pause.
    const DWORD frameInterval = m_scenario.framesPerSecond > 0 ? 1000 / m_scenario.framesPerSecond : 0;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(m_frame.size());
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = std::max<std::uint16_t>(m_scenario.audioChannels, 1);
    format.nSamplesPerSec = kAudioSampleRate;
    format.wBitsPerSample = m_scenario.audioBits;
    format.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;

    DWORD nextFrame = GetTickCount();
    DWORD nextAudio = nextFrame;
    for (;;) {
        const DWORD wait = frameInterval == 0 ? 0 : kTimelineGrainMs;
        if (WaitForSingleObject(m_stop, wait) == WAIT_OBJECT_0)
            break;
        const DWORD now = GetTickCount();
        // The signed difference stays correct when the tick count wraps to 0 after about 49.7
        // days; a plain comparison would not.
        const bool framesDue = static_cast<LONG>(now - nextFrame) >= 0;
        const bool audioDue = static_cast<LONG>(now - nextAudio) >= 0;
        MediaWork work = TakeWork(now, framesDue, audioDue);
        if (framesDue) {
            // Advancing from the planned time, not from now, keeps the average rate despite the 5
            // ms grain. After a delay, missed frames are made up on the next passes unless the lag
            // exceeds a second.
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
            // Frame 300 starts at column 300 % 256 = 44, which is byte 132 of each canvas row. The
            // number advances once per pass, so all open cameras show the same picture.
            const std::size_t shift = (m_frameNumber % kPatternScroll) * 3;
            for (int y = 0; y < height; ++y) {
                std::memcpy(&m_frame[y * frameRow], &m_canvas[y * canvasRow + shift], frameRow);
            }
            ++m_frameNumber;
            for (DWORD userId : work.cameras) {
                work.video(userId, m_frame.data(), static_cast<DWORD>(m_frame.size()), header, work.videoUser);
            }
        }
        if (!work.speakers.empty() && work.audio) {
            for (DWORD userId : work.speakers) {
                // The length is in bytes: 1600 values of 16 bits are passed as 3200.
                work.audio(userId, m_audioBlock.data(), static_cast<DWORD>(m_audioBlock.size() * 2), format,
                           work.audioUser);
            }
        }
    }
}
