/*
 * Pins the memory layout of the event and link command structs to literal offsets and sizes. The
 * structs are laid over raw bytes, so a reordered field, a changed type or different packing would
 * alter the format without a compile error. The first test covers positions, the second the total
 * sizes and the constants derived from them.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "VideoChatRecords.h"

namespace {

struct FieldCase
{
    const char* name;
    std::size_t offset;
    std::size_t expected;
};

TEST(VideoChatRecords, FieldsLieAtTheirOffsets)
{
    // The value and the id area share 0x10, so an event carries one or the other. The frame header
    // takes 40 bytes from 0x38, which puts the frame length at 0x60. The room base at the odd
    // offset 0x15 directly follows the one-byte enable.
    const FieldCase cases[] = {
        {"event type", offsetof(tagVideoChatEvent, type), 0x02},
        {"event user id", offsetof(tagVideoChatEvent, userId), 0x04},
        {"event user count", offsetof(tagVideoChatEvent, userCount), 0x08},
        {"room number", offsetof(tagVideoChatEvent, roomNumber), 0x0C},
        {"value / first id", offsetof(tagVideoChatEvent, body.fields.value), 0x10},
        {"user id area", offsetof(tagVideoChatEvent, body.userIds), 0x10},
        {"flag", offsetof(tagVideoChatEvent, body.fields.flag), 0x30},
        {"host window", offsetof(tagVideoChatEvent, body.fields.window), 0x34},
        {"frame header", offsetof(tagVideoChatEvent, body.fields.header), 0x38},
        {"frame width", offsetof(tagVideoChatEvent, body.fields.header.biWidth), 0x3C},
        {"frame height", offsetof(tagVideoChatEvent, body.fields.header.biHeight), 0x40},
        {"frame bit count", offsetof(tagVideoChatEvent, body.fields.header.biBitCount), 0x46},
        {"frame length", offsetof(tagVideoChatEvent, body.fields.frameLength), 0x60},
        {"link sub-command", offsetof(tagVideoChatLinkCommand, subCommand), 0x02},
        {"link user id", offsetof(tagVideoChatLinkCommand, userId), 0x04},
        {"link room number", offsetof(tagVideoChatLinkCommand, roomNumber), 0x0C},
        {"link port", offsetof(tagVideoChatLinkCommand, port), 0x10},
        {"link enable", offsetof(tagVideoChatLinkCommand, enable), 0x14},
        {"link room base", offsetof(tagVideoChatLinkCommand, roomBase), 0x15},
        {"link password", offsetof(tagVideoChatLinkCommand, password), 0x35},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(c.offset, c.expected) << c.name << ": got 0x" << std::hex << c.offset << ", expected 0x"
                                        << c.expected;
    }
}

TEST(VideoChatRecords, SizesMatchTheWire)
{
    EXPECT_EQ(sizeof(tagVideoChatEvent), 100u);
    // 0x99 is 153, which leaves 100 bytes from the password at 0x35 to the end.
    EXPECT_EQ(sizeof(tagVideoChatLinkCommand), 0x99u);
    EXPECT_EQ(sizeof(tagFrameHeader), 40u);
    // 21 ids fill 0x10..0x63 exactly.
    EXPECT_EQ(0x10 + kMaxEventUserIds * 4, 100u);
    // 176 x 144 pixels at 3 bytes each.
    EXPECT_EQ(kScaledFrameBytes, 76032u);
}

}  // namespace
