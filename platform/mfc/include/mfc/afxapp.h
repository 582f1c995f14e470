// CWinApp: the one application object of a program. Its Run is the message pump: each message
// is first offered to PreTranslateMessage of its window and the window's parents up to the
// top-level window (a modeless dialog there runs IsDialogMessage), then dispatched.
#pragma once
#include "mfc/afxwnd.h"

BOOL AfxWinInit(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int cmdShow);

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL OnIdle(LONG count);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // One message through the filter and dispatch; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();

    HICON LoadIcon(UINT id) const
    {
        return ::LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCEA(id), (LPCSTR)RT_GROUP_ICON), MAKEINTRESOURCEA(id));
    }
    HICON LoadIcon(LPCSTR name) const { return ::LoadIconA(AfxFindResourceHandle(name, (LPCSTR)RT_GROUP_ICON), name); }
    HICON LoadStandardIcon(LPCSTR name) const { return ::LoadIconA(nullptr, name); }
    HCURSOR LoadCursor(UINT id) const
    {
        return ::LoadCursorA(AfxFindResourceHandle(MAKEINTRESOURCEA(id), (LPCSTR)RT_GROUP_CURSOR),
                             MAKEINTRESOURCEA(id));
    }
    HCURSOR LoadStandardCursor(LPCSTR name) const { return ::LoadCursorA(nullptr, name); }

    // Settings: under HKEY_CURRENT_USER\Software\<key>\<profile name>\<section> once
    // SetRegistryKey has named a key, else in the INI file m_pszProfileName.
    void SetRegistryKey(LPCSTR key);
    void SetRegistryKey(UINT stringId);
    UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);
    CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr);
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    MSG m_msgCur{};

private:
    friend BOOL AfxWinInit(HINSTANCE, HINSTANCE, LPSTR, int);
    HKEY OpenSectionKey(LPCSTR section, bool create);
    CString m_appName;
    CString m_exeName;
    CString m_registryKey;
    CString m_profileName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
// The module holding the resource: the resource module, else the program.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = (UINT)-1);
// Called by the program's entry point (WinMain in the library).
BOOL AfxWinInit(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int cmdShow);
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int cmdShow);
