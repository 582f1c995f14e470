/*
 * Holds the state the table is drawn from and turns it into placed and painted tile controls. The
 * game dialog fills the public controls and calls the setters; OnViewLayout computes one
 * TableLayout and hands its points to the controls, and OnViewPaint later draws them from the back
 * to the front. Arrays here are indexed by view seat, while the rules, the banker and the scores
 * go by chair, with ChairOfSeat translating between the two. In the mouse path, OnSetCursor
 * records the tile under the cursor and OnLButtonDown acts on that record, so a click depends on
 * the hover that came before it.
 */
#include "TileTableView.h"

#include "ITableInfo.h"
#include "Resource.h"
#include "SeatMap.h"
#include "TgaOverlay.h"
#include "TileResources.h"
#include "TileTableDlg.h"

#include <cstdio>
#include <cstring>
#include <memory>

// mingw's GDI+ headers use min and max without defining them.
#include <algorithm>
using std::max;
using std::min;
#include <gdiplus.h>

using namespace tileview;

BEGIN_MESSAGE_MAP(CTileTableView, CGameFrameView)
    ON_WM_CREATE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(IDC_TILE_START, OnStart)
    ON_BN_CLICKED(IDC_TILE_LISTEN, OnListen)
    ON_BN_CLICKED(IDC_TILE_AUTO, OnAutoPlay)
    ON_BN_CLICKED(IDC_TILE_AUTO_CANCEL, OnAutoPlayCancel)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

const char kActionBackFile[] = "ZUNO\\res\\ACTION_BACK.tga";
constexpr int kBackdropSide = 128;
constexpr int kActionBoxWidth = 71;
constexpr int kActionBoxHeight = 90;
constexpr int kListenMarkSide = 40;
constexpr int kVideoFrameWidth = 138;
constexpr int kPromptWidth = 154;
// Indexed by the wind's value less one: 1 is 东, 4 is 北.
const char* const kWindNames[4] = {"东", "南", "西", "北"};

}  // namespace

// The view is a member of the dialog, so the dialog can still be under construction here: its
// pointer is stored and passed on, not called. The child windows have to wait for OnCreate, when
// this view has a handle to be their parent.
CTileTableView::CTileTableView(ITableInfo* info, CTileTableDlg* dialog)
    : CGameFrameView(true, 16, nullptr),
      ownHand(info, dialog),
      resultWindow(info, nullptr),
      actionPanel(dialog, nullptr),
      m_tableInfo(info),
      m_gameDialog(dialog)
{
    // A null name gives the module of the running program, so the pictures come from the
    // executable's own resources.
    const HINSTANCE module = ::GetModuleHandleA(nullptr);
    for (WORD seat = 0; seat < 4; ++seat) {
        // Each seat gets a bitmap of its own; once attached, the handle belongs to the CBitmap,
        // which deletes it when the view goes.
        m_videoFrames[seat].Attach(::LoadBitmapA(module, MAKEINTRESOURCEA(IDB_VIDEO_FRAME)));
        SetVideoImage(seat, &m_videoFrames[seat], SIZE{138, 150}, RECT{8, 6, 130, 19}, RECT{5, 24, 133, 119},
                      RECT{5, 123, 127, 127}, RECT{22, 130, 136, 148}, 0xC57B1D, 0x9D5338, 0xFFFFFF);
    }
    m_backdrop.SetLoadInfo(IDB_TABLE_BACKDROP, module, TRUE);
    m_tableCentre.SetLoadInfo(IDB_TABLE_CENTRE, module, TRUE);
    // Not kept loaded, so OnViewPaint opens a CImageHandle around the drawing of this picture.
    m_discardPromptImage.SetLoadInfo(IDB_DISCARD_PROMPT, module, FALSE);
    // Kept loaded, unlike the prompt and the frame: both are drawn on every paint of a round,
    // and loading them for each paint costs more than the whole table's tiles.
    m_seatMarkerImage.SetLoadInfo(IDB_SEAT_MARKERS, module, TRUE);
    m_actionLabels.SetLoadInfo(IDB_ACTION_LABELS, module, TRUE);
    m_actionFrame.SetLoadInfo(IDB_ACTION_FRAME, module, FALSE);
    m_clockDials.SetLoadInfo(IDB_CLOCK_DIALS, module, TRUE);
    m_clockDigits.SetLoadInfo(IDB_CLOCK_DIGITS, module, TRUE);
    m_listenMark.SetLoadInfo(IDB_LISTEN, module, TRUE);
    m_hourglassImage.SetLoadInfo(IDB_HOURGLASS, module, TRUE);
    for (int seat = 0; seat < 4; ++seat) {
        shownHands[seat].tableInfo = info;
        walls[seat].tableInfo = info;
    }
    // Bounds the loop in GetVideoRect.
    m_wSeatCount = 4;
}

