// Proves the host build's tests really run under AddressSanitizer and UndefinedBehaviorSanitizer:
// a fault in the code under test must stop the test, not pass silently.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

int ReadPastEnd(int index)
{
    auto values = std::make_unique<int[]>(4);
    return values[index];
}

int AddOne(int value) { return value + 1; }

TEST(SanitizerSmokeDeathTest, HeapOverflowIsCaught)
{
    EXPECT_EQ(ReadPastEnd(3), 0);
    EXPECT_DEATH(ReadPastEnd(4), "heap-buffer-overflow");
}

TEST(SanitizerSmokeDeathTest, SignedOverflowIsCaught)
{
    EXPECT_EQ(AddOne(41), 42);
    volatile int largest = INT_MAX;
    EXPECT_DEATH(AddOne(largest), "signed integer overflow");
}

}  // namespace
