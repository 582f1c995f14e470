/*
 * Gives the messenger's program tests their file paths, a clean account folder, reads of an
 * account's settings and the registry value that names the test CA. WindowsPath sits under the
 * rest: the build passes Unix paths, and the programs and Win32 calls here need them in Windows
 * form. The path constants are built from each other from top to bottom, so kProgramFolderUnix has
 * to stay above kProgramFolder.
 */
#include "ProgramTestKit.h"

#include <windows.h>

#include "TrustedCaSetting.h"

const std::string kProgramFolderUnix = BUDDYTALK_FOLDER;
const std::string kProgramFolder = WindowsPath(kProgramFolderUnix);
const std::string kMessengerProgram = WindowsPath(BUDDYTALK_EXE);
const std::string kLobbyProgram = WindowsPath(LOBBY_EXE);

// Wine shows the Unix root as drive Z:, so "/srv/bt" becomes "Z:\srv\bt". The path must be
// absolute: without the leading slash, "Z:bt" would depend on the drive's current folder.
std::string WindowsPath(std::string path)
{
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return "Z:" + path;
}

std::string AccountFolder(const std::string& account) { return kProgramFolder + "\\custom\\" + account; }

std::string ConfigFile(const std::string& account) { return AccountFolder(account) + "\\config.ini"; }

// A missing file, section or key reads as "<missing>", which a test can tell from an empty value.
// Values are cut at 127 bytes.
std::string ReadConfig(const std::string& account, const char* key, const char* section)
{
    char value[128] = {};
    ::GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, ConfigFile(account).c_str());
    return value;
}

bool FileExists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void PrepareAccountFolder(const std::string& account)
{
    ::CreateDirectoryA((kProgramFolder + "\\custom").c_str(), nullptr);
    ::CreateDirectoryA(AccountFolder(account).c_str(), nullptr);
    ::CreateDirectoryA((AccountFolder(account) + "\\chatlog").c_str(), nullptr);
    ::DeleteFileA(ConfigFile(account).c_str());
    ::DeleteFileA((AccountFolder(account) + "\\personconfig.ini").c_str());
}

bool TrustTestCa(const std::string& caFile)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kMessengerSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return false;
    const std::string value = WindowsPath(caFile);
    // For REG_SZ the size counts the terminating null, hence the extra byte.
    const LONG status = ::RegSetValueExA(key, kTrustedCaValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                         static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}
