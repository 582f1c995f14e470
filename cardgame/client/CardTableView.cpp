/*
 * Paints the card table from the state in m_table and turns mouse and button input into WM_CARD_
 * messages. OnCreate prepares pictures, font and buttons; OnViewLayout then computes m_layout from
 * the window size, and both painting and hit testing take their positions from it. Seats are
 * places on the screen and chairs are places in the game, so drawing code converts between them by
 * the own chair. The view also writes to m_table: the hover index, the display settings and the
 * melds, which a reset clears and painting may reorder.
 */
#include "CardTableView.h"

#include "CardButtons.h"
#include "CardMessages.h"
#include "CardResultPanel.h"
#include "CardTableController.h"
#include "Resource.h"

#include <cstdio>

namespace {

const COLORREF kKey = RGB(255, 0, 255);

// The turn clock's picture (42 x 30) beside a seat's anchor, and its digits inside it.
CRect ClockArea(const tagCardPoint& anchor) { return CRect(anchor.x + 52, anchor.y - 28, anchor.x + 94, anchor.y + 2); }
// Relative to the plate's top left corner. With an anchor at (100, 200) the plate covers (152,
// 172) to (194, 202) and the digits start at (157, 175).
constexpr POINT kClockDigits = {5, 3};
// COLORREF values hold blue in the high byte: this one is blue 5C, green 44, red 00, and 0x00FFFF
// below is yellow.
const COLORREF kLineColour = 0x5C4400;
const COLORREF kDrawnFrame = 0x00FFFF;
const COLORREF kPlayedFrame = 0xFF00FF;
// Kind 1 with rank 11: the kind passes DrawCard's range check, and the rank lies outside 1 to 10,
// which selects the picture of the back.
const uint8_t kCardBack = 0x1B;
const int kTableLineHeight = 12;
const char kSection[] = "GameOption";

// Entry i here, m_buttons[i] and m_layout.buttons[i] are the same button, so a change of order
// must be made in all three.
struct ButtonImage
{
    unsigned id;
    UINT bitmap;
};
// In the layout's order.
const ButtonImage kButtonImages[CCardTableLayout::BUTTON_COUNT] = {
    {IDC_CARD_AUTO_ON, IDB_BT_AUTO_ON}, {IDC_CARD_AUTO_OFF, IDB_BT_AUTO_OFF},
    {IDC_CARD_START, IDB_BT_START},     {IDC_CARD_CANCEL, IDB_BT_CANCEL},
    {IDC_CARD_PLAY_HINT, IDB_BT_PLAY},  {IDC_CARD_EAT, IDB_BT_EAT},
    {IDC_CARD_BUMP, IDB_BT_BUMP},       {IDC_CARD_HU, IDB_BT_HU},
    {IDC_CARD_WAI, IDB_BT_WAI},         {IDC_CARD_LIU, IDB_BT_LIU},
    {IDC_CARD_DRAW, IDB_BT_DRAW},
};

HINSTANCE Module() { return ::GetModuleHandleA(nullptr); }

// Without an application object the fallback is returned, and WriteProfile likewise does nothing.
int ReadProfile(const char* key, int fallback)
{
    CWinApp* app = AfxGetApp();
    return app ? static_cast<int>(app->GetProfileInt(kSection, key, fallback)) : fallback;
}

void WriteProfile(const char* key, int value)
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSection, key, value);
}

}  // namespace

// IDC_CARD_PLAY_HINT has a button but no click entry here; a card is played by clicking it in the
// hand, in OnLButtonDown.
BEGIN_MESSAGE_MAP(CCardTableView, CGameFrameView)
    ON_WM_CREATE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_BN_CLICKED(IDC_CARD_AUTO_ON, OnAutoOn)
    ON_BN_CLICKED(IDC_CARD_AUTO_OFF, OnAutoOff)
    ON_BN_CLICKED(IDC_CARD_START, OnStartButton)
    ON_BN_CLICKED(IDC_CARD_CANCEL, OnCancelButton)
    ON_BN_CLICKED(IDC_CARD_EAT, OnEatButton)
    ON_BN_CLICKED(IDC_CARD_BUMP, OnBumpButton)
    ON_BN_CLICKED(IDC_CARD_HU, OnHuButton)
    ON_BN_CLICKED(IDC_CARD_WAI, OnWaiButton)
    ON_BN_CLICKED(IDC_CARD_LIU, OnLiuButton)
    ON_BN_CLICKED(IDC_CARD_DRAW, OnDrawButton)
