/*
 * Connects the game frame, the round logic in m_table and the view in m_view. Frame hooks and
 * window messages come in and are handed to m_table; it answers through the ICardTableHost
 * overrides, which turn its requests into frame calls, button changes and redraws. A click on an
 * action button arrives as a WM_CARD_ message and goes through PlayerAction to the round logic.
 * The popup and the music come into being in OnInitDialog, so the methods that use them test for
 * null first.
 */
#include "CardTableDlg.h"

#include "CardButtons.h"
#include "CardMessages.h"
#include "CardOptionDlg.h"
#include "Resource.h"
#include "SelectDlg.h"

#include <mmsystem.h>

namespace {

HINSTANCE Module() { return ::GetModuleHandleA(nullptr); }

// The view uses the same section name, so both classes read and write the same stored settings.
const char kSection[] = "GameOption";

}  // namespace

BEGIN_MESSAGE_MAP(CCardTableDlg, CGameFrameDlg)
    ON_MESSAGE(WM_CARD_AUTOPLAY, OnAutoPlayMessage)
    ON_MESSAGE(WM_CARD_START, OnStartMessage)
    ON_MESSAGE(WM_CARD_ACTION_FIRST + 0, OnCancelMessage)
    ON_MESSAGE(WM_CARD_ACTION_FIRST + 1, OnPlayMessage)
    ON_MESSAGE(WM_CARD_ACTION_FIRST + 2, OnEatMessage)
    ON_MESSAGE(WM_CARD_ACTION_FIRST + 3, OnBumpMessage)
    ON_MESSAGE(WM_CARD_ACTION_FIRST + 4, OnHuMessage)
    ON_MESSAGE(WM_CARD_ACTION_FIRST + 5, OnWaiMessage)
    ON_MESSAGE(WM_CARD_ACTION_FIRST + 6, OnLiuMessage)
    ON_MESSAGE(WM_CARD_ACTION_FIRST + 7, OnDrawMessage)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CCardTableDlg::CCardTableDlg() : CGameFrameDlg(&m_view), m_table(*this), m_view(m_table) {}

// The popup's window is destroyed here, while the dialog and all its members still exist; the
// CSelectDlg object itself goes later with its unique_ptr.
CCardTableDlg::~CCardTableDlg()
{
    if (m_selectDlg && m_selectDlg->m_hWnd != nullptr)
        m_selectDlg->DestroyWindow();
}

// ---- frame hooks ------------------------------------------------------------------------------

BOOL CCardTableDlg::OnInitDialog()
{
    ModifyStyle(0, WS_MAXIMIZEBOX);
    OnSetSplitter(1);
    CGameFrameDlg::OnInitDialog();
    m_table.OnInitDialog();
    // Created once, hidden, and used again for each choice: ShowMeldChoice and HideMeldChoice just
    // switch its visibility.
    m_selectDlg = std::make_unique<CSelectDlg>(nullptr, m_table.choice);
    m_selectDlg->SetOwner(this);
    m_selectDlg->Create(IDD_SELECT, this);
    m_selectDlg->ShowWindow(SW_HIDE);
    // Failure is not fatal. The handle is set to null, which turns FollowSoundSwitch into a no-op,
    // and the dialog opens without music.
    if (!PlayGameSound(Module(), "BK_SOUND", &m_music, 1)) {
        m_music = nullptr;
        ::MessageBoxA(m_hWnd, "背景音乐加载失败！", nullptr, MB_OK);
    }
    // The one-second tick that OnTimer passes to the round logic.
    SetTimer(CARD_TIMER_CLOCK, 1000);
    // Has to come after the music is started, as it needs the handle: with sound switched off the
    // music is paused at once.
    FollowSoundSwitch();
    return TRUE;
}

void CCardTableDlg::FollowSoundSwitch()
{
    if (m_music == nullptr)
        return;
    // The switch is read from the frame on each call, so callers change it first and then call
    // this.
    m_musicPaused = !CGameFrameDlg::IsEnableSound();
    PauseGameSound(m_music, m_musicPaused);
}

bool CCardTableDlg::OnFrameInit()
{
    SetWindowText("疯狂斜须 --  Ver：1.0.0.0");
    HICON icon = ::LoadIconA(Module(), MAKEINTRESOURCEA(IDI_CARDHALL));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    return true;
}

void CCardTableDlg::OnFrameReset() {}

void CCardTableDlg::OnOptionDialog()
{
    CCardOptionDlg dialog;
    dialog.m_deasilOrder = m_table.deasilOrder;
    dialog.soundEnabled = CGameFrameDlg::IsEnableSound() ? 1 : 0;
    dialog.m_cardSpace = static_cast<unsigned>(m_table.cardSpace);
    dialog.allowWatch = IsUserWatchAllowed() ? 1 : 0;
    // Cancel leaves the settings as they were; the redraw at the end happens either way.
    if (dialog.DoModal() == IDOK) {
        // Stores the flag in m_table.deasilOrder, so the profile write further down saves the new
        // value.
        m_view.SetOrderFlag(dialog.m_deasilOrder);
        // The hand is laid out at 30 pixels whatever was chosen.
        const int space = 30;
        EnableSound(dialog.soundEnabled != 0);
        m_view.SetOrderFlag(dialog.m_deasilOrder);
        AllowUserWatch(0, dialog.allowWatch != 0);
        m_table.cardSpace = space;
        if (CWinApp* app = AfxGetApp()) {
            app->WriteProfileInt(kSection, "CardSpace", space);
            app->WriteProfileInt(kSection, "DeasilOrder", m_table.deasilOrder);
        }
        // Comes after EnableSound, because it pauses or resumes the music by the frame's current
        // switch.
        FollowSoundSwitch();
    }
    m_view.ReDrawGameView(2);
}

