/*
 * Drives a CVideoChatBridge against a fake AnyChat core and a recording event sender, checking
 * both sides of it. Commands such as StartChat and EnterRoom are compared with the call strings
 * the fake core logs. Window notices and media callbacks go in the other direction and are
 * compared byte by byte with the records that reach the sender. The fixture starts each test with
 * an initialised bridge and an empty call log; tests that need a session then log in, set the host
 * window and enter a room, in that order.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../../protocol/tests/RecordBytes.h"
#include "FakeAnyChatCore.h"
#include "IVideoChatEventSender.h"
#include "VideoChatBridge.h"

namespace {

struct SentEvent
{
    HWND host;
    HWND own;
    Bytes bytes;
    // Has to be worked out inside Send, on the calling thread: afterwards `bytes` is a heap copy
    // and the SDK thread's stack may be gone.
    bool onStack;
};

// True when `address` lies in the same reserved region as this thread's stack.
bool OnThisThreadsStack(const void* address)
{
    // Any local serves as a probe, since its address is on the current stack. Windows reserves a
    // thread's stack as one region, so AllocationBase is equal for all its pages even where their
    // protection differs.
    int local = 0;
    MEMORY_BASIC_INFORMATION stack{}, record{};
    VirtualQuery(&local, &stack, sizeof stack);
    VirtualQuery(address, &record, sizeof record);
    return stack.AllocationBase == record.AllocationBase;
}

class RecordingSender : public IVideoChatEventSender
{
public:
    // Copies the record because the pointer belongs to the caller and need not outlive the call.
    // The lock covers sends from an SDK thread; tests read `sent` without it, which is sound only
    // after that thread is joined.
    void Send(HWND host, HWND own, const void* record, DWORD size) override
    {
        std::lock_guard<std::mutex> hold(lock);
        const auto* bytes = static_cast<const std::uint8_t*>(record);
        sent.push_back({host, own, Bytes(bytes, bytes + size), OnThisThreadsStack(record)});
    }
    std::mutex lock;
    std::vector<SentEvent> sent;
};

// Two different values, so an event with host and own window swapped fails the comparison.
HWND const kWindow = reinterpret_cast<HWND>(0x2222);
HWND const kHost = reinterpret_cast<HWND>(0x3333);

class VideoChatBridgeTest : public ::testing::Test
{
protected:
    VideoChatBridgeTest() : m_settings("camroom_bridge_test") {}
    void SetUp() override
    {
        m_bridge = std::make_unique<CVideoChatBridge>(m_core, m_sender, m_settings.Path());
        m_bridge->SetOwnWindow(kWindow);
        m_bridge->Init(kWindow);
        // Drops what Init logged, so a test's expected list starts with its own first command.
        m_core.calls.clear();
    }
    void Notice(UINT message, WPARAM wParam, LPARAM lParam) { m_bridge->OnNotifyMessage(message, wParam, lParam); }
    // Brings the bridge to user 4321 in room 42, with 7 as the last StartChat argument; the core
    // sees that room as 7043. Tests count `sent` from zero afterwards, so nothing here may produce
    // an event.
    void StartAndEnter()
    {
        m_bridge->StartChat(4321, "pw", "10.0.0.5", 8906, 1, 7);
        Notice(WM_BRAC_LOGIN, 4321, 0);
        m_bridge->SetHostWindow(kHost);
        m_bridge->EnterRoom(42);
        m_core.calls.clear();
    }

    FakeAnyChatCore m_core;
    RecordingSender m_sender;
    SettingsFolder m_settings;
    // Declared last so that it is destroyed first: the bridge's destructor still calls into
    // m_core, and the bridge was built on m_sender too.
    std::unique_ptr<CVideoChatBridge> m_bridge;
};

TEST_F(VideoChatBridgeTest, InitGivesTheWindowAndAudioOnlyFlags)
{
    EXPECT_EQ(m_core.initWindow, kWindow);
    // SetUp has already cleared the log of m_core, so a second bridge on a fresh core is needed to
    // see the InitSDK call. The core is declared first to outlive that bridge.
    FakeAnyChatCore core;
    CVideoChatBridge bridge(core, m_sender, m_settings.Path());
    bridge.Init(kWindow);
    EXPECT_TRUE(core.Called("InitSDK(13)")) << "got " << core.Joined();
}

TEST_F(VideoChatBridgeTest, DisabledStartConnectsNothingAndLaterCommandsDoNothing)
{
    // The fifth argument is 0 here and 1 in the other tests; with 0 the bridge stays disabled and
    // even EnterRoom must not reach the core.
    m_bridge->StartChat(4321, "pw", "10.0.0.5", 8906, 0, 7);
    m_bridge->EnterRoom(1);
    m_bridge->Camera(1, 2002);
    m_bridge->Speak(0, 2002);
    m_bridge->LeaveRoom(1);
    EXPECT_TRUE(m_core.calls.empty()) << "got " << m_core.Joined();
    EXPECT_FALSE(m_bridge->Enabled());
}

TEST_F(VideoChatBridgeTest, StartChoosesDevicesFromVideoIniConnectsAndLogsIn)
{
    m_settings.Write("Video.ini", "Video", "strVideo", "Cam B");
    m_settings.Write("Video.ini", "Audio", "strAudio", "默认关闭音频设备");
    // The id is above 2147483647, so a signed conversion would show up as a negative number in
    // Login. The 20-character password must arrive cut to its first 15, ending in "o".
    m_bridge->StartChat(4000000000u, "abcdefghijklmnopqrst", "video.example", 8906, 1, 7);
    const std::vector<std::string> expected = {"EnumVideoCapture(10)", "EnumAudioCapture(10)",
                                               "SelectVideoCapture(Cam B)", "Connect(video.example, 8906)",
                                               "Login(4000000000, abcdefghijklmno, 0)"};
    EXPECT_EQ(m_core.calls, expected) << "got " << m_core.Joined();
    EXPECT_FALSE(m_bridge->Client().OwnAudioOn());
    m_core.calls.clear();
    m_bridge->EnterRoom(42);
    EXPECT_EQ(m_core.calls, std::vector<std::string>{"EnterRoom(7043, \"\", 0)"}) << "got " << m_core.Joined();
}

TEST_F(VideoChatBridgeTest, NoDevicesMeansNoSettingIsRead)
{
    // This value would switch the own video off if it were read; with an empty device list
    // OwnVideoOn must stay true.
    m_settings.Write("Video.ini", "Video", "strVideo", "默认关闭视频设备");
    m_core.videoNames.clear();
    m_bridge->StartChat(1, "", "s", 1, 1, 0);
    EXPECT_TRUE(m_bridge->Client().OwnVideoOn()) << "the setting was applied without a video device";
}

TEST_F(VideoChatBridgeTest, RoomNoticesBecomeZeroFilledEvents)
{
    StartAndEnter();
    Notice(WM_BRAC_ENTER_ROOM, 7043, 5);  // a failed entry is reported too
    std::vector<DWORD> thirty;
    for (DWORD i = 0; i < 30; ++i)
        thirty.push_back(3000 + i);
    // The notice carries just the count and the room, so the ids have to be in the core before it
    // is delivered.
    m_core.onlineIds = thirty;
    Notice(WM_BRAC_ONLINE_USERS, 30, 7043);
    Notice(WM_BRAC_USER_IN_ROOM, 2002, 1);
    Notice(WM_BRAC_CAMERA_STATE, 2002, 2);
    // These reach the client but send nothing to the host.
    Notice(WM_BRAC_CONNECT, 1, 0);
    Notice(WM_BRAC_MIC_STATE, 2002, 1);
    Notice(WM_BRAC_CHAT_MODE, 2002, 1);

    std::vector<Bytes> expected;
    Bytes enter = ReferenceEvent(3);
    Put32(enter, 0x04, 4321);
    Put32(enter, 0x30, 1);
    expected.push_back(enter);
    Bytes online = ReferenceEvent(7);
    Put32(online, 0x08, 30);
    // The count stays 30 but only 21 ids fit: they start at 0x10, and 16 + 21 * 4 = 100 bytes, the
    // size that also precedes the pixels in a frame record.
    for (int i = 0; i < 21; ++i)
        Put32(online, 0x10 + 4 * i, 3000 + i);
    expected.push_back(online);
    Bytes inRoom = ReferenceEvent(5);
    Put32(inRoom, 0x04, 2002);
    Put32(inRoom, 0x30, 1);
    expected.push_back(inRoom);
    Bytes camera = ReferenceEvent(10);
    Put32(camera, 0x04, 2002);
    Put32(camera, 0x10, 2);
    expected.push_back(camera);

    // Stops here on a mismatch because the loop indexes `sent` by the expected count. Seven
    // notices went in after StartAndEnter and four events must come out.
    ASSERT_EQ(m_sender.sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(FirstDifference(m_sender.sent[i].bytes, expected[i]), "") << "event " << i;
        EXPECT_EQ(m_sender.sent[i].host, kHost);
        EXPECT_EQ(m_sender.sent[i].own, kWindow);
    }
}

TEST_F(VideoChatBridgeTest, WithoutAHostWindowNothingIsSent)
{
    m_bridge->StartChat(4321, "pw", "s", 1, 1, 0);
    Notice(WM_BRAC_ENTER_ROOM, 1, 0);
    Notice(WM_BRAC_USER_IN_ROOM, 2002, 1);
    EXPECT_TRUE(m_sender.sent.empty());
}

TEST_F(VideoChatBridgeTest, MediaCallbacksSendFramesAndLevelsFromTheSdkThread)
{
    StartAndEnter();
    std::vector<std::uint8_t> big(640 * 480 * 3, 0x42);
    std::vector<std::int16_t> samples(1600, 0);
    // A single non-zero sample among 1600: the level is expected as 5301, whereas a plain average
    // would vanish to 0.
    samples[10] = 301;
    std::thread sdk([&] {
        BITMAPINFOHEADER header{};
        header.biSize = 40;
        header.biWidth = 640;
        header.biHeight = 480;
        header.biPlanes = 1;
        header.biBitCount = 24;
        m_core.video(2002, big.data(), static_cast<DWORD>(big.size()), header, m_core.videoUser);
        // At 32 bits, 640 * 480 needs 1228800 bytes but the buffer holds 921600, so this call must
        // send nothing.
        header.biBitCount = 32;  // a header the pixels do not match
        m_core.video(2002, big.data(), static_cast<DWORD>(big.size()), header, m_core.videoUser);
        WAVEFORMATEX format{};
        format.nChannels = 1;
        format.wBitsPerSample = 16;
        m_core.audio(2003, samples.data(), 3200, format, m_core.audioUser);
        format.wBitsPerSample = 8;
        m_core.audio(2003, samples.data(), 3200, format, m_core.audioUser);
        format.wBitsPerSample = 16;
        m_core.audio(2003, nullptr, 3200, format, m_core.audioUser);
    });
    sdk.join();
    // Five callbacks, two events: the mismatched header, the 8-bit format and the null sample
    // pointer are each dropped.
    ASSERT_EQ(m_sender.sent.size(), 2u);
    const Bytes& frame = m_sender.sent[0].bytes;
    // 76032 is 176 * 144 * 3, so the 640 x 480 picture was reduced before sending; the width read
    // at 0x3C confirms it.
    ASSERT_EQ(frame.size(), 100u + 76032u);
    EXPECT_EQ(frame[0x02], 1);
    std::int32_t width;
    std::memcpy(&width, &frame[0x3C], 4);
    EXPECT_EQ(width, 176);
    Bytes level = ReferenceEvent(2);
    Put32(level, 0x04, 2003);
    Put32(level, 0x10, 5301);
    Put32(level, 0x30, 1);
    EXPECT_EQ(FirstDifference(m_sender.sent[1].bytes, level), "");
}

// The record of a frame must not live on the SDK thread's stack: check where it lies.
TEST_F(VideoChatBridgeTest, FrameRecordsAreNotOnTheSdkThreadsStack)
{
    StartAndEnter();
    // Covers both paths: 320 x 240 goes out at full size, 230400 bytes of pixels, while 640 x 480
    // is reduced to 76032.
    for (int width : {320, 640}) {
        const int height = width * 3 / 4;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3, 0x24);
        std::thread sdk([&] {
            BITMAPINFOHEADER header{};
            header.biSize = 40;
            header.biWidth = width;
            header.biHeight = height;
            header.biPlanes = 1;
            header.biBitCount = 24;
            m_core.video(2002, pixels.data(), static_cast<DWORD>(pixels.size()), header, m_core.videoUser);
        });
        sdk.join();
    }
    ASSERT_EQ(m_sender.sent.size(), 2u);
    for (const SentEvent& sent : m_sender.sent)
        EXPECT_FALSE(sent.onStack) << "a record of " << sent.bytes.size() << " bytes was on the stack";
    EXPECT_EQ(m_sender.sent[0].bytes.size(), 100u + 230400u);
    EXPECT_EQ(m_sender.sent[1].bytes.size(), 100u + 76032u);
}

TEST_F(VideoChatBridgeTest, LeaveClosesEveryKnownCaptureThenTheOwnThenLeaves)
{
    StartAndEnter();
    m_core.onlineIds = {2001, 2002};
    Notice(WM_BRAC_ONLINE_USERS, 2, 7043);
    m_core.calls.clear();
    m_bridge->LeaveRoom(42);
    // The users from the online notice are closed first, camera before microphone, then the own id
    // 4321, and the room is left last.
    const std::vector<std::string> expected = {"Camera(2001, 0)", "Speak(2001, 0)", "Camera(2002, 0)", "Speak(2002, 0)",
                                               "Camera(4321, 0)", "Speak(4321, 0)", "LeaveRoom(7043)"};
    EXPECT_EQ(m_core.calls, expected) << "got " << m_core.Joined();
}

TEST_F(VideoChatBridgeTest, CommandsAfterTheHostWindowIsClearedReachTheClientOnly)
{
    StartAndEnter();
    m_bridge->SetHostWindow(nullptr);
    // The bridge takes the switch first and the user second; the core call has them the other way
    // round, as Camera(2002, 1).
    m_bridge->Camera(1, 2002);
    Notice(WM_BRAC_USER_IN_ROOM, 2002, 1);
    EXPECT_TRUE(m_core.Called("Camera(2002, 1)")) << "got " << m_core.Joined();
    EXPECT_TRUE(m_sender.sent.empty());
    m_bridge->SetHostWindow(kHost);
    Notice(WM_BRAC_USER_IN_ROOM, 2003, 1);
    EXPECT_EQ(m_sender.sent.size(), 1u);
}

TEST_F(VideoChatBridgeTest, DestructionClosesLeavesLogsOutAndReleases)
{
    StartAndEnter();
    m_bridge.reset();
    // Unlike LeaveRoom, destruction passes -1 in place of user and room ids. Logout must precede
    // Release.
    const std::vector<std::string> expected = {"Camera(-1, 0)", "Speak(-1, 0)", "LeaveRoom(-1)", "Logout", "Release"};
    EXPECT_EQ(m_core.calls, expected) << "got " << m_core.Joined();
}

}  // namespace
