// buddytalk's notices, requests, profiles, settings and sounds as the lobby runs it: real
// messengers on the test XMPP server, each with its lobby played by this test (CLobbyPeer), and
// peers written here with a raw XMPP client for what another program sends.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

#include "LobbyPeer.h"
#include "ProgramTestKit.h"
#include "SessionTestKit.h"
#include "WinTest.h"

namespace {

const DWORD kStartMs = 20000;
const DWORD kExitMs = 20000;

tagLobbyAccount Account(const std::string& account, const std::string& nickname, const tagTestServer& server)
{
    tagLobbyAccount a;
    a.account = account;
    a.password = account + "-secret";
    a.nickname = nickname;
    a.userId = 500;
    a.faceId = 101;
    a.experience = 480;
    a.serverAddress = "xmpp/" + server.host + ":" + std::to_string(server.port);
    return a;
}

struct tagDialogSearch
{
    DWORD processId;
    const char* text;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectDialogShowing(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<tagDialogSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && wintest::ClassName(window) == "#32770" &&
        wintest::FindChild(window, "Static", search->text))
        search->found.push_back(window);
    return TRUE;
}

// The messenger's top-level dialogs (class #32770) that show the text, such as a message box.
std::vector<HWND> DialogsShowing(DWORD processId, const char* text)
{
    tagDialogSearch search{processId, text, {}};
    ::EnumWindows(CollectDialogShowing, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// One messenger as its lobby runs it.
class CMessengerUnderTest
{
public:
    bool Start(const tagLobbyAccount& account)
    {
        PrepareAccountFolder(account.account);
        if (!lobby.CreateBlock("BuddyNotice" + std::to_string(::GetCurrentProcessId()) + account.account, account))
            return false;
        if (!lobby.StartMessenger(kMessengerProgram, kProgramFolder))
            return false;
        if (lobby.WaitForRecord(3001, kStartMs) < 0)
            return false;
        friends = lobby.FriendsWindow();
        return ::IsWindow(friends) != FALSE;
    }
    bool Stop()
    {
        if (!lobby.Messenger() || !lobby.Messenger()->IsRunning())
            return true;
        lobby.CloseMessenger();
        return lobby.Messenger()->WaitForExit(kExitMs);
    }
    ~CMessengerUnderTest() { Stop(); }

    CLobbyPeer lobby;
    HWND friends = nullptr;
};

// The audio layer's call log of the messengers started while it lives (the environment is
// inherited), read back as lines.
class CSoundLog
{
public:
    explicit CSoundLog(const char* output = nullptr)
        : m_unixPath(kProgramFolderUnix + "/fmod-calls.log"), m_path(WindowsPath(m_unixPath))
    {
        ::DeleteFileA(m_path.c_str());
        ::SetEnvironmentVariableA("FMOD_CALL_LOG", m_path.c_str());
        ::SetEnvironmentVariableA("FMOD_OUTPUT", output);
    }
    ~CSoundLog()
    {
        ::SetEnvironmentVariableA("FMOD_CALL_LOG", nullptr);
        ::SetEnvironmentVariableA("FMOD_OUTPUT", nullptr);
    }
    std::vector<std::string> Lines() const { return wintest::ReadLines(m_unixPath); }

private:
    std::string m_unixPath;
    std::string m_path;
};

class NoticesProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestServerFromEnvironment(server))
            GTEST_SKIP() << "no test server (run under scripts/with-desktop --xmpp)";
        ASSERT_TRUE(TrustTestCa(server.caFile));
    }
    tagTestServer server;
};

}  // namespace

TEST_F(NoticesProgram, TheSoundPlayerLivesFromStartUpToTheStopSilentlyWithoutAnAudioDevice)
{
    if (::waveOutGetNumDevs() != 0)
        GTEST_SKIP() << "this machine has a wave output device";
    CSoundLog sounds;
    CMessengerUnderTest nora;
    ASSERT_TRUE(nora.Start(Account("nora", "诺拉", server)));
    // Built before the host window: with no driver it asks no more and shows nothing.
    const std::vector<std::string> started{"FMOD_System_Create = FMOD_OK output winmm",
                                           "System::getNumDrivers = FMOD_OK 0"};
    EXPECT_EQ(sounds.Lines(), started) << wintest::JoinLines(sounds.Lines());
    EXPECT_TRUE(DialogsShowing(nora.lobby.Messenger()->Id(), "10").empty()) << "a message box came up";
    ASSERT_TRUE(nora.Stop()) << "the messenger did not end";
    std::vector<std::string> stopped = started;
    stopped.push_back("System::close = FMOD_OK");
    stopped.push_back("System::release = FMOD_OK");
    EXPECT_EQ(sounds.Lines(), stopped) << "released at the stop, once: " << wintest::JoinLines(sounds.Lines());
}