// True for the ready timer and false for any other id; the chair and the seconds left play no
// part.
bool CCardTableDlg::OnClockTick(WORD, UINT, UINT id) { return id == CARD_TIMER_READY; }

void CCardTableDlg::OnWatchModeChange(UINT, UINT, UINT) { m_table.OnWatchModeChange(); }

bool CCardTableDlg::OnTableCommand(WORD sub, const void* data, WORD size)
{
    return m_table.OnTableCommand(sub, data, size);
}

bool CCardTableDlg::OnTableSnapshot(BYTE status, bool watcher, const void* data, WORD size)
{
    return m_table.OnTableSnapshot(status, watcher, data, size);
}

void CCardTableDlg::OnEventUserEnter(tagUserData* user, WORD chair, bool watcher)
{
    // The own user entering, as a player or as a watcher, starts from a fresh table.
    tagUserData* own = GetMeUserData();
    if (user != nullptr && own != nullptr && user->dwUserID == own->dwUserID)
        m_table.OnOwnUserEnter();
    // The frame handles the entry after the table has been reset, and handles other users' entries
    // without a reset.
    CGameFrameDlg::OnEventUserEnter(user, chair, watcher);
}

void CCardTableDlg::OnMeldChoice() { m_table.OnMeldChoice(); }

// ---- messages -----------------------------------------------------------------------------------

LRESULT CCardTableDlg::OnAutoPlayMessage(WPARAM wParam, LPARAM lParam)
{
    // The round logic's return value becomes the message's result, so a sender using SendMessage
    // receives it.
    return m_table.OnAutoPlay(static_cast<int>(wParam), static_cast<int>(lParam));
}

LRESULT CCardTableDlg::OnStartMessage(WPARAM, LPARAM)
{
    m_table.OnStart();
    return 0;
}

// Common end of the eight action handlers, which differ in their code alone. WM_CARD_ACTION_FIRST
// + 3, for example, reaches OnBumpMessage and arrives here as CARD_ACT_BUMP. The message
// parameters are ignored.
LRESULT CCardTableDlg::PlayerAction(uint16_t code)
{
    m_table.OnPlayerAction(code);
    return 0;
}

LRESULT CCardTableDlg::OnCancelMessage(WPARAM, LPARAM) { return PlayerAction(CARD_ACT_CANCEL); }
LRESULT CCardTableDlg::OnPlayMessage(WPARAM, LPARAM) { return PlayerAction(CARD_ACT_PLAY); }
LRESULT CCardTableDlg::OnEatMessage(WPARAM, LPARAM) { return PlayerAction(CARD_ACT_EAT); }
LRESULT CCardTableDlg::OnBumpMessage(WPARAM, LPARAM) { return PlayerAction(CARD_ACT_BUMP); }
LRESULT CCardTableDlg::OnHuMessage(WPARAM, LPARAM) { return PlayerAction(CARD_ACT_HU); }
LRESULT CCardTableDlg::OnWaiMessage(WPARAM, LPARAM) { return PlayerAction(CARD_ACT_WAI); }
LRESULT CCardTableDlg::OnLiuMessage(WPARAM, LPARAM) { return PlayerAction(CARD_ACT_LIU); }
LRESULT CCardTableDlg::OnDrawMessage(WPARAM, LPARAM) { return PlayerAction(CARD_ACT_DRAW); }

void CCardTableDlg::OnTimer(UINT id)
{
    // The base timer handling is not called: the dialog's timers are the client's own.
    if (id == CARD_TIMER_CLOCK) {
        // A true result means the displayed time needs repainting, and RefreshClock then updates
        // the clock's rectangle instead of the whole table.
        if (m_table.OnClockTick())
            m_view.RefreshClock();
    } else if (id == CARD_TIMER_IDLE) {
        m_table.OnIdleTimer();
    }
}

// ---- the round logic's window to the frame ---------------------------------------------------

void CCardTableDlg::SendTableData(uint16_t sub, const void* data, uint16_t size) { SendData(sub, data, size); }

// The class name is needed in this and the similar forwards below. In those with the same
// signature, such as GetMeChairID, an unqualified call would find the override itself and recurse
// without end.
void CCardTableDlg::SendUserReady() { CGameFrameDlg::SendUserReady(0, NULL); }

// No handle is requested, so unlike the music this sound cannot be paused later.
void CCardTableDlg::PlayTableSound(const char* name) { PlayGameSound(Module(), name, 0); }

