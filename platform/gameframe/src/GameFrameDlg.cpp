/*
 * Builds the table's main window, with the game view on the left and a side panel for users and
 * chat on the right, and plays a table script against the game client in place of a server.
 * SetTableScript fills seats and settings, and CreateFrame then makes the windows and schedules
 * the first step. RunScriptSteps takes the steps in order and hands them to the client's hooks,
 * mostly through the Inject methods. What the client sends is kept in m_sent, where the script's
 * wait steps look for it, and is also logged. Changes to users and clocks end in a refreshed list
 * or a repaint of the view.
 */
#include "GameFrameDlg.h"

#include <richedit.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "GameFrameView.h"
#include "GameSoundPlayer.h"
#include "SeatMap.h"
#include "SkinAttribute.h"
#include "TableLinkWnd.h"

BEGIN_MESSAGE_MAP(CGameFrameDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_FRAME_SEND, OnSendChat)
    ON_BN_CLICKED(IDC_FRAME_OPTION, OnOptionButton)
    ON_CONTROL(LBN_SELCHANGE, IDC_FRAME_USERS, OnUserSelected)
END_MESSAGE_MAP()

namespace {

// The panel's width includes a gap on both sides, so its controls are 230 - 2 * 4 = 222 pixels
// wide.
const int kSidePanelWidth = 230;
const int kGap = 4;
// Big enough that the clients' tables fit their pictures side by side; a smaller screen gets
// its own size.
const int kInitialWidth = 1100;
const int kInitialHeight = 820;
const COLORREF kSystemColour = RGB(0, 128, 0);
const COLORREF kChatColour = RGB(0, 0, 0);

// The main window's template, built in memory (the frame library carries no resources).
std::vector<WORD> MainWindowTemplate()
{
    // DLGTEMPLATE takes 18 bytes, so 9 words; the three words pushed below must follow it
    // directly.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    DLGTEMPLATE* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
    header->cdit = 0;
    // These are dialog units and only a start value: OnInitDialog sets the real size in pixels.
    header->cx = 600;
    header->cy = 400;
    // From here on header must not be used, as push_back may move the words.
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    words.push_back(0);  // no title
    return words;
}

// Copies at most 31 bytes and leaves the rest zero, so the name is terminated whatever its length:
// of 40 bytes the first 31 stay.
void CopyName(char (&target)[32], const std::string& name)
{
    std::memset(target, 0, sizeof(target));
    std::memcpy(target, name.data(), std::min(name.size(), sizeof(target) - 1));
}

}  // namespace

// The view is only pointed to here, not owned. m_players holds one entry for each chair, and a
// null entry is an empty chair.
CGameFrameDlg::CGameFrameDlg(CGameFrameView* view)
    : m_pView(view), m_link(std::make_unique<CTableLinkWnd>(*this)), m_soundPlayer(std::make_unique<CGameSoundPlayer>())
{
    m_players.resize(m_script.seatCount);
}

CGameFrameDlg::~CGameFrameDlg()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    // CreateFrame makes the link window before the main window, so it can exist when the main
    // window never did and OnDestroy had no chance to end it.
    if (m_link->m_hWnd != nullptr)
        m_link->DestroyWindow();
}

// Puts the table back to the script's start. The old user records are deleted here, so pointers
// got earlier from GetUserData or GetUserInfo are no longer valid.
void CGameFrameDlg::SetTableScript(const TableScript& script)
{
    m_script = script;
    m_genre = script.genre;
    m_randomSeat = script.randomSeat;
    m_soundOn = script.sound;
    m_watchAllowed = script.watchAllowed;
    m_userWatchAllowed = script.userWatchAllowed;
    m_ownChair = script.ownChair;
    m_ownWatcher = script.ownWatcher;
    m_ownUserId = script.ownUserId;
    m_players.clear();
    // After clear() the resize makes only null entries; resize alone would keep the former players
    // in their seats.
    m_players.resize(script.seatCount);
    m_watchers.clear();
    for (const TableScriptUser& user : script.users)
        AddUser(user);
    m_nextStep = 0;
}

