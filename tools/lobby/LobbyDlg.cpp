/*
 * Drives the messenger process from a dialog: it creates the shared block, starts the program and
 * then works through the script from a 50 ms timer. OnInitDialog sets this up in order, OnTimer
 * notes the end of the process and calls RunScript, and RunScript hands steps to RunStep until one
 * has to wait. The buttons and the script send through the same m_peer. Incoming records reach Log
 * through the listener set in OnInitDialog, and m_peer also keeps them so that a later wait step
 * can find them.
 */
#include "LobbyDlg.h"

#include <cstdlib>

#include "LobbyIds.h"
#include "WinTest.h"

namespace {

const UINT_PTR kScriptTimer = 1;
const UINT kScriptTickMs = 50;
// The limit of a wait step that names none: "wait 3001" gives up after 30 seconds.
const DWORD kDefaultWaitMs = 30000;

// Entries in the id:name form that ParseNameEntry splits, used by the buttons and by rooms or
// games steps without arguments.
const std::vector<std::string> kDefaultRooms = {"1:新手房", "2:高手房"};
const std::vector<std::string> kDefaultGames = {"32:麻将", "7:字牌"};

}  // namespace

BEGIN_MESSAGE_MAP(CLobbyDlg, CDialog)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_LOBBY_ROOMS, OnRooms)
    ON_BN_CLICKED(IDC_LOBBY_GAMES, OnGames)
    ON_BN_CLICKED(IDC_LOBBY_PROFILE, OnProfile)
    ON_BN_CLICKED(IDC_LOBBY_STATE, OnState)
    ON_BN_CLICKED(IDC_LOBBY_ADD, OnAdd)
    ON_BN_CLICKED(IDC_LOBBY_SHOW, OnShow)
    ON_BN_CLICKED(IDC_LOBBY_CLOSE, OnCloseMessenger)
END_MESSAGE_MAP()

