/*
 * Checks the command decoders against records built byte by byte at literal offsets, so a shifted
 * struct field shows up as a wrong value. Two builders lay out link and room records, and two
 * prefix helpers hand a decoder a heap copy cut to a chosen size. The tests cover field values,
 * the exact size at which each sub-command becomes acceptable, unknown sub-commands, null data and
 * room ids. A last test feeds random blocks to both decoders.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "RecordBytes.h"
#include "VideoChatCommand.h"
#include "VideoChatRecords.h"

namespace {

// A link command with the server text and its terminating zero after the 0x99 fixed bytes.
Bytes LinkBytes(std::uint16_t sub, std::uint32_t userId, std::uint32_t port, std::uint8_t enable,
                std::uint16_t roomBase, const std::string& password, const std::string& server)
{
    // The extra byte stays zero and terminates the server text; an empty text therefore gives 0x9A
    // bytes.
    Bytes bytes(0x99 + server.size() + 1, 0);
    Put16(bytes, 0x02, sub);
    Put32(bytes, 0x04, userId);
    Put32(bytes, 0x10, port);
    bytes[0x14] = enable;
    Put16(bytes, 0x15, roomBase);
    // The password field is 100 bytes long, so a longer password would run into the server text at
    // 0x99.
    std::memcpy(bytes.data() + 0x35, password.data(), password.size());
    std::memcpy(bytes.data() + 0x99, server.data(), server.size());
    return bytes;
}

Bytes RoomBytes(std::uint16_t sub, std::uint32_t userId, std::uint32_t roomNumber, std::uint32_t flag,
                std::uint32_t window)
{
    // A room command shares the event layout, so the reference event supplies the 100 zeroed bytes
    // and places the sub-command where an event has its type.
    Bytes bytes = ReferenceEvent(sub);
    Put32(bytes, 0x04, userId);
    Put32(bytes, 0x0C, roomNumber);
    Put32(bytes, 0x30, flag);
    Put32(bytes, 0x34, window);
    return bytes;
}

// The first `size` bytes in a heap block of exactly that size, so the sanitizer sees any
// read past the end.
bool DecodeLinkPrefix(const Bytes& bytes, std::size_t size, LinkCommand& command)
{
    // Size 0 still allocates one byte, while the decoder is told 0. The size must not exceed the
    // source vector, since the copy below reads that many bytes from it.
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[size ? size : 1]);
    std::memcpy(exact.get(), bytes.data(), size);
    return DecodeLinkCommand(exact.get(), size, command);
}
bool DecodeRoomPrefix(const Bytes& bytes, std::size_t size, RoomCommand& command)
{
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[size ? size : 1]);
    std::memcpy(exact.get(), bytes.data(), size);
    return DecodeRoomCommand(exact.get(), size, command);
}

TEST(LinkCommandDecoding, StartCommandYieldsEveryField)
{
    // The values differ from one another, so a field read from another field's offset would not
    // match by chance.
    const Bytes bytes = LinkBytes(15, 4321, 8906, 1, 7, "secret", "10.0.0.5");
    LinkCommand command;
    ASSERT_TRUE(DecodeLinkCommand(bytes.data(), bytes.size(), command));
    EXPECT_EQ(command.subCommand, 15);
    EXPECT_EQ(command.userId, 4321u);
    EXPECT_EQ(command.port, 8906u);
    EXPECT_EQ(command.enable, 1);
    EXPECT_EQ(command.roomBase, 7);
    EXPECT_STREQ(command.password.data(), "secret");
    EXPECT_EQ(command.server, "10.0.0.5");
}

TEST(LinkCommandDecoding, PortZeroDisables)
{
    // The record asks for enable 1, so the 0 expected below can only come from the port rule.
    const Bytes bytes = LinkBytes(15, 1, 0, 1, 0, "pw", "host");
    LinkCommand command;
    ASSERT_TRUE(DecodeLinkCommand(bytes.data(), bytes.size(), command));
    EXPECT_EQ(command.enable, 0) << "got enable " << int(command.enable) << " with port 0, expected 0";
}

TEST(LinkCommandDecoding, PasswordKeepsItsFirstFifteenBytes)
{
    // Twenty letters with no zero among the first 15 show both the cut after "o" and the added
    // terminator, without which the comparison would read on.
    const Bytes bytes = LinkBytes(15, 1, 1, 1, 0, "abcdefghijklmnopqrst", "host");
    LinkCommand command;
    ASSERT_TRUE(DecodeLinkCommand(bytes.data(), bytes.size(), command));
    EXPECT_EQ(std::string(command.password.data()), "abcdefghijklmno");
}

TEST(LinkCommandDecoding, ServerTextMustEndInsideTheRecord)
{
    Bytes bytes = LinkBytes(15, 1, 8906, 1, 0, "pw", "server");
    LinkCommand command;
    // Cut just before the terminating zero: the text runs to the end of cbData.
    EXPECT_FALSE(DecodeLinkPrefix(bytes, bytes.size() - 1, command));
    // Only the fixed part, no text at all.
    EXPECT_FALSE(DecodeLinkPrefix(bytes, 0x99, command));
    // An empty text that ends at once is a text.
    Bytes empty = LinkBytes(15, 1, 8906, 1, 0, "pw", "");
    // 0x9A is the smallest start command accepted: 0x99 fixed bytes and the terminator.
    ASSERT_TRUE(DecodeLinkPrefix(empty, 0x9A, command));
    EXPECT_EQ(command.server, "");
}

TEST(LinkCommandDecoding, ShortRecordsAreIgnored)
{
    struct Case
    {
        std::uint16_t sub;
        std::size_t size;
        bool accepted;
    };
    // Sizes come in pairs around each limit: stop needs just the 4 bytes up to the sub-command,
    // leaving a room needs 0x0E to include the room number at 0x0C. The 200-byte rows have ample
    // room, so they fail on the sub-command alone, 14 and 18 being the neighbours of the valid
    // range.
    const Case cases[] = {
        {16, 3, false},   {16, 4, true},    {17, 0x0D, false}, {17, 0x0E, true},
        {15, 0x9A, true}, {14, 200, false}, {18, 200, false},  {0, 200, false},
    };
    for (const Case& c : cases) {
        Bytes bytes = LinkBytes(c.sub, 1, 8906, 1, 0, "pw", "");
        // Planted directly because LinkBytes has no room number parameter.
        Put16(bytes, 0x0C, 77);
        // The built record is only 0x9A bytes long; growing it to 200 lets the helper copy the
        // largest size in the table.
        bytes.resize(200, 0);
        LinkCommand command;
        EXPECT_EQ(DecodeLinkPrefix(bytes, c.size, command), c.accepted)
            << "sub-command " << c.sub << " in " << c.size << " bytes: got " << !c.accepted << ", expected "
            << c.accepted;
        if (c.accepted && c.sub == 17) {
            EXPECT_EQ(command.roomNumber, 77);
        }
    }
    LinkCommand command;
    // A large size with null data must not lead to a read.
    EXPECT_FALSE(DecodeLinkCommand(nullptr, 500, command));
}

TEST(RoomCommandDecoding, CommandsYieldTheirFields)
{
    struct Case
    {
        std::uint16_t sub;
        std::uint32_t userId;
        std::uint32_t room;
        std::uint32_t flag;
        std::uint32_t window;
        std::size_t minimum;  // smallest size that holds the fields the sub-command uses
    };
    // Each minimum is the end of the last field used: the flag at 0x30 plus 4, or the window at
    // 0x34 plus 4. The first user id has all bits set and must come out as -1.
    const Case cases[] = {
        {8, 0xFFFFFFFFu, 0, 1, 0, 0x34},
        {9, 2002, 0, 0, 0, 0x34},
        {11, 0, 42, 0, 0x000A01F2, 0x38},
    };
    for (const Case& c : cases) {
        const Bytes bytes = RoomBytes(c.sub, c.userId, c.room, c.flag, c.window);
        RoomCommand command;
        ASSERT_TRUE(DecodeRoomPrefix(bytes, bytes.size(), command)) << "sub-command " << c.sub;
        EXPECT_EQ(command.subCommand, c.sub);
        if (c.sub == 11) {
            EXPECT_EQ(command.roomNumber, c.room);
            EXPECT_EQ(command.hostWindow, c.window);
        } else {
            EXPECT_EQ(command.userId, static_cast<std::int32_t>(c.userId));
            EXPECT_EQ(command.openFlag, c.flag);
        }
        EXPECT_TRUE(DecodeRoomPrefix(bytes, c.minimum, command)) << "sub-command " << c.sub << " in " << c.minimum;
        // One byte less cuts the last needed field, which must refuse the command even though the
        // earlier fields are complete.
        EXPECT_FALSE(DecodeRoomPrefix(bytes, c.minimum - 1, command))
            << "sub-command " << c.sub << " in " << c.minimum - 1;
    }
    // 10 lies between the valid 9 and 11, and the record is full length, so only the sub-command
    // can cause the refusal.
    const Bytes unknown = RoomBytes(10, 1, 1, 1, 1);
    RoomCommand command;
    EXPECT_FALSE(DecodeRoomCommand(unknown.data(), unknown.size(), command));
    EXPECT_FALSE(DecodeRoomCommand(nullptr, 100, command));
}

TEST(RoomIds, BaseTimesThousandPlusNumberPlusOne)
{
    EXPECT_EQ(RoomIdOf(0, 0), 1);
    EXPECT_EQ(RoomIdOf(7, 42), 7043);
    // The largest base checks that the product is formed in int and not cut to 16 bits; the result
    // is 65,536,000.
    EXPECT_EQ(RoomIdOf(65535, 999), 65535 * 1000 + 1000);
}

// Random bytes of every length, with every valid sub-command planted too: no reader may step
// outside the block (the sanitizers watch the host build).
TEST(CommandReaders, SurviveRandomBytesOfEveryLength)
{
    // A fixed seed repeats the same blocks on each run, so a failure can be reproduced.
    std::mt19937 random(20261218);
    const std::uint16_t subs[] = {0, 8, 9, 11, 15, 16, 17, 0xFFFF};
    // The range starts below the 4-byte minimum and runs well past 0x99, so it crosses the size
    // limit of every sub-command.
    for (std::size_t size = 0; size <= 600; ++size) {
        for (int round = 0; round < 24; ++round) {
            std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[size ? size : 1]);
            for (std::size_t i = 0; i < size; ++i)
                block[i] = static_cast<std::uint8_t>(random());
            // Mostly nonzero bytes, so server texts often run to the end.
            if (round % 2)
                for (std::size_t i = 0; i < size; ++i)
                    block[i] |= 1;
            // The sub-command occupies bytes 2 and 3, so smaller blocks can't hold it. With 24
            // rounds and 8 values, each value is planted three times per size.
            if (size >= 4) {
                const std::uint16_t sub = subs[round % 8];
                std::memcpy(block.get() + 2, &sub, 2);
            }
            LinkCommand link;
            RoomCommand room;
            if (DecodeLinkCommand(block.get(), size, link) && link.subCommand == 15) {
                // The comparison is strict because the terminator must also lie inside: a
                // 0x9A-byte record can hold only an empty server.
                EXPECT_LT(0x99 + link.server.size(), size);
                EXPECT_LE(std::strlen(link.password.data()), 15u);
            }
            // The result is ignored, as random fields have no expected value; the call is made for
            // its memory accesses.
            DecodeRoomCommand(block.get(), size, room);
        }
    }
}

}  // namespace