bool CGameFrameDlg::OpenTableLog(const std::string& path) { return m_log.Open(path); }

// Seats a user from the script's opening list without calling a hook. A later user for the same
// chair replaces the earlier one, and a player whose chair is out of range is dropped.
void CGameFrameDlg::AddUser(const TableScriptUser& user)
{
    auto record = std::make_unique<tagUserData>();
    record->cbGender = user.male ? 1 : 0;
    record->dwUserID = user.userId;
    CopyName(record->szName, user.nickname);
    record->wChairID = user.chair;
    record->cbUserStatus = user.status;
    if (user.watcher)
        m_watchers.push_back(std::move(record));
    else if (user.chair < m_players.size())
        m_players[user.chair] = std::move(record);
}

// The order matters: the seat count is settled before any window exists, the client's init and
// reset hooks run once the windows are there, and the script is scheduled last, so no step reaches
// a client that is not set up.
bool CGameFrameDlg::CreateFrame(CWnd* parent)
{
    m_pView->m_pFrameDlg = this;
    // The view's seat arrays have MAX_VIEW_SEATS entries; a client that asks for 10 seats gets 8.
    m_pView->m_wSeatCount = std::min<WORD>(m_pView->m_wSeatCount, MAX_VIEW_SEATS);
    if (!m_script.seatCountGiven && m_pView->m_wSeatCount != m_players.size()) {
        // The table has as many seats as the client's view.
        m_script.seatCount = m_pView->m_wSeatCount;
        // The whole script is applied again, not just the size changed: with 4 seats AddUser
        // dropped a player for chair 5, and with 6 seats he gets his place. The argument is a copy
        // because SetTableScript assigns to m_script while it reads from its argument.
        SetTableScript(TableScript(m_script));
    }
    if (!m_link->CreateLink())
        return false;
    m_template = MainWindowTemplate();
    if (!CreateIndirect(reinterpret_cast<LPCDLGTEMPLATEA>(m_template.data()), parent))
        return false;
    // OnInitDialog has already run inside CreateIndirect, so this hook finds the view and the side
    // panel created.
    if (!OnFrameInit()) {
        DestroyWindow();
        return false;
    }
    OnFrameReset();
    m_pView->OnViewReset();
    OnQuickPhrases();
    RefreshUserList();
    ShowWindow(SW_SHOW);
    m_pView->UpdateGameView(nullptr);
    m_started = true;
    m_link->StartClock(m_clockAutoTick);
    m_link->ScheduleScript(10);
    return true;
}

BOOL CGameFrameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CSkinAttribute::LoadSkinAttribute();
    // Window size in pixels, centred on the screen.
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const int width = std::min(kInitialWidth, screenWidth);
    const int height = std::min(kInitialHeight, screenHeight);
    // On a 1920 x 1080 screen the window starts at (410, 130) with its full 1100 x 820.
    SetWindowPos(nullptr, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    CRect client;
    GetClientRect(&client);
    // The view starts empty and gets its size from LayoutWindows. Without CS_DBLCLKS its window
    // would receive no double-click messages.
    m_pView->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW)), "",
                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this,
                      IDC_FRAME_VIEW);
    CreateSidePanel();
    // The WM_SIZE from SetWindowPos came before the view had a window, so LayoutWindows did
    // nothing then. This call makes the first real layout.
    LayoutWindows(client.Width(), client.Height());
    return TRUE;
}

