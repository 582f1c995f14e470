// camroom under Wine, driven by the stand-in video host, with the stand-in SDK behind it.
// Each test runs the relay from a folder of its own with its own Video.ini and UserConfig.ini.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "VideoHostControl.h"
#include "WinTest.h"

namespace {

using Event = std::map<std::string, std::string>;

// A missing file gives an empty string rather than an error, so callers can poll a log that has
// not been created yet. Binary mode leaves line ends as they are.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One relay in its own folder, started by one video host.
class RelayRun
{
public:
    // Builds bin\e2e\name with copies of the relay and its SDK library, so that each name has
    // settings and logs of its own. Start must come after, as the relay is run from this folder.
    RelayRun(const std::string& name, const std::string& scenario)
    {
        const std::string bin = ProgramFolder();
        CreateDirectoryA((bin + "\\e2e").c_str(), nullptr);
        m_folder = bin + "\\e2e\\" + name;
        CreateDirectoryA(m_folder.c_str(), nullptr);
        CopyFileA((bin + "\\camroom.exe").c_str(), (m_folder + "\\camroom.exe").c_str(), FALSE);
        CopyFileA((bin + "\\BRAnyChatCore.dll").c_str(), (m_folder + "\\BRAnyChatCore.dll").c_str(), FALSE);
        // Leftovers would mislead: an old events.log already contains " pid=" and an old calls.log
        // may hold the very call a test waits for.
        for (const char* file : {"Video.ini", "UserConfig.ini", "calls.log", "events.log"})
            DeleteFileA((m_folder + "\\" + file).c_str());
        std::ofstream(m_folder + "\\scenario.txt") << scenario;
        // Set in the test's own process and inherited by the host and then by the relay. They are
        // process-wide, so the run constructed last decides them, and they must be set before
        // Start.
        SetEnvironmentVariableA("BRAC_SCENARIO", (m_folder + "\\scenario.txt").c_str());
        SetEnvironmentVariableA("BRAC_CALL_LOG", (m_folder + "\\calls.log").c_str());
    }

    // Asks the host to exit first, which makes the relay end by its own watch; that looks once a
    // second, so 3 seconds are allowed before it is terminated. Otherwise a leftover relay could
    // hold the copied files open for the next run.
    ~RelayRun()
    {
        if (m_host && m_host->IsRunning())
            Line("exit");
        if (m_relay && !m_relay->WaitForExit(3000))
            m_relay->Terminate();
    }

    void Setting(const char* file, const char* section, const char* key, const char* value)
    {
        // The full path matters: given a bare file name, this function writes to the Windows
        // folder.
        WritePrivateProfileStringA(section, key, value, (m_folder + "\\" + file).c_str());
    }

    // Starts the host, which starts the relay; true when both windows are there.
    bool Start()
    {
        m_host = wintest::Process::Start("\"" + ProgramFolder() + "\\videohost.exe\" --relay \"" + m_folder +
                                         "\\camroom.exe\" --events \"" + m_folder + "\\events.log\"");
        if (!m_host)
            return false;
        // Limited to the new host's process id, so a host window from another run is not taken for
        // this one.
        m_hostWindow = wintest::WaitForWindow(VIDEOHOST_WINDOW_CLASS, VIDEOHOST_WINDOW_CAPTION, 15000, m_host->Id());
        if (!m_hostWindow)
            return false;
        // The result of this wait is dropped; whether the relay came up is decided by the process
        // and window looked up below.
        wintest::WaitUntil([&] { return Contains(ReadFile(m_folder + "\\events.log"), " pid="); }, 15000);
        COPYDATASTRUCT query{VIDEOHOST_RELAY_PID, 0, nullptr};
        m_relayPid = static_cast<DWORD>(SendMessageA(m_hostWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&query)));
        m_relay = wintest::Process::Open(m_relayPid);
        m_relayWindow = wintest::FindTopLevel(nullptr, "camroom", m_relayPid);
        return m_relay && m_relayWindow;
    }

