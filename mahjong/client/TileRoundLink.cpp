/*
 * Carries the round's calls to the game dialog and its table view. Calls for a seat outside 0 to 3
 * are dropped where the seat indexes one of the view's arrays, and child windows are checked for a
 * handle before they are shown, enabled or focused, so the round can call before they exist.
 * Actions and discards are posted rather than called, so they reach the dialog's message handlers
 * only after the current work has returned to the message loop. Redraw and Update first copy the
 * declared listen state to the view.
 */
#include "TileRoundLink.h"

#include "TileRecords.h"
#include "TileTableDlg.h"

#include <algorithm>
#include <cstring>

namespace {

void ShowChild(CWnd& child, bool show)
{
    if (child.GetSafeHwnd() != nullptr)
        child.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void EnableChild(CWnd& child, bool enable)
{
    if (child.GetSafeHwnd() != nullptr)
        child.EnableWindow(enable ? TRUE : FALSE);
}

// Works for any control with a SetTiles(pointer, count) method. An empty row is passed as a null
// pointer with count 0, the same form the clearing methods use.
template <typename Control>
void SetRow(Control& control, const DisplayTiles& tiles)
{
    control.SetTiles(tiles.empty() ? nullptr : tiles.data(), static_cast<WORD>(tiles.size()));
}

}  // namespace

// ---- IRoundFrame -------------------------------------------------------------------------

uint16_t CTileRoundLink::GetMeChairID() { return m_dialog.GetMeChairID(); }

// The qualified name calls the frame's version directly, without virtual dispatch; the dialog's
// own override forwards to the same one.
bool CTileRoundLink::IsWatchMode() { return m_dialog.CGameFrameDlg::IsWatchMode(); }

bool CTileRoundLink::IsRandomSitDown() { return m_dialog.IsRandomSitDown(); }

uint16_t CTileRoundLink::GetGameGenre() { return m_dialog.GetGameGenre(); }

// Returns false and leaves name untouched when nobody sits on the chair.
bool CTileRoundLink::GetNickname(uint16_t chair, std::string& name)
{
    tagUserData* user = m_dialog.GetUserData(chair);
    if (user == nullptr)
        return false;
    // The length is bounded by the field, so a name that fills it without a terminator is still
    // read correctly.
    name.assign(user->szName, strnlen(user->szName, sizeof user->szName));
    return true;
}

// An empty chair reads as status 0.
uint8_t CTileRoundLink::GetUserStatus(uint16_t chair)
{
    tagUserData* user = m_dialog.GetUserData(chair);
    return user != nullptr ? user->cbUserStatus : 0;
}

bool CTileRoundLink::SendData(uint16_t subCommand, const void* data, uint16_t size)
{
    return m_dialog.SendData(subCommand, data, size);
}

bool CTileRoundLink::SendUserReady() { return m_dialog.SendUserReady(0, nullptr); }

void CTileRoundLink::SetGameTimer(uint16_t chair, uint32_t id, uint32_t seconds)
{
    m_dialog.SetGameTimer(chair, id, seconds);
}

void CTileRoundLink::KillGameTimer(uint32_t id) { m_dialog.KillGameTimer(id); }

void CTileRoundLink::PlayTileVoice(uint16_t chair, uint8_t displayTile)
{
    m_dialog.m_voice.PlayTileVoice(chair, displayTile);
}

void CTileRoundLink::PlayVoice(uint16_t chair, const char* name) { m_dialog.m_voice.PlayVoice(chair, name); }

void CTileRoundLink::PlayFlowerVoice(uint16_t chair) { m_dialog.m_voice.PlayFlowerVoice(chair); }

void CTileRoundLink::PlayPlainSound(const char* name) { m_dialog.m_voice.PlayPlainSound(name); }

void CTileRoundLink::InsertSystemString(const char* text) { m_dialog.InsertSystemString(text); }

void CTileRoundLink::InsertGeneralString(const char* text, uint32_t colour)
{
    m_dialog.InsertGeneralString(text, static_cast<COLORREF>(colour));
}

// The code travels in wParam and the tile in lParam, as OnTileAction unpacks them. Without a
// window the action is dropped.
void CTileRoundLink::PostAction(uint32_t code, uint8_t displayTile)
{
    if (m_dialog.GetSafeHwnd() != nullptr)
        m_dialog.PostMessage(WM_TILE_ACTION, code, displayTile);
}

void CTileRoundLink::PostDiscard(uint8_t displayTile)
{
    // The tile fills both parameters, but OnTileDiscard reads only wParam.
    if (m_dialog.GetSafeHwnd() != nullptr)
        m_dialog.PostMessage(WM_TILE_DISCARD, displayTile, displayTile);
}

void CTileRoundLink::FlashWindow() { m_dialog.FlashIfInBackground(); }

void CTileRoundLink::SetReplayPeriod(uint32_t milliseconds) { m_dialog.SetReplayPeriod(milliseconds); }

// Setting a timer that is already running replaces it, so a second call starts the wait over. It
// keeps firing into the round's OnIdleWatch until KillIdleWatch stops it.
void CTileRoundLink::StartIdleWatch(uint32_t milliseconds)
{
    if (m_dialog.GetSafeHwnd() != nullptr)
        m_dialog.SetTimer(IDT_TILE_IDLE_WATCH, milliseconds);
}

void CTileRoundLink::KillIdleWatch()
{
    if (m_dialog.GetSafeHwnd() != nullptr)
        m_dialog.KillTimer(IDT_TILE_IDLE_WATCH);
}

// Clears the values the dialog hands out through GetChairValue and GetTableValue; OnFrameReset
// clears the same ones.
void CTileRoundLink::ClearRoundEndValues()
{
    std::memset(m_dialog.m_chairValues, 0, sizeof m_dialog.m_chairValues);
    m_dialog.m_tableValue = 0;
}

void CTileRoundLink::ClearChowChoice() { m_dialog.m_chowChoice.Clear(); }

// ---- IRoundView --------------------------------------------------------------------------

void CTileRoundLink::ClearSeat(int seat)
{
    if (!IsSeat(seat))
        return;
    m_view.shownHands[seat].SetTiles(nullptr, 0);
    m_view.discards[seat].SetTiles(nullptr, 0);
    m_view.flowers[seat].SetTiles(nullptr, 0);
    for (CMeldTiles& meld : m_view.melds[seat])
        meld.SetTiles(nullptr, 0);
}

void CTileRoundLink::SetShownHand(int seat, const DisplayTiles& tiles)
{
    if (IsSeat(seat))
        SetRow(m_view.shownHands[seat], tiles);
}

void CTileRoundLink::AddDiscard(int seat, uint8_t tile)
{
    if (IsSeat(seat))
        m_view.discards[seat].AddTile(tile);
}

void CTileRoundLink::RemoveNewestDiscard(int seat)
{
    // Only the count drops, and a count of 0 stays as it is, so an extra call cannot take it below
    // zero.
    if (IsSeat(seat) && m_view.discards[seat].count > 0)
        --m_view.discards[seat].count;
}

void CTileRoundLink::ClearDiscards(int seat)
{
    if (IsSeat(seat))
        m_view.discards[seat].SetTiles(nullptr, 0);
}

void CTileRoundLink::SetFlowers(int seat, const DisplayTiles& tiles)
{
    if (IsSeat(seat))
        SetRow(m_view.flowers[seat], tiles);
}

// A seat has four meld slots, 0 to 3; a call for any other slot changes nothing.
void CTileRoundLink::SetMeld(int seat, int slot, const DisplayTiles& tiles, bool faceUp, int claimedPosition)
{
    if (!IsSeat(seat) || slot < 0 || slot >= 4)
        return;
    CMeldTiles& meld = m_view.melds[seat][slot];
    meld.facesShown = faceUp ? 1 : 0;
    // The position is cut to a byte, so -1 reaches the control as 255.
    meld.claimedPosition = static_cast<BYTE>(claimedPosition);
    SetRow(meld, tiles);
}

void CTileRoundLink::SetWall(int seat, int takenAtHead, int takenAtTail, int sideTiles)
{
    if (IsSeat(seat))
        m_view.walls[seat].SetWall(static_cast<WORD>(takenAtHead), static_cast<WORD>(takenAtTail),
                                   static_cast<WORD>(sideTiles));
}

void CTileRoundLink::SetHiddenCount(int seat, int count, bool drawn)
{
    if (IsSeat(seat))
        m_view.hiddenHands[seat].SetCount(static_cast<WORD>(count), drawn ? 1 : 0);
}

void CTileRoundLink::SetHiddenDrawn(int seat, bool drawn)
{
    if (IsSeat(seat))
        m_view.hiddenHands[seat].SetDrawn(drawn ? 1 : 0);
}

void CTileRoundLink::SetOwnHand(const DisplayTiles& sorted, uint8_t currentTile)
{
    m_view.SetOwnHand(sorted, currentTile);
}

void CTileRoundLink::EnableOwnHover(bool enable) { m_view.ownHand.hoverEnabled = enable ? 1 : 0; }

void CTileRoundLink::SetListenCandidates(const DisplayTiles&)
{
    // The own hand reads the candidates from the round itself.
}

void CTileRoundLink::SetPrompts(bool discardPrompt, bool hourglass)
{
    m_view.SetPrompts(discardPrompt ? 1 : 0, hourglass ? 1 : 0);
}

void CTileRoundLink::SetBankerChair(uint16_t chair) { m_view.SetBankerChair(chair); }

void CTileRoundLink::SetLastDiscard(int seat, uint8_t tile) { m_view.SetLastDiscard(static_cast<WORD>(seat), tile); }

// INVALID_CHAIR stands in for the seat to say that there is no last discard.
void CTileRoundLink::ClearLastDiscard() { m_view.SetLastDiscard(INVALID_CHAIR, 0); }

void CTileRoundLink::SetActionMark(int seat, uint16_t code)
{
    if (IsSeat(seat))
        m_view.SetActionMark(static_cast<WORD>(seat), static_cast<BYTE>(code));
}

// Seat 4 is one past the last real seat. SetActionMark lets only 0 to 3 through, so it cannot send
// this value by accident.
void CTileRoundLink::ClearActionMarks() { m_view.SetActionMark(4, 0); }

void CTileRoundLink::ShowActions(uint8_t claimedTile, uint8_t mask, const DisplayTiles& kongTiles)
{
    if (m_view.actionPanel.GetSafeHwnd() == nullptr)
        return;
    // The panel gets four entries: two kong tiles a and b arrive as a, b, 0, 0, and tiles after
    // the fourth are left out.
    BYTE kongs[4] = {};
    std::copy_n(kongTiles.begin(), std::min<size_t>(kongTiles.size(), 4), kongs);
    m_view.actionPanel.ShowActions(claimedTile, mask, kongs);
}

void CTileRoundLink::HideActions() { ShowChild(m_view.actionPanel, false); }

// IsWindowVisible also looks at the parent windows, so this is false while the dialog is hidden
// even if the panel itself was shown.
bool CTileRoundLink::IsActionPanelVisible()
{
    return m_view.actionPanel.GetSafeHwnd() != nullptr && m_view.actionPanel.IsWindowVisible();
}

void CTileRoundLink::ShowListenOnly()
{
    if (m_view.actionPanel.GetSafeHwnd() != nullptr)
        m_view.actionPanel.ShowListenOnly();
}

void CTileRoundLink::EnablePanelListen(bool enable)
{
    if (m_view.actionPanel.GetSafeHwnd() != nullptr)
        m_view.actionPanel.EnableListen(enable);
}

// Shown and enabled change together, so a hidden button is disabled too.
void CTileRoundLink::ShowStartButton(bool show)
{
    ShowChild(m_view.startButton, show);
    EnableChild(m_view.startButton, show);
}

void CTileRoundLink::FocusStartButton()
{
    if (m_view.startButton.GetSafeHwnd() != nullptr)
        m_view.startButton.SetFocus();
}

void CTileRoundLink::ShowListenButton(bool show)
{
    ShowChild(m_view.listenButton, show);
    EnableChild(m_view.listenButton, show);
}

// Only shows the pair; which of them can be pressed is left to SetAutoPlayButtons.
void CTileRoundLink::ShowAutoPlayButtons()
{
    ShowChild(m_view.autoButton, true);
    ShowChild(m_view.autoCancelButton, true);
}

void CTileRoundLink::SetAutoPlayButtons(bool on)
{
    // The flag is set even before the buttons exist, so the view's state does not depend on the
    // windows.
    m_view.m_bAutoPlay = on;
    if (m_view.autoButton.GetSafeHwnd() != nullptr && m_view.autoCancelButton.GetSafeHwnd() != nullptr)
        m_view.EnableAutoPlayButtons(on ? TRUE : FALSE);
}

void CTileRoundLink::ShowResult(const tagTileRoundResult& result, bool notWon)
{
    if (m_view.resultWindow.GetSafeHwnd() == nullptr)
        return;
    // The result is set before the countdown timer starts, so no tick can come without it.
    m_view.resultWindow.SetResult(result, &m_dialog, notWon ? 1 : 0);
    // Its countdown: 20 to 0 a second apart, then the window hides itself.
    m_view.resultWindow.SetTimer(IDT_RESULT_COUNTDOWN, 1000);
}

void CTileRoundLink::HideResult() { ShowChild(m_view.resultWindow, false); }

void CTileRoundLink::AddRoundScores(const int32_t scores[4])
{
    // The view takes an array of long, a different type from int32_t, so the four scores are
    // copied one by one.
    const long added[4] = {scores[0], scores[1], scores[2], scores[3]};
    m_view.AddRoundScores(added);
}

void CTileRoundLink::ShowScoreHistory() { m_view.ShowScoreHistory(); }

void CTileRoundLink::Redraw()
{
    // The view keeps its own copy of this flag, so it is refreshed before the redraw; otherwise
    // the hand could be drawn with the old state.
    m_view.ownListenDeclared = m_dialog.IsListenDeclared() ? 1 : 0;
    m_view.ReDrawGameView(2);
}

void CTileRoundLink::Update()
{
    // Same refresh as in Redraw, for the lighter path that goes through UpdateGameView.
    m_view.ownListenDeclared = m_dialog.IsListenDeclared() ? 1 : 0;
    m_view.UpdateGameView(nullptr);
}
