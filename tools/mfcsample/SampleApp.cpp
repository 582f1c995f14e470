#include "SampleApp.h"

#include "SampleDlg.h"

CSampleApp theApp;

CSampleApp::CSampleApp() : CWinApp("mfcsample") {}

BOOL CSampleApp::InitInstance()
{
    CSampleDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // The dialog was the program: no message pump after it.
    return FALSE;
}