    // Start, then the start line, then waits for the login call and lets it settle.
    testing::AssertionResult StartLoggedIn(const std::string& startLine)
    {
        if (!Start())
            return testing::AssertionFailure() << "got no host or relay window, expected both";
        if (!Line(startLine))
            return testing::AssertionFailure() << "got no answer to \"" << startLine << "\", expected 1";
        if (!WaitForCall("BRAC_Login"))
            return testing::AssertionFailure() << "got calls:\n" << Calls() << "expected BRAC_Login";
        if (!Line("wait 200"))
            return testing::AssertionFailure() << "got no answer to \"wait 200\", expected 1";
        return testing::AssertionSuccess();
    }

    // Sends one command line to the host; the byte count leaves out a terminating zero.
    // SendMessageA blocks until the host has answered, and an answer of 1 means the line was
    // taken. Needs Start to have found the host window.
    bool Line(const std::string& line)
    {
        COPYDATASTRUCT data{VIDEOHOST_LINE, static_cast<DWORD>(line.size()), const_cast<char*>(line.data())};
        return SendMessageA(m_hostWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) == 1;
    }

    // Reads the whole log anew. A line such as "event 120 type=5 user=2003 flag=1" becomes
    // time=120, type=5, user=2003, flag=1; lines of another kind are skipped, and so are words
    // without an equals sign.
    std::vector<Event> Events() const
    {
        std::vector<Event> events;
        std::istringstream lines(ReadFile(m_folder + "\\events.log"));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string kind, time, word;
            words >> kind >> time;
            if (kind != "event")
                continue;
            Event event{{"time", time}};
            while (words >> word) {
                const auto equals = word.find('=');
                if (equals != std::string::npos)
                    event[word.substr(0, equals)] = word.substr(equals + 1);
            }
            events.push_back(event);
        }
        return events;
    }

    // Events whose fields include all of `match`.
    std::vector<Event> Matching(const Event& match) const
    {
        std::vector<Event> found;
        for (const Event& event : Events()) {
            bool all = true;
            for (const auto& field : match) {
                auto it = event.find(field.first);
                // A field the event lacks counts as a mismatch, and an empty match accepts every
                // event.
                all = all && it != event.end() && it->second == field.second;
            }
            if (all)
                found.push_back(event);
        }
        return found;
    }

    // Looks at the log from its beginning on each poll, so an event logged before the call
    // satisfies it too.
    bool WaitForEvent(const Event& match, DWORD timeoutMs = 15000) const
    {
        return wintest::WaitUntil([&] { return !Matching(match).empty(); }, timeoutMs);
    }

    std::string Calls() const { return ReadFile(m_folder + "\\calls.log"); }
    // Plain text search: a bare function name matches with whatever arguments, and a call made
    // earlier counts as well.
    bool WaitForCall(const std::string& call, DWORD timeoutMs = 15000) const
    {
        return wintest::WaitUntil([&] { return Contains(Calls(), call); }, timeoutMs);
    }

    HWND RelayWindow() const { return m_relayWindow; }
    // Null until Start has opened the relay; the handle belongs to m_relay and is not to be used
    // after the run is gone.
    HANDLE Relay() const { return m_relay ? m_relay->Handle() : nullptr; }
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    std::unique_ptr<wintest::Process> m_host;
    HWND m_hostWindow = nullptr;
    DWORD m_relayPid = 0;
    // Opened by id, since the host and not this class starts the relay.
    std::unique_ptr<wintest::Process> m_relay;
    HWND m_relayWindow = nullptr;
};

// Script for the SDK behind the relay: own user 4321, two members at first, then three timed
// changes. The one at 600 comes last, so a test that has seen it can expect the earlier ones to be
// there.
const char kRoomScenario[] = "login 4321\n"
                             "member 2001 2002\n"
                             "frame 640 480\n"
                             "fps 25\n"
                             "at 300 enter 2003\n"
                             "at 500 leave 2001\n"
                             "at 600 camera 2002 2\n";