END_MESSAGE_MAP()

CCardTableView::CCardTableView(CCardTableController& table) : CGameFrameView(true, 24, nullptr), m_table(table)
{
    // The seat loops and the per-seat layout arrays in this class are written for three seats.
    m_wSeatCount = 3;
}

void CCardTableView::LoadImages()
{
    const HINSTANCE module = Module();
    m_cards.SetLoadInfo(IDB_CARD_FACES, module, TRUE);
    m_cardsDim.SetLoadInfo(IDB_CARD_DIM, module, TRUE);
    m_cardsSmall.SetLoadInfo(IDB_CARD_SMALL, module, TRUE);
    m_backdrop.SetLoadInfo(IDB_BACKDROP, module, TRUE);
    m_centre.SetLoadInfo(IDB_CENTRE, module, TRUE);
    m_clock.SetLoadInfo(IDB_CLOCK, module, TRUE);
    // The order fixes the indices that DrawMarks uses: 0 eat, 1 bump, 2 hu, 3 wai.
    const UINT marks[4] = {IDB_MARK_EAT, IDB_MARK_BUMP, IDB_MARK_HU, IDB_MARK_WAI};
    for (int i = 0; i < 4; ++i)
        m_marks[i].SetLoadInfo(marks[i], module, TRUE);
    m_banker.SetLoadInfo(IDB_BANKER, module, TRUE);
    m_resultPanel.SetLoadInfo(IDB_RESULT, module, TRUE);
    m_spare[0].SetLoadInfo(IDB_SPARE_1, module, TRUE);
    m_spare[1].SetLoadInfo(IDB_SPARE_2, module, TRUE);
}

int CCardTableView::OnCreate(LPCREATESTRUCT cs)
{
    // The base must succeed first; returning -1 makes Windows abandon the window's creation.
    if (CGameFrameView::OnCreate(cs) == -1)
        return -1;
    LoadImages();
    LOGFONTA font{};
    font.lfHeight = kTableLineHeight;  // positive: the whole line, not the character
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    lstrcpynA(font.lfFaceName, "宋体", LF_FACESIZE);
    m_tableFont.CreateFontIndirect(&font);
    for (int i = 0; i < CCardTableLayout::BUTTON_COUNT; ++i) {
        // Created without WS_VISIBLE and with an empty rectangle. OnViewLayout moves the buttons
        // without sizing them, and ShowButton makes them appear.
        m_buttons[i].Create("", WS_CHILD, CRect(0, 0, 0, 0), this, kButtonImages[i].id);
        m_buttons[i].SetButtonImage(kButtonImages[i].bitmap, Module(), 1, TRUE);
    }
    ShowButton(IDC_CARD_AUTO_ON, false);
    ShowButton(IDC_CARD_AUTO_OFF, false);

    m_videoFrame =
        static_cast<HBITMAP>(::LoadImageA(Module(), MAKEINTRESOURCEA(IDB_VIDEO_FRAME), IMAGE_BITMAP, 0, 0, 0));
    // All three seats receive the same bitmap handle, so it must stay valid as long as any seat
    // uses it.
    for (WORD seat = 0; seat < 3; ++seat)
        SetVideoImage(seat, m_videoFrame, SIZE{144, 158}, RECT{11, 10, 133, 25}, RECT{8, 25, 136, 123},
                      RECT{8, 129, 136, 133}, RECT{28, 134, 144, 154}, 0xC57B1D, 0x9D5338, 0xFFFFFF);
    SetVideoRectType(1);

    // Any stored value other than 0 counts as 1, and a missing entry as 0.
    m_table.deasilOrder = ReadProfile("DeasilOrder", 0) != 0 ? 1 : 0;
    // Whatever "CardSpace" holds, the hand is laid out at 30 pixels.
    m_table.cardSpace = 30;
    return 0;
}

// Finds the button by its id in kButtonImages; null for an id that is not listed. ShowButton and
// EnableButton ignore that case, and also a button whose window does not exist yet.
CSkinButton* CCardTableView::Button(unsigned id)
{
    for (int i = 0; i < CCardTableLayout::BUTTON_COUNT; ++i)
        if (kButtonImages[i].id == id)
            return &m_buttons[i];
    return nullptr;
}

