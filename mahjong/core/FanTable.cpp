/*
 * A constant table of scoring hands indexed by fan number, with two lookups that check the range
 * first, so no int can make them read outside the array.
 */
#include "FanTable.h"

const tagFanEntry FanTable[kFanCount] = {
    {0, ""},       {4, "天胡"},   {1, "地胡"},   {4, "海底捞月"}, {4, "清一色"}, {2, "混一色"}, {2, "杠上开花"},
    {0, "抢杠胡"}, {2, "碰碰和"}, {1, "对倒"},   {1, "边张"},     {1, "坎张"},   {1, "单钓将"}, {1, "排胡"},
    {1, "自摸"},   {1, "圈风刻"}, {1, "坐风刻"}, {1, "中3个"},    {1, "發3个"},  {1, "白3个"},
};

int FanTai(int fan)
{
    if (fan < 0 || fan >= kFanCount)
        return 0;
    return FanTable[fan].tai;
}

std::string FanName(int fan)
{
    if (fan < 0 || fan >= kFanCount)
        return std::string();
    return FanTable[fan].name;
}
