/*
 * Runs the application from start to exit: the one CWinApp object registers itself when
 * constructed, AfxWinMain fills it in through AfxWinInit, and Run then pumps messages until
 * WM_QUIT. The free functions reach that object through a file-level pointer, so the CWinApp must
 * exist before AfxWinMain is called. Profile settings go to an INI file until SetRegistryKey is
 * called, and to HKEY_CURRENT_USER from then on. Temporary wrapper objects are released from
 * OnIdle and once more at exit.
 */
#include "mfc/afxapp.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

void AfxDeleteTempMaps();

namespace {

CWinApp* g_app = nullptr;
// Null means that no separate resource module is set, and lookups use the instance handle.
HINSTANCE g_resourceHandle = nullptr;

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle()
{
    // Before AfxWinInit has stored the instance, the module handle of the running executable
    // stands in for it.
    if (g_app && g_app->m_hInstance)
        return g_app->m_hInstance;
    return ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() { return g_resourceHandle ? g_resourceHandle : AfxGetInstanceHandle(); }

void AfxSetResourceHandle(HINSTANCE instance) { g_resourceHandle = instance; }

// The resource module is searched first. The fallback is returned without a search, so a handle
// from here does not prove that the resource exists.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type)
{
    HINSTANCE resources = AfxGetResourceHandle();
    if (::FindResourceA(resources, name, type))
        return resources;
    return AfxGetInstanceHandle();
}

LPCSTR AfxGetAppName() { return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : ""; }

BOOL AfxPreTranslateMessage(MSG* msg)
{
    if (g_app)
        return g_app->PreTranslateMessage(msg);
    return CWnd::WalkPreTranslateTree(nullptr, msg);
}

int AfxMessageBox(LPCSTR text, UINT type, UINT)
{
    // Owned by the active window of this thread (or the main window), so it is modal to it.
    HWND owner = ::GetActiveWindow();
    if (!owner && AfxGetMainWnd())
        owner = AfxGetMainWnd()->m_hWnd;
    // The active window can be a child or already have a popup open; going to the root and then to
    // its last active popup puts the box above that popup.
    if (owner)
        owner = ::GetLastActivePopup(::GetAncestor(owner, GA_ROOT));
    return ::MessageBoxA(owner, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(stringId);
    // A help id of -1 selects the string id, but the overload called here ignores its help
    // argument.
    return AfxMessageBox(text, type, helpId == (UINT)-1 ? stringId : helpId);
}

CWinApp::CWinApp(LPCSTR appName)
{
    if (appName) {
        // The name is copied first, so m_pszAppName points into the object's own string and not at
        // the caller's buffer.
        m_appName = appName;
        m_pszAppName = m_appName;
    }
    g_app = this;
}

CWinApp::~CWinApp()
{
    // A later CWinApp may have replaced the pointer, and destroying the earlier one must not clear
    // it.
    if (g_app == this)
        g_app = nullptr;
}

BOOL AfxWinInit(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int cmdShow)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return FALSE;
    app->m_hInstance = instance;
    app->m_lpCmdLine = commandLine;
    app->m_nCmdShow = cmdShow;

    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(instance, path, sizeof(path));
    // The path is cut to the bare program name: "C:\Tools\view.exe" becomes "view.exe", then
    // "view". Searching for the last dot keeps earlier ones, so "a.b.exe" gives "a.b".
    CString exeName(path);
    int slash = exeName.ReverseFind('\\');
    if (slash >= 0)
        exeName = exeName.Mid(slash + 1);
    int dot = exeName.ReverseFind('.');
    if (dot >= 0)
        exeName = exeName.Left(dot);
    app->m_exeName = exeName;
    app->m_pszExeName = app->m_exeName;
    if (app->m_appName.IsEmpty())
        app->m_appName = exeName;
    // Taken again after the possible assignment above, which can move the string's buffer.
    app->m_pszAppName = app->m_appName;
    // Without a registry key settings go to "<exe>.ini" (the Windows folder, as a bare name).
    if (!app->m_pszProfileName) {
        app->m_profileName = exeName + ".ini";
        app->m_pszProfileName = app->m_profileName;
    }
    ::InitCommonControls();
    return TRUE;
}

void CWinApp::SetRegistryKey(LPCSTR key)
{
    // The profile name is read from m_pszAppName at the time of this call, so the application name
    // has to be set before it. A profile name set here also keeps a later AfxWinInit from choosing
    // the INI file.
    m_registryKey = key ? key : "";
    m_pszRegistryKey = m_registryKey;
    // With a registry key the profile name is the application name.
    m_profileName = m_pszAppName ? m_pszAppName : "";
    m_pszProfileName = m_profileName;
}

void CWinApp::SetRegistryKey(UINT stringId)
{
    CString key;
    key.LoadString(stringId);
    SetRegistryKey(key);
}

HKEY CWinApp::OpenSectionKey(LPCSTR section, bool create)
{
    CString path;
    // With key "Acme", profile "view" and section "Window" the path is Software\Acme\view\Window.
    path.Format("Software\\%s\\%s\\%s", m_pszRegistryKey, m_pszProfileName ? m_pszProfileName : "", section);
    HKEY key = nullptr;
    // Reading opens an existing key and leaves the registry unchanged; writing creates the missing
    // levels. The caller closes the returned key.
    LONG status = create ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                             KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
                         : ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return status == ERROR_SUCCESS ? key : nullptr;
}

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue)
{
    if (!m_pszRegistryKey)
        return ::GetPrivateProfileIntA(section, entry, defaultValue, m_pszProfileName);
    HKEY key = OpenSectionKey(section, false);
    if (!key)
        return (UINT)defaultValue;
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    LONG status = ::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    ::RegCloseKey(key);
    // A value of another type or size counts as absent and yields the default.
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value))
        return (UINT)defaultValue;
    // Negative numbers survive as bit patterns: -1 is written as 0xFFFFFFFF and is -1 again once
    // the caller converts the result to int.
    return (UINT)value;
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value)
{
    if (!m_pszRegistryKey) {
        // The longest value, -2147483648, takes 11 characters and a terminator.
        char text[16];
        std::snprintf(text, sizeof(text), "%d", value);
        return ::WritePrivateProfileStringA(section, entry, text, m_pszProfileName);
    }
    HKEY key = OpenSectionKey(section, true);
    if (!key)
        return FALSE;
    DWORD data = (DWORD)value;
    LONG status = ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue)
{
    if (!m_pszRegistryKey) {
        // An INI value longer than 4095 characters is cut to fit.
        char text[4096];
        ::GetPrivateProfileStringA(section, entry, defaultValue ? defaultValue : "", text, sizeof(text),
                                   m_pszProfileName);
        return CString(text);
    }
    HKEY key = OpenSectionKey(section, false);
    if (!key)
        return CString(defaultValue);
    DWORD type = 0;
    DWORD size = 0;
    CString value(defaultValue);
    // The first query gets the type and byte count, the second the data. If either fails, value
    // still holds the default.
    if (::RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        CString read;
        // The extra byte leaves room for the added terminator: "abc" stored with its own null is 4
        // bytes, so buffer[4] is written in a buffer of 5.
        LPSTR buffer = read.GetBuffer((int)size + 1);
        if (::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) == ERROR_SUCCESS) {
            buffer[size] = '\0';  // the stored value need not carry its terminator
            read.ReleaseBuffer();
            value = read;
        }
    }
    ::RegCloseKey(key);
    return value;
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value)
{
    if (!m_pszRegistryKey)
        return ::WritePrivateProfileStringA(section, entry, value, m_pszProfileName);
    // Opening with create set means that a section being removed exists by the time it is deleted
    // below.
    HKEY key = OpenSectionKey(section, true);
    if (!key)
        return FALSE;
    LONG status;
    if (!entry) {
        // A null entry removes the whole section, as with the INI form.
        ::RegCloseKey(key);
        CString path;
        path.Format("Software\\%s\\%s", m_pszRegistryKey, m_pszProfileName ? m_pszProfileName : "");
        HKEY parent = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_WRITE, &parent) != ERROR_SUCCESS)
            return FALSE;
        // RegDeleteKeyA removes a key only if it has no subkeys, and the name is relative to the
        // parent opened above.
        status = ::RegDeleteKeyA(parent, section);
        ::RegCloseKey(parent);
        return status == ERROR_SUCCESS;
    }
    // A null value deletes the entry; the result is FALSE if there was none.
    if (!value)
        status = ::RegDeleteValueA(key, entry);
    else
        status = ::RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                  (DWORD)std::strlen(value) + 1);
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    // The walk ends at the main window; without one, stop is null and sets no limit.
    HWND stop = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    return CWnd::WalkPreTranslateTree(stop, msg);
}