CTileTableView::~CTileTableView() = default;

// Translates a view seat into the chair that indexes the rules and the scores. Without a frame
// dialog the own chair counts as 0. The modulo brings an own chair beyond the table, such as
// INVALID_CHAIR, back into range, so callers can use the result as an index.
WORD CTileTableView::ChairOfSeat(WORD viewSeat) const
{
    const WORD own = m_pFrameDlg != nullptr ? m_pFrameDlg->GetMeChairID() : 0;
    return ChairOfViewSeat(viewSeat, static_cast<WORD>(own % CTileRules::kChairs), CTileRules::kChairs);
}

// ---- creation and reset ------------------------------------------------------------------

int CTileTableView::OnCreate(LPCREATESTRUCT cs)
{
    // The base goes first, and its -1 is passed on before any child is created, which makes the
    // creation of the window fail.
    if (CGameFrameView::OnCreate(cs) == -1)
        return -1;
    for (int seat = 0; seat < 4; ++seat) {
        // A seat keeps its direction for the life of the view, so it is set once here;
        // OnViewLayout later changes only the positions.
        const int direction = DirectionOfSeat(seat);
        walls[seat].direction = direction;
        shownHands[seat].direction = direction;
        discards[seat].direction = direction;
        flowers[seat].direction = direction;
        hiddenHands[seat].direction = direction;
        for (CMeldTiles& meld : melds[seat]) {
            meld.direction = direction;
            meld.facesShown = 1;
            meld.kind = 4;
        }
    }
    resultWindow.Create(IDD_TILE_RESULT, this);
    resultWindow.ShowWindow(SW_HIDE);
    m_actionBack = LoadTgaOverlay(kActionBackFile);
    actionPanel.Create(IDD_TILE_PANEL, this);
    actionPanel.ShowWindow(SW_HIDE);
    const HINSTANCE module = ::GetModuleHandleA(nullptr);
    const struct
    {
        CSkinButton* button;
        UINT id;
        UINT bitmap;
    } buttons[] = {{&startButton, IDC_TILE_START, IDB_BUTTON_START},
                   {&listenButton, IDC_TILE_LISTEN, IDB_LISTEN},
                   {&autoButton, IDC_TILE_AUTO, IDB_BUTTON_AUTO},
                   {&autoCancelButton, IDC_TILE_AUTO_CANCEL, IDB_BUTTON_AUTO_CANCEL}};
    for (const auto& b : buttons) {
        // Created with an empty rectangle and without WS_VISIBLE: a button stays unseen until
        // someone shows it, and OnViewLayout gives it the size of its picture. The id ties it to
        // its handler in the message map.
        b.button->Create("", WS_CHILD, CRect(0, 0, 0, 0), this, b.id);
        b.button->SetButtonImage(b.bitmap, module, 1, TRUE);
    }
    // Auto-play starts off, so there is nothing to cancel yet; EnableAutoPlayButtons swaps the two
    // buttons from here on.
    autoCancelButton.EnableWindow(FALSE);
    return 0;
}

// Clears the table for a new round. The scores and the user ids are left alone, so the totals run
// on from round to round until OnViewPaint finds another player in a seat.
void CTileTableView::OnViewReset()
{
    m_discardPrompt = m_hourglass = 0;
    m_bankerChair = INVALID_CHAIR;
    m_lastDiscardSeat = INVALID_CHAIR;
    std::memset(m_actionMarks, 0, sizeof m_actionMarks);
    // The handle checks here and below let a reset run before OnCreate has made the child windows.
    if (startButton.GetSafeHwnd() != nullptr)
        startButton.ShowWindow(SW_HIDE);
    if (actionPanel.GetSafeHwnd() != nullptr)
        actionPanel.ShowWindow(SW_HIDE);
    if (resultWindow.GetSafeHwnd() != nullptr)
        resultWindow.ShowWindow(SW_HIDE);
    ownHand.SetTiles(nullptr, 0, 0);
    for (int seat = 0; seat < 4; ++seat) {
        hiddenHands[seat].SetCount(0, 0);
        walls[seat].SetWall(0, 0, 0);
        shownHands[seat].SetTiles(nullptr, 0);
        discards[seat].SetTiles(nullptr, 0);
        flowers[seat].SetTiles(nullptr, 0);
        for (CMeldTiles& meld : melds[seat])
            meld.SetTiles(nullptr, 0);
    }
}

