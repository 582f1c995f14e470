/*
 * Pins down the binary records exchanged with the lobby, in both directions, and the codes that
 * carry them. Incoming blocks are built by hand at fixed offsets and read back through the
 * readers, which must stay inside the given size and inside each text field. Outgoing records are
 * compared byte for byte, so padding and unused bytes have to be zero as well. The last tests pass
 * codes through DispatchLobbyCommand to a recording command sink, and send reports through
 * CLobbyReporter to a recording link. The expected bytes assume little-endian numbers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "LobbyBridge.h"
#include "LobbyRecords.h"

namespace {

// A block as a lobby lays it out, written by offset (not through the struct).
std::vector<uint8_t> MakeBlock(size_t size)
{
    // Starts zeroed, so each text copied in below without its own terminator still ends at a zero.
    // The size must cover at least the texts' last offset.
    std::vector<uint8_t> block(size, 0);
    // Copies the bytes instead of writing through a cast pointer, so an offset needs no particular
    // alignment.
    auto put32 = [&](size_t at, uint32_t value) { std::memcpy(&block[at], &value, 4); };
    auto put16 = [&](size_t at, uint16_t value) { std::memcpy(&block[at], &value, 2); };
    put32(0x0C, 5001);        // userId
    put32(0x10, 123);         // faceId
    put32(0x14, 0xFFFFFFFF);  // experience
    block[0x18] = 7;          // gender: any nonzero byte is male
    put16(0x1A, 32);
    put16(0x1C, 9);
    put32(0x20, 2);
    put32(0x24, 3);
    std::memcpy(&block[0x28], "alice", 5);
    // Two characters in 4 bytes: the text is in a double-byte encoding such as GBK, and the
    // literals in the checks must be compiled in the same one.
    std::memcpy(&block[0x46], "阿丽", 4);
    std::memcpy(&block[0x64], "alice-secret", 12);
    return block;
}

}  // namespace

TEST(LobbyRecords, ProfileIsReadFromItsOffsets)
{
    // The fixed part is 0x264 bytes. The server address follows it and takes whatever is left of
    // the view, here 64 bytes, of which 16 are used and the rest are zero.
    std::vector<uint8_t> block = MakeBlock(0x264 + 64);
    std::memcpy(&block[0x264], "x/localhost:5222", 16);
    tagLobbyProfile profile;
    ASSERT_TRUE(ReadLobbyProfile(block.data(), block.size(), profile));
    EXPECT_EQ(profile.account, "alice");
    EXPECT_TRUE(profile.accountTerminated);
    EXPECT_EQ(profile.nickname, "阿丽");
    EXPECT_EQ(profile.password, "alice-secret");
    EXPECT_EQ(profile.genderText, "1");
    EXPECT_EQ(profile.userId, 5001);
    EXPECT_EQ(profile.faceId, 123);
    EXPECT_EQ(static_cast<uint32_t>(profile.experience), 0xFFFFFFFFu);
    EXPECT_EQ(profile.gameId, 32);
    EXPECT_EQ(profile.roomId, 9);
    EXPECT_EQ(profile.lobbyState, 2);
    EXPECT_EQ(profile.seatState, 3);
    EXPECT_EQ(profile.serverAddress, "x/localhost:5222");
}

TEST(LobbyRecords, TextsStopAtTheirFieldAndTheAddressAtTheView)
{
    std::vector<uint8_t> block = MakeBlock(0x264 + 8);
    // The account field is 30 bytes, 0x28 to 0x45, and the nickname begins right behind it at
    // 0x46. A read past the field would pull in the letters 'n'.
    std::memset(&block[0x28], 'a', 30);  // no zero in the account field
    std::memset(&block[0x46], 'n', 30);
    block[0x18] = 0;
    std::memset(&block[0x264], 'h', 8);  // the address runs to the end of the view
    tagLobbyProfile profile;
    ASSERT_TRUE(ReadLobbyProfile(block.data(), block.size(), profile));
    EXPECT_EQ(profile.account, std::string(30, 'a'));
    EXPECT_FALSE(profile.accountTerminated);
    EXPECT_EQ(profile.nickname, std::string(30, 'n'));
    EXPECT_EQ(profile.genderText, "0");
    EXPECT_EQ(profile.serverAddress, std::string(8, 'h'));

    // One byte short of the fixed part is refused outright, not read in part. A null pointer is
    // refused whatever size comes with it.
    EXPECT_FALSE(ReadLobbyProfile(block.data(), 0x263, profile)) << "a view shorter than the fixed part";
    EXPECT_FALSE(ReadLobbyProfile(nullptr, 0x1000, profile));
}

TEST(LobbyRecords, FriendListReportStartsWithAnAllZeroRecord)
{
    // No friends still gives one record, so the lobby also hears about a list that has become
    // empty.
    const std::vector<LobbyFriendRecord> empty = BuildFriendListReport({});
    ASSERT_EQ(empty.size(), 1u);
    const std::vector<uint8_t> zero(172, 0);
    EXPECT_EQ(std::memcmp(&empty[0], zero.data(), 172), 0);

    const std::vector<LobbyFriendRecord> two =
        BuildFriendListReport({{77, "bob"}, {-1, std::string(31, 'b')}, {5, std::string(40, 'c')}});
    // Three friends give four records: the all-zero one, then the friends in the order passed in.
    ASSERT_EQ(two.size(), 4u);
    EXPECT_EQ(std::memcmp(&two[0], zero.data(), 172), 0);
    // Byte for byte: userId, zero, 1, 128 zero bytes, the account and zeros after it.
    std::vector<uint8_t> expected(172, 0);
    expected[0] = 77;
    expected[8] = 1;
    // The account field runs from 0x8C to the end of the record: 140 + 32 = 172 bytes. 31
    // characters plus a zero are the most it holds.
    std::memcpy(&expected[0x8C], "bob", 3);
    EXPECT_EQ(std::memcmp(&two[1], expected.data(), 172), 0);

    const auto* bytes = reinterpret_cast<const uint8_t*>(&two[2]);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 0x8C)), std::string(31, 'b'));
    EXPECT_EQ(bytes[171], 0) << "an account of 31 bytes keeps the field's last byte zero";
    const auto* cut = reinterpret_cast<const uint8_t*>(&two[3]);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cut + 0x8C)), std::string(31, 'c')) << "cut to 31 bytes";
}

TEST(LobbyRecords, OutgoingRecordsLeaveUnlistedBytesZero)
{
    // Of the 50 characters 31 are kept, and byte 31 stays zero. The seat of -1 fills its four
    // bytes with 0xFF.
    const InvitationRecord invitation = MakeInvitationRecord(std::string(50, 'n'), 9, 32, 4, -1);
    std::vector<uint8_t> expected(44, 0);
    std::memset(&expected[0], 'n', 31);
    expected[0x20] = 9;
    expected[0x24] = 32;
    expected[0x26] = 4;
    std::memset(&expected[0x28], 0xFF, 4);
    EXPECT_EQ(std::memcmp(&invitation, expected.data(), 44), 0);

    const JoinGameRecord join = MakeJoinGameRecord(0x01020304, 0x0506, 0x0708);
    // Each byte value is different, so swapped fields or a wrong byte order would show. 0x01020304
    // is stored lowest byte first, as 4, 3, 2, 1.
    const uint8_t joinBytes[8] = {4, 3, 2, 1, 6, 5, 8, 7};
    EXPECT_EQ(std::memcmp(&join, joinBytes, 8), 0);
}

TEST(LobbyRecords, ProposalIsReadOnlyWithinItsSize)
{
    // Filled with 0xEE, not zero, so a reader that runs past a field picks up visible rubbish
    // instead of stopping by luck. The texts below therefore bring their own zero.
    std::vector<uint8_t> record(300, 0xEE);
    const int32_t userId = 42, experience = 100, faceId = 7;
    std::memcpy(&record[0], &userId, 4);
    std::memcpy(&record[4], &experience, 4);
    std::memcpy(&record[8], &faceId, 4);
    record[0x0C] = 0;
    std::memcpy(&record[0x8D], "carol\0", 6);
    std::memcpy(&record[0xAD], "卡罗\0", 5);
    tagFriendProposal read = ReadAddFriendProposal(record.data(), record.size());
    EXPECT_EQ(read.userId, 42);
    EXPECT_EQ(read.experience, 100);
    EXPECT_EQ(read.faceId, 7);
    EXPECT_EQ(read.genderText, "0");
    EXPECT_EQ(read.account, "carol");
    EXPECT_EQ(read.nickname, "卡罗");

    // Cut inside the account: what lies beyond the size is never read.
    read = ReadAddFriendProposal(record.data(), 0x90);
    EXPECT_EQ(read.account, "car");
    EXPECT_EQ(read.nickname, "");

    // A nickname without its zero is cut at its field.
    std::memset(&record[0xAD], 'z', 32);
    read = ReadAddFriendProposal(record.data(), record.size());
    EXPECT_EQ(read.nickname, std::string(32, 'z'));

    // A null record gives the default proposal even though the size claims 208 bytes.
    read = ReadAddFriendProposal(nullptr, 208);
    EXPECT_EQ(read.userId, 0);
    EXPECT_EQ(read.account, "");
}

TEST(LobbyRecords, NameTableTakesWholeRecordsOnly)
{
    // A table record is 34 bytes, a 16-bit id and a 32-byte name. 70 bytes hold two of them and 2
    // bytes over, just enough for a third id without a name.
    std::vector<uint8_t> data(70, 0);
    data[0] = 1;
    std::memcpy(&data[2], "大厅", 4);
    data[34] = 2;
    std::memset(&data[36], 'r', 32);  // a name filling its field
    data[68] = 3;                     // the start of a third record: ignored
    const std::vector<NameTableEntry> table = ReadNameTable(data.data(), data.size());
    ASSERT_EQ(table.size(), 2u);
    std::string name;
    ASSERT_TRUE(FindTableName(table, 1, name));
    EXPECT_EQ(name, "大厅");
    ASSERT_TRUE(FindTableName(table, 2, name));
    EXPECT_EQ(name, std::string(32, 'r'));
    EXPECT_FALSE(FindTableName(table, 3, name));
    // 33 bytes are one short of a single record, so the table is empty.
    EXPECT_TRUE(ReadNameTable(data.data(), 33).empty());
    EXPECT_TRUE(ReadNameTable(nullptr, 340).empty());
}

namespace {

// Keeps the names of the calls in order, along with the last table and proposal passed in.
struct CRecordingCommands : ILobbyCommands
{
    std::vector<std::string> calls;
    std::vector<NameTableEntry> table;
    tagFriendProposal proposal;
    void OnAddFriendProposal(const tagFriendProposal& p) override
    {
        calls.push_back("add");
        proposal = p;
    }
    void OnProfileChanged() override { calls.push_back("profile"); }
    void OnRoomNames(std::vector<NameTableEntry> t) override
    {
        calls.push_back("rooms");
        table = std::move(t);
    }
    void OnGameNames(std::vector<NameTableEntry> t) override
    {
        calls.push_back("games");
        table = std::move(t);
    }
    void OnSelfState() override { calls.push_back("state"); }
};

}  // namespace

TEST(LobbyBridge, EachCodeReachesItsCommand)
{
    const uint8_t bytes[70] = {1};
    struct Case
    {
        uint32_t code;
        const void* data;
        size_t size;
        bool known;
        const char* call;
    };
    // A code can be known and still cause no call: an add proposal with a null pointer or size 0
    // is dropped, yet reports true. A names code with a null pointer does make its call, with an
    // empty table. 3001 is a code the reporter sends, so it is unknown in this direction.
    const Case cases[] = {
        {1, bytes, 70, true, "add"},      {1, nullptr, 208, true, ""},     {1, bytes, 0, true, ""},
        {2, nullptr, 0, true, "profile"}, {3, bytes, 4, true, "profile"},  {4, nullptr, 0, true, "profile"},
        {5, bytes, 70, true, "rooms"},    {5, nullptr, 70, true, "rooms"}, {6, bytes, 34, true, "games"},
        {7, nullptr, 0, true, "state"},   {0, bytes, 4, false, ""},        {8, bytes, 4, false, ""},
        {3001, bytes, 4, false, ""},
    };
    for (const Case& c : cases) {
        CRecordingCommands commands;
        EXPECT_EQ(DispatchLobbyCommand(c.code, c.data, c.size, commands), c.known) << "code " << c.code;
        // The first call, or empty if there was none, to match the empty string in the table.
        const std::string got = commands.calls.empty() ? "" : commands.calls[0];
        EXPECT_EQ(got, c.call) << "code " << c.code << " size " << c.size;
        EXPECT_LE(commands.calls.size(), 1u);
        if (c.code == 5 && !c.data) {
            EXPECT_TRUE(commands.table.empty()) << "a null record reads as no bytes";
        }
    }
}

TEST(LobbyBridge, OwnPanelChangesOnlyWithNicknameAvatarOrExperience)
{
    // The block matches the arguments "n", 3 and 10 at first; each later check changes exactly one
    // of them.
    tagLobbyProfile block;
    block.nickname = "n";
    block.faceId = 3;
    block.experience = 10;
    block.gameId = 9;  // not shown on the panel
    EXPECT_FALSE(OwnPanelChanged(block, "n", 3, 10));
    EXPECT_TRUE(OwnPanelChanged(block, "m", 3, 10));
    EXPECT_TRUE(OwnPanelChanged(block, "n", 4, 10));
    EXPECT_TRUE(OwnPanelChanged(block, "n", 3, 11));
}

namespace {

struct CRecordingLink : ILobbyLink
{
    struct Sent
    {
        uint32_t code;
        std::vector<uint8_t> bytes;
    };
    std::vector<Sent> sent;
    void Send(uint32_t code, const void* data, uint32_t size) override
    {
        const auto* begin = static_cast<const uint8_t*>(data);
        // Copies the bytes, so a record can still be examined after Send has returned and the
        // sender's buffer is gone.
        sent.push_back({code, std::vector<uint8_t>(begin, begin + size)});
    }
};

}  // namespace

TEST(LobbyBridge, ReporterSendsEachRecordWithItsCodeAndSize)
{
    CRecordingLink link;
    CLobbyReporter reporter(link);
    reporter.Ready();
    reporter.FriendList({{1, "a"}, {2, "b"}});
    reporter.JoinGame(1, 2, 3);
    reporter.Invited("n", 1, 2, 3, 0);
    reporter.NoticeClosed();
    // The friend list goes out as three messages of code 3000, the all-zero record and one for
    // each of the two friends. Every record travels in a message of its own.
    const uint32_t codes[] = {3001, 3000, 3000, 3000, 3002, 3003, 3004};
    const size_t sizes[] = {4, 172, 172, 172, 8, 44, 4};
    ASSERT_EQ(link.sent.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(link.sent[i].code, codes[i]) << i;
        EXPECT_EQ(link.sent[i].bytes.size(), sizes[i]) << i;
    }
    // Ready and NoticeClosed have nothing to tell beyond their code, and carry four zero bytes.
    EXPECT_EQ(link.sent[0].bytes, std::vector<uint8_t>(4, 0));
    EXPECT_EQ(link.sent[6].bytes, std::vector<uint8_t>(4, 0));
    EXPECT_EQ(link.sent[1].bytes, std::vector<uint8_t>(172, 0));
    // Index 3 is the second friend: index 0 is Ready, 1 the all-zero record and 2 the friend "a".
    EXPECT_EQ(link.sent[3].bytes[0], 2);
    EXPECT_EQ(link.sent[3].bytes[0x8C], 'b');
}
