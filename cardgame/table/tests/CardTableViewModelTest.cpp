// The popup's options and hit test, the table layout and the result panel's drawing steps.
#include "CardMeldChoice.h"
#include "CardResultPanel.h"
#include "CardRules.h"
#include "CardTableLayout.h"
#include "CardTableRecorder.h"

#include <gtest/gtest.h>

using namespace cardtable_test;

// ---- the meld-choice popup ---------------------------------------------------------------------

TEST(CardMeldChoiceTest, SizeAndHitTestForOneToSixOptions)
{
    for (int n = 1; n <= 6; ++n) {
        CCardMeldChoice choice;
        uint8_t bits = 0;
        // The value 8 is left out of the sequence. Options are expected in ascending bit order, so
        // three options use bits 1, 2 and 4.
        static const uint8_t kBits[6] = {1, 2, 4, 16, 32, 64};
        for (int i = 0; i < n; ++i)
            bits |= kBits[i];
        choice.FillEat(bits, CCardCode(S(5)));
        ASSERT_EQ(choice.optionCount, n);
        // Each option takes a 30-wide column and 6 more are added once: three options give 96.
        EXPECT_EQ(choice.Width(), n * 30 + 6) << n;
        EXPECT_EQ(choice.Height(), 183);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(choice.optionKinds[i], kBits[i]);
        for (int option = 0; option < n; ++option) {
            // Probes the last pixel of each column in the last row that still selects: for option
            // 1 that is x 59, y 149.
            choice.MouseMove(option * 30 + 29, 149);
            EXPECT_EQ(choice.hoverIndex, option) << n << " options, x " << option * 30 + 29;
        }
        // The first pixel past the last column clears the hover, and with nothing hovered Release
        // refuses to confirm.
        choice.MouseMove(n * 30, 10);
        EXPECT_EQ(choice.hoverIndex, -1) << "right of the last option";
        EXPECT_FALSE(choice.Release());
    }
}

TEST(CardMeldChoiceTest, MovesBelowTheCardsKeepTheChoice)
{
    CCardMeldChoice choice;
    choice.FillEat(1 | 2 | 4, CCardCode(S(4)));
    EXPECT_TRUE(choice.MouseMove(59, 10));
    EXPECT_EQ(choice.hoverIndex, 1);
    EXPECT_FALSE(choice.MouseMove(59, 10)) << "no repaint without a change";
    // Row 150 is the first one below the cards. The move changes nothing there, so the option
    // hovered before can still be confirmed.
    EXPECT_FALSE(choice.MouseMove(5, 150));
    EXPECT_EQ(choice.hoverIndex, 1);
    // Set by hand so that the check after Release proves it closes the popup.
    choice.active = 1;
    EXPECT_TRUE(choice.Release());
    EXPECT_EQ(choice.active, 0);
}

TEST(CardMeldChoiceTest, TwoSevenTenShowsItsThreeCardsWhateverTheTableCard)
{
    CCardMeldChoice choice;
    // The table card still decides the suit: B(7) puts B cards in all three rows. The fourth row
    // must stay empty.
    choice.FillEat(32, CCardCode(B(7)));
    ASSERT_EQ(choice.optionCount, 1);
    EXPECT_EQ(choice.rows[0].cards[0].Byte(), B(2));
    EXPECT_EQ(choice.rows[1].cards[0].Byte(), B(7));
    EXPECT_EQ(choice.rows[2].cards[0].Byte(), B(10));
    EXPECT_EQ(choice.rows[3].count, 0u);
}

