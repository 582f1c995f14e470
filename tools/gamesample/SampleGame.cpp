/*
 * Implements a small four-seat game on top of the frame classes. The dialog takes the table's
 * commands, snapshots and clock ticks, sends moves back and tells its view what to show. The view
 * places and paints the seats and passes a press of its start button to the dialog, which reports
 * the player ready. The table's answer to that arrives as further commands.
 */
#include "SampleGame.h"

#include "Resource.h"

namespace {

const UINT kTurnClock = 2001;
// The one command sent to the table; the two below arrive from it in OnTableCommand.
const WORD kClientMove = 105;
const WORD kRoundStart = 100;
const WORD kMoveRequest = 101;

}  // namespace

CSampleApp theApp;

BEGIN_MESSAGE_MAP(CSampleView, CGameFrameView)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_SAMPLE_START, OnStart)
END_MESSAGE_MAP()

CSampleView::CSampleView() : CGameFrameView(true, 32, nullptr)
{
    m_wSeatCount = 4;
    m_backdrop.SetLoadInfo(IDB_SAMPLE_BACKDROP, ::GetModuleHandleA(nullptr), TRUE);
}

int CSampleView::OnCreate(LPCREATESTRUCT cs)
{
    if (CGameFrameView::OnCreate(cs) == -1)
        return -1;
    // Created at zero size and without WS_VISIBLE, so it stays hidden until ShowStartButton shows
    // it; OnViewLayout gives it its place.
    m_btStart.Create("", WS_CHILD, CRect(0, 0, 0, 0), this, IDC_SAMPLE_START);
    m_btStart.SetButtonImage(IDB_SAMPLE_START, ::GetModuleHandleA(nullptr), 1, TRUE);
    return 0;
}

void CSampleView::OnViewReset() { ShowStartButton(false); }

