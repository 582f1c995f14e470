// The yardstick of the start-up benchmark: the emptiest Winelib dialog program that starts as
// buddytalk does. It takes the same command line, maps the same block and reports ready to the
// lobby from its dialog's initialisation; it draws nothing and ends on WM_CLOSE.
#include <cstring>
#include <string>

#include "mfc/afxwin.h"

#include "LobbyRecords.h"
#include "StartupArgs.h"

namespace {

const UINT kDialogId = 100;

class CEmptyReadyDialog : public CDialog
{
public:
    explicit CEmptyReadyDialog(HWND lobby) : CDialog(kDialogId, nullptr), m_lobby(lobby) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        const uint32_t zero = 0;
        COPYDATASTRUCT record{HOSTMSG_READY, sizeof zero, const_cast<uint32_t*>(&zero)};
        ::SendMessageA(m_lobby, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&record));
        return TRUE;
    }

private:
    HWND m_lobby;
};

class CEmptyReadyApp : public CWinApp
{
public:
    CEmptyReadyApp() : CWinApp("emptyready") {}
    BOOL InitInstance() override
    {
        std::string mapping;
        uint32_t processId = 0;
        if (ParseLobbyCommandLine(::GetCommandLineA(), mapping, processId) != STARTUP_EXIT_NORMAL)
            return FALSE;
        HANDLE file = ::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, mapping.c_str());
        if (!file)
            return FALSE;
        auto* block = static_cast<LobbyShareBlock*>(::MapViewOfFile(file, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        if (block) {
            const HWND lobby = reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(block->lobbyWindow)));
            CEmptyReadyDialog dialog(lobby);
            m_pMainWnd = &dialog;
            dialog.DoModal();
            m_pMainWnd = nullptr;
            ::UnmapViewOfFile(block);
        }
        ::CloseHandle(file);
        return FALSE;
    }
};

CEmptyReadyApp theEmptyReadyApp;

}  // namespace
