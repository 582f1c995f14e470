#pragma once

#include <cstdint>
#include <string>

// One named scoring hand and what one occurrence of it is worth in 台.
struct tagFanEntry
{
    uint8_t tai;
    const char* name;  // GBK at run time
};

constexpr int kFanCount = 20;

// Fixed for the life of the program; fan numbers are those of the round-end record.
extern const tagFanEntry FanTable[kFanCount];

// Guarded lookups: a number outside 0 to 19 is the empty default entry.
int FanTai(int fan);
std::string FanName(int fan);