std::string Dump(const std::vector<Event>& events)
{
    std::string all;
    for (const Event& e : events) {
        for (const auto& f : e)
            all += f.first + "=" + f.second + " ";
        all += "\n";
    }
    return all;
}

TEST(Camroom, StaysOffScreenAsAToolWindow)
{
    RelayRun run("offscreen", kRoomScenario);
    ASSERT_TRUE(run.Start()) << "the host or the relay window did not come up";
    const HWND relay = run.RelayWindow();
    const LONG exStyle = wintest::ExStyle(relay);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW)
        << "got extended style 0x" << std::hex << exStyle << ", expected WS_EX_TOOLWINDOW";
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW)
        << "got extended style 0x" << std::hex << exStyle << " with WS_EX_APPWINDOW";
    // Wine adds WS_EX_WINDOWEDGE back to a window with a dialog frame, as Windows does.
    EXPECT_EQ(exStyle & ~WS_EX_WINDOWEDGE, WS_EX_TOOLWINDOW) << "got extended style 0x" << std::hex << exStyle;
    const RECT rect = wintest::WindowRect(relay);
    EXPECT_EQ(rect.left, -1000) << "got left " << rect.left << ", expected -1000";
    EXPECT_EQ(rect.top, 0) << "got top " << rect.top << ", expected 0";
    // With the left edge at -1000 this holds for a dialog up to 1000 pixels wide.
    EXPECT_LE(rect.right, 0) << "got right " << rect.right << ", expected the window left of the screen";
    EXPECT_TRUE(wintest::IsShown(relay));
}

TEST(Camroom, SystemMenuOpensTheAboutBox)
{
    RelayRun run("about", kRoomScenario);
    ASSERT_TRUE(run.Start());
    DWORD relayPid = 0;
    GetWindowThreadProcessId(run.RelayWindow(), &relayPid);
    // Posted, not sent: the about box is modal, so a sent message would not return until it was
    // closed and the test could never press OK.
    PostMessageA(run.RelayWindow(), WM_SYSCOMMAND, 0x10, 0);
    const HWND about = wintest::WaitForWindow(nullptr, "关于 camroom", 5000, relayPid);
    ASSERT_NE(about, nullptr) << "no about box after system command 0x10";
    EXPECT_NE(wintest::FindChild(about, "Static", "camroom Version 1.0"), nullptr);
    PostMessageA(about, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(wintest::WaitUntil([&] { return !IsWindow(about); }, 3000)) << "the about box stayed after OK";
    EXPECT_TRUE(IsWindow(run.RelayWindow())) << "the relay window went with the about box";
}

TEST(Camroom, StartLogsInWithTheDevicesOfVideoIni)
{
    RelayRun run("login", kRoomScenario);
    run.Setting("Video.ini", "Video", "strVideo", "Integrated Webcam");
    run.Setting("Video.ini", "Audio", "strAudio", "Line In");
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.Line("start 4321 abcdefghijklmnopqrst 10.0.0.5 8906 1 7"));
    ASSERT_TRUE(run.WaitForCall("BRAC_Login(\"4321\", \"***\", 0)")) << "got calls:\n" << run.Calls();
    // Read once after the login call has been seen, so the device choices and the connect have to
    // be logged by then.
    const std::string calls = run.Calls();
    for (const char* call : {"BRAC_InitSDK(window, 13) = 0", "BRAC_SelectVideoCapture(\"Integrated Webcam\")",
                             "BRAC_SelectAudioCapture(\"Line In\")", "BRAC_Connect(\"10.0.0.5\", 8906)"}) {
        EXPECT_TRUE(Contains(calls, call)) << "missing " << call << " in:\n" << calls;
    }
    // Searches for the first 15 letters of the 20-letter password, so a copy cut off anywhere
    // after them is caught as well.
    EXPECT_FALSE(Contains(calls, "abcdefghijklmno")) << "the password reached the log";
}

