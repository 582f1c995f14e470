#include "GameFrameApp.h"

#include <gdiplus.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "FrameCommandLine.h"
#include "GameFrameDlg.h"
#include "SkinAttribute.h"
#include "TableScript.h"
#include "TextConversion.h"

namespace {

// The script is UTF-8 like every text file of the project; the game sees the ANSI code page.
// A script that is not UTF-8 is taken as ANSI already.
std::string ScriptText(const std::string& text) { return IsUtf8(text) ? Utf8ToAnsi(text) : text; }

void ReportStartFailure(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    ::MessageBoxA(nullptr, message.c_str(), "Table", MB_OK | MB_ICONERROR);
}

// Without a table script no table server plays: the program would show an empty table and wait
// for ever. Say so where the user looks.
void ReportNoTable(CGameFrameDlg& dialog)
{
    char program[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, program, sizeof program);
    const char* name = std::strrchr(program, '\\');
    name = name != nullptr ? name + 1 : program;
    std::fprintf(stderr,
                 "%s: no table: it waits for a table server, which is not here. Start it with --table FILE "
                 "(a table script; see platform/gameframe/README.md) and --log FILE for what it sends.\n",
                 name);
    std::fflush(stderr);
    dialog.SetTableNotice("等待牌桌……\n\nNo table: start the program with --table FILE (a table script).");
}

}  // namespace

CGameFrameApp::CGameFrameApp() = default;

CGameFrameApp::~CGameFrameApp() = default;

bool CGameFrameApp::LoadTableScript(const std::string& path, TableScript& script, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "Table script " + path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    TableScriptError parseError;
    if (!ParseTableScript(ScriptText(text.str()), script, parseError)) {
        error = "Table script " + path + ", " + parseError.Text();
        return false;
    }
    return true;
}

BOOL CGameFrameApp::InitInstance()
{
    m_startFailed = true;
    FrameCommandLine options;
    std::string error;
    if (!ParseFrameCommandLine(m_lpCmdLine ? m_lpCmdLine : "", options, error)) {
        ReportStartFailure(error);
        return FALSE;
    }
    TableScript script;
    if (!options.tablePath.empty() && !LoadTableScript(options.tablePath, script, error)) {
        ReportStartFailure(error);
        return FALSE;
    }

    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr) != Gdiplus::Ok)
        m_gdiplusToken = 0;
    CSkinAttribute::LoadSkinAttribute();

    m_pTableDlg.reset(CreateTableDlg());
    if (!m_pTableDlg)
        return FALSE;
    m_pTableDlg->SetTableScript(script);
    if (options.tablePath.empty())
        ReportNoTable(*m_pTableDlg);
    if (!options.logPath.empty() && !m_pTableDlg->OpenTableLog(options.logPath)) {
        ReportStartFailure("Table log " + options.logPath + ": cannot be created");
        return FALSE;
    }
    m_pMainWnd = m_pTableDlg.get();
    if (!m_pTableDlg->CreateFrame(nullptr)) {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    m_startFailed = false;
    return TRUE;
}

int CGameFrameApp::ExitInstance()
{
    m_pMainWnd = nullptr;
    m_pTableDlg.reset();
    CSkinAttribute::UnloadSkinAttribute();
    if (m_gdiplusToken != 0) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    // A client that could not start ends with 1, so a script or test sees it.
    return m_startFailed ? 1 : CWinApp::ExitInstance();
}
