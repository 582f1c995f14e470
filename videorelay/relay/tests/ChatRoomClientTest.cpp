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
    std::vector<std::string> calls;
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

HWND const kNotifyWindow = reinterpret_cast<HWND>(0x1234);

class ChatRoomClientTest : public ::testing::Test
{
protected:
    ChatRoomClientTest() : settings_("camroom_client_test"), client_(core_, settings_.Path()) {}
    void Start()
    {
        ASSERT_TRUE(client_.Init(kNotifyWindow, &sink_, false, true));
        core_.calls.clear();
    }
    void Notice(UINT message, WPARAM wParam, LPARAM lParam)
    {
        client_.DispatchNotify(kNotifyWindow, message, wParam, lParam);
    }
    void LoggedInAs(int id)
    {
        Notice(WM_BRAC_LOGIN, id, 0);
        sink_.calls.clear();
        core_.calls.clear();
    }

    FakeAnyChatCore core_;
    SettingsFolder settings_;
    RecordingSink sink_;
    CChatRoomClient client_;
};

TEST_F(ChatRoomClientTest, InitCallsTheSdkInOrderAndListsDevices)
{
    ASSERT_TRUE(client_.Init(kNotifyWindow, &sink_, false, true));
    const std::vector<std::string> expected = {
        "GetSDKVersion(100, zeroed)", "InitSDK(13)",          "EnumVideoCapture(10)",   "EnumAudioCapture(10)",
        "SetVideoDataCallBack(0)",    "SetAudioDataCallBack", "SetVolumeChangeCallBack"};
    EXPECT_EQ(core_.calls, expected) << "got " << core_.Joined();
    EXPECT_EQ(client_.VideoDevices(), (std::vector<std::string>{"Cam A", "Cam B"}));
    EXPECT_EQ(client_.AudioDevices(), (std::vector<std::string>{"Mic A"}));
    EXPECT_EQ(core_.videoUser, &sink_) << "the sink is the callbacks' user value";
    EXPECT_EQ(client_.OwnUserId(), -1);
    EXPECT_EQ(client_.RoomId(), -1);
}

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
        CChatRoomClient client(core, settings_.Path());
        client.Init(kNotifyWindow, &sink_, c.video, c.audio);
        EXPECT_TRUE(core.Called(c.init)) << "got " << core.Joined() << " expected " << c.init;
    }
}

TEST_F(ChatRoomClientTest, FailedInitDoesNothingElse)
{
    core_.initResult = 3;
    EXPECT_FALSE(client_.Init(kNotifyWindow, &sink_, false, true));
    EXPECT_EQ(core_.calls, (std::vector<std::string>{"GetSDKVersion(100, zeroed)", "InitSDK(13)"}))
        << "got " << core_.Joined();
    EXPECT_TRUE(client_.VideoDevices().empty());
}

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
        core_.calls.clear();
        client_.SelectVideoDevice(c.name);
        EXPECT_EQ(client_.OwnVideoOn(), c.videoOn) << "after '" << c.name << "'";
        EXPECT_EQ(core_.calls.size(), c.call ? 1u : 0u) << "after '" << c.name << "': " << core_.Joined();
        if (c.call) {
            EXPECT_TRUE(core_.Called(c.call)) << "got " << core_.Joined();
        }
    }
    client_.SelectAudioDevice("默认关闭音频设备");
    EXPECT_FALSE(client_.OwnAudioOn());
    EXPECT_TRUE(client_.OwnVideoOn()) << "audio names leave the video flag alone";
    client_.SelectAudioDevice("默认关闭视频设备");
    EXPECT_TRUE(client_.OwnAudioOn()) << "the video off-name is an ordinary audio device";
}