CLobbyDlg::CLobbyDlg(const tagLobbyOptions& options, std::vector<tagLobbyStep> script)
    : CDialog(IDD_LOBBY, nullptr), m_options(options), m_script(std::move(script))
{
    // Windows paths: the files go through the Win32 calls (the Winelib C runtime takes Unix paths).
    if (!m_options.logFile.empty())
        m_log = ::CreateFileA(m_options.logFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

CLobbyDlg::~CLobbyDlg()
{
    if (m_log != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_log);
}

void CLobbyDlg::Log(const std::string& line)
{
    // The list has no window until OnInitDialog subclasses it, so a line logged before that goes
    // to the file alone. Selecting the new line scrolls it into view.
    if (m_list.GetSafeHwnd())
        m_list.SetCurSel(m_list.AddString(line.c_str()));
    if (m_log != INVALID_HANDLE_VALUE) {
        const std::string text = line + "\r\n";
        DWORD written = 0;
        ::WriteFile(m_log, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

BOOL CLobbyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LOBBY_LOG, this);
    // Set before the messenger starts, so that its first record is logged too. Capturing this is
    // sound because m_peer is a member and goes with the dialog.
    m_peer.OnRecord([this](const tagLobbyRecord& record) { Log("recv " + DescribeLobbyRecord(record)); });
    // The process id keeps the default name apart from that of another running lobby: process 4321
    // uses StandInLobby4321.
    const std::string mapping = m_options.mappingName.empty() ? "StandInLobby" + std::to_string(::GetCurrentProcessId())
                                                              : m_options.mappingName;
    // The messenger gets the mapping name on its command line, so the block has to exist and be
    // filled before the start. After a failure the dialog stays open and the script still runs.
    if (!m_peer.CreateBlock(mapping, m_options.account)) {
        Log("error: the shared block " + mapping + " could not be created");
    } else if (!m_peer.StartMessenger(m_options.messenger, m_options.workFolder)) {
        Log("error: " + m_options.messenger + " did not start");
    } else {
        Log("started " + std::to_string(m_peer.Messenger()->Id()) + " -" + mapping + "-" +
            std::to_string(::GetCurrentProcessId()) + "-");
    }
    m_stepStarted = ::GetTickCount();
    SetTimer(kScriptTimer, kScriptTickMs);
    return TRUE;
}

void CLobbyDlg::OnTimer(UINT id)
{
    if (id == kScriptTimer) {
        // m_messengerEnded makes this a single report; without it each tick after the exit would
        // log the end again. Messenger() is null when the start failed.
        if (!m_messengerEnded && m_peer.Messenger() && !m_peer.Messenger()->IsRunning()) {
            DWORD code = 0;
            // The process is already over, so a zero timeout is enough to fetch its exit code.
            m_peer.Messenger()->WaitForExit(0, &code);
            m_messengerEnded = true;
            Log("ended " + std::to_string(code));
        }
        RunScript();
    }
    CDialog::OnTimer(id);
}

void CLobbyDlg::RunScript()
{
    // Steps that finish at once run back to back within one tick. A waiting step keeps its index
    // and its start time, so the next tick tries it again with a larger elapsed time; the clock
    // restarts only when a step is done.
    while (m_nextStep < m_script.size()) {
        if (!RunStep(m_script[m_nextStep]))
            return;
        ++m_nextStep;
        m_stepStarted = ::GetTickCount();
    }
}

void CLobbyDlg::SendNames(uint32_t code, const std::vector<std::string>& entries)
{
    std::vector<std::pair<uint16_t, std::string>> names;
    for (const std::string& entry : entries) {
        unsigned id = 0;
        std::string name;
        // An entry that ParseNameEntry refuses is left out and the rest are still sent. An
        // accepted id is at most 0xFFFF, so the cast loses nothing.
        if (ParseNameEntry(entry, id, name))
            names.emplace_back(static_cast<uint16_t>(id), name);
    }
    Log(std::string(m_peer.SendNames(code, names) ? "sent " : "not sent ") + std::to_string(code) + " " +
        std::to_string(names.size() * sizeof(NameTableEntry)));
}

// One step; false while it waits (it is tried again on the next tick).
bool CLobbyDlg::RunStep(const tagLobbyStep& step)
{
    // The indexing below relies on ParseLobbyScript having checked the argument count of the
    // command, such as six for add.
    const std::vector<std::string>& args = step.arguments;
    // Unsigned subtraction holds when the tick count wraps: a start at 0xFFFFFFF0 and a present
    // count of 0x10 give 32 ms.
    const DWORD elapsed = ::GetTickCount() - m_stepStarted;
    LobbyShareBlock* block = m_peer.Block();
    if (step.command == "wait") {
        const uint32_t code = static_cast<uint32_t>(std::strtoul(args[0].c_str(), nullptr, 10));
        const DWORD limit =
            args.size() > 1 ? static_cast<DWORD>(std::strtoul(args[1].c_str(), nullptr, 10)) : kDefaultWaitMs;
        const std::vector<tagLobbyRecord>& records = m_peer.Records();
        // The search starts at m_waitFrom, so a record that came before this step still counts. A
        // match uses up everything up to it: with records 5, 7, 5 a wait for 7 sets m_waitFrom to
        // 2, and a following wait for 5 takes the third record.
        for (size_t i = m_waitFrom; i < records.size(); ++i) {
            if (records[i].code == code) {
                m_waitFrom = i + 1;
                Log("waited " + args[0]);
                return true;
            }
        }
        if (elapsed < limit)
            return false;
        // A timeout ends the step but not the script. m_waitFrom stays where it was, so the
        // records already received can still satisfy a later wait.
        Log("timeout " + args[0]);
        return true;
    }
    // Returns directly, so a sleep leaves no line in the log.
    if (step.command == "sleep")
        return elapsed >= static_cast<DWORD>(std::strtoul(args[0].c_str(), nullptr, 10));
    // The remaining commands do their work in one call. Those that set nickname, face, experience
    // or seat write straight into the shared block and send no record.
    if (step.command == "rooms")
        SendNames(5, args.empty() ? kDefaultRooms : args);
    else if (step.command == "games")
        SendNames(6, args.empty() ? kDefaultGames : args);
    else if (step.command == "profile")
        m_peer.SendCommand(args.empty() ? 2 : static_cast<uint32_t>(std::atoi(args[0].c_str())), nullptr, 0);
    else if (step.command == "state")
        m_peer.SendCommand(7, nullptr, 0);
    else if (step.command == "nickname" && block)
        lstrcpynA(block->nickname, args[0].c_str(), sizeof block->nickname);
    else if (step.command == "face" && block)
        block->faceId = std::atoi(args[0].c_str());
    else if (step.command == "experience" && block)
        block->experience = static_cast<int32_t>(std::strtoul(args[0].c_str(), nullptr, 10));
    else if (step.command == "seat" && block)
        block->seatState = std::atoi(args[0].c_str());
    else if (step.command == "add")
        m_peer.SendAddFriend(args[0], args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()),
                             std::atoi(args[4].c_str()), args[5] != "0");
    else if (step.command == "show")
        m_peer.ShowFriendsWindow(std::atoi(args[0].c_str()), std::atoi(args[1].c_str()));
    else if (step.command == "close")
        m_peer.CloseMessenger(args.empty() ? 55 : static_cast<WPARAM>(std::strtoul(args[0].c_str(), nullptr, 10)));
    else if (step.command == "quit")
        ::ExitProcess(args.empty() ? 0 : static_cast<UINT>(std::atoi(args[0].c_str())));
    // A quit step does not get here, because ExitProcess ends the program inside its branch.
    Log("did " + step.command);
    return true;
}

// The buttons send fixed sample values through the same peer calls as the script, and log whether
// there was a window to send to.
void CLobbyDlg::OnRooms() { SendNames(5, kDefaultRooms); }

void CLobbyDlg::OnGames() { SendNames(6, kDefaultGames); }

void CLobbyDlg::OnProfile() { Log(m_peer.SendCommand(2, nullptr, 0) ? "sent 2" : "not sent 2"); }

void CLobbyDlg::OnState() { Log(m_peer.SendCommand(7, nullptr, 0) ? "sent 7" : "not sent 7"); }

void CLobbyDlg::OnAdd() { Log(m_peer.SendAddFriend("guest", "来宾", 9001, 0, 0, true) ? "sent 1" : "not sent 1"); }

void CLobbyDlg::OnShow() { Log(m_peer.ShowFriendsWindow(340, 80) ? "shown" : "not shown"); }

void CLobbyDlg::OnCloseMessenger() { Log(m_peer.CloseMessenger(55) ? "close 55" : "no messenger window"); }
