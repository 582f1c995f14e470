#include "VideoChatApp.h"

#include <commctrl.h>

#include <cstdlib>

#include "ProgramFolder.h"
#include "VideoChatDlg.h"

CVideoChatApp theApp;

BOOL CVideoChatApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    // The relay's dialog holds no ActiveX control, so there is no control container to enable.

    // The host passes its process id as the whole command line.
    const int hostProcessId = std::atoi(GetCommandLineA());
    if (hostProcessId <= 0)
        return FALSE;
    SetRegistryKey("应用程序向导生成的本地应用程序");

    // Without a handle there is no way to see the host end; running on would outlive it.
    HANDLE hostProcess = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, static_cast<DWORD>(hostProcessId));
    if (!hostProcess)
        return FALSE;
    CVideoChatDlg dialog(hostProcess, static_cast<DWORD>(hostProcessId), ProgramFolder());
    m_pMainWnd = &dialog;
    dialog.DoModal();
    if (dialog.GetSafeHwnd())
        dialog.DestroyWindow();
    m_pMainWnd = nullptr;
    return FALSE;
}
