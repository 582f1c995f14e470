// A scripted SDK for the client and bridge tests: records every call as a line and answers
// from its fields.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "IAnyChatCore.h"

// Tests set the answer fields before driving the client, then read the recorded lines. The
// registered callbacks and their user values are kept as well, so a test can fire a media callback
// itself, on its own thread and at a chosen moment.
class FakeAnyChatCore : public IAnyChatCore
{
public:
    DWORD initResult = 0;
    // Answer to both the camera and the speak control; 0 is success.
    DWORD controlResult = 0;
    std::vector<std::string> videoNames{"Cam A", "Cam B"};
    std::vector<std::string> audioNames{"Mic A"};
    std::vector<DWORD> onlineIds;
    DWORD reportedCount = static_cast<DWORD>(-1);  // what a null-array query says; -1: onlineIds.size()
    std::vector<std::string> calls;
    BRAC_VideoData_CallBack video = nullptr;
    BRAC_AudioData_CallBack audio = nullptr;
    BRAC_VolumeChange_CallBack volume = nullptr;
    LPVOID videoUser = nullptr;
    LPVOID audioUser = nullptr;
    LPVOID volumeUser = nullptr;
    HWND initWindow = nullptr;

    // Compares whole lines, arguments included: "Camera(2002, 1)" does not match "Camera(2002,
    // 0)". Order and repeats are not seen here, so tests that care about them compare the whole
    // list.
    bool Called(const std::string& call) const
    {
        for (const std::string& c : calls) {
            if (c == call)
                return true;
        }
        return false;
    }
    // Used in failure messages, to show what was called instead.
    std::string Joined() const
    {
        std::string all;
        for (const std::string& c : calls)
            all += c + "; ";
        return all;
    }

