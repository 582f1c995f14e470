/*
 * Reads the path of an extra CA file from the registry and converts it to the form the TLS library
 * can open. A missing key or value, another type, an empty text or a failed conversion all end in
 * an empty list, which callers cannot tell apart. The file itself is not opened or checked here.
 */
#include "TrustedCaSetting.h"

#include <windows.h>

#include <vector>

#include "TextConversion.h"

const char kMessengerSettingsKey[] = "Software\\Pelmo\\buddytalk";
const char kTrustedCaValue[] = "TrustedCAFile";

namespace {

// A longer value makes the query fail, and the setting then counts as absent.
const DWORD kMaxPathBytes = 1024;

bool ReadSetting(std::string& value)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMessengerSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // The extra zero byte ends the text even when a value fills all 1024 bytes without a
    // terminator.
    std::vector<char> text(kMaxPathBytes + 1, '\0');
    DWORD type = 0;
    DWORD size = kMaxPathBytes;
    const LONG status =
        ::RegQueryValueExA(key, kTrustedCaValue, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return false;
    value = text.data();  // the stored value need not carry its terminator
    return !value.empty();
}

// GnuTLS under the Winelib build is a native library: it opens Unix paths, not Windows ones.
std::string NativePath(const std::string& windowsPath)
{
    // Wine allocates the result on the process heap, hence the HeapFree below once it is copied.
    char* unixPath = wine_get_unix_file_name(AsWide(AnsiToUtf16(windowsPath)));
    if (!unixPath)
        return std::string();
    std::string path(unixPath);
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return path;
}

}  // namespace

std::vector<std::string> ReadTrustedCaFiles()
{
    std::string setting;
    if (!ReadSetting(setting))
        return {};
    const std::string path = NativePath(setting);
    if (path.empty())
        return {};
    return {path};
}