// A seat of 4 or more is ignored here, whereas SetActionMark takes it to mean all four.
void CTileTableView::ClearSeat(WORD viewSeat)
{
    if (viewSeat >= 4)
        return;
    walls[viewSeat].SetWall(0, 0, 0);
    // The own tiles live in the hand control, the other seats' in hiddenHands, so seat 2 is
    // emptied through a different object.
    if (viewSeat == 2)
        ownHand.SetTiles(nullptr, 0, 0);
    else
        hiddenHands[viewSeat].SetCount(0, 0);
    shownHands[viewSeat].SetTiles(nullptr, 0);
    discards[viewSeat].SetTiles(nullptr, 0);
    flowers[viewSeat].SetTiles(nullptr, 0);
    for (WORD seat = 0; seat < 4; ++seat)
        if (seat != 2)
            for (CMeldTiles& meld : melds[seat])
                meld.SetTiles(nullptr, 0);
    // Otherwise PaintLastActions would go on showing the last discard of a player who is gone.
    if (viewSeat == m_lastDiscardSeat)
        m_lastDiscardSeat = INVALID_CHAIR;
}

void CTileTableView::SetOwnHand(const std::vector<BYTE>& tiles, BYTE current)
{
    // Tiles beyond kHandSlots are dropped from the end. An empty vector gives a count of 0, the
    // same as the emptying calls in OnViewReset.
    const size_t count = std::min<size_t>(tiles.size(), kHandSlots);
    ownHand.SetTiles(tiles.data(), static_cast<WORD>(count), current);
}

// ---- layout and backdrop -------------------------------------------------------------------