TEST(CardMeldChoiceTest, PlacementAndCardCells)
{
    CCardMeldChoice choice;
    // Odd coordinates show the rounding: 101 halves to 50 and 51 to 25.
    choice.anchor = {101, 51, 900, 700};
    EXPECT_EQ(choice.Left(), 50 + 345);
    EXPECT_EQ(choice.Top(), 25 + 395);
    struct Case
    {
        uint8_t card;
        bool drawn;
        // The column is rank minus one times 30 and B cards lie 90 lower, so B(7) is at 180, 90.
        // 0x1B and 0x20 share the cell at 300, 90, while 0 and 0x35 have no cell.
        int x, y;
    } const cases[] = {{S(1), true, 0, 0},    {S(10), true, 270, 0}, {B(7), true, 180, 90}, {0x1B, true, 300, 90},
                       {0x20, true, 300, 90}, {0, false, 0, 0},      {0x35, false, 0, 0}};
    for (const Case& c : cases) {
        int x = 0, y = 0;
        EXPECT_EQ(CCardMeldChoice::CardCell(c.card, x, y), c.drawn) << int(c.card);
        if (c.drawn) {
            EXPECT_EQ(x, c.x) << int(c.card);
            EXPECT_EQ(y, c.y) << int(c.card);
        }
    }
}

// ---- layout, hand and clock --------------------------------------------------------------------