    DWORD GetSDKVersion(DWORD* mainVersion, DWORD* subVersion, char* text, DWORD size) override
    {
        // The buffer is inspected before anything is written to it, so the line tells whether the
        // caller cleared all of it.
        bool zeroed = true;
        for (DWORD i = 0; i < size; ++i)
            zeroed = zeroed && text[i] == 0;
        calls.push_back("GetSDKVersion(" + std::to_string(size) + (zeroed ? ", zeroed)" : ", dirty)"));
        *mainVersion = 4;
        *subVersion = 1;
        return 0;
    }
    DWORD InitSDK(HWND window, DWORD flags) override
    {
        initWindow = window;
        // Recorded before the result is returned, so a failing start leaves its line too.
        calls.push_back("InitSDK(" + std::to_string(flags) + ")");
        return initResult;
    }
    // The count works both ways: on entry it is the number of slots, which is what gets recorded,
    // and on return the number of names filled in. Surplus names are left out, so two cameras
    // offered one slot give one name.
    DWORD Enum(const char* name, const std::vector<std::string>& names, char** slots, DWORD* count)
    {
        calls.push_back(std::string(name) + "(" + std::to_string(*count) + ")");
        DWORD written = 0;
        for (const std::string& n : names) {
            if (written == *count)
                break;
            // Each name gets a block of its own, including its terminating zero. The fake keeps no
            // record of the blocks, so freeing them is up to the caller.
            char* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, n.size() + 1));
            std::memcpy(block, n.c_str(), n.size() + 1);
            slots[written++] = block;
        }
        *count = written;
        return 0;
    }
    DWORD EnumVideoCapture(char** names, DWORD* count) override
    {
        return Enum("EnumVideoCapture", videoNames, names, count);
    }
    DWORD EnumAudioCapture(char** names, DWORD* count) override
    {
        return Enum("EnumAudioCapture", audioNames, names, count);
    }
    DWORD SetVideoDataCallBack(DWORD format, BRAC_VideoData_CallBack callback, LPVOID user) override
    {
        calls.push_back("SetVideoDataCallBack(" + std::to_string(format) + ")");
        video = callback;
        videoUser = user;
        return 0;
    }
    DWORD SetAudioDataCallBack(BRAC_AudioData_CallBack callback, LPVOID user) override
    {
        calls.push_back("SetAudioDataCallBack");
        audio = callback;
        audioUser = user;
        return 0;
    }
    DWORD SetVolumeChangeCallBack(BRAC_VolumeChange_CallBack callback, LPVOID user) override
    {
        calls.push_back("SetVolumeChangeCallBack");
        volume = callback;
        volumeUser = user;
        return 0;
    }
    DWORD SelectVideoCapture(const char* name) override
    {
        calls.push_back("SelectVideoCapture(" + std::string(name) + ")");
        return 0;
    }
    DWORD SelectAudioCapture(const char* name) override
    {
        calls.push_back("SelectAudioCapture(" + std::string(name) + ")");
        return 0;
    }
    DWORD Connect(const char* address, DWORD port) override
    {
        calls.push_back("Connect(" + std::string(address) + ", " + std::to_string(port) + ")");
        return 0;
    }
    DWORD Login(const char* user, const char* password, DWORD encoding) override
    {
        calls.push_back("Login(" + std::string(user) + ", " + password + ", " + std::to_string(encoding) + ")");
        return 0;
    }
    DWORD Logout() override
    {
        calls.push_back("Logout");
        return 0;
    }
    DWORD EnterRoom(DWORD roomId, const char* password, DWORD encoding) override
    {
        calls.push_back("EnterRoom(" + std::to_string(roomId) + ", \"" + password + "\", " + std::to_string(encoding) +
                        ")");
        return 0;
    }
    DWORD LeaveRoom(DWORD roomId) override
    {
        // Printed as signed, so that -1 reads "-1" and not 4294967295; the camera and speak lines
        // do the same.
        calls.push_back("LeaveRoom(" + std::to_string(static_cast<int>(roomId)) + ")");
        return 0;
    }
    // Answers the two-step query: a null array asks how many users there are, and a second call
    // with an array fetches them.
    DWORD GetOnlineUser(DWORD* ids, DWORD* count) override
    {
        if (!ids) {
            *count = reportedCount == static_cast<DWORD>(-1) ? static_cast<DWORD>(onlineIds.size()) : reportedCount;
            calls.push_back("GetOnlineUser(null)");
            return 0;
        }
        // Records the capacity the caller passed in, before it is replaced by the number
        // delivered.
        calls.push_back("GetOnlineUser(" + std::to_string(*count) + ")");
        DWORD n = 0;
        // Stops at the smaller of the two sizes. With a reportedCount of 4 and one id in the list,
        // the caller's 4 comes back as 1.
        for (; n < *count && n < onlineIds.size(); ++n)
            ids[n] = onlineIds[n];
        *count = n;
        return 0;
    }
    DWORD UserCameraControl(DWORD userId, BOOL open) override
    {
        calls.push_back("Camera(" + std::to_string(static_cast<int>(userId)) + ", " + std::to_string(open) + ")");
        return controlResult;
    }
    DWORD UserSpeakControl(DWORD userId, BOOL open) override
    {
        calls.push_back("Speak(" + std::to_string(static_cast<int>(userId)) + ", " + std::to_string(open) + ")");
        return controlResult;
    }
    DWORD Release() override
    {
        calls.push_back("Release");
        return 0;
    }
};

// A folder of its own under the temporary folder, with the settings files a test writes.
class SettingsFolder
{
public:
    // The folder may remain from an earlier run, since nothing here removes it. An already
    // existing folder is no obstacle, and deleting both settings files gives the same empty start
    // each time.
    explicit SettingsFolder(const char* name)
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        // No separator is added, because GetTempPathA returns a path that ends in a backslash.
        m_path = std::string(temp) + name;
        CreateDirectoryA(m_path.c_str(), nullptr);
        DeleteFileA((m_path + "\\Video.ini").c_str());
        DeleteFileA((m_path + "\\UserConfig.ini").c_str());
    }
    const std::string& Path() const { return m_path; }
    void Write(const char* file, const char* section, const char* key, const char* value) const
    {
        // The full path matters: given a bare file name, this function would use the Windows
        // folder. The file is created on the first write, and later writes add or replace single
        // keys.
        WritePrivateProfileStringA(section, key, value, (m_path + "\\" + file).c_str());
    }

private:
    std::string m_path;
};