TEST(Camroom, DisabledStartConnectsNothing)
{
    RelayRun run("disabled", kRoomScenario);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.Line("start 4321 pw 10.0.0.5 0 1 7"));  // port 0
    ASSERT_TRUE(run.Line("enter 42"));
    ASSERT_TRUE(run.Line("camera 2001 1"));
    // Gives a wrong call time to show up in the log; its absence would mean little straight away.
    ASSERT_TRUE(run.Line("wait 300"));
    const std::string calls = run.Calls();
    EXPECT_FALSE(Contains(calls, "BRAC_Connect") || Contains(calls, "BRAC_EnterRoom") ||
                 Contains(calls, "BRAC_UserCameraControl"))
        << "got calls:\n"
        << calls;
}

TEST(Camroom, EnteringYieldsTheResultTheMembersAndTheirEvents)
{
    RelayRun run("enter", kRoomScenario);
    ASSERT_TRUE(run.StartLoggedIn("start 4321 pw 10.0.0.5 8906 1 7"));
    ASSERT_TRUE(run.Line("enter 42"));
    // This is the scenario's last change, so the counts below are taken when the earlier events
    // should have arrived.
    ASSERT_TRUE(run.WaitForEvent({{"type", "10"}, {"user", "2002"}, {"value", "2"}})) << "events:\n"
                                                                                      << Dump(run.Events());
    // Room 42 is entered as 7043 because the start line gave 7 as its room base.
    EXPECT_TRUE(Contains(run.Calls(), "BRAC_EnterRoom(7043, \"\", 0)"));
    EXPECT_EQ(run.Matching({{"type", "3"}, {"user", "4321"}, {"flag", "1"}}).size(), 1u) << Dump(run.Events());
    EXPECT_EQ(run.Matching({{"type", "7"}, {"count", "2"}, {"ids", "2001,2002"}}).size(), 1u) << Dump(run.Events());
    EXPECT_EQ(run.Matching({{"type", "5"}, {"user", "2003"}, {"flag", "1"}}).size(), 1u) << Dump(run.Events());
    EXPECT_EQ(run.Matching({{"type", "5"}, {"user", "2001"}, {"flag", "0"}}).size(), 1u) << Dump(run.Events());
    EXPECT_TRUE(run.Matching({{"zero", "bad"}}).empty()) << "events with stray bytes:\n"
                                                         << Dump(run.Matching({{"zero", "bad"}}));
    // The members' cameras and microphones were opened by the relay itself.
    for (const char* call :
         {"BRAC_UserCameraControl(2001, 1)", "BRAC_UserSpeakControl(2002, 1)", "BRAC_UserCameraControl(2003, 1)"}) {
        EXPECT_TRUE(Contains(run.Calls(), call)) << "missing " << call;
    }
}

TEST(Camroom, FramesArriveScaledOrAsTheyAreAndAudioAsLevels)
{
    struct Case
    {
        const char* name;
        const char* frame;
        const char* width;
        const char* length;
    };
    // 640 x 480 is scaled to a width of 176: 76032 bytes are 176 * 144 * 3. 320 x 240 keeps its
    // size: 320 * 240 * 3 = 230400.
    for (const Case& c :
         {Case{"vga", "frame 640 480\n", "176", "76032"}, Case{"qvga", "frame 320 240\n", "320", "230400"}}) {
        SCOPED_TRACE(c.name);
        // Built inside the loop, so the first relay is shut down before the second case starts.
        RelayRun run(std::string("frames_") + c.name, std::string("login 4321\nmember 2001\nfps 25\n") + c.frame);
        ASSERT_TRUE(run.StartLoggedIn("start 4321 pw 10.0.0.5 8906 1 0"));
        ASSERT_TRUE(run.Line("enter 1"));
        ASSERT_TRUE(run.WaitForEvent({{"type", "1"}, {"user", "2001"}})) << Dump(run.Events());
        ASSERT_TRUE(run.WaitForEvent({{"type", "2"}, {"user", "2001"}})) << Dump(run.Events());
        const Event frame = run.Matching({{"type", "1"}, {"user", "2001"}}).front();
        EXPECT_EQ(frame.at("width"), c.width);
        EXPECT_EQ(frame.at("length"), c.length);
        EXPECT_EQ(frame.at("rows"), "ok") << "the picture is not the source's rows";
        EXPECT_EQ(frame.at("zero"), "ok");
        const Event level = run.Matching({{"type", "2"}, {"user", "2001"}}).front();
        EXPECT_EQ(level.at("value"), "13000") << "an 8000 peak is raised by 5000";
        EXPECT_EQ(level.at("flag"), "1");
    }
}