// The pumps take messages with the wide calls (here and in CWnd::RunModalLoop): Wine's
// GetMessageA/DispatchMessageA pair turns a GBK character posted as two WM_CHAR bytes into "??",
// while DispatchMessageW hands an ANSI window procedure both bytes. PreTranslateMessage thus
// sees WM_CHAR in UTF-16; keys and every other message are the same in both forms.
BOOL CWinApp::PumpMessage()
{
    // GetMessageW returns zero for WM_QUIT, which stays in m_msgCur for ExitInstance to read.
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // A message claimed by the filter is neither translated nor dispatched, so an accelerator key
    // produces no WM_CHAR.
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG)
{
    AfxDeleteTempMaps();
    // FALSE says that no idle work remains, which lets Run go on to wait in PumpMessage.
    return FALSE;
}

int CWinApp::Run()
{
    LONG idleCount = 0;
    for (;;) {
        MSG peek;
        // While the queue is empty OnIdle runs with a rising count, until it returns FALSE or a
        // message arrives. PumpMessage then blocks if there is still nothing to take, and each
        // message handled restarts the count at 0.
        while (!::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                break;
        }
        if (!PumpMessage())
            break;
        idleCount = 0;
    }
    return ExitInstance();
}

// Also reached when initialisation fails; unless the last message was WM_QUIT, the exit code is
// then 0.
int CWinApp::ExitInstance() { return m_msgCur.message == WM_QUIT ? (int)m_msgCur.wParam : 0; }

int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int cmdShow)
{
    CWinApp* app = AfxGetApp();
    if (!app || !AfxWinInit(instance, previous, commandLine, cmdShow))
        return -1;
    int code = -1;
    // The main thread's entry point is a boundary too: what escapes the application's own
    // code goes to the same hook as the window procedure's, and the program ends with -1.
    try {
        // InitInstance is skipped if InitApplication fails. Run calls ExitInstance itself, so only
        // the failure branch calls it directly.
        if (app->InitApplication() && app->InitInstance())
            code = app->Run();
        else
            code = app->ExitInstance();
    } catch (...) {
        // No window or message belongs to this exception, so the hook gets a null window and a
        // zeroed MSG.
        MSG none{};
        AfxReportWndProcException(nullptr, none);
        code = -1;
    }
    AfxDeleteTempMaps();
    return code;
}
