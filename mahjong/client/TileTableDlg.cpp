#include "TileTableDlg.h"

#include "Resource.h"
#include "TileCode.h"
#include "TileOptionDlg.h"
#include "TileProfileFile.h"
#include "TileRecordReader.h"
#include "TileRecords.h"
#include "TileReplayPace.h"
#include "TileResources.h"
#include "TileSettings.h"

#include <cstring>

namespace {

// Own tile counts: display suit * 9 + value for suits 0 to 3, 34 + value for flowers; the
// slot is the index less one.
int TileIndex(BYTE displayTile)
{
    if (!IsValidDisplayTile(displayTile))
        return 0;
    const int suit = displayTile >> 4;
    const int value = displayTile & 0x0F;
    return suit <= 3 ? suit * 9 + value : 34 + value;
}

BYTE DisplayOfIndex(int index)
{
    if (index >= 35)
        return static_cast<BYTE>(0x40 | (index - 34));
    return static_cast<BYTE>(((index - 1) / 9) << 4 | ((index - 1) % 9 + 1));
}

void AddOwnTile(BYTE* counts, BYTE wireTile)
{
    const int index = TileIndex(CTileCode::ToDisplay(wireTile));
    if (index > 0 && counts[index - 1] < 4)
        ++counts[index - 1];
}

void RemoveOwnTile(BYTE* counts, BYTE wireTile)
{
    const int index = TileIndex(CTileCode::ToDisplay(wireTile));
    if (index > 0 && counts[index - 1] > 0)
        --counts[index - 1];
}

const char* MeldVoice(uint16_t code)
{
    switch (code) {
    case TILE_ACT_CHOW:
        return "COMMAND_CHOW";
    case TILE_ACT_PUNG:
        return "COMMAND_PONG";
    case TILE_ACT_KONG:
        return "COMMAND_KONG";
    default:
        return nullptr;
    }
}

// Fans that name how a hand was won.
constexpr int kFanKongBloom = 6;
constexpr int kFanSelfDrawn = 14;

}  // namespace

BEGIN_MESSAGE_MAP(CTileTableDlg, CGameFrameDlg)
    ON_WM_TIMER()
    ON_MESSAGE(WM_TILE_START, OnTileStart)
    ON_MESSAGE(WM_TILE_DISCARD, OnTileDiscard)
    ON_MESSAGE(WM_TILE_AUTOPLAY, OnTileAutoPlay)
    ON_MESSAGE(WM_TILE_ACTION, OnTileAction)
END_MESSAGE_MAP()

CTileTableDlg::CTileTableDlg() : CGameFrameDlg(&view), view(this, this)
{
    ResetRoundFields();
    bankerChair = INVALID_CHAIR;
    CTileProfileFile profile(kTileSettingsFile);
    mandarinVoices = ReadMandarinSetting(profile) ? 1 : 0;
    m_voice.SetMandarin(mandarinVoices != 0);
}

CTileTableDlg::~CTileTableDlg()
{
    commandQueue.Clear();
}

// ---- frame hooks -------------------------------------------------------------------------

BOOL CTileTableDlg::OnInitDialog()
{
    ModifyStyle(0, WS_MAXIMIZEBOX);
    CGameFrameDlg::OnInitDialog();
    SetReplayPeriod(kReplayFastMs);
    return TRUE;
}

bool CTileTableDlg::OnFrameInit()
{
    SetWindowText("");
    HICON icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_TILEHALL));
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    theTileResources.LoadTileResources();
    return true;
}

void CTileTableDlg::OnFrameReset()
{
    KillGameTimer(IDI_TILE_READY_CLOCK);
    currentChair = INVALID_CHAIR;
    headSide = 0;
    tailSide = 0;
    wallCount = 0;
    std::memset(chairValues, 0, sizeof chairValues);
    tableValue = 0;
    std::memset(meldCount, 0, sizeof meldCount);
    std::memset(wallTaken, 0, sizeof wallTaken);
    std::memset(ownTileCounts, 0, sizeof ownTileCounts);
}

void CTileTableDlg::OnOptionDialog()
{
    CTileOptionDlg options;
    options.soundEnabled = CGameFrameDlg::IsEnableSound() ? 1 : 0;
    options.allowWatch = CGameFrameDlg::IsUserWatchAllowed() ? 1 : 0;
    options.useMandarin = mandarinVoices != 0 ? 1 : 0;
    if (options.DoModal() != IDOK)
        return;
    EnableSound(options.soundEnabled != 0);
    AllowUserWatch(0, options.allowWatch != 0);
    mandarinVoices = options.useMandarin != 0 ? 1 : 0;
    m_voice.SetMandarin(mandarinVoices != 0);
    CTileProfileFile profile(kTileSettingsFile);
    WriteMandarinSetting(profile, mandarinVoices != 0);
}