TEST(Camroom, CamerasAndMicrophonesOpenAndCloseOnCommand)
{
    RelayRun run("camera", "login 4321\nmember 2001\nfps 25\n");
    ASSERT_TRUE(run.StartLoggedIn("start 4321 pw 10.0.0.5 8906 1 0"));
    ASSERT_TRUE(run.Line("enter 1"));
    ASSERT_TRUE(run.WaitForEvent({{"type", "1"}, {"user", "2001"}}));
    ASSERT_TRUE(run.Line("camera 2001 0"));
    ASSERT_TRUE(run.Line("mic 2001 0"));
    ASSERT_TRUE(run.Line("wait 200"));
    // Counts camera and microphone events of 2001 together, after a pause in which those already
    // under way can land.
    const std::size_t framesBefore = run.Matching({{"user", "2001"}}).size();
    ASSERT_TRUE(run.Line("wait 400"));
    EXPECT_EQ(run.Matching({{"user", "2001"}}).size(), framesBefore)
        << "2001 still sends after camera and microphone closed";
    EXPECT_TRUE(Contains(run.Calls(), "BRAC_UserCameraControl(2001, 0)"));
    EXPECT_TRUE(Contains(run.Calls(), "BRAC_UserSpeakControl(2001, 0)"));

    // -1 stands for the own user, whose events then carry the login id 4321.
    ASSERT_TRUE(run.Line("camera -1 1"));
    ASSERT_TRUE(run.Line("mic -1 1"));
    ASSERT_TRUE(run.WaitForEvent({{"type", "1"}, {"user", "4321"}})) << "the own camera sends nothing";
    ASSERT_TRUE(run.WaitForEvent({{"type", "2"}, {"user", "4321"}})) << "the own microphone sends nothing";
}

TEST(Camroom, OwnCaptureStaysShutUnderTheOffDeviceNames)
{
    RelayRun run("own_off", "login 4321\nmember 2001\nfps 25\n");
    run.Setting("Video.ini", "Video", "strVideo", "默认关闭视频设备");
    run.Setting("Video.ini", "Audio", "strAudio", "默认关闭音频设备");
    run.Setting("UserConfig.ini", "GameOption", "EnableSelfVideo", "0");
    run.Setting("UserConfig.ini", "GameOption", "EnableSelfAudio", "0");
    ASSERT_TRUE(run.StartLoggedIn("start 4321 pw 10.0.0.5 8906 1 0"));
    ASSERT_TRUE(run.Line("enter 1"));
    // Pictures from the member show that the relay is working, so silence from the own camera is a
    // result and not a failed setup.
    ASSERT_TRUE(run.WaitForEvent({{"type", "1"}, {"user", "2001"}}));
    for (const char* line : {"camera -1 1", "camera 4321 1", "mic -1 1", "mic 4321 1", "wait 400"})
        ASSERT_TRUE(run.Line(line));
    const std::string calls = run.Calls();
    for (const char* call :
         {"BRAC_UserCameraControl(-1, 1)", "BRAC_UserCameraControl(4321, 1)", "BRAC_UserSpeakControl(-1, 1)",
          "BRAC_UserSpeakControl(4321, 1)", "BRAC_SelectVideoCapture"}) {
        EXPECT_FALSE(Contains(calls, call)) << "got " << call << " in:\n" << calls;
    }
    EXPECT_TRUE(run.Matching({{"user", "4321"}, {"type", "1"}}).empty()) << "own frames arrived";
}

