// The records the messenger and the lobby exchange: the shared block the lobby fills, and every
// copy-data record in both directions. They are packed, little-endian and of fixed width, with
// window handles as 32-bit values, so the 64-bit messenger and a 32-bit lobby agree byte for
// byte. Readers look only within the bytes they are given; every record built here has each byte
// that no field fills set to zero.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)

// The fixed part of the lobby's shared block; the server address follows at 0x264 and runs to
// the end of the mapping.
struct LobbyShareBlock
{
    uint32_t lobbyWindow;
    uint32_t friendsWindow;
    uint32_t friendsShown;
    int32_t userId;
    int32_t faceId;
    int32_t experience;
    uint8_t gender;
    uint8_t unused19;
    uint16_t gameId;
    uint16_t roomId;
    uint16_t unused1E;
    int32_t lobbyState;
    int32_t seatState;
    char account[30];
    char nickname[30];
    char password[512];
};

// HOSTMSG_FRIEND_LIST: one contact of the friends list.
struct LobbyFriendRecord
{
    int32_t userId;
    int32_t zero04;
    int32_t one;
    uint8_t zero0C[128];
    char account[32];
};

// HOSTMSG_JOIN_GAME.
struct JoinGameRecord
{
    int32_t userId;
    uint16_t gameId;
    uint16_t roomId;
};

// HOSTMSG_INVITED.
struct InvitationRecord
{
    char inviterNickname[32];
    int32_t userId;
    uint16_t gameId;
    uint16_t roomId;
    int32_t seatHint;
};

// HOSTCMD_ADD_FRIEND.
struct AddFriendProposal
{
    int32_t userId;
    int32_t experience;
    int32_t faceId;
    uint8_t gender;
    uint8_t unread0D[128];
    char account[32];
    char nickname[32];
    uint8_t unreadCD[3];
};

// HOSTCMD_ROOM_NAMES and HOSTCMD_GAME_NAMES: one entry of a name table.
struct NameTableEntry
{
    uint16_t id;
    char name[32];
};

#pragma pack(pop)

static_assert(sizeof(LobbyShareBlock) == 0x264, "the server address starts at 0x264");
static_assert(offsetof(LobbyShareBlock, friendsShown) == 0x08);
static_assert(offsetof(LobbyShareBlock, gender) == 0x18);
static_assert(offsetof(LobbyShareBlock, gameId) == 0x1A);
static_assert(offsetof(LobbyShareBlock, roomId) == 0x1C);
static_assert(offsetof(LobbyShareBlock, lobbyState) == 0x20);
static_assert(offsetof(LobbyShareBlock, seatState) == 0x24);
static_assert(offsetof(LobbyShareBlock, account) == 0x28);
static_assert(offsetof(LobbyShareBlock, nickname) == 0x46);
static_assert(offsetof(LobbyShareBlock, password) == 0x64);
static_assert(sizeof(LobbyFriendRecord) == 172);
static_assert(offsetof(LobbyFriendRecord, one) == 0x08);
static_assert(offsetof(LobbyFriendRecord, account) == 0x8C);
static_assert(sizeof(JoinGameRecord) == 8);
static_assert(offsetof(JoinGameRecord, roomId) == 0x06);
static_assert(sizeof(InvitationRecord) == 44);
static_assert(offsetof(InvitationRecord, userId) == 0x20);
static_assert(offsetof(InvitationRecord, gameId) == 0x24);
static_assert(offsetof(InvitationRecord, roomId) == 0x26);
static_assert(offsetof(InvitationRecord, seatHint) == 0x28);
static_assert(sizeof(AddFriendProposal) == 208);
static_assert(offsetof(AddFriendProposal, gender) == 0x0C);
static_assert(offsetof(AddFriendProposal, account) == 0x8D);
static_assert(offsetof(AddFriendProposal, nickname) == 0xAD);
static_assert(sizeof(NameTableEntry) == 34);

const size_t kServerAddressOffset = sizeof(LobbyShareBlock);

// Copy-data codes from the messenger to the lobby.
enum : uint32_t
{
    HOSTMSG_FRIEND_LIST = 3000,
    HOSTMSG_READY = 3001,
    HOSTMSG_JOIN_GAME = 3002,
    HOSTMSG_INVITED = 3003,
    HOSTMSG_NOTICE_CLOSED = 3004,
};

// Copy-data codes from the lobby to the friends window.
enum : uint32_t
{
    HOSTCMD_ADD_FRIEND = 1,
    HOSTCMD_PROFILE_CHANGED = 2,  // 2, 3 and 4 alike
    HOSTCMD_PROFILE_CHANGED_LAST = 4,
    HOSTCMD_ROOM_NAMES = 5,
    HOSTCMD_GAME_NAMES = 6,
    HOSTCMD_SELF_STATE = 7,
};

// The lobby's WM_CLOSE parameter that ends the messenger.
const uint32_t HOST_CLOSE_CODE = 55;

// A text field read up to its terminating zero, never beyond the field.
std::string ReadFieldText(const char* field, size_t fieldSize);
// Whether the field holds its terminating zero.
bool FieldIsTerminated(const char* field, size_t fieldSize);
// Copies at most fieldSize - 1 bytes of text and zero-fills the rest of the field.
void WriteFieldText(char* field, size_t fieldSize, const std::string& text);

// What the messenger reads from the block at start-up and when the lobby says it changed.
struct tagLobbyProfile
{
    std::string account;
    bool accountTerminated = false;  // false: the account fills its whole field
    std::string password;
    std::string nickname;
    std::string genderText;
    int32_t userId = 0;
    int32_t faceId = 0;
    int32_t experience = 0;
    uint16_t gameId = 0;
    uint16_t roomId = 0;
    int32_t lobbyState = 0;
    int32_t seatState = 0;
    std::string serverAddress;
};

// Reads a mapped view of `viewSize` bytes; false when it is too small to hold the fixed part.
bool ReadLobbyProfile(const void* view, size_t viewSize, tagLobbyProfile& profile);

// The friends-list report: the all-zero record that starts a new list, then one record per
// contact in the given order (accounts cut to 31 bytes).
struct tagReportedFriend
{
    int32_t userId;
    std::string account;
};
std::vector<LobbyFriendRecord> BuildFriendListReport(const std::vector<tagReportedFriend>& friends);

JoinGameRecord MakeJoinGameRecord(int32_t userId, uint16_t gameId, uint16_t roomId);
InvitationRecord MakeInvitationRecord(const std::string& inviterNickname, int32_t userId, uint16_t gameId,
                                      uint16_t roomId, int32_t seatHint);

// A lobby's proposal as the messenger uses it. Only the first min(size, 208) bytes are read; a
// null record reads as all zero.
struct tagFriendProposal
{
    int32_t userId = 0;
    int32_t experience = 0;
    int32_t faceId = 0;
    std::string genderText;
    std::string account;
    std::string nickname;
};
tagFriendProposal ReadAddFriendProposal(const void* data, size_t size);

// The whole records of a name table, in order; a trailing partial record is ignored.
std::vector<NameTableEntry> ReadNameTable(const void* data, size_t size);
// The name of the first entry with the id, or false.
bool FindTableName(const std::vector<NameTableEntry>& table, uint16_t id, std::string& name);