TEST(CardLayoutTest, HandIsCentredRightOfTheMiddle)
{
    CCardTableLayout layout;
    // On a width of 1000 the hand is centred at 550, 50 right of the middle. Twenty cards at 30
    // are 600 wide, so the left edge falls at 250.
    layout.Compute(1000, 700, 10);
    EXPECT_EQ(CCardTableLayout::HandWidth(20, 30), 600);
    EXPECT_EQ(layout.HandLeft(20, 30), 550 - 300);
    EXPECT_EQ(CCardTableLayout::HandWidth(0, 30), 0);
    EXPECT_EQ(layout.handTop, 600);
    struct Case
    {
        // The cases sit on both sides of each border: x 250 to 849 and y 600 to 689 hit a card,
        // one pixel further gives -1. Between cards the change comes at 280, since (280 - 250) /
        // 30 is 1.
        int x, y, index;
    } const cases[] = {{250, 600, 0},  {279, 689, 0},  {280, 650, 1},  {849, 650, 19},
                       {850, 650, -1}, {249, 650, -1}, {300, 599, -1}, {300, 690, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(layout.HandIndexAt(c.x, c.y, 20, 30), c.index) << c.x << "," << c.y;
    // The last card is 30 wide although the others show only their spacing.
    layout.Compute(1000, 700, 10);
    EXPECT_EQ(layout.HandIndexAt(layout.HandLeft(3, 20) + 59, 650, 3, 20), 2);
}

TEST(CardLayoutTest, SeatsAndButtons)
{
    CCardTableLayout layout;
    layout.Compute(1000, 700, 10);
    EXPECT_EQ(layout.anchor[1].x, 851);
    EXPECT_EQ(layout.anchor[2].y, 440);
    EXPECT_EQ(layout.tableCard[2].x, 500);
    EXPECT_EQ(layout.buttons[0].id, unsigned(IDC_CARD_AUTO_ON));
    EXPECT_EQ(layout.buttons[0].at.y, 700 - 10 - 137);
    EXPECT_EQ(layout.buttons[2].at.x, (1000 - 66) / 2 - 100);
    // Seats are relative to the viewer, whose own chair is always seat 2. For own chair 1, chair 2
    // takes seat 0 and chair 0 takes seat 1. The inner loop proves that the two conversions undo
    // each other.
    for (int own = 0; own < 3; ++own) {
        EXPECT_EQ(CardSeatOfChair(own, own), 2);
        EXPECT_EQ(CardSeatOfChair((own + 1) % 3, own), 0) << "the player before sits left";
        for (int seat = 0; seat < 3; ++seat)
            EXPECT_EQ(CardSeatOfChair(CardChairOfSeat(seat, own), own), seat);
    }
}

TEST(CardLayoutTest, ClockShowsTwentyDownToZeroAndNeverBelow)
{
    struct Case
    {
        uint32_t elapsed;
        unsigned shown;
        // The display loses one per full 1000 elapsed, so 999 still shows 20. It reaches 0 at
        // 20000, yet expiry comes only after 21000. The last case is what unsigned subtraction
        // yields when the start lies slightly after the current time; it must count as expired and
        // not wrap the display.
        bool expired;
    } const cases[] = {{0, 20, false},    {999, 20, false}, {1000, 19, false}, {19999, 1, false},     {20000, 0, false},
                       {21000, 0, false}, {21001, 0, true}, {90000, 0, true},  {0xFFFFFFF0u, 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(CardClockShown(c.elapsed), c.shown) << c.elapsed;
        EXPECT_EQ(CardClockExpired(c.elapsed), c.expired) << c.elapsed;
    }
}

// ---- the result panel ----------------------------------------------------------------------------

namespace {

// Keeps drawing order. The pointers refer into items, so that vector must outlive the result and
// stay unchanged.
std::vector<const tagCardPanelItem*> Texts(const std::vector<tagCardPanelItem>& items)
{
    std::vector<const tagCardPanelItem*> out;
    for (const tagCardPanelItem& item : items)
        if (item.kind == tagCardPanelItem::TEXT)
            out.push_back(&item);
    return out;
}

const tagCardPanelItem* FindText(const std::vector<tagCardPanelItem>& items, const std::string& prefix)
{
    // rfind from position 0 matches only at the start of the text. The first hit in drawing order
    // wins, and null means there is no such line.
    for (const tagCardPanelItem& item : items)
        if (item.kind == tagCardPanelItem::TEXT && item.text.rfind(prefix, 0) == 0)
            return &item;
    return nullptr;
}

// A complete won round that each test alters before building the panel.
struct PanelFixture
{
    CCardRules rules;
    tagCardRoundResult result{};
    tagCardPanelInput input;

    // Chair 0 won with 一一一 二七十 五五 and 壹壹壹.
    PanelFixture()
    {
        rules.ResetForRound();
        rules.banker = 1;
        result.winner = 0;
        result.huCards[0] = result.huCards[1] = S(5);
        result.winnerHand = ListImage({S(1), S(1), S(1), S(2), S(5), S(5), S(7), S(10), B(1), B(1), B(1)});
        CCardList& hand = rules.hands[0];
        for (uint32_t i = 0; i < result.winnerHand.count; ++i)
            hand.Add(CCardCode(result.winnerHand.cards[i]));
        // The counts are derived from the hand, so a test that replaces the hand has to run this
        // again.
        CCardRules::CountCards(rules.counts[0], hand);
        result.handTypes = 0x2 | 0x8;
        result.totalXi = 8;
        result.outerLuxury = 1;
        result.innerLuxury20 = 2;
        result.innerLuxury30 = 1;
        result.bonusScores[0] = 40;
        // Points at the fixture's own result, so later edits to f.result reach the panel. A copied
        // fixture would still point at the original's result.
        input.result = &result;
        input.settings = {3, 0, 6};
        for (int chair = 0; chair < 3; ++chair) {
            input.hasUser[chair] = true;
            input.names[chair] = chair == 0 ? "老张" : chair == 1 ? "小美" : "阿强";
        }
        input.cx = 1016;
        input.cy = 750;
    }
    // Repeats the panel's centring so expected positions can be written as offsets. At 1016 by 750
    // this gives X 380 and Y 170; the background starts 30 further left, at 350.
    int X() const { return (input.cx - 316) / 2 + 30; }
    int Y() const { return (input.cy - 350) / 2 - 30; }
};

}  // namespace

TEST(CardResultPanelTest, DrawnRoundShowsTheBannerAndEveryScore)
{
    PanelFixture f;
    f.result.winner = CARD_CHAIR_NONE;
    f.result.winnerHand.count = 0;
    f.result.bonusScores[0] = 1;
    f.result.bonusScores[1] = -2;
    f.result.bonusScores[2] = 3;
    f.input.hasUser[1] = false;
    const auto items = BuildCardResultPanel(f.rules, f.input);
    const auto texts = Texts(items);
    // The banner plus a name and a score for each of the two seated players. Chair 1 has no user,
    // so its -2 appears nowhere.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0]->text, "<<<<<留局>>>>");
    EXPECT_EQ(texts[0]->x, f.X() + 100);
    EXPECT_EQ(texts[0]->y, f.Y() + 150);
    EXPECT_EQ(texts[1]->text, "老张");
    EXPECT_EQ(texts[2]->text, "得分:1");
    EXPECT_EQ(texts[3]->text, "阿强");
    EXPECT_EQ(texts[3]->y, f.Y() + 170 + 40);
    EXPECT_EQ(texts[4]->text, "得分:3");
    EXPECT_EQ(items[0].kind, tagCardPanelItem::BACKGROUND);
    EXPECT_EQ(items[0].x, f.X() - 30);
}

TEST(CardResultPanelTest, WonRoundRowsLabelsAndScoreLines)
{
    PanelFixture f;
    f.rules.melds[0].push_back(MeldOf(tagCardMeld::KIND_WAI, 4, {B(9), B(9), B(9)}));
    const auto items = BuildCardResultPanel(f.rules, f.input);
    // Row 0 the exposed 歪, then the arrangement: 壹 triple, 二七十, 一 triple, the 五 pair.
    const tagCardPanelItem* wai = FindText(items, "歪");
    ASSERT_NE(wai, nullptr);
    EXPECT_EQ(wai->text, "歪  4") << "歪 keeps its 息";
    EXPECT_EQ(wai->x, f.X() + 150);
    EXPECT_EQ(wai->y, f.Y() + 6);
    std::vector<std::string> labels;
    // Arranged rows have labels that begin with two blanks, whereas the exposed row begins with
    // its kind, so the prefix test picks out the arranged ones.
    for (const auto* text : Texts(items))
        if (text->text.rfind("  ", 0) == 0)
            labels.push_back(text->text);
    // 息 below 3 is shown as 0 for this hand type.
    EXPECT_EQ(labels, (std::vector<std::string>{"  3", "  0", "  3", "  0"}));
    const tagCardPanelItem* winner = FindText(items, "胡牌者:");
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(winner->text, "胡牌者:老张");
    EXPECT_EQ(winner->colour, 0x00FFFFu);
    // The inner figure is 2 times 20 plus 1 times 30, the outer one 1 times 10.
    EXPECT_EQ(FindText(items, "内豪华")->text, "内豪华:70 ,外豪华:10");
    const tagCardPanelItem* types = FindText(items, "胡牌类型:");
    ASSERT_NE(types, nullptr);
    // size() counts bytes, not characters, and this length decides how far left the line starts.
    EXPECT_EQ(types->text.size(), 21u);
    EXPECT_EQ(types->x, f.X() + 140);
    EXPECT_EQ(FindText(items, "底息")->text, "底息:3,总胡息:8");
    EXPECT_EQ(FindText(items, "底息")->y, f.Y() + 280);
    EXPECT_EQ(FindText(items, "得分")->y, f.Y() + 300);
    EXPECT_EQ(FindText(items, "庄家"), nullptr);
}

TEST(CardResultPanelTest, TypeTextPlacementAndBankerLines)
{
    struct Case
    {
        uint32_t types;
        bool bankerWins;
        int typeDx;  // -1: no type line
        // Text lines are 20 apart. The base case is 280 and 300; a banker line pushes both down by
        // 20, and a missing type line pulls both up by 20, so having no types with a winning
        // banker gives 280 and 320.
        int baseDy, scoreDy;
    } const cases[] = {
        {0x2 | 0x8, false, 140, 280, 300},
        {0x2 | 0x8, true, 140, 300, 320},
        {0x2 | 0x4 | 0x8, false, 100, 280, 300},  // 27 bytes
        {0x80 | 0x2000, false, 60, 280, 300},     // 40 bytes
        {0, false, -1, 260, 300},
        {0, true, -1, 280, 320},
    };
    for (const Case& c : cases) {
        PanelFixture f;
        f.result.handTypes = c.types;
        // The winner is chair 0 in every case, so making chair 0 the banker is what brings in the
        // banker line.
        f.rules.banker = c.bankerWins ? 0 : 1;
        const auto items = BuildCardResultPanel(f.rules, f.input);
        const tagCardPanelItem* types = FindText(items, "胡牌类型:");
        if (c.typeDx < 0) {
            EXPECT_EQ(types, nullptr);
        } else {
            ASSERT_NE(types, nullptr) << c.types;
            EXPECT_EQ(types->x, f.X() + c.typeDx) << types->text.size() << " bytes";
        }
        const tagCardPanelItem* banker = FindText(items, "庄家胡牌增加:");
        EXPECT_EQ(banker != nullptr, c.bankerWins);
        if (banker)
            EXPECT_EQ(banker->text, "庄家胡牌增加:6息");
        EXPECT_EQ(FindText(items, "底息")->y, f.Y() + c.baseDy) << c.types << " banker " << c.bankerWins;
        EXPECT_EQ(FindText(items, "得分")->y, f.Y() + c.scoreDy);
    }
}

TEST(CardResultPanelTest, TableCardIsHighlightedOnceInTheFirstRowHoldingIt)
{
    PanelFixture f;
    // The drawn 二 on the table completes both the 二七十 row and the pair of 二.
    f.result.huCards[0] = f.result.huCards[1] = S(2);
    f.result.winnerHand = ListImage({S(1), S(1), S(1), S(2), S(2), S(7), S(10), B(1), B(1), B(1)});
    CCardList& hand = f.rules.hands[0];
    // The fixture has already filled this hand, so it is emptied before the new cards go in and
    // the counts are rebuilt.
    hand.Clear();
    for (uint32_t i = 0; i < f.result.winnerHand.count; ++i)
        hand.Add(CCardCode(f.result.winnerHand.cards[i]));
    CCardRules::CountCards(f.rules.counts[0], hand);
    // The highlight depends on the card lying on the table, so both the card and the drawn state
    // are set to match the winning card.
    f.rules.tableCard = CCardCode(S(2));
    f.rules.state = CCardRules::STATE_DRAWN;
    const auto items = BuildCardResultPanel(f.rules, f.input);
    int highlights = 0;
    size_t at = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == tagCardPanelItem::HIGHLIGHT) {
            ++highlights;
            at = i;
        }
    // Asserted before items[at] is used, because at is meaningful only when a highlight was found.
    ASSERT_EQ(highlights, 1);
    // A frame of 38 by 98 leaves a rim of 4 on each side of a 30 by 90 card, which is why the
    // card's x is 4 more than the frame's.
    EXPECT_EQ(items[at].width, 38);
    EXPECT_EQ(items[at].height, 98);
    EXPECT_EQ(items[at].colour, 0x00FFFFu);
    // Ensures that an item follows the frame before it is read. The order counts too: a frame
    // drawn after the card would cover it.
    ASSERT_LT(at + 1, items.size());
    EXPECT_EQ(items[at + 1].kind, tagCardPanelItem::CARD);
    EXPECT_EQ(items[at + 1].card, S(2)) << "the card is drawn again on top";
    EXPECT_EQ(items[at + 1].x, items[at].x + 4);
}

TEST(CardResultPanelTest, WinnerWithoutUserShowsOnlyTheRows)
{
    PanelFixture f;
    f.input.hasUser[0] = false;
    const auto items = BuildCardResultPanel(f.rules, f.input);
    EXPECT_EQ(FindText(items, "胡牌者:"), nullptr);
    EXPECT_EQ(FindText(items, "得分"), nullptr);
    // The row labels come from the cards and not from the player, so they remain when the name and
    // score lines are gone.
    EXPECT_NE(FindText(items, "  "), nullptr);
}
