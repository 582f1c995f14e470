/*
 * Drives the room client against a scripted SDK and checks both of its sides: the calls it makes
 * to the SDK, recorded by the fake core, and the calls it makes to its sink, recorded by
 * RecordingSink. Tests feed in window notices through Notice, or fire the callbacks the client
 * registered, and compare the recorded lines. Most tests begin with Start, because notices that
 * arrive before Init are ignored. Start and LoggedInAs clear recorded lines, so later checks see
 * only what the test itself caused.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatRoomClient.h"
#include "FakeAnyChatCore.h"

namespace {

// Records the sink calls as lines.
class RecordingSink : public CChatRoomSink
{
public:
    // One line per sink call, in order of arrival; bool arguments print as 1 or 0.
    std::vector<std::string> calls;
    // A copy of the last frame's header, so that it can be checked after the callback has
    // returned.
    BITMAPINFOHEADER lastHeader{};
    void OnConnectResult(bool connected) override { calls.push_back("Connect(" + std::to_string(connected) + ")"); }
    void OnLoginResult(bool success, int userId) override
    {
        calls.push_back("Login(" + std::to_string(success) + ", " + std::to_string(userId) + ")");
    }
    void OnEnterRoomResult(bool success, int roomId, BYTE tag) override
    {
        calls.push_back("Enter(" + std::to_string(success) + ", " + std::to_string(roomId) + ", " +
                        std::to_string(tag) + ")");
    }
    void OnOnlineUsers(int count, const DWORD* ids, BYTE) override
    {
        // Adds each id after the count, as in "Online(3 2001 2002 2003)", so a count that
        // disagrees with the ids shows up in the line.
        std::string line = "Online(" + std::to_string(count);
        for (int i = 0; i < count; ++i)
            line += " " + std::to_string(ids[i]);
        calls.push_back(line + ")");
    }
    void OnUserInRoom(int entered, int userId, BYTE) override
    {
        calls.push_back("InRoom(" + std::to_string(entered) + ", " + std::to_string(userId) + ")");
    }
    void OnMicState(bool taken, int userId) override
    {
        calls.push_back("Mic(" + std::to_string(taken) + ", " + std::to_string(userId) + ")");
    }
    void OnLinkClosed() override { calls.push_back("LinkClosed"); }
    void OnChatMode(bool publicMode, int userId) override
    {
        calls.push_back("ChatMode(" + std::to_string(publicMode) + ", " + std::to_string(userId) + ")");
    }
    void OnCameraState(int state, int userId) override
    {
        calls.push_back("CameraState(" + std::to_string(state) + ", " + std::to_string(userId) + ")");
    }
    void OnVideoFrame(int userId, const BYTE*, DWORD length, const BITMAPINFOHEADER* header) override
    {
        lastHeader = *header;
        calls.push_back("Frame(" + std::to_string(userId) + ", " + std::to_string(length) + ")");
    }
    void OnAudioData(int userId, const BYTE*, DWORD length, const WAVEFORMATEX* format) override
    {
        calls.push_back("Audio(" + std::to_string(userId) + ", " + std::to_string(length) + ", " +
                        std::to_string(format->wBitsPerSample) + ")");
    }
    void OnDeviceVolume(int volume) override { calls.push_back("Volume(" + std::to_string(volume) + ")"); }
    void OnOtherDeviceVolume(int volume) override { calls.push_back("OtherVolume(" + std::to_string(volume) + ")"); }
};

// No window is created for this value. The tests need only that Init and the notices name the same
// handle.
HWND const kNotifyWindow = reinterpret_cast<HWND>(0x1234);

class ChatRoomClientTest : public ::testing::Test
{
protected:
    // The client is built from the core and the settings folder, so both must be declared before
    // it. Making the folder deletes old settings files, and each test therefore starts without
    // any.
    ChatRoomClientTest() : m_settings("camroom_client_test"), m_client(m_core, m_settings.Path()) {}
    void Start()
    {
        ASSERT_TRUE(m_client.Init(kNotifyWindow, &m_sink, false, true));
        m_core.calls.clear();
    }
    void Notice(UINT message, WPARAM wParam, LPARAM lParam)
    {
        m_client.DispatchNotify(kNotifyWindow, message, wParam, lParam);
    }
    // An lParam of 0 means the login succeeded, which makes the id the client's own. The resulting
    // sink and SDK lines are dropped.
    void LoggedInAs(int id)
    {
        Notice(WM_BRAC_LOGIN, id, 0);
        m_sink.calls.clear();
        m_core.calls.clear();
    }

    FakeAnyChatCore m_core;
    SettingsFolder m_settings;
    RecordingSink m_sink;
    CChatRoomClient m_client;
};

// Pins the whole start sequence: version, SDK start, device lists, then the three callbacks. The
// fake reports whether the 100-byte version buffer arrived zeroed, and the 10 is the number of
// name slots offered. Both ids are -1 until a login and a room entry succeed.
TEST_F(ChatRoomClientTest, InitCallsTheSdkInOrderAndListsDevices)
{
    ASSERT_TRUE(m_client.Init(kNotifyWindow, &m_sink, false, true));
    const std::vector<std::string> expected = {
        "GetSDKVersion(100, zeroed)", "InitSDK(13)",          "EnumVideoCapture(10)",   "EnumAudioCapture(10)",
        "SetVideoDataCallBack(0)",    "SetAudioDataCallBack", "SetVolumeChangeCallBack"};
    EXPECT_EQ(m_core.calls, expected) << "got " << m_core.Joined();
    EXPECT_EQ(m_client.VideoDevices(), (std::vector<std::string>{"Cam A", "Cam B"}));
    EXPECT_EQ(m_client.AudioDevices(), (std::vector<std::string>{"Mic A"}));
    EXPECT_EQ(m_core.videoUser, &m_sink) << "the sink is the callbacks' user value";
    EXPECT_EQ(m_client.OwnUserId(), -1);
    EXPECT_EQ(m_client.RoomId(), -1);
}

// The flags start from 5; video adds 2 and audio adds 8, giving 5, 7, 13 and 15. Each case has a
// core and client of its own, so no earlier call can satisfy the check.
TEST_F(ChatRoomClientTest, InitFlagsFollowTheVideoAndAudioFlags)
{
    struct Case
    {
        bool video;
        bool audio;
        const char* init;
    };
    for (const Case& c : {Case{false, false, "InitSDK(5)"}, Case{true, false, "InitSDK(7)"},
                          Case{false, true, "InitSDK(13)"}, Case{true, true, "InitSDK(15)"}}) {
        FakeAnyChatCore core;
        CChatRoomClient client(core, m_settings.Path());
        client.Init(kNotifyWindow, &m_sink, c.video, c.audio);
        EXPECT_TRUE(core.Called(c.init)) << "got " << core.Joined() << " expected " << c.init;
    }
}

// A nonzero InitSDK result, here 3, must end Init at once: no device is listed and no callback is
// registered.
TEST_F(ChatRoomClientTest, FailedInitDoesNothingElse)
{
    m_core.initResult = 3;
    EXPECT_FALSE(m_client.Init(kNotifyWindow, &m_sink, false, true));
    EXPECT_EQ(m_core.calls, (std::vector<std::string>{"GetSDKVersion(100, zeroed)", "InitSDK(13)"}))
        << "got " << m_core.Joined();
    EXPECT_TRUE(m_client.VideoDevices().empty());
}

// The rows run in order on one client, so each starts from the state the last one left. The third
// row switches video off again so that the fourth can show a real device name both switching it on
// and reaching the SDK.
TEST_F(ChatRoomClientTest, DeviceNamesSwitchTheOwnCaptureOnAndOff)
{
    Start();
    struct Case
    {
        const char* name;
        bool videoOn;
        const char* call;  // nullptr: no SDK call
    };
    const Case cases[] = {
        {"默认关闭视频设备", false, nullptr},
        {"", true, nullptr},
        {"默认关闭视频设备", false, nullptr},
        {"Cam B", true, "SelectVideoCapture(Cam B)"},
    };
    for (const Case& c : cases) {
        m_core.calls.clear();
        m_client.SelectVideoDevice(c.name);
        EXPECT_EQ(m_client.OwnVideoOn(), c.videoOn) << "after '" << c.name << "'";
        EXPECT_EQ(m_core.calls.size(), c.call ? 1u : 0u) << "after '" << c.name << "': " << m_core.Joined();
        if (c.call) {
            EXPECT_TRUE(m_core.Called(c.call)) << "got " << m_core.Joined();
        }
    }
    // Audio and video each have an off-name and a flag of their own; the video off-name given to
    // the audio side switches audio on.
    m_client.SelectAudioDevice("默认关闭音频设备");
    EXPECT_FALSE(m_client.OwnAudioOn());
    EXPECT_TRUE(m_client.OwnVideoOn()) << "audio names leave the video flag alone";
    m_client.SelectAudioDevice("默认关闭视频设备");
    EXPECT_TRUE(m_client.OwnAudioOn()) << "the video off-name is an ordinary audio device";
}

// The own user goes by two names, -1 and the id from the login, and a switched-off device has to
// hold for both. Opening then returns false without an SDK call, while another user's camera and
// sound still open.
TEST_F(ChatRoomClientTest, OwnCaptureStaysShutWhetherNamedByMinusOneOrOwnId)
{
    Start();
    LoggedInAs(4321);
    m_client.SelectVideoDevice("默认关闭视频设备");
    m_client.SelectAudioDevice("默认关闭音频设备");
    m_core.calls.clear();
    EXPECT_FALSE(m_client.OpenCamera(-1));
    EXPECT_FALSE(m_client.OpenCamera(4321));
    EXPECT_FALSE(m_client.OpenSpeak(-1));
    EXPECT_FALSE(m_client.OpenSpeak(4321));
    EXPECT_TRUE(m_core.calls.empty()) << "got " << m_core.Joined();
    EXPECT_TRUE(m_client.OpenCamera(2002));
    EXPECT_TRUE(m_client.OpenSpeak(2002));
    // Notices naming the own id open nothing of it either.
    m_core.calls.clear();
    Notice(WM_BRAC_USER_IN_ROOM, 4321, 1);
    // The own id is put in the online list on purpose, since the client opens everyone it finds
    // there.
    m_core.onlineIds = {4321, 2002};
    Notice(WM_BRAC_ONLINE_USERS, 2, 7043);
    // The text "(4321, 1)" ends both the Camera and the Speak line, so one search covers both
    // kinds of opening.
    for (const std::string& call : m_core.calls) {
        EXPECT_EQ(call.find("(4321, 1)"), std::string::npos) << "the own capture opened: " << call;
    }
    EXPECT_TRUE(m_core.Called("Camera(2002, 1)")) << "got " << m_core.Joined();
    // Closing is always passed on.
    EXPECT_TRUE(m_client.CloseCamera(-1));
    EXPECT_TRUE(m_core.Called("Camera(-1, 0)"));
}

// Before Init there is no window to compare with, so a null handle must not pass as a match.
TEST_F(ChatRoomClientTest, NoticesBeforeInitAreIgnoredEvenForANullWindow)
{
    m_client.DispatchNotify(nullptr, WM_BRAC_LOGIN, 55, 0);
    EXPECT_EQ(m_client.OwnUserId(), -1) << "a notice before Init set the own user id";
}

// Three reasons to ignore a notice: a handle other than the one given to Init, the numbers 1224
// and 1237 outside the range, and 1232 to 1234 within it. The own id stays -1, so the login sent
// to the other window had no effect.
TEST_F(ChatRoomClientTest, NoticesForOtherWindowsOrOutsideTheRangeAreIgnored)
{
    Start();
    m_client.DispatchNotify(reinterpret_cast<HWND>(0x999), WM_BRAC_LOGIN, 55, 0);
    Notice(1224, 55, 0);
    Notice(1237, 55, 0);
    for (UINT ignored : {1232u, 1233u, 1234u})
        Notice(ignored, 55, 1);
    EXPECT_TRUE(m_sink.calls.empty()) << m_sink.calls.size() << " sink calls";
    EXPECT_EQ(m_client.OwnUserId(), -1);
}

// Shows how the two message parameters map to sink arguments. Chat mode is inverted: an lParam of
// 0 arrives as publicMode 1. For a room entry the lParam is an error code, so 9 arrives as success
// 0, and the camera state is passed through as a number.
TEST_F(ChatRoomClientTest, NoticesBecomeSinkCalls)
{
    Start();
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* sinkCall;
    };
    const Case cases[] = {
        {WM_BRAC_CONNECT, 1, 0, "Connect(1)"},
        {WM_BRAC_CONNECT, 0, 0, "Connect(0)"},
        {WM_BRAC_LOGIN, 4321, 0, "Login(1, 4321)"},
        {WM_BRAC_MIC_STATE, 2002, 1, "Mic(1, 2002)"},
        {WM_BRAC_CAMERA_STATE, 2002, 2, "CameraState(2, 2002)"},
        {WM_BRAC_CHAT_MODE, 2002, 0, "ChatMode(1, 2002)"},
        {WM_BRAC_CHAT_MODE, 2002, 1, "ChatMode(0, 2002)"},
        {WM_BRAC_ENTER_ROOM, 7043, 9, "Enter(0, 7043, 0)"},
        {WM_BRAC_LINK_CLOSED, 0, 0, "LinkClosed"},
    };
    for (const Case& c : cases) {
        m_sink.calls.clear();
        Notice(c.message, c.wParam, c.lParam);
        // Must stop the test, as the next check indexes the first entry.
        ASSERT_EQ(m_sink.calls.size(), 1u) << "message " << c.message;
        EXPECT_EQ(m_sink.calls[0], c.sinkCall) << "message " << c.message;
    }
}

// The steps build on each other. Login error 5 leaves the id at -1 and a later 0 sets it; entry
// error 2 leaves the room at -1 and a later 0 sets it. A closed link then forgets the own id.
TEST_F(ChatRoomClientTest, FailedLoginOrEntryKeepsTheIds)
{
    Start();
    Notice(WM_BRAC_LOGIN, 4321, 5);
    EXPECT_EQ(m_client.OwnUserId(), -1);
    Notice(WM_BRAC_LOGIN, 4321, 0);
    EXPECT_EQ(m_client.OwnUserId(), 4321);
    Notice(WM_BRAC_ENTER_ROOM, 7043, 2);
    EXPECT_EQ(m_client.RoomId(), -1);
    Notice(WM_BRAC_ENTER_ROOM, 7043, 0);
    EXPECT_EQ(m_client.RoomId(), 7043);
    Notice(WM_BRAC_LINK_CLOSED, 0, 0);
    EXPECT_EQ(m_client.OwnUserId(), -1);
}

// A repeated entering notice must not add a second entry, or a single leaving notice would not
// empty the list. Leaving closes the member's camera and sound, in that order. Only the own user's
// leaving resets the room id.
TEST_F(ChatRoomClientTest, MembersEnteringAndLeavingKeepOneEntryEach)
{
    Start();
    LoggedInAs(4321);
    Notice(WM_BRAC_ENTER_ROOM, 7043, 0);
    m_core.calls.clear();
    Notice(WM_BRAC_USER_IN_ROOM, 2002, 1);
    Notice(WM_BRAC_USER_IN_ROOM, 2002, 1);
    EXPECT_EQ(m_client.UserIds(), std::vector<DWORD>{2002});
    EXPECT_TRUE(m_core.Called("Camera(2002, 1)") && m_core.Called("Speak(2002, 1)")) << "got " << m_core.Joined();
    m_core.calls.clear();
    Notice(WM_BRAC_USER_IN_ROOM, 2002, 0);
    EXPECT_TRUE(m_client.UserIds().empty());
    EXPECT_EQ(m_core.calls, (std::vector<std::string>{"Camera(2002, 0)", "Speak(2002, 0)"}))
        << "got " << m_core.Joined();
    EXPECT_EQ(m_client.RoomId(), 7043) << "another user leaving keeps the room";
    Notice(WM_BRAC_USER_IN_ROOM, 4321, 0);
    EXPECT_EQ(m_client.RoomId(), -1) << "the own user left";
    EXPECT_EQ(m_sink.calls.back(), "InRoom(0, 4321)");
}

// With nobody online the client asks for the count and stops there: no second query and no sink
// call.
TEST_F(ChatRoomClientTest, OnlineUsersReplaceTheListAndOpenEveryone)
{
    Start();
    m_core.onlineIds = {};
    Notice(WM_BRAC_ONLINE_USERS, 0, 7043);
    EXPECT_TRUE(m_sink.calls.empty()) << "no users: no sink call";
    EXPECT_EQ(m_core.calls, std::vector<std::string>{"GetOnlineUser(null)"}) << "got " << m_core.Joined();

    // User 9 is in the list beforehand so that the check can tell replacing from appending.
    Notice(WM_BRAC_USER_IN_ROOM, 9, 1);
    m_core.onlineIds = {2001, 2002, 2003};
    m_core.calls.clear();
    Notice(WM_BRAC_ONLINE_USERS, 3, 7043);
    EXPECT_EQ(m_client.UserIds(), (std::vector<DWORD>{2001, 2002, 2003}));
    EXPECT_EQ(m_sink.calls.back(), "Online(3 2001 2002 2003)");
    for (const char* call : {"GetOnlineUser(3)", "Camera(2001, 1)", "Speak(2003, 1)"}) {
        EXPECT_TRUE(m_core.Called(call)) << call << " missing from " << m_core.Joined();
    }
}

// The count query promises 4 users but the fetch delivers one and lowers the count to 1. The list
// and the sink must follow the second figure, since the other three slots were never filled.
TEST_F(ChatRoomClientTest, OnlineUsersFewerThanCountedAreNotReadPastWhatCame)
{
    Start();
    m_core.onlineIds = {2001};
    m_core.reportedCount = 4;
    Notice(WM_BRAC_ONLINE_USERS, 4, 7043);
    EXPECT_EQ(m_client.UserIds(), std::vector<DWORD>{2001});
    EXPECT_EQ(m_sink.calls.back(), "Online(1 2001)");
}

// After a successful entry the own camera and sound open only where the setting is present and
// "0"; an absent key, "1", "2" and "5" all leave them shut. In the last row video is "0" but the
// off-name is selected, and the device choice wins.
TEST_F(ChatRoomClientTest, RoomEntryAppliesTheOwnCaptureRule)
{
    struct Case
    {
        const char* selfVideo;  // nullptr: key absent
        const char* selfAudio;
        const char* videoDevice;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "", {}},         {"0", "0", "", {"Camera(-1, 1)", "Speak(-1, 1)"}},
        {"0", "1", "", {"Camera(-1, 1)"}},  {"2", "0", "", {"Speak(-1, 1)"}},
        {"0", "5", "默认关闭视频设备", {}},
    };
    for (const Case& c : cases) {
        // Every row reuses the same folder, and constructing it deletes the previous row's file,
        // so an absent key really is absent.
        SettingsFolder folder("camroom_client_rule");
        if (c.selfVideo)
            folder.Write("UserConfig.ini", "GameOption", "EnableSelfVideo", c.selfVideo);
        if (c.selfAudio)
            folder.Write("UserConfig.ini", "GameOption", "EnableSelfAudio", c.selfAudio);
        FakeAnyChatCore core;
        CChatRoomClient client(core, folder.Path());
        client.Init(kNotifyWindow, &m_sink, false, true);
        client.SelectVideoDevice(c.videoDevice);
        core.calls.clear();
        client.DispatchNotify(kNotifyWindow, WM_BRAC_ENTER_ROOM, 7043, 0);
        EXPECT_EQ(core.calls, c.expected)
            << "EnableSelfVideo " << (c.selfVideo ? c.selfVideo : "absent") << ", EnableSelfAudio "
            << (c.selfAudio ? c.selfAudio : "absent") << ": got " << core.Joined();
        // A failed entry reads nothing and opens nothing.
        core.calls.clear();
        client.DispatchNotify(kNotifyWindow, WM_BRAC_ENTER_ROOM, 7043, 1);
        EXPECT_TRUE(core.calls.empty()) << "got " << core.Joined();
    }
}

// Calls the stored callbacks directly, as the SDK would. The user value is the sink itself, so a
// null one leaves nowhere to deliver and the call is dropped: seven calls go in and four come out.
// Volume device 0 goes to OnDeviceVolume and device 1 to OnOtherDeviceVolume.
TEST_F(ChatRoomClientTest, MediaCallbacksGoToTheSinkOnlyWithAUserValue)
{
    Start();
    BITMAPINFOHEADER header{};
    header.biWidth = 320;
    header.biHeight = 240;
    BYTE pixels[16] = {};
    m_core.video(2002, pixels, 16, header, m_core.videoUser);
    m_core.video(2002, pixels, 16, header, nullptr);
    WAVEFORMATEX format{};
    format.wBitsPerSample = 16;
    m_core.audio(2003, pixels, 8, format, m_core.audioUser);
    m_core.audio(2003, pixels, 8, format, nullptr);
    m_core.volume(0, 40, m_core.volumeUser);
    m_core.volume(1, 41, m_core.volumeUser);
    m_core.volume(0, 42, nullptr);
    EXPECT_EQ(m_sink.calls,
              (std::vector<std::string>{"Frame(2002, 16)", "Audio(2003, 8, 16)", "Volume(40)", "OtherVolume(41)"}));
    EXPECT_EQ(m_sink.lastHeader.biWidth, 320);
}

// Leaving must empty the member list without waiting for a notice from the SDK. Both calls return
// true because the fake answers 0.
TEST_F(ChatRoomClientTest, LogoutAndLeaveForgetTheRoom)
{
    Start();
    Notice(WM_BRAC_USER_IN_ROOM, 2002, 1);
    Notice(WM_BRAC_ENTER_ROOM, 7043, 0);
    EXPECT_TRUE(m_client.LeaveRoom(7043));
    EXPECT_TRUE(m_client.UserIds().empty());
    EXPECT_TRUE(m_client.Logout());
    EXPECT_EQ(m_client.RoomId(), -1);
    EXPECT_TRUE(m_core.Called("LeaveRoom(7043)") && m_core.Called("Logout"));
}

}  // namespace
