/*
 * Connects the game frame to the round. A round start goes straight to the round, while other
 * table commands wait in a queue that the replay timer plays through ReplayCommand; both ways end
 * in FollowGameStatus, which moves the frame's game status once the round has accepted the
 * command. The player's choices arrive as private window messages and are handed to the round,
 * which answers through the link to this dialog and its view.
 */
#include "TileTableDlg.h"

#include "Resource.h"
#include "TileCode.h"
#include "TileOptionDlg.h"
#include "ProfileFile.h"
#include "TileRecordReader.h"
#include "TileRecords.h"
#include "TileReplayPace.h"
#include "TileResources.h"
#include "TileSettings.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CTileTableDlg, CGameFrameDlg)
    ON_WM_TIMER()
    ON_MESSAGE(WM_TILE_START, OnTileStart)
    ON_MESSAGE(WM_TILE_DISCARD, OnTileDiscard)
    ON_MESSAGE(WM_TILE_AUTOPLAY, OnTileAutoPlay)
    ON_MESSAGE(WM_TILE_ACTION, OnTileAction)
END_MESSAGE_MAP()

CTileTableDlg::CTileTableDlg() : CGameFrameDlg(&m_view), m_view(this, this)
{
    // The saved choice is read here, so the voices have their language before the window exists.
    CProfileFile profile(kTileSettingsFile);
    m_mandarinVoices = ReadMandarinSetting(profile) ? 1 : 0;
    m_voice.SetMandarin(m_mandarinVoices != 0);
}

CTileTableDlg::~CTileTableDlg() { m_commandQueue.Clear(); }

// ---- frame hooks -------------------------------------------------------------------------

BOOL CTileTableDlg::OnInitDialog()
{
    ModifyStyle(0, WS_MAXIMIZEBOX);
    CGameFrameDlg::OnInitDialog();
    // A window timer needs a window, so the replay pace is set here and not in the constructor.
    SetReplayPeriod(kReplayFastMs);
    return TRUE;
}

bool CTileTableDlg::OnFrameInit()
{
    SetWindowText("");
    HICON icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_TILEHALL));
    // TRUE sets the large icon and FALSE the small one; both use the same resource.
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    theTileResources.LoadTileResources();
    return true;
}

void CTileTableDlg::OnFrameReset()
{
    // The ready clock is stopped before the round is reset, so the old clock does not run on into
    // the cleared state.
    KillGameTimer(IDI_TILE_READY_CLOCK);
    m_round.OnFrameReset();
    std::memset(m_chairValues, 0, sizeof m_chairValues);
    m_tableValue = 0;
}

void CTileTableDlg::OnOptionDialog()
{
    CTileOptionDlg options;
    options.soundEnabled = CGameFrameDlg::IsEnableSound() ? 1 : 0;
    options.allowWatch = CGameFrameDlg::IsUserWatchAllowed() ? 1 : 0;
    options.useMandarin = m_mandarinVoices != 0 ? 1 : 0;
    // Cancelling leaves sound, watching and voices as they were, because the choices are applied
    // only below.
    if (options.DoModal() != IDOK)
        return;
    EnableSound(options.soundEnabled != 0);
    AllowUserWatch(0, options.allowWatch != 0);
    m_mandarinVoices = options.useMandarin != 0 ? 1 : 0;
    m_voice.SetMandarin(m_mandarinVoices != 0);
    // Saved for the next start, when the constructor reads it back.
    CProfileFile profile(kTileSettingsFile);
    WriteMandarinSetting(profile, m_mandarinVoices != 0);
}

bool CTileTableDlg::OnClockTick(WORD chair, UINT secondsLeft, UINT id)
{
    return m_round.OnClockTick(chair, secondsLeft, id);
}

void CTileTableDlg::OnWatchModeChange(UINT, UINT, UINT) {}

bool CTileTableDlg::OnTableCommand(WORD sub, const void* data, WORD size)
{
    // A round start is shown at once; the moves after it keep the replay pace.
    if (sub == TILE_SC_ROUND_START) {
        // Handled without the queue, so the result is known at once and can be returned to the
        // frame.
        const bool accepted = m_round.OnTableCommand(sub, data, size);
        FollowGameStatus(sub, accepted);
        return accepted;
    }
    // The round judges a queued command only when it is replayed. A refused one is counted and
    // dropped, and the frame is told true in either case.
    if (m_commandQueue.Append(sub, data, size) == TileCommandRoute::Refused)
        ++m_refusedCommands;
    return true;
}

bool CTileTableDlg::OnTableSnapshot(BYTE status, bool, const void* data, WORD size)
{
    // The round updates the view for the next paint itself.
    return m_round.OnTableSnapshot(status, data, size);
}

void CTileTableDlg::OnQuickPhrases()
{
    for (size_t i = 0; i < kTileQuickPhraseCount; ++i) {
        m_quickPhrases[i] = kTileQuickPhrases[i];
        m_QuickPhrase.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kTileQuickPhrases[i]));
    }
}

