// The stand-in SDK as a room service: notices to the notify window, devices, online users,
// media callbacks from its own thread, and a call log with masked passwords.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WinTest.h"
#include "anychat/BRAnyChatCoreSDK.h"

namespace {

// The longest a wait for the scripted room's timeline may take; the waits end as soon as what
// they wait for has come, the bound only keeps a loaded machine from failing them.
const DWORD kTimelineWaitMs = 15000;

// One message as the notify window got it; HasNotice compares all three fields.
struct Notice
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Filled by the window handler in order of arrival and emptied by SetUp, so a test finds only the
// notices of its own session.
std::vector<Notice> g_notices;

// The media callbacks write these from a thread other than the test's, hence the atomics. SetUp
// does not reset them, so a test that counts from a given moment sets its counters to zero first.
std::atomic<int> g_frames{0};
std::atomic<int> g_audioBlocks{0};
std::atomic<DWORD> g_frameThread{0};
std::atomic<LONG> g_frameWidth{0};
std::atomic<DWORD> g_frameLength{0};
std::atomic<DWORD> g_lastVideoUser{0};
std::atomic<int> g_volumes{0};

void CALLBACK OnVideo(DWORD userId, LPVOID, DWORD length, BITMAPINFOHEADER header, LPVOID)
{
    g_lastVideoUser = userId;
    g_frameThread = GetCurrentThreadId();
    g_frameWidth = header.biWidth;
    g_frameLength = length;
    // Counted last: a test that sees the new count also sees the user, thread, width and length
    // stored above.
    ++g_frames;
}
void CALLBACK OnAudio(DWORD, LPVOID, DWORD, WAVEFORMATEX, LPVOID) { ++g_audioBlocks; }
void CALLBACK OnVolume(DWORD, DWORD, LPVOID) { ++g_volumes; }

std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    // GetTempPathA ends its result with a backslash, so the name can follow directly.
    return std::string(folder) + name;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps line ends as they were written. A file that cannot be opened yields an
    // empty string.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Looks through everything received so far, whatever the order; repeated notices do no harm.
bool HasNotice(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const Notice& n : g_notices) {
        if (n.message == message && n.wParam == wParam && n.lParam == lParam)
            return true;
    }
    return false;
}

class RoomService : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        scenarioPath_ = TempPath("anychat_test_scenario.txt");
        logPath_ = TempPath("anychat_test_calls.log");
        // Lines left from an earlier run would otherwise satisfy the log test.
        DeleteFileA(logPath_.c_str());
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before any test starts the SDK.
        std::ofstream(scenarioPath_) << "login 4321\nmember 2001 2002\nframe 352 288\nfps 50\n"
                                        "video-device Front Camera\n"
                                        "at 50 enter 2003\nat 80 leave 2001\nat 90 camera 2002 2\nat 100 volume 0 55\n";
        SetEnvironmentVariableA("BRAC_SCENARIO", scenarioPath_.c_str());
        SetEnvironmentVariableA("BRAC_CALL_LOG", logPath_.c_str());
    }

    void SetUp() override
    {
        // The window must exist before BRAC_InitSDK, which takes its handle. If the assertion on
        // that call fails, the test body is skipped.
        g_notices.clear();
        m_window = std::make_unique<wintest::TestWindow>(
            "notices", 100, 100, [](HWND, UINT message, WPARAM w, LPARAM l, LRESULT*) {
                // Ordinary window messages reach this handler too; only the SDK's range is kept.
                if (message >= WM_BRAC_NOTICE_FIRST && message <= WM_BRAC_NOTICE_LAST)
                    g_notices.push_back({message, w, l});
                return false;
            });
        ASSERT_EQ(BRAC_InitSDK(m_window->Handle(), 13), 0u);
        BRAC_SetVideoDataCallBack(0, OnVideo, this);
        BRAC_SetAudioDataCallBack(OnAudio, this);
        BRAC_SetVolumeChangeCallBack(OnVolume, this);
    }

    // Runs before the fixture's members are destroyed, so the SDK is released while its notify
    // window still exists.
    void TearDown() override { BRAC_Release(); }

    void EnterRoom()
    {
        BRAC_Connect("10.0.0.5", 8906);
        BRAC_Login("4321", "hunter2", 0);
        BRAC_EnterRoom(7043, "", 0);
        // The 2 stands for the scripted members 2001 and 2002; the own user 4321 is not counted.
        ASSERT_TRUE(wintest::WaitUntil([] { return HasNotice(WM_BRAC_ONLINE_USERS, 2, 7043); }, kTimelineWaitMs))
            << "got no online-user notice (2 users, room 7043)";
    }

    static std::string scenarioPath_;
    static std::string logPath_;
    std::unique_ptr<wintest::TestWindow> m_window;
};
std::string RoomService::scenarioPath_;
std::string RoomService::logPath_;