void CGameFrameDlg::CreateSidePanel()
{
    // The rich edit window class exists only once its library is loaded, so this must come before
    // m_ChatBox is created.
    CRichEditCtrl::LoadRichEdit();
    const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    const CRect none(0, 0, 0, 0);
    // LBS_HASSTRINGS, though a plain list box keeps its strings anyway: Wine hands LB_GETTEXT
    // between processes only for a list box with that style, and a test reads the list so.
    m_UserList.CreateEx(WS_EX_CLIENTEDGE, "LISTBOX", "", child | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | WS_VSCROLL,
                        none, this, IDC_FRAME_USERS);
    m_ChatBox.CreateEx(WS_EX_CLIENTEDGE, RICHEDIT_CLASSA, "",
                       child | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, none, this, IDC_FRAME_CHAT);
    m_QuickPhrase.CreateEx(0, "COMBOBOX", "", child | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, CRect(0, 0, 0, 200),
                           this, IDC_FRAME_PHRASE);
    m_SendButton.CreateEx(0, "BUTTON", "发送", child | BS_PUSHBUTTON, none, this, IDC_FRAME_SEND);
    m_OptionButton.CreateEx(0, "BUTTON", "设置", child | BS_PUSHBUTTON, none, this, IDC_FRAME_OPTION);
    // If the skin has no default font, the controls keep the system's.
    if (CSkinAttribute::m_DefaultFont.GetSafeHandle() != nullptr) {
        for (CWnd* control : SidePanel())
            control->SetFont(&CSkinAttribute::m_DefaultFont, FALSE);
    }
}

void CGameFrameDlg::ReDrawGameView(int mode) { m_pView->ReDrawGameView(mode); }

void CGameFrameDlg::UpdateGameView(const RECT* rect) { m_pView->UpdateGameView(rect); }

// Both the font and the showing and hiding of the panel go through this list, so a control added
// to the panel belongs in it too.
std::vector<CWnd*> CGameFrameDlg::SidePanel()
{
    return {&m_UserList, &m_ChatBox, &m_QuickPhrase, &m_SendButton, &m_OptionButton};
}

// Mode 0 hides the side panel, and any other value shows it. Before the window exists the mode is
// only stored, and the first layout uses it.
void CGameFrameDlg::OnSetSplitter(int mode)
{
    m_splitter = mode;
    if (m_hWnd != nullptr) {
        CRect client;
        GetClientRect(&client);
        LayoutWindows(client.Width(), client.Height());
    }
}

void CGameFrameDlg::LayoutWindows(int cx, int cy)
{
    if (m_pView->m_hWnd == nullptr || cx <= 0 || cy <= 0)
        return;
    const bool panel = m_splitter != 0;
    const int panelWidth = panel ? kSidePanelWidth : 0;
    // A window narrower than the panel still gives the view a width of 1, never zero or less.
    const int viewWidth = std::max(1, cx - panelWidth);
    m_pView->MoveWindow(0, 0, viewWidth, cy, TRUE);
    for (CWnd* control : SidePanel())
        control->ShowWindow(panel ? SW_SHOW : SW_HIDE);
    if (!panel)
        return;
    // For a client area of 1000 x 800 the view is 770 wide and the panel's controls start at x =
    // 774. The user list is 266 high from y = 4, the chat box 466 high from y = 274, the input row
    // starts at y = 744 and the option button at y = 772, which leaves the gap of 4 at the bottom.
    const int left = viewWidth + kGap;
    const int width = panelWidth - 2 * kGap;
    const int rowHeight = 24;
    const int usersHeight = std::max(60, cy / 3);
    m_UserList.MoveWindow(left, kGap, width, usersHeight, TRUE);
    const int chatTop = kGap + usersHeight + kGap;
    const int inputTop = cy - kGap - 2 * rowHeight - kGap;
    m_ChatBox.MoveWindow(left, chatTop, width, std::max(20, inputTop - chatTop - kGap), TRUE);
    // For a combo box with a drop-down list the height covers the opened list, hence 200 and not
    // rowHeight.
    m_QuickPhrase.MoveWindow(left, inputTop, width - 60 - kGap, 200, TRUE);
    m_SendButton.MoveWindow(left + width - 60, inputTop, 60, rowHeight, TRUE);
    m_OptionButton.MoveWindow(left, inputTop + rowHeight + kGap, width, rowHeight, TRUE);
}

void CGameFrameDlg::OnSize(UINT type, int cx, int cy)
{
    Default();
    // A minimised window keeps its layout: the view is not told of a size of nothing.
    if (type == SIZE_MINIMIZED)
        return;
    LayoutWindows(cx, cy);
}

void CGameFrameDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // The smallest size counts the border and the caption, so the client area LayoutWindows gets
    // is smaller still.
    info->ptMinTrackSize.x = 640;
    info->ptMinTrackSize.y = 480;
}

void CGameFrameDlg::OnOK()
{
    // Enter in the chat input sends the line; the main window never ends on Enter.
    OnSendChat();
}

void CGameFrameDlg::OnCancel()
{
    // Escape does not close the table; the window's close box does.
}

void CGameFrameDlg::OnClose() { DestroyWindow(); }

void CGameFrameDlg::OnDestroy()
{
    // Clocks and the link window go first, so that no clock second or script step reaches a dialog
    // whose window is being destroyed.
    m_timers.Clear();
    if (m_link->m_hWnd != nullptr)
        m_link->DestroyWindow();
    Default();
}

// The application clears m_pMainWnd before it deletes the dialog in ExitInstance, so a window
// destroyed there posts no second quit message.
void CGameFrameDlg::PostNcDestroy()
{
    // The application deletes the dialog; the frame's end is the end of the program.
    if (AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd == this)
        ::PostQuitMessage(0);
}

// The line goes to the log and the own chat box only. It is not added to m_sent, so a script's
// wait step does not see it.
void CGameFrameDlg::OnSendChat()
{
    CString text;
    m_QuickPhrase.GetWindowText(text);
    if (text.IsEmpty())
        return;
    LogLine("chat " + std::string(text.GetString()));
    const tagUserData* me = FindPlayer(m_ownChair);
    CString line = CString(me ? me->szName : "") + "：" + text;
    InsertChatMsg(line);
    m_QuickPhrase.SetWindowText("");
}

void CGameFrameDlg::OnOptionButton() { OnOptionDialog(); }

// ---- the table ----

tagUserData* CGameFrameDlg::FindPlayer(WORD chair)
{
    // An empty chair and a chair out of range, INVALID_CHAIR among them, both give null.
    return chair < m_players.size() ? m_players[chair].get() : nullptr;
}

tagUserData* CGameFrameDlg::GetUserData(WORD chair) { return FindPlayer(chair); }

tagUserData* CGameFrameDlg::GetMeUserData()
{
    if (!m_ownWatcher)
        return FindPlayer(m_ownChair);
    // A watcher is found by user id, as he has no entry in m_players. An own id of 0 means none is
    // set and matches nobody.
    for (const auto& watcher : m_watchers)
        if (watcher->dwUserID == m_ownUserId && m_ownUserId != 0)
            return watcher.get();
    return nullptr;
}

void CGameFrameDlg::SetTableNotice(const std::string& text)
{
    m_tableNotice = text;
    if (m_pView != nullptr)
        m_pView->UpdateGameView(nullptr);
}

tagUserData* CGameFrameDlg::GetUserInfo(WORD viewSeat)
{
    // The reverse of SwitchViewChairID: the view seat is turned into a chair relative to the own
    // chair, then looked up.
    return FindPlayer(ChairOfViewSeat(viewSeat, m_ownChair, static_cast<WORD>(m_players.size())));
}

WORD CGameFrameDlg::SwitchViewChairID(WORD chair) const
{
    return ViewSeatOfChair(chair, m_ownChair, static_cast<WORD>(m_players.size()));
}

void CGameFrameDlg::EnableSound(bool enable) { m_soundOn = enable; }

// The user id is ignored, as one flag stands for all watchers. InjectWatchMode passes it on to the
// client.
void CGameFrameDlg::AllowUserWatch(DWORD, bool allow) { m_userWatchAllowed = allow; }

void CGameFrameDlg::OnEventUserEnter(tagUserData*, WORD, bool)
{
    RefreshUserList();
    m_pView->UpdateGameView(nullptr);
}

