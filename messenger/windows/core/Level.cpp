/*
 * Derives a level from experience and lays out its icons.
 */
#include "Level.h"

#include <cmath>

int LevelOfExperience(uint32_t experience)
{
    // Widened before adding, so the largest experience cannot wrap. Experience 21 gives 25, root
    // 5, level 4.
    const uint64_t sum = static_cast<uint64_t>(experience) + 4;
    // The integer square root, corrected for the rounding of the floating one.
    uint64_t root = static_cast<uint64_t>(std::sqrt(static_cast<double>(sum)));
    while (root * root > sum)
        --root;
    while ((root + 1) * (root + 1) <= sum)
        ++root;
    return static_cast<int>(root) - 1;
}

std::vector<tagLevelIcon> LevelIconRow(int level, int originX, const int widths[3], int rightLimit)
{
    std::vector<tagLevelIcon> row;
    if (level <= 0)
        return row;
    // Level 23 gives one sixteen, one four and three ones.
    const int counts[3] = {level / 16, (level % 16) / 4, level % 4};
    int x = originX;
    for (int kind = 0; kind < 3; ++kind) {
        for (int i = 0; i < counts[kind]; ++i) {
            // The first icon that does not fit ends the whole row, even if a narrower kind would
            // fit.
            if (widths[kind] <= 0 || x + widths[kind] > rightLimit)
                return row;
            row.push_back({static_cast<LevelIconKind>(kind), x});
            x += widths[kind];
        }
    }
    return row;
}
