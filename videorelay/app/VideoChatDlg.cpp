/*
 * Turns copy-data messages from a host process into calls on a chat bridge and closes the dialog
 * once that process has ended. OnWndMsg shows each message to the bridge first; the message map
 * then routes copy-data to OnCopyData, which picks the link or the room handler, and these decode
 * the record before they act on it. OnInitDialog must have run before commands arrive, because it
 * sets the bridge pointer they go through. The process handle is shared by the timer watch,
 * DestroyWindow and the destructor, each of which may release it.
 */
#include "VideoChatDlg.h"

#include "AboutDlg.h"
#include "VideoChatCommand.h"
#include "VideoChatRecords.h"
#include "resource.h"

namespace {
const UINT_PTR kHostWatchTimer = 2;
const UINT kHostWatchMs = 1000;
const int kOffScreenX = -1000;
}  // namespace

BEGIN_MESSAGE_MAP(CVideoChatDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_COPYDATA()
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

CVideoChatDlg::CVideoChatDlg(HANDLE hostProcess, DWORD hostProcessId, const std::string& programFolder)
    : CDialog(IDD_CAMROOM_DIALOG),
      m_hostProcess(hostProcess),
      m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)),
      m_sender(hostProcessId),
      m_bridge(m_core, m_sender, programFolder)
{}

CVideoChatDlg::~CVideoChatDlg() { CloseHostProcess(); }

// Called from the watch, DestroyWindow and the destructor in turn; setting the handle to null
// makes later calls do nothing, so it is closed once.
void CVideoChatDlg::CloseHostProcess()
{
    if (m_hostProcess) {
        CloseHandle(m_hostProcess);
        m_hostProcess = nullptr;
    }
}

BOOL CVideoChatDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The bridge just gets a look: normal handling follows whatever the message was.
    m_bridge.OnNotifyMessage(message, wParam, lParam);
    return CDialog::OnWndMsg(message, wParam, lParam, result);
}

int CVideoChatDlg::OnCreate(LPCREATESTRUCT cs)
{
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    // A tool window never gets a task-bar button; left of the screen it is never seen.
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    ::SetWindowPos(m_hWnd, nullptr, kOffScreenX, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    return 0;
}

BOOL CVideoChatDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CMenu* systemMenu = GetSystemMenu(FALSE);
    if (systemMenu) {
        CString aboutText;
        aboutText.LoadString(IDS_ABOUTBOX);
        if (!aboutText.IsEmpty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_pBridge = &m_bridge;
    m_bridge.SetOwnWindow(m_hWnd);
    // No host window is named yet, so events have no target until a room enter command supplies
    // one.
    m_bridge.SetHostWindow(nullptr);
    m_bridge.Init(m_hWnd);
    SetTimer(kHostWatchTimer, kHostWatchMs);
    return TRUE;
}

BOOL CVideoChatDlg::OnCopyData(CWnd*, COPYDATASTRUCT* data)
{
    if (!data)
        return FALSE;
    switch (data->dwData) {
    case VCHAT_CMD_LINK:
        OnLinkCommand(*data);
        break;
    case VCHAT_CMD_ROOM:
        OnRoomCommand(*data);
        break;
    default:
        Default();
        break;
    }
    return FALSE;  // every copy-data message is answered with 0
}

void CVideoChatDlg::OnLinkCommand(const COPYDATASTRUCT& data)
{
    LinkCommand command;
    // A record that does not decode is dropped here, before any of its fields are used.
    if (!DecodeLinkCommand(data.lpData, data.cbData, command))
        return;
    switch (command.subCommand) {
    case VCHAT_LINK_START:
        m_pBridge->StartChat(command.userId, command.password.data(), command.server.c_str(), command.port,
                             command.enable, command.roomBase);
        break;
    case VCHAT_LINK_STOP:
        StopChat();
        break;
    case VCHAT_LINK_LEAVE_ROOM:
        // Events stop before anything else happens.
        m_pBridge->SetHostWindow(nullptr);
        m_pBridge->LeaveRoom(command.roomNumber);
        break;
    }
}

void CVideoChatDlg::OnRoomCommand(const COPYDATASTRUCT& data)
{
    RoomCommand command;
    if (!DecodeRoomCommand(data.lpData, data.cbData, command))
        return;
    switch (command.subCommand) {
    case VCHAT_ROOM_CAMERA:
        m_pBridge->Camera(static_cast<int>(command.openFlag), command.userId);
        break;
    case VCHAT_ROOM_MICROPHONE:
        m_pBridge->Speak(static_cast<int>(command.openFlag), command.userId);
        break;
    case VCHAT_ROOM_ENTER:
        // Both windows are set before the room is entered, so events that follow from entering
        // already have a target.
        m_pBridge->SetOwnWindow(m_hWnd);
        // The record carries a 32-bit handle; widen it as Win32 does.
        m_pBridge->SetHostWindow(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(command.hostWindow)));
        m_pBridge->EnterRoom(static_cast<int>(command.roomNumber));
        break;
    }
}

// Shuts camera and microphone, then leaves the room, and logs out last; it works on the bridge's
// client directly.
void CVideoChatDlg::StopChat()
{
    CChatRoomClient& client = m_bridge.Client();
    client.CloseCamera(-1);
    client.CloseSpeak(-1);
    client.LeaveRoom(-1);
    client.Logout();
}

void CVideoChatDlg::OnTimer(UINT id)
{
    if (id == kHostWatchTimer) {
        WatchHostProcess();
    } else {
        CDialog::OnTimer(id);
    }
}

void CVideoChatDlg::WatchHostProcess()
{
    if (!m_hostProcess)
        return;
    DWORD exitCode = 0;
    // A failed query is tried again on the next tick.
    if (GetExitCodeProcess(m_hostProcess, &exitCode) && exitCode != STILL_ACTIVE) {
        // Closing first clears the handle, so a further tick returns at the null check; EndDialog
        // then lets DoModal return to InitInstance.
        CloseHostProcess();
        EndDialog(IDOK);
    }
}

void CVideoChatDlg::OnSysCommand(UINT id, LPARAM lParam)
{
    // Windows uses the low four bits of a system command itself, so they are masked off: 0x13
    // would still count as 0x10.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(id, lParam);
    }
}

void CVideoChatDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    CRect client;
    GetClientRect(&client);
    // Centres the icon; the 1 rounds up: for a 37-pixel client and a 32-pixel icon, (37 - 32 + 1)
    // / 2 = 3.
    dc.DrawIcon((client.Width() - iconWidth + 1) / 2, (client.Height() - iconHeight + 1) / 2, m_hIcon);
}

HCURSOR CVideoChatDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

BOOL CVideoChatDlg::DestroyWindow()
{
    CloseHostProcess();
    return CDialog::DestroyWindow();
}