void CGameFrameDlg::OnEventUserLeft(tagUserData*, WORD, bool)
{
    // The leaving user is already out of m_players or m_watchers at this point, so the rebuilt
    // list no longer shows him.
    RefreshUserList();
    m_pView->UpdateGameView(nullptr);
}

void CGameFrameDlg::RefreshUserList()
{
    // The list may not exist yet; CreateFrame fills it once the side panel is there.
    if (m_UserList.m_hWnd == nullptr)
        return;
    m_UserList.ResetContent();
    char line[96];
    for (const auto& player : m_players) {
        if (!player)
            continue;
        const char* status = player->cbUserStatus == US_READY     ? "  (准备)"
                             : player->cbUserStatus == US_PLAYING ? "  (游戏中)"
                                                                  : "";
        std::snprintf(line, sizeof(line), "%u  %s%s", static_cast<unsigned>(player->wChairID), player->szName, status);
        const int item = m_UserList.AddString(line);
        // The chair is stored with the item because empty chairs are skipped, so an item's
        // position in the list does not tell the chair.
        m_UserList.SetItemData(item, player->wChairID);
    }
    for (const auto& watcher : m_watchers) {
        std::snprintf(line, sizeof(line), "%s  (旁观)", watcher->szName);
        const int item = m_UserList.AddString(line);
        m_UserList.SetItemData(item, INVALID_CHAIR);
    }
}

void CGameFrameDlg::OnUserSelected()
{
    // The chosen player's seat is marked on the view (the view draws it with DrawFrame).
    const int item = m_UserList.GetCurSel();
    // No selection gives a negative item and a watcher's item holds INVALID_CHAIR; both take the
    // mark off the view.
    m_pView->m_wHighlightChair = item >= 0 ? static_cast<WORD>(m_UserList.GetItemData(item)) : INVALID_CHAIR;
    m_pView->UpdateGameView(nullptr);
}

// ---- sending ----

void CGameFrameDlg::LogLine(const std::string& line) { m_log.Append(line); }

// Fails only when a size comes without data. The bytes are copied into the record, so the caller's
// buffer may go right after the call.
bool CGameFrameDlg::SendData(WORD sub, const void* data, WORD size)
{
    if (size > 0 && data == nullptr)
        return false;
    tagSentRecord record;
    record.sub = sub;
    if (size > 0) {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        record.bytes.assign(bytes, bytes + size);
    }
    m_sent.push_back(std::move(record));
    LogLine(FormatSendLine(sub, data, size));
    return true;
}

bool CGameFrameDlg::SendUserReady(WORD size, const void* data)
{
    if (size > 0 && data == nullptr)
        return false;
    tagSentRecord record;
    record.ready = true;
    if (size > 0) {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        record.bytes.assign(bytes, bytes + size);
    }
    m_sent.push_back(std::move(record));
    LogLine("ready");
    // The own player counts as ready at once, without waiting for the script to say so. A
    // watcher's ready is recorded too, but changes no player's status.
    if (tagUserData* me = m_ownWatcher ? nullptr : FindPlayer(m_ownChair)) {
        me->cbUserStatus = US_READY;
        RefreshUserList();
        m_pView->UpdateGameView(nullptr);
    }
    return true;
}

// ---- clocks ----

bool CGameFrameDlg::SetGameTimer(WORD chair, UINT id, UINT seconds)
{
    m_timers.Set(chair, id, seconds);
    // Shows the clock's state at once rather than with the next second.
    ShowClockOnView();
    return true;
}

bool CGameFrameDlg::KillGameTimer(UINT id)
{
    const bool found = m_timers.Kill(id);
    ShowClockOnView();
    return found;
}

// Copies to the view whichever clock m_timers.Shown picks, with its chair turned into a view seat.
// With no clock to show, the view gets INVALID_CHAIR and 0.
void CGameFrameDlg::ShowClockOnView()
{
    WORD chair = INVALID_CHAIR;
    uint32_t left = 0;
    if (m_timers.Shown(chair, left)) {
        m_pView->m_wClockSeat = SwitchViewChairID(chair);
        m_pView->m_nClockValue = left;
    } else {
        m_pView->m_wClockSeat = INVALID_CHAIR;
        m_pView->m_nClockValue = 0;
    }
    m_pView->UpdateGameView(nullptr);
}