void CTileTableDlg::OnEventUserLeft(tagUserData* user, WORD chair, bool watcher)
{
    CGameFrameDlg::OnEventUserLeft(user, chair, watcher);
    // A leaving watcher has no tiles on the table, so only a player's seat is cleared.
    if (watcher || user == nullptr)
        return;
    // The view's arrays are indexed by seat on the screen, so the table chair is converted first.
    m_view.ClearSeat(SwitchViewChairID(user->wChairID));
    m_view.ReDrawGameView(2);
}

void CTileTableDlg::InsertChatMsg(const char*) {}

// ---- ITableInfo --------------------------------------------------------------------------

bool CTileTableDlg::IsChairReady(WORD chair)
{
    tagUserData* user = GetUserData(chair);
    return user != nullptr && user->cbUserStatus == US_READY;
}

// Chairs from 4 up read as 0 instead of running past the array.
DWORD CTileTableDlg::GetChairValue(WORD chair) { return chair < 4 ? m_chairValues[chair] : 0; }

bool CTileTableDlg::GetPlayerNames(char names[4][32])
{
    // Each name is cut to 31 characters plus the terminator, which fits the 32-byte row.
    for (WORD chair = 0; chair < 4; ++chair)
        lstrcpynA(names[chair], m_round.PlayerName(chair).c_str(), 32);
    return true;
}

// ---- replay ------------------------------------------------------------------------------

void CTileTableDlg::OnTimer(UINT id)
{
    // Other timer ids are ignored here.
    if (id == IDT_TILE_REPLAY)
        PumpCommandQueue();
    else if (id == IDT_TILE_IDLE_WATCH)
        m_round.OnIdleWatch();
}

void CTileTableDlg::PumpCommandQueue() { m_commandQueue.Pump(*this); }

void CTileTableDlg::SetReplayPeriod(uint32_t milliseconds)
{
    m_replayPeriod = milliseconds;
    // Setting the timer again under the same id replaces it, so a new pace applies at once and the
    // current wait starts over.
    SetTimer(IDT_TILE_REPLAY, milliseconds);
}

void CTileTableDlg::ReplayCommand(uint16_t subCommand, const void* data, uint16_t size)
{
    // The round handles the command first, and its answer decides whether the status may follow.
    FollowGameStatus(subCommand, m_round.OnTableCommand(subCommand, data, size));
}

// A rejected command leaves the status alone, so the frame does not enter or leave play on a start
// or end the round did not take.
void CTileTableDlg::FollowGameStatus(uint16_t subCommand, bool accepted)
{
    if (!accepted)
        return;
    if (subCommand == TILE_SC_ROUND_START)
        SetGameStatus(TILE_SCENE_PLAY);
    else if (subCommand == TILE_SC_ROUND_END)
        SetGameStatus(TILE_SCENE_FREE);
}

// ---- voices ------------------------------------------------------------------------------

bool CTileTableDlg::GetChairGender(uint16_t chair, bool& male)
{
    // With nobody on the chair the result is false and male is left unset, so the caller must
    // check before using it.
    tagUserData* user = GetUserData(chair);
    if (user == nullptr)
        return false;
    male = user->cbGender != 0;
    return true;
}

void CTileTableDlg::PlaySound(const char* name) { PlayGameSound(::GetModuleHandleA(nullptr), name, 0); }

uint32_t CTileTableDlg::GetTickCount() { return ::GetTickCount(); }

// ---- window messages ---------------------------------------------------------------------

LRESULT CTileTableDlg::OnTileStart(WPARAM, LPARAM)
{
    m_round.OnStart();
    m_view.ReDrawGameView(2);
    return 0;
}

LRESULT CTileTableDlg::OnTileDiscard(WPARAM wParam, LPARAM)
{
    m_round.OnDiscard(static_cast<BYTE>(wParam));
    return 0;
}

LRESULT CTileTableDlg::OnTileAutoPlay(WPARAM wParam, LPARAM)
{
    // Only wParam 1 switches auto-play on; any other value switches it off.
    m_round.SetAutoPlay(wParam == 1);
    // Read back from the round instead of copied from wParam, so the view shows the state the
    // round really is in.
    m_view.m_bAutoPlay = m_round.IsAutoPlay();
    m_view.ReDrawGameView(2);
    return 0;
}

LRESULT CTileTableDlg::OnTileAction(WPARAM wParam, LPARAM lParam)
{
    // Unpacks what PostAction packed: the panel code in wParam and the tile, cut to a byte, in
    // lParam.
    m_round.OnAction(static_cast<uint32_t>(wParam), static_cast<BYTE>(lParam));
    return 0;
}

// The armed state is kept in the round; IsListenArmed reads it from there, so the dialog has no
// copy to keep in step.
void CTileTableDlg::SetListenArmed(bool armed)
{
    if (armed)
        m_round.ArmListen();
    else
        m_round.CancelListen();
}
