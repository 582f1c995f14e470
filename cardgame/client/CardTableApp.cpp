#include "CardTableApp.h"

#include "CardTableDlg.h"

#include <new>

CCardTableApp theApp;

CGameFrameDlg* CCardTableApp::CreateTableDlg()
{
    // The frame owns and deletes the dialog.
    return new (std::nothrow) CCardTableDlg;
}