void CGameFrameDlg::OnClockSecond()
{
    m_soundPlayer->Collect();
    TickGameClocks();
}

void CGameFrameDlg::TickGameClocks()
{
    for (const GameClockTick& tick : m_timers.Advance()) {
        // The view's clock fields are set before each hook, so with several clocks running the
        // hook finds there the one it is called for. ShowClockOnView after the loop puts back the
        // clock that is to be shown.
        m_pView->m_wClockSeat = SwitchViewChairID(tick.chair);
        m_pView->m_nClockValue = tick.secondsLeft;
        // A false answer ends the clock, unless the hook has started it again meanwhile.
        if (!OnClockTick(tick.chair, tick.secondsLeft, tick.id))
            m_timers.KillIfCurrent(tick.id, tick.serial);
    }
    ShowClockOnView();
}

void CGameFrameDlg::SetClockAutoTick(bool automatic)
{
    m_clockAutoTick = automatic;
    // Before CreateFrame is done the choice is only stored, and CreateFrame passes it to
    // StartClock.
    if (m_started)
        m_link->StartClock(automatic);
}

// ---- sound ----

std::string CGameFrameDlg::SoundName(LPCSTR name) const
{
    // Such a name is a resource number in place of a pointer and must not be read as text: number
    // 130 becomes "#130", and null becomes "#0".
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return name;
}

bool CGameFrameDlg::PlayGameSound(HINSTANCE instance, LPCSTR name, int)
{
    // With the sound off the call still succeeds, but leaves no entry in m_sounds or the log.
    if (!m_soundOn)
        return true;
    const CGameSoundPlayer::Outcome outcome = m_soundPlayer->Play(instance, name, false, nullptr);
    const bool played = outcome != CGameSoundPlayer::Outcome::Invalid;
    const std::string line = FormatSoundLine(SoundName(name), false, played);
    m_sounds.push_back(line);
    LogLine(line);
    return played;
}

bool CGameFrameDlg::PlayGameSound(HINSTANCE instance, LPCSTR name, void** handle, int loop)
{
    // Cleared first, so that the caller is not left with an old handle if nothing plays.
    if (handle != nullptr)
        *handle = nullptr;
    const CGameSoundPlayer::Outcome outcome = m_soundPlayer->Play(instance, name, loop != 0, handle);
    const bool played = outcome != CGameSoundPlayer::Outcome::Invalid;
    const std::string line = FormatSoundLine(SoundName(name), loop != 0, played);
    m_sounds.push_back(line);
    LogLine(line);
    return played;
}

bool CGameFrameDlg::PauseGameSound(void* handle, bool pause)
{
    return handle != nullptr && m_soundPlayer->Pause(handle, pause);
}

// ---- the chat box ----

void CGameFrameDlg::AppendChat(LPCSTR text, COLORREF colour, bool bold, bool newLine)
{
    if (text == nullptr)
        return;
    // Kept even while there is no chat box, so m_chat holds lines the window never showed.
    m_chat.push_back(tagChatLine{text, colour, bold});
    if (m_ChatBox.m_hWnd == nullptr)
        return;
    CHARRANGE end{-1, -1};
    // Moves the insertion point to the end. The colour set next then applies to the new text, and
    // a passage the user has selected is neither recoloured nor replaced.
    m_ChatBox.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    CHARFORMATA format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR | CFM_BOLD;
    format.crTextColor = colour;
    format.dwEffects = bold ? CFE_BOLD : 0;
    m_ChatBox.SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    std::string line(text);
    if (newLine)
        line += "\r\n";
    // The box is read-only for the user, but this message still inserts text. Without a line end
    // the next text goes on in the same line, in its own colour.
    m_ChatBox.SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    m_ChatBox.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
}