void CTileTableView::OnViewLayout(int cx, int cy)
{
    // The arithmetic is all in ComputeTableLayout, which works from plain numbers and needs no
    // window; the tests call it to find things on the screen. This method gathers the measured
    // sizes for it and spreads the result over the base's points, the tile controls and the child
    // windows.
    FrameMetrics frame;
    frame.xFace = m_nXFace;
    frame.yFace = m_nYFace;
    frame.xBorder = m_nXBorder;
    frame.yBorder = m_nYBorder;
    frame.yTimer = m_nYTimer;
    {
        // The inner block ends the handle's hold on the ready picture as soon as it is measured.
        // If the picture can't be loaded, the size held in m_ReadySize is used.
        CImageHandle ready(&m_ImageReady);
        frame.readyWidth = ready.IsResourceValid() ? m_ImageReady.GetWidth() : m_ReadySize.cx;
        frame.readyHeight = ready.IsResourceValid() ? m_ImageReady.GetHeight() : m_ReadySize.cy;
    }
    ChildSizes children;
    children.resultWidth = resultWindow.GetWidth();
    children.resultHeight = resultWindow.GetHeight();
    children.panelWidth = actionPanel.GetWidth();
    children.panelHeight = actionPanel.GetHeight();
    children.startWidth = startButton.GetButWidth();
    children.startHeight = startButton.GetButHeight();
    children.autoWidth = autoButton.GetButWidth();
    children.autoHeight = autoButton.GetButHeight();
    children.autoCancelWidth = autoCancelButton.GetButWidth();
    children.autoCancelHeight = autoCancelButton.GetButHeight();
    m_layout = ComputeTableLayout(cx, cy, frame, children);

    auto point = [](Point p) { return POINT{p.x, p.y}; };
    for (int seat = 0; seat < 4; ++seat) {
        m_ptFace[seat] = point(m_layout.face[seat]);
        m_ptName[seat] = point(m_layout.framePoint[seat]);
        // The clock has one place for all seats; what changes with the seat is the dial cell
        // chosen in DrawClock.
        m_ptTimer[seat] = point(m_layout.clock);
        m_ptReady[seat] = point(m_layout.ready[seat]);
        m_seatMarkers[seat] = point(m_layout.seatMarker[seat]);
        walls[seat].x = m_layout.wall[seat].x;
        walls[seat].y = m_layout.wall[seat].y;
        hiddenHands[seat].x = m_layout.hiddenHand[seat].x;
        hiddenHands[seat].y = m_layout.hiddenHand[seat].y;
        shownHands[seat].x = m_layout.shownHand[seat].x;
        shownHands[seat].y = m_layout.shownHand[seat].y;
        for (int m = 0; m < 4; ++m) {
            melds[seat][m].x = m_layout.meld[seat][m].x;
            melds[seat][m].y = m_layout.meld[seat][m].y;
        }
        discards[seat].x = m_layout.discard[seat].x;
        discards[seat].y = m_layout.discard[seat].y;
        flowers[seat].x = m_layout.flower[seat].x;
        flowers[seat].y = m_layout.flower[seat].y;
    }
    // The program test finds the tiles to click by passing the same 1 and 2 to HandLeft and
    // HandTop, so a change here has to be made there too.
    ownHand.SetPosition(m_layout.ownHandAnchor.x, m_layout.ownHandAnchor.y, 1, 2);
    if (resultWindow.GetSafeHwnd() != nullptr) {
        CRect client;
        resultWindow.GetClientRect(&client);
        // Centred: in a view 1000 wide, a window 400 wide starts at 300. The client size is passed
        // as the outer size, which leaves the window's size alone only while it has no border or
        // caption.
        resultWindow.MoveWindow((cx - client.Width()) / 2, (cy - client.Height()) / 2, client.Width(), client.Height(),
                                TRUE);
        resultWindow.SetWindowRegion();
    }
    if (actionPanel.GetSafeHwnd() != nullptr) {
        actionPanel.MoveWindow(m_layout.panel.x, m_layout.panel.y, actionPanel.GetWidth(), actionPanel.GetHeight(),
                               TRUE);
        actionPanel.SetImageRegion();
    }
    const struct
    {
        CSkinButton* button;
        Point at;
    } buttons[] = {{&startButton, m_layout.startButton},
                   {&autoButton, m_layout.autoButton},
                   {&autoCancelButton, m_layout.autoCancelButton},
                   {&listenButton, m_layout.listenButton}};
    for (const auto& b : buttons) {
        // Lets the layout run while the buttons don't exist yet.
        if (b.button->GetSafeHwnd() == nullptr)
            continue;
        b.button->MoveWindow(b.at.x, b.at.y, b.button->GetButWidth(), b.button->GetButHeight(), TRUE);
        b.button->FixButtonRgn(TRUE);
    }
    // Has to follow the loop above, because the video rectangles are derived from the new m_ptFace
    // points.
    GetVideoRect(nullptr);
}

void CTileTableView::GetVideoRect(const char* reason)
{
    // The limit of 4 holds whatever the seat count says, since OnViewLayout sets only four face
    // points.
    for (WORD seat = 0; seat < m_wSeatCount && seat < 4; ++seat) {
        const POINT p = m_ptFace[seat];
        // A face point of (100, 50) gives the rectangle (95, 81) to (224, 178), which is 129 wide
        // and 97 high. The base is called afterwards so that it works with the new rectangles.
        m_rcVideo[seat] = RECT{p.x - 5, p.y + 31, p.x + 124, p.y + 128};
    }
    CGameFrameView::GetVideoRect(reason);
}

void CTileTableView::OnViewBackdrop(CDC* dc, int cx, int cy)
{
    // The felt at every (128i, 128j): one picture, then the covered area copied onto itself,
    // doubling each time, which gives the same pixels in a handful of blits.
    if (!m_backdrop.IsNull()) {
        // Rounds up to whole pictures and adds one more: for cx = 1000, (1000 + 127) / 128 is 8,
        // plus 1 is 9, so right is 1152.
        const int right = ((cx + kBackdropSide - 1) / kBackdropSide + 1) * kBackdropSide;
        const int bottom = ((cy + kBackdropSide - 1) / kBackdropSide + 1) * kBackdropSide;
        m_backdrop.AlphaDrawImage(dc, 0, 0, 0);
        // Fills the top row only. With right at 1152 the copies start at 128, 256, 512 and 1024,
        // and the last is cut to the remaining 128. Source and target never overlap, since each
        // copy starts where the covered part ends. The next loop doubles that finished row
        // downwards in the same way.
        for (int w = kBackdropSide; w < right; w *= 2)
            dc->BitBlt(w, 0, std::min(w, right - w), kBackdropSide, dc, 0, 0, SRCCOPY);
        for (int h = kBackdropSide; h < bottom; h *= 2)
            dc->BitBlt(0, h, right, std::min(h, bottom - h), dc, 0, 0, SRCCOPY);
    }
    const int w = m_tableCentre.GetWidth();
    const int h = m_tableCentre.GetHeight();
    // Dividing by 8 and multiplying by 4 halves the free space and rounds it to a multiple of 4
    // before the shift by one pixel: 407 free pixels give 50 * 4 + 1 = 201, where plain halving
    // would give 203.
    m_tableCentre.AlphaDrawImage(dc, ((cx - w) / 8) * 4 + 1, ((cy - h) / 8) * 4 - 1, 0);
}