TEST(Camroom, LeavingStopsEventsAtOnce)
{
    RelayRun run("leave", "login 4321\nmember 2001 2002\nfps 50\n");
    ASSERT_TRUE(run.StartLoggedIn("start 4321 pw 10.0.0.5 8906 1 7"));
    ASSERT_TRUE(run.Line("enter 42"));
    // Events must be flowing before the leave, or their end would prove nothing.
    ASSERT_TRUE(run.WaitForEvent({{"type", "1"}, {"user", "2002"}}));
    ASSERT_TRUE(run.Line("leave 42"));
    // A frame already on its way when the host window was cleared may still land.
    ASSERT_TRUE(run.Line("wait 50"));
    // Counts events of every type and user, so a single late one of any kind fails the test.
    const std::size_t events = run.Events().size();
    ASSERT_TRUE(run.Line("camera 2001 1"));  // reaches the room client, but no host window is named
    ASSERT_TRUE(run.Line("wait 500"));
    EXPECT_EQ(run.Events().size(), events) << "events after leaving:\n" << Dump(run.Events());
    const std::string calls = run.Calls();
    for (const char* call :
         {"BRAC_UserCameraControl(2001, 0)", "BRAC_UserCameraControl(4321, 0)", "BRAC_LeaveRoom(7043)"}) {
        EXPECT_TRUE(Contains(calls, call)) << "missing " << call;
    }
}

TEST(Camroom, EventsGoOnlyToAWindowOfTheHostProcess)
{
    int received = 0;
    // Belongs to the test's process, which is neither the host nor the relay. The handler counts
    // copy-data through a reference, so received is declared first and outlives the window.
    wintest::TestWindow stranger("stranger", 100, 100, [&](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
        if (message != WM_COPYDATA)
            return false;
        ++received;
        *result = 0;
        return true;
    });
    RelayRun run("stranger", "login 4321\nmember 2001\nfps 25\n");
    ASSERT_TRUE(run.StartLoggedIn("start 4321 pw 10.0.0.5 8906 1 0"));
    char hex[16];
    // Window handles have 32 significant bits even in a 64-bit process, so the cast to unsigned
    // long loses nothing.
    snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(stranger.Handle())));
    ASSERT_TRUE(run.Line(std::string("enter 1 ") + hex));
    // Shows that the room was entered and the member's camera opened, so there is something to
    // send.
    ASSERT_TRUE(run.WaitForCall("BRAC_UserCameraControl(2001, 1)"));
    // Messages sent from another process are delivered while this thread handles messages; a plain
    // sleep would leave the count at 0 in any case.
    wintest::PumpMessages(600);
    EXPECT_EQ(received, 0) << "a window of another process got " << received << " events";
}