void CGameFrameDlg::FlashIfInBackground()
{
    CWnd* main = AfxGetMainWnd();
    // Any other window in front counts as background, a dialog opened by this program included.
    const HWND mainWindow = main != nullptr ? main->m_hWnd : m_hWnd;
    if (::GetForegroundWindow() != mainWindow)
        ::FlashWindow(m_hWnd, TRUE);
}

void CGameFrameDlg::InsertSystemString(LPCSTR text) { AppendChat(text, kSystemColour, false, true); }

void CGameFrameDlg::InsertGeneralString(LPCSTR text, COLORREF colour, bool newLine)
{
    AppendChat(text, colour, false, newLine);
}

void CGameFrameDlg::InsertStyledString(LPCSTR text, COLORREF colour, bool newLine)
{
    AppendChat(text, colour, true, newLine);
}

void CGameFrameDlg::InsertChatMsg(const char* text) { AppendChat(text, kChatColour, false, true); }

// ---- the table script ----

bool CGameFrameDlg::IsScriptFinished() const { return m_nextStep >= m_script.steps.size(); }

// Runs steps until a delay, a wait that is still open or the end of the script, then returns to
// the message loop; the link window's schedule brings it back.
void CGameFrameDlg::RunScriptSteps()
{
    if (m_runningSteps || m_hWnd == nullptr)
        return;  // a hook's modal loop came back here: the outer run goes on
    m_runningSteps = true;
    // The window is tested before each step because a hook may have destroyed it.
    while (m_nextStep < m_script.steps.size() && m_hWnd != nullptr) {
        const TableScriptStep& step = m_script.steps[m_nextStep];
        if (step.kind == TableStepKind::Delay) {
            // Moved on before the pause, so the next call starts with the step after the delay.
            ++m_nextStep;
            m_link->ScheduleScript(step.milliseconds);
            break;
        }
        if (!RunStep(step)) {
            // The index still points at the wait step, so the same step is tried again in 50 ms.
            m_link->ScheduleScript(50);
            break;
        }
    }
    m_runningSteps = false;
}

// Returns false only for a wait that is neither met nor timed out. In every other case the step is
// used up and m_nextStep has moved on.
bool CGameFrameDlg::RunStep(const TableScriptStep& step)
{
    switch (step.kind) {
    case TableStepKind::WaitSend:
    case TableStepKind::WaitReady: {
        const bool wantReady = step.kind == TableStepKind::WaitReady;
        // m_sentAtWait is the first record no wait has passed yet, so something sent before the
        // wait began also counts. With ready, sub 3 and sub 7 sent and a start of 0, a wait for
        // sub 7 matches index 2 and the start becomes 3; a later wait for ready does not go back
        // to index 0.
        for (size_t i = m_sentAtWait; i < m_sent.size(); ++i) {
            const tagSentRecord& sent = m_sent[i];
            const bool matches =
                wantReady ? sent.ready
                          : !sent.ready && sent.sub == step.sub && (!step.matchBytes || sent.bytes == step.bytes);
            if (matches) {
                m_sentAtWait = i + 1;
                m_waiting = false;
                ++m_nextStep;
                return true;
            }
        }
        // The time runs from the first look that found nothing, not from each retry.
        if (!m_waiting) {
            m_waiting = true;
            m_waitStarted = ::GetTickCount();
        }
        // Looks are 50 ms apart, so a wait of 120 ms ends at the look after about 150 ms. A
        // timeout is logged with the step's script line, and the script goes on.
        if (::GetTickCount() - m_waitStarted < step.milliseconds)
            return false;
        m_waiting = false;
        LogLine("script " + std::to_string(step.line) + " wait timed out");
        ++m_nextStep;
        return true;
    }
    default:
        break;
    }
    // Every other step runs once; the index moves first, as a hook may pump messages.
    ++m_nextStep;
    // As the index has moved, IsScriptFinished is already true while the last step's hook runs.
    switch (step.kind) {
    case TableStepKind::Command:
        OnTableCommand(step.sub, step.bytes.data(), static_cast<WORD>(step.bytes.size()));
        break;
    case TableStepKind::Snapshot:
        InjectTableSnapshot(step.status, step.bytes.data(), static_cast<WORD>(step.bytes.size()));
        break;
    case TableStepKind::Enter: {
        // A local record is enough, as InjectUserEnter makes its own copy.
        tagUserData record{};
        record.cbGender = step.user.male ? 1 : 0;
        record.dwUserID = step.user.userId;
        CopyName(record.szName, step.user.nickname);
        record.wChairID = step.user.chair;
        record.cbUserStatus = step.user.status;
        InjectUserEnter(record, step.user.watcher);
        break;
    }
    case TableStepKind::Leave:
        if (step.flag) {
            // Watchers are looked up by user id, not by chair. An unknown id does nothing.
            auto found = std::find_if(m_watchers.begin(), m_watchers.end(), [&](const std::unique_ptr<tagUserData>& w) {
                return w->dwUserID == step.user.userId;
            });
            if (found != m_watchers.end()) {
                // Taken out of the list before the hook runs, so the record outlives the call
                // while the refreshed user list is already without it.
                std::unique_ptr<tagUserData> leaving = std::move(*found);
                m_watchers.erase(found);
                OnEventUserLeft(leaving.get(), leaving->wChairID, true);
            }
        } else {
            InjectUserLeft(step.chair);
        }
        break;
    case TableStepKind::WatchMode:
        InjectWatchMode(step.flag);
        break;
    case TableStepKind::Status:
        // No client hook is called for a status change; only the list and the view follow. An
        // empty chair is passed over.
        if (tagUserData* player = FindPlayer(step.chair)) {
            player->cbUserStatus = step.status;
            RefreshUserList();
            m_pView->UpdateGameView(nullptr);
        }
        break;
    case TableStepKind::Close:
        // Posted, not sent: the steps up to the next delay or open wait still run before the
        // window closes, unless a hook pumps messages.
        PostMessage(WM_CLOSE);
        break;
    default:
        break;
    }
    return true;
}