// ---- paint ----------------------------------------------------------------------------------

void CTileTableView::OnViewPaint(CDC* dc, int cx, int cy)
{
    // Text is written without a background box, so the felt shows between the strokes.
    dc->SetBkMode(TRANSPARENT);
    PaintRoundWind(dc);
    dc->SetTextColor(RGB(255, 255, 255));
    for (WORD seat = 0; seat < 4 && m_pFrameDlg != nullptr; ++seat) {
        // Users are looked up by view seat; an empty seat gives null and is skipped.
        tagUserData* user = m_pFrameDlg->GetUserInfo(seat);
        if (user == nullptr)
            continue;
        // The highlight is kept as a chair and the clock as a view seat, hence the two different
        // comparisons.
        if (user->wChairID == m_wHighlightChair)
            DrawFrame(dc, seat);
        if (seat == m_wClockSeat)
            DrawClock(dc);
        // Before the deal the phase is 0 and the walls are not drawn by the loop further down, so
        // a ready player's wall is drawn here.
        if (user->cbUserStatus == US_READY) {
            DrawUserReady(dc, m_ptReady[seat], true);
            walls[seat].Draw(dc);
        }
        // One new player clears the scores of all four, as the totals belong to a fixed group.
        // Because empty seats are skipped above, a player who leaves and comes back to the same
        // seat, with nobody else there in between, keeps the history. The ids start at 0, so the
        // first sight of each player also lands here.
        if (user->dwUserID != m_userIds[seat]) {
            m_userIds[seat] = user->dwUserID;
            ClearScoreHistory();
        }
    }
    PaintSeatMarkers(dc);
    for (int seat = 0; seat < 4; ++seat) {
        shownHands[seat].Draw(dc);
        discards[seat].Draw(dc);
        for (CMeldTiles& meld : melds[seat])
            meld.Draw(dc);
        flowers[seat].Draw(dc);
    }
    // Phase 0 means no round is running, and then only the walls of ready players are on the
    // table.
    if (m_gameDialog != nullptr && m_gameDialog->Rules().GetPhase() != 0)
        for (CWallTiles& wall : walls)
            wall.Draw(dc);
    for (int seat : {0, 1, 3})
        hiddenHands[seat].Draw(dc);
    ownHand.Draw(dc);
    PaintListenMarks(dc);
    if (m_discardPrompt) {
        // Holds the picture loaded for this drawing only; if that fails, the prompt is left out.
        CImageHandle prompt(&m_discardPromptImage);
        if (prompt.IsResourceValid())
            m_discardPromptImage.AlphaDrawImage(dc, (cx - kPromptWidth) / 2, cy - 170, RGB(255, 0, 255));
    }
    if (m_hourglass)
        m_hourglassImage.AlphaDrawImage(dc, (cx - m_hourglassImage.GetWidth()) / 2,
                                        (cy - m_hourglassImage.GetHeight()) / 2, RGB(255, 0, 255));
    // Comes last so that the action boxes lie on top of the tiles.
    PaintLastActions(dc);
}

