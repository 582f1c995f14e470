/*
 * Runs the messenger from start-up to shutdown inside InitInstance. The lobby's command line names
 * a shared mapping and a process; the profile read from that mapping supplies the login and the
 * account folder, whose settings are loaded before the main dialog opens. Start stops at the first
 * failure with its exit code, and Stop then clears up whatever had been set up. The settings are
 * written back after that, from ExitInstance or else from the destructor.
 */
#include "buddytalk.h"

#include <commctrl.h>

#include <cstring>

#include "mfc/afxdlgs.h"

#include "ChatMainDlg.h"
#include "DararOrivadAriVID.h"
#include "ExceptionLog.h"
#include "FaceImgMgr.h"
#include "MessengerContext.h"
#include "Resource.h"
#include "TrustedCaSetting.h"
#include "WinSockets.h"

// PrepareInputFormat copies between these types with memcpy, so a difference in size or field
// offsets must stop the build and not garble the font.
static_assert(sizeof(CHARFORMATA) == sizeof(tagCharFormat60) &&
                  offsetof(CHARFORMATA, szFaceName) == offsetof(tagCharFormat60, szFaceName) &&
                  offsetof(CHARFORMATA, crTextColor) == offsetof(tagCharFormat60, crTextColor),
              "the platform's 60-byte format is the one of the chat body");
static_assert(sizeof(CHARFORMAT2A) == sizeof(tagCharFormat84), "the 84-byte format");

// The program's global objects, built in this order and destroyed in the reverse one: the
// session stops once more in its destructor, and the application writes [Config] last.
CbuddytalkApp theApp;
CFaceImgMgr theFaceImgMgr;
CDararOrivadAriVID theFriendSys;
CLobbyShareView theShareBlock;
CHARFORMATA theInputFormat;
CHARFORMAT2A theInputFormat2;

namespace {

const char kSource[] = "buddytalk";

// Returns the folder without its trailing backslash: "C:\Games\buddytalk.exe" gives "C:\Games". A
// path without a backslash gives an empty string.
std::string FolderOfProgram()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path);
    const size_t slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

tagScreenArea ScreenArea()
{
    tagScreenArea screen;
    screen.screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    screen.screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // The virtual desktop spans all monitors, and its left and top are negative when a monitor
    // lies left of or above the primary one.
    screen.desktopLeft = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    screen.desktopTop = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    screen.desktopWidth = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.desktopHeight = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return screen;
}

}  // namespace

CbuddytalkApp::CbuddytalkApp() : CWinApp("buddytalk") {}

CbuddytalkApp::~CbuddytalkApp()
{
    try {
        WriteSettings();
    } catch (...) {
        // Logged; nothing may leave a destructor.
    }
}

// [Config] goes back when the application ends. Under Winelib the process ends without running
// the program's global destructors, so ExitInstance writes it; the destructor then finds it done.
void CbuddytalkApp::WriteSettings()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // Without a path the start-up ended before the account folder was known, and there is
        // nothing to write. The flag is set after the write, so a write that throws leaves it
        // false and the destructor tries again.
        if (m_configFile.HasPath() && !m_settingsWritten)
            WriteConfigSection(m_configFile, config);
        m_settingsWritten = true;
    });
}

BOOL CbuddytalkApp::InitInstance()
{
    m_exitCode = GuardedCallFrom(kSource, __LINE__, [&] { return RunMessenger(); });
    // FALSE tells MFC to skip its own message loop and go on to ExitInstance: the dialog's modal
    // loop has already run by now.
    return FALSE;
}

int CbuddytalkApp::ExitInstance()
{
    WriteSettings();
    return m_exitCode;
}

StartupExit CbuddytalkApp::RunMessenger()
{
    HANDLE lobbyProcess = nullptr;
    const StartupExit started = Start(lobbyProcess);
    if (started == STARTUP_EXIT_NORMAL) {
        tagMessengerContext context{theShareBlock, theFriendSys,       theFaceImgMgr, config,     m_configFile,
                                    m_names,       m_personConfigFile, menuListKind,  menuAccount};
        // The process handle passes to the dialog here; the branch below closes it when the start
        // failed after opening it.
        CChatMainDlg host(context, lobbyProcess);
        m_pMainWnd = &host;
        host.DoModal();
        // host is a local object, so the application's pointer must be cleared before it goes out
        // of scope.
        m_pMainWnd = nullptr;
    } else if (lobbyProcess) {
        ::CloseHandle(lobbyProcess);
    }
    // Runs after a failed start too, and after host is destroyed, so no window of the dialog still
    // uses the session or the rich edit library.
    Stop();
    return started;
}