bool CTileTableDlg::OnClockTick(WORD, UINT, UINT)
{
    // The clocks' moves come with the round flow.
    return true;
}

void CTileTableDlg::OnWatchModeChange(UINT, UINT, UINT) {}

bool CTileTableDlg::OnTableCommand(WORD sub, const void* data, WORD size)
{
    if (sub == TILE_SC_ROUND_START)
        return OnRoundStart(data, size);
    if (commandQueue.Append(sub, data, size) == TileCommandRoute::Refused)
        ++m_refusedCommands;
    return true;
}

bool CTileTableDlg::OnTableSnapshot(BYTE status, bool, const void* data, WORD size)
{
    ownChair = GetMeChairID();
    if (!feed.Snapshot(status, static_cast<uint8_t>(ownChair), data, size))
        return false;
    CopyPlayerNames();
    view.ReDrawGameView(2);
    return true;
}

void CTileTableDlg::OnQuickPhrases()
{
    for (size_t i = 0; i < kTileQuickPhraseCount; ++i) {
        quickPhrases[i] = kTileQuickPhrases[i];
        m_QuickPhrase.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kTileQuickPhrases[i]));
    }
}

void CTileTableDlg::OnEventUserLeft(tagUserData* user, WORD chair, bool watcher)
{
    CGameFrameDlg::OnEventUserLeft(user, chair, watcher);
    if (watcher || user == nullptr)
        return;
    const WORD viewSeat = SwitchViewChairID(user->wChairID);
    if (user->wChairID == ownChair)
        std::memset(ownTileCounts, 0, sizeof ownTileCounts);
    view.ClearSeat(viewSeat);
    view.ReDrawGameView(2);
}

void CTileTableDlg::InsertChatMsg(const char*) {}

// ---- ITableInfo --------------------------------------------------------------------------

bool CTileTableDlg::IsChairReady(WORD chair)
{
    tagUserData* user = GetUserData(chair);
    return user != nullptr && user->cbUserStatus == US_READY;
}

DWORD CTileTableDlg::GetChairValue(WORD chair)
{
    return chair < 4 ? chairValues[chair] : 0;
}

bool CTileTableDlg::GetPlayerNames(char names[4][32])
{
    std::memcpy(names, playerNames, sizeof playerNames);
    return true;
}

// ---- replay ------------------------------------------------------------------------------

void CTileTableDlg::OnTimer(UINT id)
{
    if (id == IDT_TILE_REPLAY)
        PumpCommandQueue();
    // Timer 201, the idle watch after a round, comes with the round flow; other ids are not ours.
}

void CTileTableDlg::PumpCommandQueue()
{
    commandQueue.Pump(*this);
}

void CTileTableDlg::SetReplayPeriod(uint32_t milliseconds)
{
    m_replayPeriod = milliseconds;
    SetTimer(IDT_TILE_REPLAY, milliseconds);
}

void CTileTableDlg::ReplayCommand(uint16_t subCommand, const void* data, uint16_t size)
{
    switch (subCommand) {
    case TILE_SC_DRAW:
        OnDraw(data, size);
        break;
    case TILE_SC_HAND:
        OnHand(data, size);
        break;
    case TILE_SC_FLOWER:
        OnFlower(data, size);
        break;
    case TILE_SC_TURN:
        OnTurn();
        break;
    case TILE_SC_ACTION:
        OnAction(data, size);
        break;
    case TILE_SC_LISTEN:
        OnListen(data, size);
        break;
    case TILE_SC_MELDS:
        OnMelds(data, size);
        break;
    case TILE_SC_ROUND_END:
        OnRoundEnd(data, size);
        break;
    default:
        break;
    }
}

// ---- voices ------------------------------------------------------------------------------

bool CTileTableDlg::GetChairGender(uint16_t chair, bool& male)
{
    tagUserData* user = GetUserData(chair);
    if (user == nullptr)
        return false;
    male = user->cbGender != 0;
    return true;
}

void CTileTableDlg::PlaySound(const char* name)
{
    PlayGameSound(::GetModuleHandleA(nullptr), name, 0);
}