void CTileTableView::PaintRoundWind(CDC* dc)
{
    // The wind is shown only once a banker is known and the own seat is taken.
    if (m_bankerChair == INVALID_CHAIR || m_gameDialog == nullptr || m_pFrameDlg == nullptr ||
        m_pFrameDlg->GetUserInfo(2) == nullptr)
        return;
    const int wind = m_gameDialog->Rules().roundWind.Value();
    // Keeps the index into kWindNames within 0 to 3; a wind not yet set draws nothing.
    if (wind < 1 || wind > 4)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "圈风牌：%s", kWindNames[wind - 1]);
    // TextOut counts bytes here, not characters, so strlen is right for the multibyte text. The
    // program test looks for the text at the same offsets of 30 and 12.
    dc->TextOut(m_seatMarkers[2].x + 30, m_seatMarkers[2].y + 12, text, static_cast<int>(std::strlen(text)));
}

void CTileTableView::PaintSeatMarkers(CDC* dc)
{
    if (m_bankerChair == INVALID_CHAIR || m_gameDialog == nullptr)
        return;
    if (m_seatMarkerImage.IsNull())
        return;
    // The strip holds five markers side by side. If it were 200 wide, a cell would be 40 and cell
    // 3 would start at x = 120.
    const int cellWidth = m_seatMarkerImage.GetWidth() / 5;
    for (WORD seat = 0; seat < 4; ++seat) {
        const WORD chair = ChairOfSeat(seat);
        const int cell = SeatMarkerCell(chair == m_bankerChair, m_gameDialog->Rules().seatWind[chair].Value());
        // A negative cell means this seat has no marker to show.
        if (cell < 0)
            continue;
        m_seatMarkerImage.AlphaDrawImage(dc, m_seatMarkers[seat].x, m_seatMarkers[seat].y, cellWidth,
                                         m_seatMarkerImage.GetHeight(), cellWidth * cell, 0);
    }
}

void CTileTableView::PaintListenMarks(CDC* dc)
{
    if (m_gameDialog == nullptr)
        return;
    for (WORD seat = 0; seat < 4; ++seat) {
        const WORD chair = ChairOfSeat(seat);
        if (!m_gameDialog->Rules().listening[chair])
            continue;
        const POINT p = m_ptFace[seat];
        const POINT at =
            seat == 2 ? POINT{p.x + 49, p.y - 40} : POINT{p.x + (kVideoFrameWidth - kListenMarkSide) / 2, p.y + 155};
        m_listenMark.AlphaDrawImage(dc, at.x, at.y, kListenMarkSide, kListenMarkSide, 0, 0);
    }
}

void CTileTableView::PaintLastActions(CDC* dc)
{
    // Seven labels share one strip; ActionLabelCell picks the one for the seat's flags.
    const int labelWidth = m_actionLabels.GetWidth() / 7;
    for (WORD seat = 0; seat < 4; ++seat) {
        const BYTE flags = m_actionMarks[seat];
        // A seat gets a box for an action or for the last discard. If it has both, the action
        // label wins and the tile isn't drawn.
        if (seat != m_lastDiscardSeat && flags == 0)
            continue;
        const Point mark = m_layout.actionMark[seat];
        const int boxX = mark.x - 16;
        const int boxY = mark.y - 19;
        DrawTgaOverlay(dc, m_actionBack.get(), boxX, boxY);
        if (flags != 0) {
            if (m_actionLabels.IsNull())
                continue;
            const int cell = ActionLabelCell(flags);
            const int h = m_actionLabels.GetHeight();
            // Centres the label in the 71 x 90 box: a label 41 wide starts (71 - 41) / 2 = 15
            // pixels in.
            m_actionLabels.AlphaDrawImage(dc, boxX + (kActionBoxWidth - labelWidth) / 2,
                                          boxY + (kActionBoxHeight - h) / 2, labelWidth, h, labelWidth * cell, 0);
        } else {
            // The bottom strip serves every seat, so the tile faces the same way and is centred by
            // the same cell size wherever the box stands.
            CTileImageStrip& strip = theTileResources.m_stripBottom;
            strip.DrawTile(dc, m_lastDiscardTile, boxX + (kActionBoxWidth - strip.m_cellWidth) / 2,
                           boxY + (kActionBoxHeight - strip.m_cellHeight) / 2);
        }
    }
}

