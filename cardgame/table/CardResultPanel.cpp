/*
 * Lays out the end-of-round panel as a list of items in painting order, so later items cover
 * earlier ones. A round without a winner gives a short score list. Otherwise the engine arranges
 * the winning hand again, the exposed melds and then the arranged ones are drawn row by row, and
 * the text lines follow. The engine passed in is changed on the way: its arrangement and possibly
 * its xi values are rewritten.
 */
#include "CardResultPanel.h"

#include "CardRules.h"

#include <cstdio>

namespace {

const uint32_t kWhite = 0xFFFFFF;
// COLORREF keeps red in the low byte, so full red and green make yellow.
const uint32_t kYellow = 0x00FFFF;

struct HandTypeName
{
    uint32_t bit;
    const char* name;
};

// The order here is the order in the joined text. A bit without an entry, such as 0x1, adds no
// text; 0x6 gives the first two names.
const HandTypeName kHandTypes[] = {
    {0x2, "行行胡"},
    {0x4, "对对胡"},
    {0x8, "全小字"},
    {0x10, "全大字"},
    {0x20, "全黑"},
    {0x40, "一点红"},
    {0x80, "十三红(包括以上)"},
    {0x100, "海捞胡"},
    {0x1000, "揭牌_无对"},
    {0x2000, "揭牌_一对或九对"},
    {0x4000, "报听"},
    {0x8000, "天胡"},
    {0x10000, "地胡"},
    {0x100000, "十三红多余13张"},
};

const char* MeldKindName(uint16_t kind)
{
    switch (kind) {
    case tagCardMeld::KIND_EAT:
        return "吃";
    case tagCardMeld::KIND_BUMP:
        return "碰";
    case tagCardMeld::KIND_WAI:
        return "歪";
    case tagCardMeld::KIND_LIU:
        return "溜";
    default:
        return "";
    }
}

template <typename... Args>
std::string Format(const char* format, Args... args)
{
    // snprintf cuts longer text at 255 bytes and still terminates it. The arguments go through C
    // varargs, so a std::string has to be passed as c_str().
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

class PanelWriter
{
public:
    explicit PanelWriter(std::vector<tagCardPanelItem>& items) : m_items(items) {}
    void Text(int x, int y, const std::string& text, uint32_t colour)
    {
        tagCardPanelItem item;
        item.kind = tagCardPanelItem::TEXT;
        item.x = x;
        item.y = y;
        item.text = text;
        item.colour = colour;
        m_items.push_back(item);
    }
    void Card(int x, int y, uint8_t card)
    {
        tagCardPanelItem item;
        item.kind = tagCardPanelItem::CARD;
        item.x = x;
        item.y = y;
        item.card = card;
        m_items.push_back(item);
    }
    void Fill(int x, int y, int w, int h, uint32_t colour, tagCardPanelItem::Kind kind)
    {
        tagCardPanelItem item;
        item.kind = kind;
        item.x = x;
        item.y = y;
        item.width = w;
        item.height = h;
        item.colour = colour;
        m_items.push_back(item);
    }

private:
    std::vector<tagCardPanelItem>& m_items;
};

}  // namespace

std::string CardHandTypeText(uint32_t bits)
{
    std::string text;
    for (const HandTypeName& type : kHandTypes)
        if (bits & type.bit)
            text += type.name;
    return text;
}

std::vector<tagCardPanelItem> BuildCardResultPanel(CCardRules& rules, const tagCardPanelInput& input)
{
    std::vector<tagCardPanelItem> items;
    if (input.result == nullptr)
        return items;
    const tagCardRoundResult& result = *input.result;
    PanelWriter out(items);
    // X and Y are the origin of the contents, not the panel corner. For cx 800 and cy 600 they are
    // 272 and 95, which puts the background at 242, 90: centred across and 35 pixels above the
    // middle.
    const int X = (input.cx - 316) / 2 + 30;
    const int Y = (input.cy - 350) / 2 - 30;
    out.Fill(X - 30, Y - 5, 316, 350, 0, tagCardPanelItem::BACKGROUND);

    // An empty winning hand marks a round nobody won, so this comes before the winner field is
    // used.
    if (result.winnerHand.count == 0) {
        out.Text(X + 100, Y + 150, "<<<<<留局>>>>", kWhite);
        for (int chair = 0; chair < 3; ++chair) {
            if (!input.hasUser[chair])
                continue;
            // The line depends on the chair number, so an empty chair leaves a gap.
            const int y = Y + 170 + 20 * chair;
            out.Text(X + 50, y, Format("%.32s", input.names[chair].c_str()), kWhite);
            out.Text(X + 150, y, Format("得分:%d", static_cast<int>(result.bonusScores[chair])), kWhite);
        }
        return items;
    }

    const uint8_t winner = result.winner;
    // The winner indexes the melds, names and scores below; a chair out of range leaves just the
    // background.
    if (winner >= CARD_CHAIR_COUNT)
        return items;
    rules.ArrangeWinningHand(winner, CCardCode(result.huCards[0]), CCardCode(result.huCards[1]));
    // Has to run after the arrangement and before the rows print their xi. The values stay when
    // bit 0x1 is set or when 0x100 is the only bit; 0x102 clears them.
    if ((result.handTypes & 0x1) == 0 && result.handTypes != 0x100) {
        rules.ClearExposedMeldXi(winner);
        rules.ClearLowArrangementXi();
    }

    const int spacing = input.spacing;
    // Runs on through both loops, so the arranged melds continue below the exposed ones.
    int row = 0;
    for (const tagCardMeld& meld : rules.melds[winner]) {
        for (int k = 0; k < 4; ++k)
            if (meld.cards[k].Byte() != 0)
                out.Card(X + spacing * k, Y + 2 + 30 * row, meld.cards[k].Byte());
        out.Text(X + 5 * spacing, Y + 6 + 30 * row, std::string(MeldKindName(meld.kind)) + Format("  %d", meld.xi),
                 kWhite);
        ++row;
    }
    bool highlighted = false;
    for (const tagCardMeld& meld : rules.arrangement) {
        int lastMatch = -1;
        for (int k = 0; k < 4; ++k) {
            if (meld.cards[k].Byte() == 0)
                continue;
            out.Card(X + spacing * k, Y + 2 + 30 * row, meld.cards[k].Byte());
            if (!rules.tableCard.IsZero() && meld.cards[k] == rules.tableCard)
                lastMatch = k;
        }
        // Only the first arranged meld holding the table card is marked, at its last matching
        // cell. The yellow box covers the card already drawn, so the card is added again on top,
        // leaving a border of 4 pixels. With spacing 30 the box is 38 by 98.
        if (!highlighted && lastMatch >= 0) {
            highlighted = true;
            const int x = X + spacing * lastMatch;
            const int y = Y + 2 + 30 * row;
            out.Fill(x - 4, y - 4, spacing + 8, 98, kYellow, tagCardPanelItem::HIGHLIGHT);
            out.Card(x, y, meld.cards[lastMatch].Byte());
        }
        out.Text(X + 5 * spacing, Y + 6 + 30 * row, Format("  %d", meld.xi), kWhite);
        ++row;
    }

    // Without a user in the winner's chair the cards stay and the text is left out.
    if (!input.hasUser[winner])
        return items;
    out.Text(X + 140, Y + 220, Format("胡牌者:%.32s", input.names[winner].c_str()), kYellow);
    out.Text(
        X + 140, Y + 240,
        Format("内豪华:%d ,外豪华:%d", result.innerLuxury30 * 30 + result.innerLuxury20 * 20, result.outerLuxury * 10),
        kYellow);
    const std::string types = CardHandTypeText(result.handTypes);
    const bool bankerWon = rules.banker == winner;
    int y = Y + 260;
    if (!types.empty()) {
        const std::string line = Format("胡牌类型:%s", types.c_str());
        // The size is in bytes, not characters. Longer lines start further left: from 32 bytes at
        // X + 60, from 22 at X + 100.
        const int x = line.size() >= 32 ? X + 60 : line.size() >= 22 ? X + 100 : X + 140;
        out.Text(x, Y + 260, line, kYellow);
        y = Y + 280;
    }
    // The score line moves down only for the banker line. With both types and banker bonus the
    // lines stand at 260, 280, 300 and 320; with neither, the base line is at 260 and the score at
    // 300.
    int scoreY = Y + 300;
    if (bankerWon) {
        out.Text(X + 140, y, Format("庄家胡牌增加:%d息", static_cast<int>(input.settings.bankerBonusXi)), kYellow);
        y += 20;
        scoreY += 20;
    }
    out.Text(X + 140, y,
             Format("底息:%d,总胡息:%d", static_cast<int>(input.settings.baseXi), static_cast<int>(result.totalXi)),
             kYellow);
    out.Text(X + 140, scoreY, Format("得分:%d", static_cast<int>(result.bonusScores[winner])), kYellow);
    return items;
}
