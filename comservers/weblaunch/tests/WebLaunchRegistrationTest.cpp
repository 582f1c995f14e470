// Wine's regsvr32 registers weblaunch.dll and removes it again; the whole of HKEY_CLASSES_ROOT is
// read back before and after and the difference compared with the table of keys that web pages
// and the installer rely on.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

#include "RegKey.h"

namespace {

using RegistryTree = std::map<std::wstring, std::wstring>;  // "key|value name" -> data

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return narrow;
}

// Registry data is compared character by character, and the folder is cut at the last backslash,
// so forward slashes must be gone before the path is used. Each char is widened on its own, which
// suits ASCII paths.
std::wstring Windows(const char* path)
{
    std::wstring wide;
    for (; *path; ++path)
        wide.push_back(*path == '/' ? L'\\' : static_cast<wchar_t>(*path));
    return wide;
}

// Key and value names are case-insensitive ("AppID" may exist as "AppId"): tables hold them upper-cased.
std::wstring Folded(std::wstring line)
{
    // Upper-cases in place over an explicit length. Names go through here for both the registry
    // and the expected table; data does not, so data still compares case-sensitively.
    CharUpperBuffW(line.data(), static_cast<DWORD>(line.size()));
    return line;
}

// Walks depth first: the values of a key, then its subkeys, all into the one shared map.
void ReadTree(HKEY key, const std::wstring& path, RegistryTree& tree)
{
    // Creates a line for the key itself, so a key without values still shows up. The default value
    // enumerates with an empty name and lands on the same line, which makes a missing default and
    // an empty one look alike.
    tree[Folded(path + L"|")];
    for (DWORD index = 0;; ++index) {
        wchar_t name[512];
        BYTE data[4096];
        // RegEnumValueW overwrites both sizes with the lengths it found, so they must be reset to
        // the full buffer sizes for each value.
        DWORD nameLength = 512, dataSize = sizeof(data), type = 0;
        LONG error = RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &dataSize);
        // A value too big for the buffers is left out of the tree and the walk goes on with the
        // next index; breaking here would lose the values after it.
        if (error == ERROR_MORE_DATA)
            continue;
        if (error != ERROR_SUCCESS)
            break;
        // Strings keep their contents, while other types are reduced to their number: a REG_DWORD
        // becomes "<type 4>", so a change of type shows but a change of its contents does not.
        std::wstring text = (type == REG_SZ || type == REG_EXPAND_SZ)
                                ? std::wstring(reinterpret_cast<wchar_t*>(data), dataSize / sizeof(wchar_t))
                                : L"<type " + std::to_wstring(type) + L">";
        // The stored size normally counts the terminating null, which would make the text differ
        // from the literals in the table.
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        tree[Folded(path + L"|" + name)] = text;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[512];
        DWORD nameLength = 512;
        if (RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        CRegKey child;
        if (child.Open(key, name, KEY_READ) == ERROR_SUCCESS)
            ReadTree(child.Get(), path.empty() ? name : path + L"\\" + name, tree);
    }
}

// Walked from its root in a 32-bit process, Wine's HKEY_CLASSES_ROOT shows the 32-bit view as
// "Wow6432Node" beside the shared keys (oleaut32 writes the type library there, and the
// interfaces to both views); the two views are folded into one table.
RegistryTree ClassesRoot()
{
    RegistryTree raw;
    ReadTree(HKEY_CLASSES_ROOT, L"", raw);
    const std::wstring redirected = L"WOW6432NODE\\";
    RegistryTree tree;
    // A redirected line overwrites with operator[], whereas emplace leaves an existing line alone,
    // so the 32-bit data wins whichever comes first. "WOW6432NODE\CLSID|" becomes "CLSID|"; the
    // 12-character test drops the lines of the node itself.
    for (const auto& [line, data] : raw) {
        if (line.compare(0, redirected.size(), redirected) == 0)
            tree[line.substr(redirected.size())] = data;
        else if (line.compare(0, 12, L"WOW6432NODE|") != 0)
            tree.emplace(line, data);
    }
    return tree;
}

// Lines added or changed from `before` to `after`, and lines gone.
RegistryTree Added(const RegistryTree& before, const RegistryTree& after)
{
    RegistryTree added;
    for (const auto& [line, data] : after) {
        auto found = before.find(line);
        if (found == before.end() || found->second != data)
            added[line] = data;
    }
    return added;
}