TEST(Camroom, MalformedCommandsAreIgnored)
{
    RelayRun run("malformed", kRoomScenario);
    ASSERT_TRUE(run.Start());
    // A start command whose server text runs to the end of cbData: 0x99 fixed bytes, then "ab".
    std::string start = "00000f00"
                        "e1100000"
                        "00000000"
                        "00000000"
                        "ca220000"
                        "01"
                        "0700";
    // The pieces above hold 0x17 = 23 bytes, and 130 zero bytes of two digits each fill up to 0x99
    // = 153. With "ab" the record is 155 bytes and has no zero after the server text.
    start += std::string((0x99 - 0x17) * 2, '0') + "6162";
    // The 1 that Line checks comes from the host; the relay answers 0 to every copy-data message,
    // so what it did is judged by the call log.
    ASSERT_TRUE(run.Line("raw 200901 " + start));
    ASSERT_TRUE(run.Line("raw 200901 00000f"));  // too short for a sub-command
    ASSERT_TRUE(run.Line("raw 2009 01000b00"));  // enter without its fields
    ASSERT_TRUE(run.Line("null 200901"));
    ASSERT_TRUE(run.Line("null 2009"));
    ASSERT_TRUE(run.Line("raw 77 0100"));  // an unknown kind
    ASSERT_TRUE(run.Line("wait 200"));
    EXPECT_FALSE(Contains(run.Calls(), "BRAC_Connect")) << run.Calls();
    EXPECT_EQ(WaitForSingleObject(run.Relay(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the relay ended";
    ASSERT_TRUE(run.Line("start 4321 pw 10.0.0.5 8906 1 0"));
    EXPECT_TRUE(run.WaitForCall("BRAC_Connect(\"10.0.0.5\", 8906)")) << "a good command after bad ones was not taken";
}

TEST(Camroom, EndsWithinAboutASecondOfTheHost)
{
    RelayRun run("host_ends", kRoomScenario);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.Line("start 4321 pw 10.0.0.5 8906 1 0"));
    ASSERT_TRUE(run.Line("enter 1"));
    const DWORD started = GetTickCount();
    run.Line("exit");  // the host is gone before it can answer
    ASSERT_EQ(WaitForSingleObject(run.Relay(), 3000), static_cast<DWORD>(WAIT_OBJECT_0))
        << "the relay outlived its host by 3 s";
    const DWORD took = GetTickCount() - started;
    // The watch ticks every 1000 ms, so the relay may notice up to a second late; 600 ms are left
    // for the host's exit and the relay's shutdown.
    EXPECT_LE(took, 1600u) << "got " << took << " ms, expected about one second";
    EXPECT_TRUE(run.WaitForCall("BRAC_Release() = 0", 1000)) << "the SDK was not released:\n" << run.Calls();
}

TEST(Camroom, EndsAtOnceWithoutAHostToWatch)
{
    const std::string relay = ProgramFolder() + "\\camroom.exe";
    struct Case
    {
        const char* name;
        std::string commandLine;
    };
    // The relay reads its whole command line with atoi. A quote, a letter or nothing at the start
    // gives 0 and ends it; 4000000 parses, but then OpenProcess must fail.
    const Case cases[] = {
        {"program path first", "\"" + relay + "\" " + std::to_string(GetCurrentProcessId())},
        {"no number", "camroom"},
        {"empty", ""},
        {"no such process", "4000000"},
    };
    // Removes what earlier runs set in this process, or these relays would inherit another test's
    // scenario and call log.
    SetEnvironmentVariableA("BRAC_SCENARIO", nullptr);
    SetEnvironmentVariableA("BRAC_CALL_LOG", nullptr);
    for (const Case& c : cases) {
        const std::unique_ptr<wintest::Process> process = wintest::Process::StartProgram(relay, c.commandLine);
        ASSERT_NE(process, nullptr) << c.name;
        const DWORD waited = WaitForSingleObject(process->Handle(), 3000);
        EXPECT_EQ(waited, static_cast<DWORD>(WAIT_OBJECT_0)) << c.name << ": the relay kept running";
        EXPECT_EQ(wintest::FindTopLevel(nullptr, "camroom", process->Id()), nullptr) << c.name << ": a window came up";
    }
}

TEST(Camroom, ABareProcessIdStartsTheRelayWatchingIt)
{
    // The whole command line is this test's process id: the relay must come up and stay.
    const std::string relay = ProgramFolder() + "\\camroom.exe";
    const std::string line = std::to_string(GetCurrentProcessId());
    const std::unique_ptr<wintest::Process> process = wintest::Process::StartProgram(relay, line);
    ASSERT_NE(process, nullptr);
    const HWND window = wintest::WaitForWindow(nullptr, "camroom", 10000, process->Id());
    EXPECT_NE(window, nullptr) << "no relay window for command line " << line;
    // 1500 ms is longer than the one-second watch interval, so at least one look at the live host
    // falls into the wait.
    EXPECT_EQ(WaitForSingleObject(process->Handle(), 1500), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the relay ended while its host lives";
}

}  // namespace
