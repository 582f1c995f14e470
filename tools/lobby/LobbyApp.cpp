// The stand-in lobby program: it creates the shared block from its command line, starts the
// messenger and shows what passes between them (see LobbyOptions.h and LobbyScript.h).
#include "mfc/afxwin.h"

#include "LobbyDlg.h"

namespace {

// The whole file through the Win32 calls (a Windows path); false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    ::CloseHandle(file);
    return true;
}

}  // namespace

class CLobbyApp : public CWinApp
{
public:
    CLobbyApp() : CWinApp("lobby") {}
    BOOL InitInstance() override;
    int ExitInstance() override { return m_exitCode; }

private:
    int m_exitCode = 0;
};

CLobbyApp theLobbyApp;

BOOL CLobbyApp::InitInstance()
{
    tagLobbyOptions options;
    std::string error;
    if (!ParseLobbyOptions(SplitCommandLineWords(m_lpCmdLine ? m_lpCmdLine : ""), options, error)) {
        AfxMessageBox(("lobby: bad option " + error).c_str());
        m_exitCode = 2;
        return FALSE;
    }
    std::vector<tagLobbyStep> script;
    if (!options.scriptFile.empty()) {
        std::string text;
        int line = 0;
        if (!ReadWholeFile(options.scriptFile, text) || !ParseLobbyScript(text, script, line)) {
            AfxMessageBox(("lobby: script line " + std::to_string(line)).c_str());
            m_exitCode = 3;
            return FALSE;
        }
    }
    if (options.workFolder.empty()) {
        const size_t slash = options.messenger.find_last_of("\\/");
        options.workFolder = slash == std::string::npos ? "." : options.messenger.substr(0, slash);
    }
    CLobbyDlg dialog(options, std::move(script));
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
