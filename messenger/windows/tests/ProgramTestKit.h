// What the program tests of buddytalk share: the program's folder and files as Windows sees
// them, a fresh account folder, the deployment's CA setting and a lobby account on the test server.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "LobbyPeer.h"
#include "SessionTestKit.h"
#include "TrustedCaSetting.h"
#include "WinTest.h"

inline const DWORD kStartMs = 20000;
inline const DWORD kConnectMs = 20000;
inline const DWORD kExitMs = 20000;
// The program's folder as a Unix path (for the C runtime) and as Windows sees it.
inline const std::string kProgramFolderUnix = BUDDYTALK_FOLDER;

inline std::string WindowsPath(std::string path)
{
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return "Z:" + path;
}

inline const std::string kProgramFolder = WindowsPath(kProgramFolderUnix);
inline const std::string kMessengerProgram = WindowsPath(BUDDYTALK_EXE);

inline std::string AccountFolder(const std::string& account) { return kProgramFolder + "\\custom\\" + account; }

inline std::string ConfigFile(const std::string& account) { return AccountFolder(account) + "\\config.ini"; }

inline std::string ReadConfig(const std::string& account, const char* key, const char* section = "Config")
{
    char value[128] = {};
    ::GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, ConfigFile(account).c_str());
    return value;
}

inline bool FileExists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A fresh account folder (with its chatlog folder) and no settings files.
inline void PrepareAccountFolder(const std::string& account)
{
    ::CreateDirectoryA((kProgramFolder + "\\custom").c_str(), nullptr);
    ::CreateDirectoryA(AccountFolder(account).c_str(), nullptr);
    ::CreateDirectoryA((AccountFolder(account) + "\\chatlog").c_str(), nullptr);
    ::DeleteFileA(ConfigFile(account).c_str());
    ::DeleteFileA((AccountFolder(account) + "\\personconfig.ini").c_str());
}

// The deployment setting that names the test CA.
inline bool TrustTestCa(const std::string& caFile)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kMessengerSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return false;
    const std::string value = WindowsPath(caFile);
    const LONG status = ::RegSetValueExA(key, kTrustedCaValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                         static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

inline tagLobbyAccount Account(const std::string& account, const tagTestServer& server)
{
    tagLobbyAccount a;
    a.account = account;
    a.password = account + "-secret";
    a.nickname = "阿乌";
    a.userId = 100;
    a.faceId = 101;
    a.experience = 480;
    a.male = false;
    a.serverAddress = "xmpp/" + server.host + ":" + std::to_string(server.port);
    return a;
}

// Ends a messenger its lobby started still running, as the lobby does, and waits for it.
inline void CloseRunningMessenger(CLobbyPeer& lobby)
{
    if (lobby.Messenger() && lobby.Messenger()->IsRunning()) {
        lobby.CloseMessenger();
        lobby.Messenger()->WaitForExit(kExitMs);
    }
}

// A program test on the test server: skipped without one, and with the test CA trusted.
class CProgramTest : public ::testing::Test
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