// On false, for a chair without a user, out keeps whatever the caller had in it.
bool CCardTableDlg::GetPlayer(uint16_t chair, tagCardPlayer& out)
{
    tagUserData* user = GetUserData(chair);
    if (user == nullptr)
        return false;
    out.male = user->cbGender != 0;
    out.userId = user->dwUserID;
    CopyNickname(out.name, user->szName, sizeof user->szName);
    out.chair = user->wChairID;
    out.status = user->cbUserStatus;
    return true;
}

uint16_t CCardTableDlg::GetMeChairID() { return CGameFrameDlg::GetMeChairID(); }
bool CCardTableDlg::IsWatchMode() { return CGameFrameDlg::IsWatchMode(); }
bool CCardTableDlg::IsWatchAllowed() { return CGameFrameDlg::IsWatchAllowed(); }
uint16_t CCardTableDlg::GetGameGenre() { return CGameFrameDlg::GetGameGenre(); }
void CCardTableDlg::SetGameStatus(uint8_t status) { CGameFrameDlg::SetGameStatus(status); }

void CCardTableDlg::InsertStyledString(const char* text, uint32_t colour)
{
    CGameFrameDlg::InsertStyledString(text, colour, true);
}

void CCardTableDlg::InsertGeneralString(const char* text, uint32_t colour)
{
    CGameFrameDlg::InsertGeneralString(text, colour, true);
}

void CCardTableDlg::KillGameTimer(unsigned id)
{
    CGameFrameDlg::KillGameTimer(id);
    if (id == CARD_TIMER_IDLE)
        KillTimer(id);  // it may arrive as a window timer of the dialog
}

// Posted and not sent: the round logic that asks for the close returns before the window handles
// WM_CLOSE. Without a live main window the message goes to this dialog.
void CCardTableDlg::CloseMainWindow()
{
    CWnd* main = AfxGetMainWnd();
    ::PostMessageA(main != nullptr && main->m_hWnd != nullptr ? main->m_hWnd : m_hWnd, WM_CLOSE, 0, 0);
}

// The box is modal but keeps dispatching messages, so OnTimer can enter the round logic again
// before this returns.
void CCardTableDlg::ShowMessage(const char* text) { ::MessageBoxA(m_hWnd, text, nullptr, MB_OK); }

void CCardTableDlg::FlashIfInBackground() { CGameFrameDlg::FlashIfInBackground(); }

// Milliseconds in 32 bits, wrapping after about 49.7 days; unsigned subtraction of two readings
// stays right across the wrap.
uint32_t CCardTableDlg::Now() { return ::timeGetTime(); }

void CCardTableDlg::ShowStartButton(bool show) { m_view.ShowButton(IDC_CARD_START, show); }

// One of the two buttons is shown at a time: the one that leads to the other state.
void CCardTableDlg::ShowAutoPlayButtons(bool autoPlayOn)
{
    m_view.ShowButton(IDC_CARD_AUTO_ON, !autoPlayOn);
    m_view.ShowButton(IDC_CARD_AUTO_OFF, autoPlayOn);
}

void CCardTableDlg::ShowActionButton(uint16_t action, bool show)
{
    // CardActionButton gives 0 for an action without a button, and the request is then dropped.
    if (const unsigned id = CardActionButton(action))
        m_view.ShowButton(id, show);
}

void CCardTableDlg::EnableActionButton(uint16_t action, bool enable)
{
    if (const unsigned id = CardActionButton(action))
        m_view.EnableButton(id, enable);
}

void CCardTableDlg::HideAllButtons()
{
    for (unsigned id : kCardButtons)
        m_view.ShowButton(id, false);
}
void CCardTableDlg::SetViewAutoPlay(bool on) { m_view.m_bAutoPlay = on ? TRUE : FALSE; }
void CCardTableDlg::RedrawView() { m_view.ReDrawGameView(2); }
void CCardTableDlg::UpdateView() { m_view.UpdateGameView(nullptr); }

void CCardTableDlg::ShowMeldChoice()
{
    if (!m_selectDlg || m_selectDlg->m_hWnd == nullptr)
        return;
    // Both choices are placed from the main window's rectangle, passed through the dialog's
    // client-to-screen conversion as the popup's placement expects.
    CRect anchor;
    CWnd* main = AfxGetMainWnd();
    // The eat choice takes the main window's rectangle if there is one; other modes, or a missing
    // main window, take this dialog's.
    if (m_table.choice.mode == CCardMeldChoice::MODE_EAT && main != nullptr && main->m_hWnd != nullptr)
        main->GetWindowRect(&anchor);
    else
        GetWindowRect(&anchor);
    ClientToScreen(&anchor);
    // The anchor is stored before Reposition runs, because the popup was constructed with this
    // same choice object.
    m_table.choice.anchor = tagCardRect{anchor.left, anchor.top, anchor.right, anchor.bottom};
    m_selectDlg->ShowWindow(SW_SHOW);
    m_selectDlg->Reposition();
}

void CCardTableDlg::HideMeldChoice()
{
    if (m_selectDlg && m_selectDlg->m_hWnd != nullptr)
        m_selectDlg->ShowWindow(SW_HIDE);
}