TEST_F(ChatRoomClientTest, OwnCaptureStaysShutWhetherNamedByMinusOneOrOwnId)
{
    Start();
    LoggedInAs(4321);
    client_.SelectVideoDevice("默认关闭视频设备");
    client_.SelectAudioDevice("默认关闭音频设备");
    core_.calls.clear();
    EXPECT_FALSE(client_.OpenCamera(-1));
    EXPECT_FALSE(client_.OpenCamera(4321));
    EXPECT_FALSE(client_.OpenSpeak(-1));
    EXPECT_FALSE(client_.OpenSpeak(4321));
    EXPECT_TRUE(core_.calls.empty()) << "got " << core_.Joined();
    EXPECT_TRUE(client_.OpenCamera(2002));
    EXPECT_TRUE(client_.OpenSpeak(2002));
    // Notices naming the own id open nothing of it either.
    core_.calls.clear();
    Notice(WM_BRAC_USER_IN_ROOM, 4321, 1);
    core_.onlineIds = {4321, 2002};
    Notice(WM_BRAC_ONLINE_USERS, 2, 7043);
    for (const std::string& call : core_.calls) {
        EXPECT_EQ(call.find("(4321, 1)"), std::string::npos) << "the own capture opened: " << call;
    }
    EXPECT_TRUE(core_.Called("Camera(2002, 1)")) << "got " << core_.Joined();
    // Closing is always passed on.
    EXPECT_TRUE(client_.CloseCamera(-1));
    EXPECT_TRUE(core_.Called("Camera(-1, 0)"));
}

TEST_F(ChatRoomClientTest, NoticesBeforeInitAreIgnoredEvenForANullWindow)
{
    client_.DispatchNotify(nullptr, WM_BRAC_LOGIN, 55, 0);
    EXPECT_EQ(client_.OwnUserId(), -1) << "a notice before Init set the own user id";
}

TEST_F(ChatRoomClientTest, NoticesForOtherWindowsOrOutsideTheRangeAreIgnored)
{
    Start();
    client_.DispatchNotify(reinterpret_cast<HWND>(0x999), WM_BRAC_LOGIN, 55, 0);
    Notice(1224, 55, 0);
    Notice(1237, 55, 0);
    for (UINT ignored : {1232u, 1233u, 1234u})
        Notice(ignored, 55, 1);
    EXPECT_TRUE(sink_.calls.empty()) << sink_.calls.size() << " sink calls";
    EXPECT_EQ(client_.OwnUserId(), -1);
}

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
        sink_.calls.clear();
        Notice(c.message, c.wParam, c.lParam);
        ASSERT_EQ(sink_.calls.size(), 1u) << "message " << c.message;
        EXPECT_EQ(sink_.calls[0], c.sinkCall) << "message " << c.message;
    }
}

TEST_F(ChatRoomClientTest, FailedLoginOrEntryKeepsTheIds)
{
    Start();
    Notice(WM_BRAC_LOGIN, 4321, 5);
    EXPECT_EQ(client_.OwnUserId(), -1);
    Notice(WM_BRAC_LOGIN, 4321, 0);
    EXPECT_EQ(client_.OwnUserId(), 4321);
    Notice(WM_BRAC_ENTER_ROOM, 7043, 2);
    EXPECT_EQ(client_.RoomId(), -1);
    Notice(WM_BRAC_ENTER_ROOM, 7043, 0);
    EXPECT_EQ(client_.RoomId(), 7043);
    Notice(WM_BRAC_LINK_CLOSED, 0, 0);
    EXPECT_EQ(client_.OwnUserId(), -1);
}

TEST_F(ChatRoomClientTest, MembersEnteringAndLeavingKeepOneEntryEach)
{
    Start();
    LoggedInAs(4321);
    Notice(WM_BRAC_ENTER_ROOM, 7043, 0);
    core_.calls.clear();
    Notice(WM_BRAC_USER_IN_ROOM, 2002, 1);
    Notice(WM_BRAC_USER_IN_ROOM, 2002, 1);
    EXPECT_EQ(client_.UserIds(), std::vector<DWORD>{2002});
    EXPECT_TRUE(core_.Called("Camera(2002, 1)") && core_.Called("Speak(2002, 1)")) << "got " << core_.Joined();
    core_.calls.clear();
    Notice(WM_BRAC_USER_IN_ROOM, 2002, 0);
    EXPECT_TRUE(client_.UserIds().empty());
    EXPECT_EQ(core_.calls, (std::vector<std::string>{"Camera(2002, 0)", "Speak(2002, 0)"})) << "got " << core_.Joined();
    EXPECT_EQ(client_.RoomId(), 7043) << "another user leaving keeps the room";
    Notice(WM_BRAC_USER_IN_ROOM, 4321, 0);
    EXPECT_EQ(client_.RoomId(), -1) << "the own user left";
    EXPECT_EQ(sink_.calls.back(), "InRoom(0, 4321)");
}

