// A user's level from the experience points, and the row of level icons that shows it: sixteen
// levels, four levels and one level per icon, left to right.
#pragma once
#include <cstdint>
#include <vector>

// (int)(sqrt(experience + 4) - 1), the sum formed without wrapping: 1 for 0, 65535 for 0xFFFFFFFF.
int LevelOfExperience(uint32_t experience);

enum LevelIconKind
{
    LEVEL_ICON_SIXTEEN = 0,
    LEVEL_ICON_FOUR = 1,
    LEVEL_ICON_ONE = 2,
};

struct tagLevelIcon
{
    LevelIconKind kind;
    int x;
};

// The icons for the level from originX on, each advancing x by its own width (widths by kind);
// icons that would reach past rightLimit are left out, so a huge level costs one row, not
// thousands of blits.
std::vector<tagLevelIcon> LevelIconRow(int level, int originX, const int widths[3], int rightLimit);