void CTileTableView::DrawClock(CDC* dc)
{
    // A value of 0 means no clock is running. The hourglass also suppresses the clock, as does a
    // table with no round in play.
    if (m_nClockValue == 0 || m_hourglass || m_gameDialog == nullptr || m_gameDialog->Rules().GetPhase() == 0)
        return;
    ClockCells cells;
    // Two digits is all the clock can show, so 120 seconds appear as 99. Returning on false also
    // comes before m_wClockSeat is used as an index below.
    if (!ClockCellsFor(m_wClockSeat, static_cast<long>(std::min<UINT>(m_nClockValue, 99)), cells))
        return;
    // Called from the dialog's timer with no DC: draw on the window itself.
    std::unique_ptr<CClientDC> own;
    if (dc == nullptr) {
        // The smart pointer keeps the window DC until the method returns and then releases it; a
        // DC passed in remains the caller's.
        own = std::make_unique<CClientDC>(this);
        dc = own.get();
    }
    const POINT at = m_ptTimer[m_wClockSeat];
    const int dialWidth = m_clockDials.GetWidth() / 4;
    const int digitWidth = m_clockDigits.GetWidth() / 10;
    // The dial goes first because the digits lie on it.
    m_clockDials.AlphaDrawImage(dc, at.x, at.y, dialWidth, m_clockDials.GetHeight(), dialWidth * cells.dial, 0);
    m_clockDigits.AlphaDrawImage(dc, at.x + 41, at.y + 44, digitWidth, m_clockDigits.GetHeight(),
                                 digitWidth * cells.tens, 0);
    m_clockDigits.AlphaDrawImage(dc, at.x + 41 + digitWidth, at.y + 44, digitWidth, m_clockDigits.GetHeight(),
                                 digitWidth * cells.units, 0);
}

// ---- setters ------------------------------------------------------------------------------

void CTileTableView::SetBankerChair(WORD chair) { m_bankerChair = chair; }

void CTileTableView::SetPrompts(int prompt, int glass)
{
    m_discardPrompt = prompt;
    m_hourglass = glass;
}

void CTileTableView::SetLastDiscard(WORD viewSeat, BYTE tile)
{
    // A seat out of range is stored as INVALID_CHAIR, which matches no seat when painting, so
    // passing one takes the mark off the table.
    m_lastDiscardSeat = viewSeat < 4 ? viewSeat : INVALID_CHAIR;
    m_lastDiscardTile = tile;
}

void CTileTableView::SetActionMark(WORD viewSeat, BYTE flags)
{
    if (viewSeat >= 4)
        std::memset(m_actionMarks, 0, sizeof m_actionMarks);
    else
        m_actionMarks[viewSeat] = flags;
}

void CTileTableView::EnableAutoPlayButtons(BOOL on)
{
    // `on` says whether auto-play is running: exactly one of the two buttons is enabled at a time.
    autoButton.EnableWindow(!on);
    autoCancelButton.EnableWindow(on);
}

// Indexed by chair, not view seat. It has to be called once per round, since each call adds to the
// totals: 24 and then -10 leave a total of 14 and a last score of -10.
void CTileTableView::AddRoundScores(const long scores[4])
{
    for (int chair = 0; chair < 4; ++chair) {
        m_totalScores[chair] += scores[chair];
        m_lastScores[chair] = scores[chair];
    }
}

void CTileTableView::ClearScoreHistory()
{
    std::memset(m_totalScores, 0, sizeof m_totalScores);
    std::memset(m_lastScores, 0, sizeof m_lastScores);
}

void CTileTableView::ShowScoreHistory()
{
    if (m_pFrameDlg == nullptr)
        return;
    m_pFrameDlg->InsertGeneralString("历史成绩榜", 0x0000FF, true);
    m_pFrameDlg->InsertGeneralString("上一局\t总成绩\t玩家", 0xFF0000, true);
    for (WORD seat = 0; seat < 4; ++seat) {
        tagUserData* user = m_pFrameDlg->GetUserInfo(seat);
        if (user == nullptr)
            continue;
        // The user came by view seat, but the scores are kept by chair.
        const WORD chair = ChairOfSeat(seat);
        char line[96];
        // A name too long for the buffer is cut off, and the line still ends properly.
        std::snprintf(line, sizeof line, "%ld\t%ld\t%s", m_lastScores[chair], m_totalScores[chair], user->szName);
        m_pFrameDlg->InsertGeneralString(line, 0xFF0000, true);
    }
}

// ---- the mouse -------------------------------------------------------------------------------