TEST_F(ChatRoomClientTest, OnlineUsersReplaceTheListAndOpenEveryone)
{
    Start();
    core_.onlineIds = {};
    Notice(WM_BRAC_ONLINE_USERS, 0, 7043);
    EXPECT_TRUE(sink_.calls.empty()) << "no users: no sink call";
    EXPECT_EQ(core_.calls, std::vector<std::string>{"GetOnlineUser(null)"}) << "got " << core_.Joined();

    Notice(WM_BRAC_USER_IN_ROOM, 9, 1);
    core_.onlineIds = {2001, 2002, 2003};
    core_.calls.clear();
    Notice(WM_BRAC_ONLINE_USERS, 3, 7043);
    EXPECT_EQ(client_.UserIds(), (std::vector<DWORD>{2001, 2002, 2003}));
    EXPECT_EQ(sink_.calls.back(), "Online(3 2001 2002 2003)");
    for (const char* call : {"GetOnlineUser(3)", "Camera(2001, 1)", "Speak(2003, 1)"}) {
        EXPECT_TRUE(core_.Called(call)) << call << " missing from " << core_.Joined();
    }
}

TEST_F(ChatRoomClientTest, OnlineUsersFewerThanCountedAreNotReadPastWhatCame)
{
    Start();
    core_.onlineIds = {2001};
    core_.reportedCount = 4;
    Notice(WM_BRAC_ONLINE_USERS, 4, 7043);
    EXPECT_EQ(client_.UserIds(), std::vector<DWORD>{2001});
    EXPECT_EQ(sink_.calls.back(), "Online(1 2001)");
}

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
        SettingsFolder folder("camroom_client_rule");
        if (c.selfVideo)
            folder.Write("UserConfig.ini", "GameOption", "EnableSelfVideo", c.selfVideo);
        if (c.selfAudio)
            folder.Write("UserConfig.ini", "GameOption", "EnableSelfAudio", c.selfAudio);
        FakeAnyChatCore core;
        CChatRoomClient client(core, folder.Path());
        client.Init(kNotifyWindow, &sink_, false, true);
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

TEST_F(ChatRoomClientTest, MediaCallbacksGoToTheSinkOnlyWithAUserValue)
{
    Start();
    BITMAPINFOHEADER header{};
    header.biWidth = 320;
    header.biHeight = 240;
    BYTE pixels[16] = {};
    core_.video(2002, pixels, 16, header, core_.videoUser);
    core_.video(2002, pixels, 16, header, nullptr);
    WAVEFORMATEX format{};
    format.wBitsPerSample = 16;
    core_.audio(2003, pixels, 8, format, core_.audioUser);
    core_.audio(2003, pixels, 8, format, nullptr);
    core_.volume(0, 40, core_.volumeUser);
    core_.volume(1, 41, core_.volumeUser);
    core_.volume(0, 42, nullptr);
    EXPECT_EQ(sink_.calls,
              (std::vector<std::string>{"Frame(2002, 16)", "Audio(2003, 8, 16)", "Volume(40)", "OtherVolume(41)"}));
    EXPECT_EQ(sink_.lastHeader.biWidth, 320);
}

TEST_F(ChatRoomClientTest, LogoutAndLeaveForgetTheRoom)
{
    Start();
    Notice(WM_BRAC_USER_IN_ROOM, 2002, 1);
    Notice(WM_BRAC_ENTER_ROOM, 7043, 0);
    EXPECT_TRUE(client_.LeaveRoom(7043));
    EXPECT_TRUE(client_.UserIds().empty());
    EXPECT_TRUE(client_.Logout());
    EXPECT_EQ(client_.RoomId(), -1);
    EXPECT_TRUE(core_.Called("LeaveRoom(7043)") && core_.Called("Logout"));
}

}  // namespace
