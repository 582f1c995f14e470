/*
 * Builds a position list for the round result window from a round record, without drawing
 * anything. The end kind picks the route: a drawn or abandoned round returns early with a banner,
 * an unknown kind returns an empty page, and a win fills the texts. For a win, the heading names
 * come first, then a three-column grid of fans per winner, one total, and the four final scores.
 */
#include "TileResultText.h"

#include "FanTable.h"
#include "TileCode.h"
#include "TileRecords.h"
#include "TileViewGeometry.h"

#include <cstdio>
#include <cstring>

namespace tileview {

namespace {

constexpr int kFanSelfDrawn = 14;
constexpr int kFanKongBloom = 6;

std::string NameOf(const ResultInput& in, int chair)
{
    if (in.names == nullptr || chair < 0 || chair > 3)
        return std::string();
    // The length is bounded at 32, so a name that fills its array without a terminator is still
    // read within it.
    return std::string(in.names[chair], strnlen(in.names[chair], 32));
}

// Places text in grid cell k; a label and its value can share one cell because one is left-aligned
// and the other right-aligned.
void Cell(ResultPage& page, int k, const std::string& text, bool right)
{
    const Point p = ResultGridCell(k);
    page.texts.push_back({p.x, p.y, 100, 16, right, text});
}

std::string Format(const char* format, long value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

ResultPage BuildResultPage(const ResultInput& in)
{
    ResultPage page;
    if (in.record == nullptr)
        return page;
    const tagTileRoundResult& r = *in.record;
    if (r.endKind == TILE_END_DRAWN) {
        page.banner = "流局";
        page.bannerX = 165;
        page.bannerY = 200;
        return page;
    }
    if (r.endKind == TILE_END_LEFT) {
        page.banner = "用户强退了";
        page.bannerX = 135;
        page.bannerY = 200;
        return page;
    }
    if (r.endKind != TILE_END_WON)
        return page;

    page.showWinningTile = true;
    page.winningTile = CTileCode::ToDisplay(r.winningTile);
    if (in.banker >= 0 && in.banker < 4)
        page.texts.push_back({203, 60, 0, 0, false, NameOf(in, in.banker)});
    int x = 100;
    int lastWinner = -1;
    for (int chair = 0; chair < 4; ++chair) {
        if (!r.winner[chair])
            continue;
        const std::string name = NameOf(in, chair);
        page.texts.push_back({x, 152, 0, 0, false, name});
        // Width is estimated from the byte count: a four-byte name at width 6 moves the next
        // winner 4 * 6 + 10 = 34 pixels right, from 100 to 134.
        x += static_cast<int>(name.size()) * in.averageCharWidth + 10;
        lastWinner = chair;
    }
    // With several winners, the fans of the highest-numbered one decide whether the current seat's
    // name is shown.
    if (lastWinner >= 0) {
        const tagTileScoreRecord& s = r.scores[lastWinner];
        if (!s.FanFlag(kFanSelfDrawn) && !s.FanFlag(kFanKongBloom) && in.currentSeat >= 0 && in.currentSeat < 4)
            page.texts.push_back({100, 317, 0, 0, false, NameOf(in, in.currentSeat)});
    }

    // k is the running grid cell and total spans all winners; neither is reset between them.
    int k = 0;
    long total = 0;
    for (int chair = 0; chair < 4; ++chair) {
        if (!r.winner[chair])
            continue;
        Cell(page, k, NameOf(in, chair), false);
        // The name takes a whole row: skipping three cells puts the first fan at the start of the
        // next one.
        k += 3;
        const tagTileScoreRecord& s = r.scores[chair];
        for (int fan = 0; fan < kTileFans; ++fan) {
            if (!s.FanFlag(fan))
                continue;
            // The multiplier is signed, so a fan worth 2 with multiplier -1 counts as -2 and
            // lowers the total.
            const long tai = static_cast<long>(s.FanMultiplier(fan)) * FanTai(fan);
            Cell(page, k, "    " + FanName(fan), false);
            Cell(page, k, Format("%ld台", tai), true);
            total += tai;
            ++k;
        }
        Cell(page, k, "    花牌", false);
        Cell(page, k, Format("%ld台", in.flowerTai[chair]), true);
        total += in.flowerTai[chair];
        ++k;
        // Rounds k up to a multiple of 3 so the next block starts in the first column: 5 becomes
        // 6, and 6 stays 6.
        k = (k + 2) / 3 * 3;
    }
    Cell(page, k, Format("总计得分：%ld台", total), false);
    for (int chair = 0; chair < 4; ++chair) {
        const int y = 373 + 15 * chair;
        page.texts.push_back({95, y, 0, 0, false, NameOf(in, chair)});
        page.texts.push_back({275, y, 0, 0, false, "得分："});
        char score[16];
        FormatSignedScore(r.finalScore[chair], score);
        page.texts.push_back({310, y, 0, 0, false, score});
    }
    return page;
}

}  // namespace tileview
