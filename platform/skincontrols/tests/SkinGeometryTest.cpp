/*
 * Checks the arithmetic behind skin drawing on plain numbers and pixel arrays, without a window or
 * a bitmap. It covers cutting a cell copy to the picture, splitting pixel rows into runs that are
 * not the key colour, and dividing a strip into state parts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SkinGeometry.h"

namespace {

// One call with its input and the values expected back in the same variables.
struct ClipCase
{
    const char* what;
    int dstX, dstY, width, height, srcX, srcY;
    bool any;
    int wantDstX, wantDstY, wantWidth, wantHeight, wantSrcX, wantSrcY;
};

TEST(SkinGeometry, CellCopiesAreCutToThePicture)
{
    // The picture is 100 x 40.
    const ClipCase cases[] = {
        {"inside", 5, 6, 20, 10, 40, 0, true, 5, 6, 20, 10, 40, 0},
        {"past the right edge", 0, 0, 30, 40, 80, 0, true, 0, 0, 20, 40, 80, 0},
        {"past the bottom", 0, 0, 10, 50, 0, 0, true, 0, 0, 10, 40, 0, 0},
        {"left of the picture", 10, 10, 30, 10, -10, 0, true, 20, 10, 20, 10, 0, 0},
        {"above the picture", 10, 10, 10, 30, 0, -5, true, 10, 15, 10, 25, 0, 0},
        {"wholly outside", 0, 0, 10, 10, 100, 0, false, 0, 0, 0, 10, 100, 0},
        {"empty cell", 0, 0, 0, 10, 0, 0, false, 0, 0, 0, 10, 0, 0},
    };
    // The call changes its arguments in place, so they are copied out of the constant row. For the
    // copy starting at -10, ten columns are lost: the target moves from 10 to 20, the width falls
    // from 30 to 20 and the source becomes 0.
    for (const ClipCase& c : cases) {
        int dstX = c.dstX, dstY = c.dstY, width = c.width, height = c.height, srcX = c.srcX, srcY = c.srcY;
        const bool any = ClipCellToPicture(dstX, dstY, width, height, srcX, srcY, 100, 40);
        EXPECT_EQ(any, c.any) << c.what;
        // With nothing left to copy, just the result counts; the changed values are not compared.
        if (!c.any)
            continue;
        EXPECT_EQ(dstX, c.wantDstX) << c.what;
        EXPECT_EQ(dstY, c.wantDstY) << c.what;
        EXPECT_EQ(width, c.wantWidth) << c.what;
        EXPECT_EQ(height, c.wantHeight) << c.what;
        EXPECT_EQ(srcX, c.wantSrcX) << c.what;
        EXPECT_EQ(srcY, c.wantSrcY) << c.what;
    }
}

TEST(SkinGeometry, OpaqueRunsSkipTheKeyColourRowByRow)
{
    const uint32_t K = 0xFF00FF, A = 0x112233, B = 0x00FF00;
    // 5 wide, 3 high, stride 6 (the last column is padding that must be ignored);
    // the top byte of a pixel (alpha of a 32-bit DIB) does not count.
    const std::vector<uint32_t> pixels{
        K, A, A, K, B, A, K, K, K, K, K, A, 0xFF000000u | A, K, B, B, B, K,
    };
    // Row 0 gives runs at 1 and 4, row 1 none, row 2 runs at 0 and 2. The A in the padding of row
    // 1 must not appear.
    const std::vector<SkinSpan> runs = OpaqueRuns(pixels.data(), 5, 3, 6, K);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].x, 1);
    EXPECT_EQ(runs[0].width, 2);
    EXPECT_EQ(runs[0].y, 0);
    EXPECT_EQ(runs[1].x, 4);
    EXPECT_EQ(runs[1].width, 1);
    EXPECT_EQ(runs[2].y, 2);
    EXPECT_EQ(runs[2].x, 0);
    EXPECT_EQ(runs[2].width, 1);
    EXPECT_EQ(runs[3].x, 2);
    EXPECT_EQ(runs[3].width, 3);
    // Index 12 is the start of the third row. With A as the key its first pixel is skipped despite
    // the top byte, leaving four from x 1.
    const std::vector<SkinSpan> lastRow = OpaqueRuns(pixels.data() + 12, 5, 1, 6, A);
    ASSERT_EQ(lastRow.size(), 1u) << "an alpha byte must not hide a key pixel";
    EXPECT_EQ(lastRow[0].x, 1);
    EXPECT_EQ(lastRow[0].width, 4);
}

TEST(SkinGeometry, AllKeyGivesNoRuns)
{
    const std::vector<uint32_t> pixels(12, 0xFF00FF);
    EXPECT_TRUE(OpaqueRuns(pixels.data(), 4, 3, 4, 0xFF00FF).empty());
    // A null picture gives an empty list too, and zero parts give width 0 instead of a division by
    // zero.
    EXPECT_TRUE(OpaqueRuns(nullptr, 4, 3, 4, 0xFF00FF).empty());
    EXPECT_EQ(StatePartWidth(175, 5), 35);
    EXPECT_EQ(StatePartWidth(175, 0), 0);
}

}  // namespace
