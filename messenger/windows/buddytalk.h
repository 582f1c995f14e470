// CbuddytalkApp: the application object of buddytalk (one global, theApp). InitInstance is the
// whole life of the program: it reads the lobby's command line and shared block, logs the session
// in (nothing is sent yet), reads the account's settings, runs the hidden host window modally and
// then stops the session and releases everything; it always returns false. The exit code says
// how the run ended (StartupExit).
#pragma once
#include <string>

#include "mfc/afxwin.h"
#include <richedit.h>

#include "LobbyShareView.h"
#include "MessengerConfig.h"
#include "NameTables.h"
#include "PersonConfigFile.h"
#include "ProfileFile.h"
#include "StartupArgs.h"

class CbuddytalkApp : public CWinApp
{
public:
    CbuddytalkApp();
    ~CbuddytalkApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    bool RoomName(uint16_t roomId, std::string& name) const { return m_names.RoomName(roomId, name); }
    bool GameName(uint16_t gameId, std::string& name) const { return m_names.GameName(gameId, name); }

    std::string programFolder;
    std::string configPath;
    std::string personConfigPath;
    tagMessengerConfig config;
    int menuListKind = -1;
    std::string menuAccount;

private:
    StartupExit RunMessenger();
    StartupExit Start(HANDLE& lobbyProcess);
    void ReadSettings();
    void PrepareInputFormat();
    void Stop();
    void WriteSettings();

    CNameTables m_names;
    CProfileFile m_configFile;
    CPersonConfigFile m_personConfigFile;
    HMODULE m_richEdit = nullptr;
    bool m_socketsStarted = false;
    bool m_settingsWritten = false;
    int m_exitCode = STARTUP_EXIT_NORMAL;
};

extern CbuddytalkApp theApp;
extern CLobbyShareView theShareBlock;
// The user's chat font: the 60-byte format that travels in every chat body, and its 84-byte form.
extern CHARFORMATA theInputFormat;
extern CHARFORMAT2A theInputFormat2;