// Returns the exit code of regsvr32, 0xFFFFFFFF if it could not be started, or 0xFFFFFFFE if no
// code could be read. After a 60-second timeout the code reads STILL_ACTIVE (259), which the
// callers also see as failure.
DWORD RunRegsvr32(const std::wstring& arguments)
{
    // /s suppresses the message boxes, which would otherwise hold the process until someone closed
    // them. The command is a writable string because CreateProcessW may modify its buffer.
    std::wstring command = L"regsvr32.exe /s " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 0xFFFFFFFF;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 0xFFFFFFFE;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Compares registry snapshots in both directions, so missing, wrong and surplus lines all fail.
// The server must not be registered beforehand: a line already present with the same data is not a
// difference and would be reported as missing.
TEST(WebLaunchRegistrationTest, Regsvr32WritesExactlyTheServerKeysAndRemovesThem)
{
    const std::wstring dll = Windows(SUITE_WEBLAUNCH_DLL);
    const std::wstring folder = dll.substr(0, dll.rfind(L'\\'));
    const std::wstring clsid = L"CLSID\\{F5FE780F-4065-4ABB-9DCE-B04A844E7D0F}";
    const std::wstring libid = L"{9B833DCB-876B-4483-9098-AB6ADF8ABD21}";
    const std::wstring appid = L"{D40B69A5-3ED8-455E-B8EA-0657AE4B7EAF}";
    // This interface is marshaled by the automation proxy {00020424-...}, which works from the
    // type library; the event dispinterface below uses the plain IDispatch proxy {00020420-...}.
    // Hence the different ProxyStubClsid data.
    const std::wstring iid = L"Interface\\{12BD5C0C-C9EB-469B-AA5F-80DEFFC9C850}";
    const std::wstring diid = L"Interface\\{6EAC6541-E272-46E2-AB0E-9A2531AC0F2A}";
    const std::wstring typeLib = L"TypeLib\\" + libid;
    RegistryTree expected;
    // A line ending in "|" names the key together with its default value. Names are folded while
    // copying, since ReadTree stores them that way.
    for (const auto& [line, data] : RegistryTree{
             {L"AppID\\" + appid + L"|", L"weblaunch"},
             {L"AppID\\weblaunch.DLL|", L""},
             {L"AppID\\weblaunch.DLL|AppID", appid},
             {L"weblaunch.PelmoQPPaser.1|", L"PelmoQPPaser Class"},
             {L"weblaunch.PelmoQPPaser.1\\CLSID|", L"{F5FE780F-4065-4ABB-9DCE-B04A844E7D0F}"},
             {L"weblaunch.PelmoQPPaser|", L"PelmoQPPaser Class"},
             {L"weblaunch.PelmoQPPaser\\CLSID|", L"{F5FE780F-4065-4ABB-9DCE-B04A844E7D0F}"},
             {L"weblaunch.PelmoQPPaser\\CurVer|", L"weblaunch.PelmoQPPaser.1"},
             {clsid + L"|", L"PelmoQPPaser Class"},
             {clsid + L"|AppID", appid},
             {clsid + L"\\ProgID|", L"weblaunch.PelmoQPPaser.1"},
             {clsid + L"\\VersionIndependentProgID|", L"weblaunch.PelmoQPPaser"},
             {clsid + L"\\Programmable|", L""},
             {clsid + L"\\InprocServer32|", dll},
             {clsid + L"\\InprocServer32|ThreadingModel", L"Apartment"},
             {clsid + L"\\TypeLib|", libid},
             // The type library's own registration (resource 1), written by oleaut32.
             {typeLib + L"|", L""},
             {typeLib + L"\\1.0|", L"weblaunch 1.0 类型库"},
             {typeLib + L"\\1.0\\0|", L""},
             {typeLib + L"\\1.0\\0\\win32|", dll},
             {typeLib + L"\\1.0\\FLAGS|", L"8"},  // LIBFLAG_FHASDISKIMAGE, set by widl
             {typeLib + L"\\1.0\\HELPDIR|", folder},
             {iid + L"|", L"IPelmoQPPaser"},
             {iid + L"\\ProxyStubClsid|", L"{00020424-0000-0000-C000-000000000046}"},
             {iid + L"\\ProxyStubClsid32|", L"{00020424-0000-0000-C000-000000000046}"},
             {iid + L"\\TypeLib|", libid},
             {iid + L"\\TypeLib|Version", L"1.0"},
             {diid + L"|", L"_IPelmoQPPaserEvents"},
             {diid + L"\\ProxyStubClsid|", L"{00020420-0000-0000-C000-000000000046}"},
             {diid + L"\\ProxyStubClsid32|", L"{00020420-0000-0000-C000-000000000046}"},
             {diid + L"\\TypeLib|", libid},
             {diid + L"\\TypeLib|Version", L"1.0"},
         })
        expected[Folded(line)] = data;

    const RegistryTree before = ClassesRoot();
    ASSERT_EQ(0u, RunRegsvr32(L"\"" + dll + L"\"")) << "regsvr32 failed";
    const RegistryTree added = Added(before, ClassesRoot());

    // Mismatches are recorded without ending the test, so the unregistration below still runs and
    // the registry is not left filled.
    for (const auto& [line, data] : expected) {
        auto found = added.find(line);
        if (found == added.end()) {
            ADD_FAILURE() << "missing " << Narrow(line);
            continue;
        }
        EXPECT_TRUE(found->second == data)
            << Narrow(line) << ": got '" << Narrow(found->second) << "', expected '" << Narrow(data) << "'";
    }
    for (const auto& [line, data] : added) {
        if (expected.find(line) == expected.end())
            ADD_FAILURE() << "registration also wrote " << Narrow(line) << " = '" << Narrow(data) << "'";
    }

    ASSERT_EQ(0u, RunRegsvr32(L"/u \"" + dll + L"\"")) << "regsvr32 /u failed";
    const RegistryTree after = ClassesRoot();
    // Here Added finds lines that are new or changed since the first snapshot; with the arguments
    // swapped below, it finds those that vanished or changed.
    for (const auto& [line, data] : Added(before, after))
        ADD_FAILURE() << "left behind after unregistration: " << Narrow(line);
    for (const auto& [line, data] : Added(after, before))
        ADD_FAILURE() << "unregistration removed more: " << Narrow(line);
}

}  // namespace