void CSampleView::OnViewLayout(int cx, int cy)
{
    // Seats: 0 top, 1 right, 2 bottom (own), 3 left.
    const POINT faces[4] = {{cx / 2 - m_nXFace / 2, m_nYBorder},
                            {cx - m_nXBorder - m_nXFace, cy / 2 - m_nYFace / 2},
                            {cx / 2 - m_nXFace / 2, cy - m_nYBorder - m_nYFace - 20},
                            {m_nXBorder, cy / 2 - m_nYFace / 2}};
    for (int seat = 0; seat < 4; ++seat) {
        m_ptFace[seat] = faces[seat];
        m_ptTimer[seat] = POINT{faces[seat].x + m_nXFace + 8, faces[seat].y + 8};
        // The own face lies at the bottom edge, so its ready mark goes 36 pixels above it. For the
        // others the mark goes below the face, at 22, clear of the name painted at 2.
        m_ptReady[seat] = POINT{faces[seat].x - 6, faces[seat].y + (seat == 2 ? -36 : m_nYFace + 22)};
    }
    // Skipped while the button has no window yet. SWP_NOSIZE makes the two zero sizes ignored.
    if (m_btStart.m_hWnd != nullptr)
        m_btStart.SetWindowPos(nullptr, (cx - m_btStart.GetButWidth()) / 2, cy - m_nYBorder - m_nYFace - 90, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_btStart.FixButtonRgn(TRUE);
}

void CSampleView::OnViewBackdrop(CDC* dc, int cx, int cy)
{
    // The fallback keeps the step above zero; with a width of 0 the loops below would not end. The
    // width serves as the step down as well, so the image is taken to be square. At 128, a view
    // 300 wide gets columns at 0, 128 and 256.
    const int tile = m_backdrop.GetWidth() > 0 ? m_backdrop.GetWidth() : 128;
    for (int y = 0; y < cy; y += tile)
        for (int x = 0; x < cx; x += tile)
            m_backdrop.AlphaDrawImage(dc, x, y, 0);
}

void CSampleView::OnViewPaint(CDC* dc, int, int)
{
    dc->SetBkMode(TRANSPARENT);
    for (WORD seat = 0; seat < m_wSeatCount; ++seat) {
        tagUserData* user = m_pFrameDlg->GetUserInfo(seat);
        // No user at this seat, so neither face nor name is drawn.
        if (user == nullptr)
            continue;
        const POINT face = m_ptFace[seat];
        dc->FillSolidRect(face.x, face.y, m_nXFace, m_nYFace, user->cbGender ? RGB(70, 110, 200) : RGB(200, 90, 140));
        dc->SetTextColor(RGB(255, 255, 255));
        dc->TextOut(face.x, face.y + m_nYFace + 2, user->szName, lstrlenA(user->szName));
        if (user->cbUserStatus == US_READY)
            DrawUserReady(dc, m_ptReady[seat], true);
    }
    // The seat test also guards the index into m_ptTimer: a clock seat of 4 or more draws no
    // timer.
    if (m_wClockSeat < m_wSeatCount && m_nClockValue > 0)
        DrawUserTimer(dc, m_ptTimer[m_wClockSeat].x, m_ptTimer[m_wClockSeat].y, m_nClockValue, 99);
    if (m_bAutoPlay)
        DrawAuto(dc, -1, -1);
}

void CSampleView::ShowStartButton(bool show)
{
    if (m_btStart.m_hWnd != nullptr)
        m_btStart.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The cast holds only while the view's frame is a CSampleDlg, which passes its own view to the
// frame in its constructor.
void CSampleView::OnStart() { static_cast<CSampleDlg*>(m_pFrameDlg)->StartPressed(); }

// The base is constructed before m_view, so it may keep this pointer but must not use the view
// yet.
CSampleDlg::CSampleDlg() : CGameFrameDlg(&m_view) {}

BOOL CSampleDlg::OnInitDialog()
{
    ModifyStyle(0, WS_MAXIMIZEBOX);
    CGameFrameDlg::OnInitDialog();
    return TRUE;
}

bool CSampleDlg::OnFrameInit()
{
    SetWindowText("示例游戏");
    return true;
}

void CSampleDlg::OnFrameReset() { KillGameTimer(kTurnClock); }

void CSampleDlg::OnOptionDialog()
{
    EnableSound(!IsEnableSound());
    InsertSystemString(IsEnableSound() ? "声音已打开" : "声音已关闭");
}

// Returns false for clocks with another id. When the turn clock reaches zero for the own chair, a
// one-byte move of 0xFF goes out as a pass; for other chairs the tick only repaints.
bool CSampleDlg::OnClockTick(WORD chair, UINT secondsLeft, UINT id)
{
    if (id != kTurnClock)
        return false;
    if (secondsLeft == 0 && chair == GetMeChairID()) {
        const BYTE pass = 0xFF;
        SendData(kClientMove, &pass, 1);
    }
    m_view.UpdateGameView(nullptr);
    return true;
}

void CSampleDlg::OnWatchModeChange(UINT, UINT, UINT) { m_view.UpdateGameView(nullptr); }

bool CSampleDlg::OnTableCommand(WORD sub, const void* data, WORD size)
{
    switch (sub) {
    case kRoundStart:
        m_view.ShowStartButton(false);
        SetGameStatus(100);
        // Starts the clock at 10 for the own chair, so its end is the case that OnClockTick
        // answers with a pass.
        SetGameTimer(GetMeChairID(), kTurnClock, 10);
        PlayGameSound(::GetModuleHandleA(nullptr), "GAME_START", 0);
        InsertGeneralString("新的一局开始了", RGB(0, 0, 255), true);
        break;
    case kMoveRequest:
        // Returns the request's bytes unchanged under the move command: 11 22 33 comes in as 101
        // and goes out as 105.
        SendData(kClientMove, data, size);
        break;
    default:
        break;
    }
    // Runs for unknown commands too, which are otherwise ignored and still reported as handled.
    m_view.ReDrawGameView(2);
    return true;
}

bool CSampleDlg::OnTableSnapshot(BYTE status, bool watcher, const void*, WORD)
{
    // Only a player at an idle table may start. A round sets the status to 100, so a snapshot with
    // that status hides the button.
    m_view.ShowStartButton(status == 0 && !watcher);
    m_view.UpdateGameView(nullptr);
    return true;
}

void CSampleDlg::OnQuickPhrases()
{
    static const char* const kPhrases[] = {"大家好！", "快点出牌吧", "再见了，我会想念大家的"};
    for (const char* phrase : kPhrases)
        m_QuickPhrase.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(phrase));
}

void CSampleDlg::StartPressed()
{
    // Hidden before the send, so a second click cannot report ready twice.
    m_view.ShowStartButton(false);
    SendUserReady(0, NULL);
    m_view.ReDrawGameView(2);
}