TEST_F(RoomService, AnswersConnectLoginAndEntryWithNotices)
{
    EnterRoom();
    EXPECT_TRUE(HasNotice(WM_BRAC_CONNECT, 1, 0));
    EXPECT_TRUE(HasNotice(WM_BRAC_LOGIN, 4321, 0));
    EXPECT_TRUE(HasNotice(WM_BRAC_ENTER_ROOM, 7043, 0));

    DWORD count = 0;
    // With a null array the call only reports the count; the second call fills an array of that
    // size.
    ASSERT_EQ(BRAC_GetOnlineUser(nullptr, &count), 0u);
    ASSERT_EQ(count, 2u);
    DWORD ids[2] = {};
    BRAC_GetOnlineUser(ids, &count);
    EXPECT_EQ(ids[0], 2001u);
    EXPECT_EQ(ids[1], 2002u);

    // The timeline after entry: one enters, one leaves, a camera changes.
    EXPECT_TRUE(wintest::WaitUntil([] { return HasNotice(WM_BRAC_CAMERA_STATE, 2002, 2); }, kTimelineWaitMs));
    // No wait is needed here: these events are due at 50 and 80 ms, before the camera change at 90
    // ms that has just been seen.
    EXPECT_TRUE(HasNotice(WM_BRAC_USER_IN_ROOM, 2003, 1));
    EXPECT_TRUE(HasNotice(WM_BRAC_USER_IN_ROOM, 2001, 0));
    BRAC_GetOnlineUser(nullptr, &count);
    EXPECT_EQ(count, 2u) << "2001 left and 2003 came";
    // The volume event is due at 100 ms, after the camera change, so it needs a wait of its own.
    EXPECT_TRUE(wintest::WaitUntil([] { return g_volumes > 0; }, kTimelineWaitMs)) << "got no volume callback";
}

TEST_F(RoomService, EnumeratesTheScenarioDevicesInGlobalBlocks)
{
    char* names[10] = {};
    // Goes in as the array's capacity and comes back as the number of names, so it is set to 10
    // again before the next call.
    DWORD count = 10;
    ASSERT_EQ(BRAC_EnumVideoCapture(names, &count), 0u);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(names[0], "Front Camera");
    EXPECT_EQ(GlobalFree(names[0]), nullptr) << "the name is a global-memory block";
    count = 10;
    BRAC_EnumAudioCapture(names, &count);
    // The script has no audio-device line, so both defaults remain, while its one video-device
    // line replaces the default cameras.
    EXPECT_EQ(count, 2u) << "the default microphones";
    for (DWORD i = 0; i < count; ++i)
        GlobalFree(names[i]);
}

TEST_F(RoomService, OpenCamerasAndMicrophonesDeliverMediaFromItsOwnThread)
{
    EnterRoom();
    // Zeroed before the camera and microphone open, so the wait below counts only media they
    // deliver.
    g_frames = 0;
    g_audioBlocks = 0;
    EXPECT_EQ(BRAC_UserCameraControl(BRAC_OWN_USER, 1), 0u);
    EXPECT_EQ(BRAC_UserSpeakControl(2002, 1), 0u);
    EXPECT_NE(BRAC_UserCameraControl(9999, 1), 0u) << "nobody of that id is in the room";
    ASSERT_TRUE(wintest::WaitUntil([] { return g_frames >= 5 && g_audioBlocks >= 2; }, kTimelineWaitMs))
        << "got " << g_frames << " frames and " << g_audioBlocks << " audio blocks, expected at least 5 and 2";
    EXPECT_NE(g_frameThread.load(), GetCurrentThreadId());
    EXPECT_EQ(g_lastVideoUser.load(), 4321u) << "the own camera is the own id";
    EXPECT_EQ(g_frameWidth.load(), 352);
    // Three bytes per pixel: 352 * 288 * 3 = 304128. A row of 1056 bytes is already a multiple of
    // four and needs no padding.
    EXPECT_EQ(g_frameLength.load(), 352u * 288 * 3);

    BRAC_UserCameraControl(BRAC_OWN_USER, 0);
    BRAC_LeaveRoom(7043);
    // Gives a callback already under way time to finish before the count is taken.
    wintest::PumpMessages(100);
    const int frames = g_frames;
    // At the script's 50 frames per second, a camera still running would add about ten frames in
    // this time.
    wintest::PumpMessages(200);
    EXPECT_EQ(g_frames.load(), frames) << "frames after the camera closed and the room was left";
}

TEST_F(RoomService, LogsEveryCallWithThePasswordMasked)
{
    EnterRoom();
    BRAC_SelectVideoCapture("Front Camera");
    // Read while the SDK is still initialised, so entries must reach the file without waiting for
    // BRAC_Release.
    const std::string log = ReadFile(logPath_);
    for (const char* line : {"BRAC_InitSDK(window, 13) = 0", "BRAC_Connect(\"10.0.0.5\", 8906) = 0",
                             "BRAC_Login(\"4321\", \"***\", 0) = 0", "BRAC_EnterRoom(7043, \"\", 0) = 0",
                             "BRAC_SelectVideoCapture(\"Front Camera\") = 0"}) {
        EXPECT_NE(log.find(line), std::string::npos) << "the log lacks: " << line;
    }
    // An empty log would pass this check alone; the lines required above rule that out.
    EXPECT_EQ(log.find("hunter2"), std::string::npos) << "the password is in the log";
}

}  // namespace
