// CGameFrameApp: the game client's application. It reads the command line (--table FILE: the
// table script; --log FILE: the table log), starts GDI+, asks the client for its game dialog
// (CreateTableDlg), runs it as the main window and deletes it at the end. A table script that
// does not parse is reported with its line number and nothing starts.
#pragma once

#include <memory>
#include <string>

#include "mfc/afxwin.h"

class CGameFrameDlg;
struct TableScript;

class CGameFrameApp : public CWinApp
{
public:
    CGameFrameApp();
    ~CGameFrameApp() override;

    // A new game dialog; the frame owns and deletes it.
    virtual CGameFrameDlg* CreateTableDlg() = 0;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Reads and parses a table script file (UTF-8, turned into the ANSI code page); false with
    // a message naming the file and the line.
    static bool LoadTableScript(const std::string& path, TableScript& script, std::string& error);

private:
    std::unique_ptr<CGameFrameDlg> m_pTableDlg;
    ULONG_PTR m_gdiplusToken = 0;
    bool m_startFailed = false;
};