// ---- test hooks ----

bool CGameFrameDlg::InjectTableCommand(WORD sub, const void* data, WORD size)
{
    return OnTableCommand(sub, data, size);
}

bool CGameFrameDlg::InjectTableSnapshot(BYTE status, const void* data, WORD size)
{
    // Stored before the hook, so that the frame's status is already the new one while the client
    // handles the snapshot.
    m_gameStatus = status;
    return OnTableSnapshot(status, m_ownWatcher, data, size);
}

void CGameFrameDlg::InjectUserEnter(const tagUserData& user, bool watcher)
{
    auto record = std::make_unique<tagUserData>(user);
    // Taken before the move below empties record; the user data itself stays at the same address.
    tagUserData* entered = record.get();
    if (watcher) {
        m_watchers.push_back(std::move(record));
    } else {
        // A player for a chair the table does not have is dropped, and no hook is called.
        if (user.wChairID >= m_players.size())
            return;
        // Someone still in the seat leaves first, so no client keeps a record that is gone.
        InjectUserLeft(user.wChairID);
        m_players[user.wChairID] = std::move(record);
    }
    OnEventUserEnter(entered, user.wChairID, watcher);
}

void CGameFrameDlg::InjectUserLeft(WORD chair)
{
    if (chair >= m_players.size() || !m_players[chair])
        return;
    // The record stays valid for the hook, then goes.
    std::unique_ptr<tagUserData> leaving = std::move(m_players[chair]);
    // The seat is already empty here, so a hook that asks GetUserData for this chair gets null and
    // must use the record it is handed.
    OnEventUserLeft(leaving.get(), chair, false);
}

void CGameFrameDlg::InjectWatchMode(bool watchAllowed)
{
    // Kept before the hook is called, so the frame and the client agree on the mode. The hook gets
    // both switches as 1 or 0.
    m_watchAllowed = watchAllowed;
    OnWatchModeChange(m_ownChair, watchAllowed ? 1 : 0, m_userWatchAllowed ? 1 : 0);
}