void CCardTableView::ShowButton(unsigned id, bool show)
{
    CSkinButton* button = Button(id);
    if (button != nullptr && button->m_hWnd != nullptr)
        button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CCardTableView::EnableButton(unsigned id, bool enable)
{
    CSkinButton* button = Button(id);
    if (button != nullptr && button->m_hWnd != nullptr)
        button->EnableWindow(enable ? TRUE : FALSE);
}

// ---- frame hooks ------------------------------------------------------------------------------

void CCardTableView::OnViewReset()
{
    // Besides swapping the two buttons this sends WM_CARD_AUTOPLAY with 0, so the message has been
    // handled before the melds are cleared.
    OnAutoOff();
    for (CCardRules::MeldList& list : m_table.rules.melds)
        list.clear();
}

void CCardTableView::OnViewLayout(int cx, int cy)
{
    if (cx == 0)
        ::MessageBoxA(m_hWnd, "宽度怎么等于0啊！", nullptr, MB_OK);
    // Comes first, because the button moves and the video rectangles below read the computed
    // positions.
    m_layout.Compute(cx, cy, m_nYBorder);
    // The moves are collected and carried out together, so the buttons do not shift one after
    // another.
    HDWP batch = ::BeginDeferWindowPos(CCardTableLayout::BUTTON_COUNT);
    for (int i = 0; i < CCardTableLayout::BUTTON_COUNT; ++i) {
        // A failed DeferWindowPos returns null and the batch is lost; the remaining buttons are
        // then skipped and EndDeferWindowPos is not called.
        if (m_buttons[i].m_hWnd == nullptr || batch == nullptr)
            continue;
        const tagCardButtonPlace& place = m_layout.buttons[i];
        batch = ::DeferWindowPos(batch, m_buttons[i].m_hWnd, nullptr, place.at.x, place.at.y, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
    // Done after the batch has ended, when the buttons stand at their new places.
    for (CSkinButton& button : m_buttons)
        if (button.m_hWnd != nullptr)
            button.FixButtonRgn(TRUE);
    GetVideoRect("layout");
}

void CCardTableView::GetVideoRect(const char* reason)
{
    for (int seat = 0; seat < 3; ++seat) {
        const tagCardPoint a = m_layout.anchor[seat];
        // An area of 128 by 95 pixels inside the seat's frame: an anchor at (10, 20) gives (13,
        // 48) to (141, 143).
        m_rcVideo[seat] = RECT{a.x + 3, a.y + 28, a.x + 131, a.y + 123};
    }
    CGameFrameView::GetVideoRect(reason);
}

void CCardTableView::OnViewBackdrop(CDC* dc, int cx, int cy)
{
    // Remembered for WallTextRect and ResultPanelItems, which are not given the view's size.
    m_cx = cx;
    m_cy = cy;
    for (int y = 0; y < cy + 128; y += 128)
        for (int x = 0; x < cx + 128; x += 128)
            m_backdrop.AlphaDrawImage(dc, x, y, 0);
    // Centres the picture, rounded down to a multiple of 4: 603 spare pixels give 603 / 8 * 4 =
    // 300, where the exact half is 301.
    if (!m_centre.IsNull())
        m_centre.AlphaDrawImage(dc, (cx - m_centre.GetWidth()) / 8 * 4, (cy - m_centre.GetHeight()) / 8 * 4, 0);
    // Dashes of four pixels with gaps of two. In a view of 1000 by 800 the horizontal lines lie at
    // y = 200 and 500, one vertical line runs down x = 500 to about y = 195, and two more at x =
    // 480 and 520 join the horizontal ones.
    const int h = cx / 2;
    for (int lineY : {cy / 4, cy - 300})
        for (int x = 0; x < cx; x += 6)
            dc->FillSolidRect(x, lineY, 4, 1, kLineColour);
    for (int y = 0; y < cy / 4 - 5; y += 6)
        dc->FillSolidRect(h, y, 1, 4, kLineColour);
    for (int lineX : {h - 20, h + 20})
        for (int y = cy / 4; y < cy - 305; y += 6)
            dc->FillSolidRect(lineX, y, 1, 4, kLineColour);
}

void CCardTableView::OnViewPaint(CDC* dc, int cx, int cy)
{
    dc->SetBkMode(TRANSPARENT);
    // The turn clock's digits keep the frame's larger font: its plate has room for them.
    DrawSeats(dc);
    // Without a table font the frame's font simply stays selected. The DC belongs to the caller,
    // so the old font is put back after painting.
    CFont* font = TableFont();
    CFont* oldFont = font != nullptr ? dc->SelectObject(font) : nullptr;
    PaintTable(dc, cx, cy);
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
}

// Later steps paint over earlier ones. The result panel takes the place of the wall, so just one
// of the two is drawn.
void CCardTableView::PaintTable(CDC* dc, int cx, int cy)
{
    dc->SetTextColor(0xFFFFFF);
    DrawOwnHand(dc);
    DrawTable(dc);
    if (m_table.resultShown == 1)
        DrawResult(dc);
    else
        DrawWall(dc, cx, cy);
    if (m_bAutoPlay)
        DrawAuto(dc, -1, -1);
}

// ---- drawing ------------------------------------------------------------------------------------

void CCardTableView::DrawCard(CDC* dc, CSkinImage& image, int cellW, int cellH, uint8_t card, int x, int y)
{
    // A card byte holds the kind in its high four bits and the rank in its low four. Kinds outside
    // 1 to 3 draw nothing, which covers the zero byte of an empty card.
    const int kind = card >> 4;
    const int rank = card & 0x0F;
    if (kind < 1 || kind > 3)
        return;
    // Starts with the cell of the card back, which remains for ranks outside 1 to 10. Card 0x25 is
    // kind 2, rank 5, so column 4, row 1: source point (120, 90) with cells of 30 by 90. Kind 3
    // shares row 1 with kind 2.
    int column = 10, row = 1;
    if (rank >= 1 && rank <= 10) {
        column = rank - 1;
        row = kind - 1;
        if (row > 1)
            row = 1;
    }
    image.AlphaDrawImage(dc, x, y, cellW, cellH, column * cellW, row * cellH, kKey);
}

void CCardTableView::DrawText(CDC* dc, int x, int y, const char* text) { dc->TextOut(x, y, text, lstrlenA(text)); }

void CCardTableView::DrawSeats(CDC* dc)
{
    for (int seat = 0; seat < 3; ++seat) {
        // The seat is the loop's variable because positions belong to seats; users are known by
        // chair, hence the conversion. An empty chair is skipped entirely, including its clock.
        const int chair = CardChairOfSeat(seat, m_table.ownChair);
        tagUserData* user = m_pFrameDlg ? m_pFrameDlg->GetUserData(static_cast<WORD>(chair)) : nullptr;
        if (user == nullptr)
            continue;
        if (user->wChairID == m_wHighlightChair)
            DrawFrame(dc, static_cast<WORD>(seat));
        dc->SetTextColor(0x7AC8C8);
        if (m_table.clockSeat == seat)
            DrawClock(dc);
        if (user->cbUserStatus == US_READY)
            DrawUserReady(dc, m_layout.readyMark[seat].x, m_layout.readyMark[seat].y, true);
    }
}

void CCardTableView::DrawClock(CDC* dc)
{
    // The expiry itself is the dialog's timer's business; painting only shows the time.
    if (m_table.clockSeat < 0 || !m_table.IsClockShown())
        return;
    const CRect area = ClockArea(m_layout.anchor[m_table.clockSeat]);
    m_clock.AlphaDrawImage(dc, area.left, area.top, kKey);
    DrawUserTimer(dc, area.left + kClockDigits.x, area.top + kClockDigits.y, CardClockShown(m_table.ClockElapsed()),
                  99);
}

// Invalidates the same rectangle that DrawClock paints. It does not ask whether the clock is
// shown, so a clock that has just been hidden is painted away too.
void CCardTableView::RefreshClock()
{
    if (m_hWnd == nullptr || m_table.clockSeat < 0)
        return;
    const CRect area = ClockArea(m_layout.anchor[m_table.clockSeat]);
    UpdateGameView(&area);
}

// Starts HOVER_LIFT above the hand so that a raised card lies inside. With no cards the width is
// 0, and RedrawOwnHand stops on the empty rectangle.
CRect CCardTableView::HandStripRect() const
{
    const int n = m_table.ShownHandCount();
    const int left = m_layout.HandLeft(n, m_table.cardSpace);
    return CRect(left, m_layout.handTop - CCardTableLayout::HOVER_LIFT, left + n * m_table.cardSpace,
                 m_layout.handTop - CCardTableLayout::HOVER_LIFT + 106);
}

void CCardTableView::DrawOwnHand(CDC* dc)
{
    const int n = m_table.ShownHandCount();
    const int spacing = m_table.cardSpace;
    const int left = m_layout.HandLeft(n, spacing);
    const int top = m_layout.handTop;
    const bool playing = (m_table.OwnFlags() & CARD_ACT_PLAY) != 0;
    for (int i = 0; i < n; ++i) {
        // Two numberings meet here: i is the position on screen, which hoverIndex also uses, while
        // index is the place in the hand, which playable uses. Mixing them up would dim or raise
        // the wrong card.
        const int index = m_table.HandIndexOfShown(i);
        const int x = left + i * spacing;
        if (!m_table.showCards) {
            DrawCard(dc, m_cards, 30, 90, kCardBack, x, top);
            continue;
        }
        const uint8_t card = m_table.ShownHandCard(i).Byte();
        // Cards are dimmed just while the own player may play, and a dimmed card is not raised
        // under the mouse.
        if (playing && m_table.playable[index] <= 0)
            DrawCard(dc, m_cardsDim, 30, 90, card, x, top);
        else
            DrawCard(dc, m_cards, 30, 90, card, x, i == m_table.hoverIndex ? top - CCardTableLayout::HOVER_LIFT : top);
    }
}

void CCardTableView::DrawTable(CDC* dc)
{
    const CCardRules& rules = m_table.rules;
    const int spacing = m_table.cardSpace;
    for (int seat = 0; seat < 3; ++seat) {
        const int chair = CardChairOfSeat(seat, m_table.ownChair);
        const CCardList& passed = rules.passed[chair];
        // The small cards are set at five sixths of the spacing: at 30 that is 25 pixels, the
        // width of a small card, so they touch. Multiplying before dividing keeps the rounding
        // from adding up.
        const tagCardPoint origin = m_layout.passedOrigin[seat];
        for (uint32_t j = 0; j < passed.InUse(); ++j)
            DrawCard(dc, m_cardsSmall, 25, 75, passed.cards[j].Byte(), origin.x + static_cast<int>(spacing * j * 5) / 6,
                     origin.y);
    }
    // The chair is checked before it becomes an array index, as there may be no current chair.
    if (!rules.tableCard.IsZero() && rules.currentChair < CARD_CHAIR_COUNT) {
        const tagCardPoint at = m_layout.tableCard[m_table.SeatOfChair(rules.currentChair)];
        // The frame is a filled 34 by 94 block placed two pixels up and left of the 30 by 90 card.
        // It has to be drawn first, so that the card leaves a two-pixel border visible.
        if (rules.state == CCardRules::STATE_DRAWN || rules.state == CCardRules::STATE_PLAYED)
            dc->FillSolidRect(at.x - 2, at.y - 2, 34, 94,
                              rules.state == CCardRules::STATE_DRAWN ? kDrawnFrame : kPlayedFrame);
        DrawCard(dc, m_cards, 30, 90, rules.tableCard.Byte(), at.x, at.y);
    }
    // A card still in the own hand is shown as already on the table, at seat 2, the own seat.
    // pendingIndex counts in the hand's order, not the displayed one.
    if (m_table.pendingIndex >= 0) {
        const tagCardPoint at = m_layout.tableCard[2];
        dc->FillSolidRect(at.x - 2, at.y - 2, 34, 94,
                          rules.state == CCardRules::STATE_DRAWN ? kDrawnFrame : kPlayedFrame);
        DrawCard(dc, m_cards, 30, 90, rules.hands[rules.ownChair].cards[m_table.pendingIndex].Byte(), at.x, at.y);
    }
    for (int seat = 0; seat < 3; ++seat)
        DrawMelds(dc, seat);
    if (m_table.gameStatus == CARD_SCENE_PLAY)
        DrawMarks(dc);
}

void CCardTableView::DrawMelds(CDC* dc, int seat)
{
    const int chair = CardChairOfSeat(seat, m_table.ownChair);
    CCardRules::MeldList& melds = m_table.rules.melds[chair];
    const tagCardPoint origin = m_layout.meldOrigin[seat];
    const int spacing = m_table.cardSpace;
    uint8_t tableXi = 0;
    for (size_t j = 0; j < melds.size(); ++j) {
        tagCardMeld& meld = melds[j];
        tableXi = static_cast<uint8_t>(tableXi + meld.xi);
        if (meld.kind == tagCardMeld::KIND_EAT) {
            // The taken card leads its column; the swap stays in the engine's meld.
            for (int k = 0; k < 3; ++k) {
                // Compares the rank alone, not the kind. After the first painting the taken card
                // is in slot 0 and is then swapped with itself, so repeated painting changes
                // nothing more.
                if (meld.cards[k].Rank() == meld.takenCard.Rank()) {
                    std::swap(meld.cards[0], meld.cards[k]);
                    break;
                }
            }
        }
        for (int k = 0; k < 4; ++k) {
            if (meld.cards[k].IsZero())
                continue;
            // A wai or liu meld shows its first card and turns the rest over. For the other
            // players' seats a liu meld with param 4 hides the first card as well.
            bool back = false;
            if (meld.kind == tagCardMeld::KIND_WAI)
                back = k > 0;
            else if (meld.kind == tagCardMeld::KIND_LIU)
                back = k > 0 || (seat != 2 && meld.param == 4);
            // One column per meld, with each card 20 pixels below the one before and covering part
            // of it.
            DrawCard(dc, m_cards, 30, 90, back ? kCardBack : meld.cards[k].Byte(),
                     origin.x + spacing * static_cast<int>(j), origin.y + 20 * k);
        }
    }
    const tagCardPoint anchor = m_layout.anchor[seat];
    // Seat 1 has its label to the left of the anchor, the other two seats to the right.
    const int x = seat == 1 ? anchor.x - 15 : anchor.x + 154;
    char number[8];
    std::snprintf(number, sizeof number, "%d", tableXi);
    const char* lines[5] = {"桌", "面", number, "胡", "息"};
    const int offsets[5] = {0, 13, 31, 49, 62};
    for (int i = 0; i < 5; ++i)
        DrawText(dc, x, anchor.y + offsets[i], lines[i]);
}

void CCardTableView::DrawMarks(CDC* dc)
{
    // Image per bit, in drawing order: 胡 碰 吃 歪.
    const struct
    {
        uint32_t bit;
        int image;
    } marks[4] = {{CARD_ACT_HU, 2}, {CARD_ACT_BUMP, 1}, {CARD_ACT_EAT, 0}, {CARD_ACT_WAI, 3}};
    for (int chair = 0; chair < 3; ++chair) {
        const uint32_t mark = m_table.actionMarks[chair];
        const tagCardPoint a = m_layout.anchor[m_table.SeatOfChair(chair)];
        // The marks of one chair share one position, so if several bits are set the last in the
        // list covers the others.
        for (const auto& entry : marks)
            if (mark & entry.bit)
                m_marks[entry.image].AlphaDrawImage(dc, a.x, a.y - 45, 45, 45, 0, 0, kKey);
    }
    // Guards the array index while no chair is the banker.
    if (m_table.rules.banker < CARD_CHAIR_COUNT) {
        const tagCardPoint a = m_layout.anchor[m_table.SeatOfChair(m_table.rules.banker)];
        m_banker.AlphaDrawImage(dc, a.x + 107, a.y - 37, 37, 37, 0, 0, kKey);
    }
}

// Each back is drawn three pixels above the previous one, so the stack gets lower as cards are
// taken: with 20 cards the top one lies 57 pixels above the bottom one.
void CCardTableView::DrawWall(CDC* dc, int cx, int cy)
{
    const int wall = m_table.rules.wallCount;
    for (int i = 0; i < wall; ++i)
        DrawCard(dc, m_cards, 30, 90, kCardBack, cx / 2 - 15, cy / 2 - 60 - 3 * i);
    if (wall > 0) {
        char text[32];
        WallText(text);
        dc->SetTextColor(0x00FFFF);
        DrawText(dc, cx / 2 - 20, cy / 2 + 30, text);
    }
}

// Shared by DrawWall and WallTextRect, so the text measured is the text drawn.
void CCardTableView::WallText(char (&text)[32]) const
{
    std::snprintf(text, sizeof text, "剩余:%d", m_table.rules.wallCount);
}

CRect CCardTableView::WallTextRect(CDC* dc) const
{
    // Empty in the two cases where the text is not drawn: no cards left in the wall, or the result
    // panel shown in its place.
    if (m_table.rules.wallCount <= 0 || m_table.resultShown == 1)
        return CRect(0, 0, 0, 0);
    char text[32];
    WallText(text);
    // Measured with the font selected in the DC, so the caller must select the table font to get
    // the size as painted.
    CSize extent = dc->GetTextExtent(text, lstrlenA(text));
    const int x = m_cx / 2 - 20;
    const int y = m_cy / 2 + 30;
    return CRect(x, y, x + extent.cx, y + extent.cy);
}

// Items are painted in list order, so one that should lie on top must come later in the list.
void CCardTableView::DrawResult(CDC* dc)
{
    for (const tagCardPanelItem& item : ResultPanelItems()) {
        switch (item.kind) {
        case tagCardPanelItem::BACKGROUND:
            m_resultPanel.AlphaDrawImage(dc, item.x, item.y, kKey);
            break;
        case tagCardPanelItem::CARD:
            DrawCard(dc, m_cards, 30, 90, item.card, item.x, item.y);
            break;
        case tagCardPanelItem::HIGHLIGHT:
            dc->FillSolidRect(item.x, item.y, item.width, item.height, item.colour);
            break;
        case tagCardPanelItem::TEXT:
            dc->SetTextColor(item.colour);
            DrawText(dc, item.x, item.y, item.text.c_str());
            break;
        }
    }
}

std::vector<tagCardPanelItem> CCardTableView::ResultPanelItems()
{
    tagCardPanelInput input;
    // A pointer into m_table, needed just while the panel is being built in this call.
    input.result = &m_table.result;
    input.settings = m_table.settings;
    for (int chair = 0; chair < 3; ++chair) {
        tagUserData* user = m_pFrameDlg ? m_pFrameDlg->GetUserData(static_cast<WORD>(chair)) : nullptr;
        // An empty chair keeps its name unset, and hasUser tells the builder so.
        input.hasUser[chair] = user != nullptr;
        if (user != nullptr) {
            char name[33];
            CopyNickname(name, user->szName, sizeof user->szName);
            input.names[chair] = name;
        }
    }
    input.spacing = m_table.cardSpace;
    input.cx = m_cx;
    input.cy = m_cy;
    return BuildCardResultPanel(m_table.rules, input);
}

// ---- settings -----------------------------------------------------------------------------------

void CCardTableView::SetOrderFlag(int flag)
{
    // An unchanged flag returns at once and saves the profile write, the new layout and the full
    // redraw.
    if (flag == m_table.deasilOrder)
        return;
    m_table.deasilOrder = flag;
    WriteProfile("DeasilOrder", flag ? 1 : 0);
    CRect client;
    GetClientRect(&client);
    OnViewLayout(client.Width(), client.Height());
    ReDrawGameView(2);
}

void CCardTableView::SetShowCards(int flag)
{
    m_table.showCards = flag;
    ReDrawGameView(2);
}

// ---- input ----------------------------------------------------------------------------------------

void CCardTableView::OnMouseMove(UINT, CPoint point)
{
    Default();
    // Minus 1 means no card before and none now; minus 2 means the mouse may just have left a
    // card. Leaving card 4 gives -2 and a redraw that lowers the card; the next move finds a
    // negative index and gives -1.
    int hover = m_table.hoverIndex < 0 ? -1 : -2;
    const CCardRules& rules = m_table.rules;
    if (rules.currentChair == m_table.ownChair && (m_table.OwnFlags() & CARD_ACT_PLAY)) {
        // A card can be hovered just while it is the own turn and playing is allowed; the result
        // is a position on screen, not a place in the hand.
        const int index = m_layout.HandIndexAt(point.x, point.y, m_table.ShownHandCount(), m_table.cardSpace);
        if (index >= 0)
            hover = index;
    }
    if (hover != m_table.hoverIndex || hover == -2) {
        m_table.SetHoverIndex(hover);
        RedrawOwnHand();
    }
}

void CCardTableView::RedrawOwnHand()
{
    // Only the hand's strip: the backdrop behind it into the drawing buffer, the hand over it,
    // and that area to the window, instead of composing the whole table again.
    if (m_hWnd == nullptr || m_BufferDC.GetSafeHdc() == nullptr || m_BackdropDC.GetSafeHdc() == nullptr)
        return;
    const CRect strip = HandStripRect();
    if (strip.IsRectEmpty())
        return;
    // Copying the backdrop first wipes out the card in its old raised position; drawing straight
    // over it would leave traces.
    m_BufferDC.BitBlt(strip.left, strip.top, strip.Width(), strip.Height(), &m_BackdropDC, strip.left, strip.top,
                      SRCCOPY);
    DrawOwnHand(&m_BufferDC);
    // Goes to the window at once, without waiting for a paint message. The buffer now holds the
    // same picture, so a later repaint from it agrees.
    CClientDC dc(this);
    dc.BitBlt(strip.left, strip.top, strip.Width(), strip.Height(), &m_BufferDC, strip.left, strip.top, SRCCOPY);
}

void CCardTableView::OnLButtonDown(UINT, CPoint)
{
    Default();
    // The click's own position is not used: the card is the one found by the last mouse move. The
    // hover index may be negative, so both numbers are checked before playable is read.
    const int index = m_table.HandIndexOfShown(m_table.hoverIndex);
    if (m_table.hoverIndex >= 0 && index >= 0 && m_table.playable[index] > 0)
        SendToDialog(WM_CARD_ACTION_FIRST + 1, 1, 1);
}

void CCardTableView::OnLButtonDblClk(UINT, CPoint)
{
    Default();
    ReDrawGameView(2);
}

void CCardTableView::OnRButtonDown(UINT, CPoint) { Default(); }

// Sends to the main window, or to the frame dialog if there is no main window. SendMessage returns
// after the handler has finished, so the game state may have changed by the time a caller
// continues.
void CCardTableView::SendToDialog(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* main = AfxGetMainWnd();
    HWND target =
        main != nullptr && main->m_hWnd != nullptr ? main->m_hWnd : (m_pFrameDlg ? m_pFrameDlg->m_hWnd : nullptr);
    if (target != nullptr)
        ::SendMessageA(target, message, wParam, lParam);
}

void CCardTableView::OnAutoOn()
{
    ShowButton(IDC_CARD_AUTO_ON, false);
    ShowButton(IDC_CARD_AUTO_OFF, true);
    SendToDialog(WM_CARD_AUTOPLAY, 1, 1);
}

// Also called by OnViewReset, so it has to work when auto-play is already off.
void CCardTableView::OnAutoOff()
{
    ShowButton(IDC_CARD_AUTO_ON, true);
    ShowButton(IDC_CARD_AUTO_OFF, false);
    SendToDialog(WM_CARD_AUTOPLAY, 0, 0);
}

void CCardTableView::OnStartButton()
{
    // The button disappears and the view is updated before the message goes out, so it cannot be
    // clicked again while the start is being handled.
    ShowButton(IDC_CARD_START, false);
    UpdateGameView(nullptr);
    SendToDialog(WM_CARD_START, 0, 0);
}

// The offsets in these handlers must match the dialog's message map; offset 1, playing a card, is
// sent by OnLButtonDown. The dialog's handlers ignore both parameters.
void CCardTableView::OnCancelButton() { SendToDialog(WM_CARD_ACTION_FIRST + 0, 1, 1); }
void CCardTableView::OnEatButton() { SendToDialog(WM_CARD_ACTION_FIRST + 2, 1, 1); }
void CCardTableView::OnBumpButton() { SendToDialog(WM_CARD_ACTION_FIRST + 3, 1, 1); }
void CCardTableView::OnHuButton() { SendToDialog(WM_CARD_ACTION_FIRST + 4, 1, 1); }
void CCardTableView::OnWaiButton() { SendToDialog(WM_CARD_ACTION_FIRST + 5, 1, 1); }
void CCardTableView::OnLiuButton() { SendToDialog(WM_CARD_ACTION_FIRST + 6, 1, 1); }
void CCardTableView::OnDrawButton() { SendToDialog(WM_CARD_ACTION_FIRST + 7, 1, 1); }