uint32_t CTileTableDlg::GetTickCount()
{
    return ::GetTickCount();
}

// ---- table commands ----------------------------------------------------------------------

bool CTileTableDlg::OnRoundStart(const void* data, WORD size)
{
    tagTileRoundStart start{};
    if (!ReadRoundStart(data, size, start))
        return false;
    ownChair = GetMeChairID();
    if (!feed.RoundStart(static_cast<uint8_t>(ownChair), data, size))
        return false;
    CopyPlayerNames();
    bankerChair = start.banker;
    lastDiscarder = start.banker;
    currentChair = start.banker;
    wallCount = start.wallLeft;
    std::memset(ownTileCounts, 0, sizeof ownTileCounts);
    const CTileList hand = start.hand.ToList();
    for (uint32_t i = 0; i < hand.count && i < 14; ++i)
        AddOwnTile(ownTileCounts, hand.tiles[i].Get());
    SetGameStatus(TILE_SCENE_PLAY);
    m_voice.PlayPlainSound("GAME_START");
    ShowOwnHand();
    view.ReDrawGameView(2);
    FlashIfInBackground();
    return true;
}

bool CTileTableDlg::OnDraw(const void* data, WORD size)
{
    tagTileDraw draw{};
    if (!ReadDraw(data, size, draw))
        return false;
    // The engine follows the server; a move it cannot place leaves it as it was.
    feed.Draw(data, size);
    wallCount = draw.wallLeft;
    currentChair = draw.chair;
    if (IsOwnChair(draw.chair))
        AddOwnTile(ownTileCounts, draw.tile);
    const auto period = PaceAfterDraw(SwitchViewChairID(draw.chair) == 2, CTileCode::ToDisplay(draw.tile));
    if (period)
        SetReplayPeriod(*period);
    ShowOwnHand();
    view.ReDrawGameView(2);
    return true;
}

bool CTileTableDlg::OnHand(const void* data, WORD size)
{
    tagTileHand hand{};
    if (!ReadHand(data, size, hand))
        return false;
    // The engine follows the server; a move it cannot place leaves it as it was.
    feed.Hand(data, size);
    wallCount = hand.wallLeft;
    const CTileList tiles = hand.tiles.ToList();
    const bool own = IsOwnChair(hand.chair);
    if (own) {
        std::memset(ownTileCounts, 0, sizeof ownTileCounts);
        for (uint32_t i = 0; i < tiles.count && i < 14; ++i)
            AddOwnTile(ownTileCounts, tiles.tiles[i].Get());
    }
    const BYTE first = tiles.count > 0 ? CTileCode::ToDisplay(tiles.tiles[0].Get()) : 0;
    const auto period = PaceAfterHand(own, OwnTileTotal(), first);
    if (period)
        SetReplayPeriod(*period);
    ShowOwnHand();
    view.ReDrawGameView(2);
    return true;
}

bool CTileTableDlg::OnFlower(const void* data, WORD size)
{
    tagTileFlower flower{};
    if (!ReadFlower(data, size, flower))
        return false;
    // The engine follows the server; a move it cannot place leaves it as it was.
    feed.Flower(data, size);
    if (IsOwnChair(flower.chair)) {
        const CTileList flowers = flower.flowers.ToList();
        for (uint32_t i = 0; i < flowers.count && i < 14; ++i)
            RemoveOwnTile(ownTileCounts, flowers.tiles[i].Get());
        m_voice.PlayFlowerVoice(ownChair);
    }
    const auto period = PaceAfterFlower(IsOwnChair(flower.chair));
    if (period)
        SetReplayPeriod(*period);
    ShowOwnHand();
    view.ReDrawGameView(2);
    return true;
}

bool CTileTableDlg::OnTurn()
{
    feed.Turn();
    FlashIfInBackground();
    view.ReDrawGameView(2);
    return true;
}

bool CTileTableDlg::OnAction(const void* data, WORD size)
{
    tagTileActionNotice action{};
    if (!ReadActionNotice(data, size, action))
        return false;
    // The engine follows the server; a move it cannot place leaves it as it was.
    feed.Action(data, size);
    serial = action.serial;
    wallCount = action.wallLeft;
    currentChair = action.nextChair < 4 ? action.nextChair : INVALID_CHAIR;
    answered = 0;
    std::memset(chowChoice, 0, sizeof chowChoice);
    if (action.code == TILE_ACT_DISCARD) {
        lastDiscarder = action.chair;
        if (IsOwnChair(action.chair))
            RemoveOwnTile(ownTileCounts, action.tile);
        m_voice.PlayTileVoice(action.chair, CTileCode::ToDisplay(action.tile));
        view.SetLastDiscard(SwitchViewChairID(action.chair), CTileCode::ToDisplay(action.tile));
    } else if (const char* voice = MeldVoice(action.code)) {
        m_voice.PlayVoice(action.chair, voice);
    }
    ShowOwnHand();
    view.ReDrawGameView(2);
    return true;
}