void CTileTableView::RedrawHand()
{
    // Needs the window and the buffer DC; before they exist there is nothing on the screen to
    // refresh.
    if (GetSafeHwnd() == nullptr || m_BufferDC.GetSafeHdc() == nullptr)
        return;
    POINT origin;
    ownHand.GetOrigin(&origin);
    SIZE size;
    ownHand.GetSize(&size);
    // Restores the bare backdrop under the hand, draws the hand on it in memory and then copies
    // the finished area to the window in one go, so a hover causes neither a full paint nor
    // flicker. All three DCs share the view's coordinates. Anything else painted within this
    // rectangle disappears until the next full paint.
    m_BufferDC.BitBlt(origin.x, origin.y, size.cx, size.cy, &m_BackdropDC, origin.x, origin.y, SRCCOPY);
    ownHand.Draw(&m_BufferDC);
    CClientDC window(this);
    window.BitBlt(origin.x, origin.y, size.cx, size.cy, &m_BufferDC, origin.x, origin.y, SRCCOPY);
}

BOOL CTileTableView::OnSetCursor(CWnd*, UINT, UINT)
{
    // The message carries no position, so the cursor is asked for; it comes in screen coordinates
    // and has to be converted before the hand can test it.
    POINT point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    BOOL changed = FALSE;
    const BOOL onTile = ownHand.UpdateHover(point, &changed);
    // This message arrives with every mouse move, so the hand is redrawn only when the hovered
    // tile has changed.
    if (changed)
        RedrawHand();
    // Over a tile the default handling is skipped, as it would set the window's ordinary cursor
    // again.
    if (!onTile)
        Default();
    return TRUE;
}

void CTileTableView::OnLButtonDown(UINT, CPoint)
{
    Default();
    // Takes the tile found by the last OnSetCursor and not the click's own position, so a
    // simulated click must send the cursor message first, as the program test does.
    const BYTE tile = ownHand.GetHoverTile();
    // No tile is hovered at 0. While auto-play runs or listen has been declared, the player no
    // longer chooses the discard, so clicks do nothing.
    if (tile == 0 || (m_tableInfo != nullptr && m_tableInfo->IsAutoPlay()) || ownListenDeclared)
        return;
    if (m_gameDialog != nullptr && m_gameDialog->ChowChoice().IsOpen()) {
        const CChowChoice& choice = m_gameDialog->ChowChoice();
        // While a chow choice is open, a click on a tile selects the chow and never discards. A
        // tile that fits no chow gives 0 and the click is dropped.
        if (const BYTE action = choice.ChowOfClick(tile))
            PostToDialog(WM_TILE_ACTION, action, choice.ClaimedTile());
        return;
    }
    // Posted, so the dialog handles the discard after this mouse handler has returned.
    PostToDialog(WM_TILE_DISCARD, tile, tile);
}

void CTileTableView::OnRButtonDown(UINT, CPoint)
{
    // Takes back a listen that is armed but not yet declared; once declared it can't be undone
    // here.
    if (!ownListenDeclared && m_gameDialog != nullptr) {
        m_gameDialog->SetListenArmed(false);
        ReDrawGameView(2);
    }
    Default();
}

void CTileTableView::PostToDialog(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returns at once, with the message left in the queue. Without a dialog or its window the
    // message is silently dropped.
    if (m_gameDialog != nullptr && m_gameDialog->GetSafeHwnd() != nullptr)
        m_gameDialog->PostMessage(message, wParam, lParam);
}

void CTileTableView::SendToDialog(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Unlike PostToDialog, this waits until the dialog has handled the message, so the button
    // handlers below return with the work done.
    if (m_gameDialog != nullptr && m_gameDialog->GetSafeHwnd() != nullptr)
        m_gameDialog->SendMessage(message, wParam, lParam);
}

void CTileTableView::OnStart() { SendToDialog(WM_TILE_START, 0, 0); }

void CTileTableView::OnListen()
{
    // Only arms listen: the declaration follows with the player's next discard, and until then
    // OnRButtonDown can take it back.
    if (m_gameDialog != nullptr)
        m_gameDialog->SetListenArmed(true);
    listenButton.ShowWindow(SW_HIDE);
    listenButton.EnableWindow(FALSE);
    ReDrawGameView(2);
}

// The first parameter is the wanted state: 1 switches auto-play on, 0 in OnAutoPlayCancel switches
// it off.
void CTileTableView::OnAutoPlay() { SendToDialog(WM_TILE_AUTOPLAY, 1, 0); }

void CTileTableView::OnAutoPlayCancel() { SendToDialog(WM_TILE_AUTOPLAY, 0, 0); }