// The order matters: libraries first, then the lobby's data, then the login, then the files named
// after the account. lobbyProcess may be set even when the result is a failure, and the caller
// must then close it.
StartupExit CbuddytalkApp::Start(HANDLE& lobbyProcess)
{
    // Dragging shows only the outline while the messenger runs (not saved to the user's profile).
    ::SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // Loading this library registers the rich edit window class, without which a dialog containing
    // such a control could not be created.
    m_richEdit = ::LoadLibraryA("RICHED20.DLL");
    if (!m_richEdit)
        return STARTUP_EXIT_NO_RICHEDIT;
    CWinApp::InitInstance();
    if (!StartWindowsSockets()) {
        AfxMessageBox(IDS_SOCKETS_FAILED);
        return STARTUP_EXIT_NO_SOCKETS;
    }
    // Remembered so that Stop calls WSACleanup just when the start-up call succeeded.
    m_socketsStarted = true;

    std::string mappingName;
    uint32_t processId = 0;
    const StartupExit parsed = ParseLobbyCommandLine(::GetCommandLineA(), mappingName, processId);
    if (parsed != STARTUP_EXIT_NORMAL)
        return parsed;
    // A lobby that cannot be watched (gone already, or never there) would leave the messenger
    // running for ever: it ends the start-up like a process id of 0.
    lobbyProcess = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (!lobbyProcess)
        return STARTUP_EXIT_NO_PROCESS_ID;
    if (!theShareBlock.Open(mappingName))
        return STARTUP_EXIT_NO_MAPPING;

    tagLobbyProfile profile;
    std::string host;
    int port = 0;
    if (!theShareBlock.ReadProfile(profile))
        return STARTUP_EXIT_NO_MAPPING;
    if (!ParseServerAddress(profile.serverAddress, host, port))
        return STARTUP_EXIT_BAD_SERVER_ADDRESS;
    // The account names a folder and settings keys: it must be one plain folder name.
    if (!profile.accountTerminated || !IsSafeAccountName(profile.account))
        return STARTUP_EXIT_UNSAFE_ACCOUNT;

    // Set before Login, so that the extra authority is in place when the session connects.
    theFriendSys.SetCACertFiles(ReadTrustedCaFiles());
    theFriendSys.Login(profile.lobbyState, profile.seatState, profile.gameId, profile.roomId, profile.account,
                       profile.password, profile.nickname, profile.genderText, profile.userId, profile.faceId,
                       profile.experience, host, port);
    // Login's outcome is read from this flag.
    if (!theFriendSys.initialised)
        return STARTUP_EXIT_LOGIN_FAILED;

    programFolder = FolderOfProgram();
    theFaceImgMgr.SetProgramFolder(programFolder);
    // With the program in C:\Games and the account player1, the settings are in
    // C:\Games\custom\player1\config.ini.
    const std::string accountFolder = programFolder + "\\custom\\" + profile.account;
    configPath = accountFolder + "\\config.ini";
    personConfigPath = accountFolder + "\\personconfig.ini";
    m_configFile.SetPath(configPath);
    m_personConfigFile.SetPath(personConfigPath);
    ReadSettings();
    // Comes after SetPath, because the saved font is read from the same config file.
    PrepareInputFormat();
    return STARTUP_EXIT_NORMAL;
}

// An existing config file is read into config; a missing one is created and filled with the
// current values. If it cannot be created either, the messenger runs on the values in memory.
void CbuddytalkApp::ReadSettings()
{
    if (!m_personConfigFile.OpensForReading())
        m_personConfigFile.CreateEmpty();
    if (m_configFile.OpensForReading())
        ReadConfigSection(m_configFile, ScreenArea(), config);
    else if (m_configFile.CreateEmpty())
        WriteConfigSection(m_configFile, config);
}

void CbuddytalkApp::PrepareInputFormat()
{
    LOGFONTA font{};
    // A negative height means the height of the characters without internal leading: 14 pixels,
    // which is 10.5 points at 96 dpi.
    font.lfHeight = -14;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = kChineseCharset;
    lstrcpynA(font.lfFaceName, "宋体", LF_FACESIZE);
    // The dialog is not shown; it serves to translate the LOGFONT into a rich edit character
    // format.
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_EFFECTS);
    CHARFORMATA start;
    dialog.GetCharFormat(start);
    tagCharFormat60 format;
    std::memcpy(&format, &start, sizeof format);
    // The default goes in as the second argument, and the result replaces it.
    format = ReadInputFormat(m_configFile, format);
    std::memcpy(&theInputFormat, &format, sizeof theInputFormat);
    tagCharFormat84 wide;
    std::memset(&wide, 0, sizeof wide);
    // A rich edit control tells the 84-byte format from the 60-byte one by cbSize.
    wide.base.cbSize = sizeof(CHARFORMAT2A);
    ToCharFormat2(wide, format);
    std::memcpy(&theInputFormat2, &wide, sizeof theInputFormat2);
}

// Also runs after a partial start. The session and its client go first, while sockets are still
// available to them, and the socket library is shut down afterwards.
void CbuddytalkApp::Stop()
{
    theFriendSys.StopSession();
    theFriendSys.ReleaseClient();
    theShareBlock.Close();
    if (m_socketsStarted)
        StopWindowsSockets();
    m_socketsStarted = false;
    ::SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
    if (m_richEdit)
        ::FreeLibrary(m_richEdit);
    // Cleared like the socket flag, so a second Stop would not free the library twice.
    m_richEdit = nullptr;
}