bool CTileTableDlg::OnListen(const void* data, WORD size)
{
    if (!feed.Listen(data, size))
        return false;
    view.ReDrawGameView(2);
    return true;
}

bool CTileTableDlg::OnMelds(const void* data, WORD size)
{
    if (!feed.Melds(data, size))
        return false;
    view.ReDrawGameView(2);
    return true;
}

bool CTileTableDlg::OnRoundEnd(const void* data, WORD size)
{
    tagTileRoundResult result{};
    if (!ReadRoundResult(data, size, result))
        return false;
    // The engine follows the server; a move it cannot place leaves it as it was.
    feed.RoundEnd(data, size);
    if (result.endKind == TILE_END_WON) {
        for (WORD chair = 0; chair < 4; ++chair) {
            if (!result.winner[chair])
                continue;
            const tagTileScoreRecord& score = result.scores[chair];
            const char* voice = score.FanFlag(kFanSelfDrawn) ? "GAME_HU_ZIMO"
                                : score.FanFlag(kFanKongBloom) ? "GAME_HU_KONGF"
                                                                : "GAME_HU_CHI";
            m_voice.PlayVoice(chair, voice);
        }
    } else {
        m_voice.PlayVoice(ownChair, "GAME_END");
    }
    SetGameStatus(TILE_SCENE_FREE);
    view.ReDrawGameView(2);
    return true;
}

// ---- window messages ---------------------------------------------------------------------

LRESULT CTileTableDlg::OnTileStart(WPARAM, LPARAM)
{
    SendUserReady(0, nullptr);
    view.ReDrawGameView(2);
    return 0;
}

LRESULT CTileTableDlg::OnTileDiscard(WPARAM, LPARAM)
{
    // The player's own discard comes with the own hand control.
    return 0;
}

LRESULT CTileTableDlg::OnTileAutoPlay(WPARAM wParam, LPARAM)
{
    autoPlay = wParam == 1 ? 1 : 0;
    view.m_bAutoPlay = autoPlay != 0;
    view.ReDrawGameView(2);
    return 0;
}

LRESULT CTileTableDlg::OnTileAction(WPARAM, LPARAM)
{
    // Panel actions come with the action panel.
    return 0;
}

// ---- helpers -----------------------------------------------------------------------------

void CTileTableDlg::ResetRoundFields()
{
    currentChair = INVALID_CHAIR;
    wallCount = 0;
    headSide = tailSide = 0;
    std::memset(wallTaken, 0, sizeof wallTaken);
    replacementCount = 0;
    std::memset(ownTileCounts, 0, sizeof ownTileCounts);
    std::memset(meldCount, 0, sizeof meldCount);
    lastDiscarder = 0;
    mayDiscard = claimPending = answered = listenArmed = 0;
    std::memset(chowChoice, 0, sizeof chowChoice);
    autoPlay = 0;
    timeoutCount = 0;
}

void CTileTableDlg::CopyPlayerNames()
{
    for (WORD chair = 0; chair < 4; ++chair) {
        tagUserData* user = GetUserData(chair);
        std::memset(playerNames[chair], 0, sizeof playerNames[chair]);
        if (user != nullptr)
            lstrcpynA(playerNames[chair], user->szName, sizeof playerNames[chair]);
    }
}

void CTileTableDlg::ShowOwnHand()
{
    std::vector<BYTE> tiles;
    for (int index = 1; index <= static_cast<int>(kTileIndexCount); ++index)
        tiles.insert(tiles.end(), ownTileCounts[index - 1], DisplayOfIndex(index));
    view.SetOwnHand(tiles);
}

unsigned CTileTableDlg::OwnTileTotal() const
{
    unsigned total = 0;
    for (BYTE count : ownTileCounts)
        total += count;
    return total;
}

void CTileTableDlg::FlashIfInBackground()
{
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && ::GetForegroundWindow() != main->m_hWnd)
        FlashWindow(TRUE);
}
