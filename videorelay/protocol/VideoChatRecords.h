// The records camroom exchanges with its host program through WM_COPYDATA.
// Little-endian and byte-packed; every byte no field fills is zero.
#pragma once

#include <cstddef>
#include <cstdint>

// COPYDATASTRUCT.dwData of the three kinds.
enum : std::uint32_t
{
    VCHAT_EVENT = 2008,       // relay to host, tagVideoChatEvent (+ frame pixels)
    VCHAT_CMD_LINK = 200901,  // host to relay, link layout
    VCHAT_CMD_ROOM = 2009,    // host to relay, room layout (the event layout)
};

// Event types (types 4, 6, 8 and 9 are never sent).
enum : std::uint16_t
{
    VCHAT_EVENT_VIDEO_FRAME = 1,
    VCHAT_EVENT_AUDIO_LEVEL = 2,
    VCHAT_EVENT_ENTER_RESULT = 3,
    VCHAT_EVENT_USER_IN_ROOM = 5,
    VCHAT_EVENT_ONLINE_USERS = 7,
    VCHAT_EVENT_CAMERA_STATE = 10,
};

// Link sub-commands.
enum : std::uint16_t
{
    VCHAT_LINK_START = 15,
    VCHAT_LINK_STOP = 16,
    VCHAT_LINK_LEAVE_ROOM = 17,
};

// Room sub-commands.
enum : std::uint16_t
{
    VCHAT_ROOM_CAMERA = 8,
    VCHAT_ROOM_MICROPHONE = 9,
    VCHAT_ROOM_ENTER = 11,
};

#pragma pack(push, 1)

// The layout of BITMAPINFOHEADER, so the portable code needs no windows.h.
struct tagFrameHeader
{
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};
static_assert(sizeof(tagFrameHeader) == 40, "tagFrameHeader must match BITMAPINFOHEADER");

// Offsets 0x10..0x63 of the 100-byte record, as every type but 7 uses them.
struct tagVideoChatEventFields
{
    std::uint32_t value;          // 0x10 audio level, camera state
    std::uint8_t reserved14[28];  // 0x14
    std::uint32_t flag;           // 0x30 1 (types 2, 3), entered flag (type 5); open flag (room 8, 9)
    std::uint32_t window;         // 0x34 zero in events; host window (room 11)
    tagFrameHeader header;        // 0x38 frame header (type 1)
    std::uint32_t frameLength;    // 0x60 frame length (type 1)
};
static_assert(sizeof(tagVideoChatEventFields) == 84, "tagVideoChatEventFields is 84 bytes");

// The 100-byte event record; the room command uses the same frame.
struct tagVideoChatEvent
{
    std::uint16_t one;         // 0x00 always 1
    std::uint16_t type;        // 0x02 event type; sub-command of a room command
    std::uint32_t userId;      // 0x04
    std::uint32_t userCount;   // 0x08 (type 7)
    std::uint32_t roomNumber;  // 0x0C zero in events; room number (room 11)
    union
    {
        tagVideoChatEventFields fields;
        std::uint32_t userIds[21];  // 0x10..0x63 (type 7)
    } body;
};
static_assert(sizeof(tagVideoChatEvent) == 100, "tagVideoChatEvent is 100 bytes");
static_assert(offsetof(tagVideoChatEvent, body) == 0x10, "body starts at 0x10");

const std::size_t kVideoChatEventSize = sizeof(tagVideoChatEvent);
const std::uint32_t kMaxEventUserIds = 21;

// The link layout of tagVideoChatCommand; the server text follows at 0x99, NUL-terminated.
struct tagVideoChatLinkCommand
{
    std::uint16_t notRead00;     // 0x00
    std::uint16_t subCommand;    // 0x02 15 start, 16 stop, 17 leave room
    std::uint32_t userId;        // 0x04 (15)
    std::uint32_t notRead08;     // 0x08
    std::uint16_t roomNumber;    // 0x0C (17)
    std::uint16_t notRead0E;     // 0x0E
    std::uint32_t port;          // 0x10 (15)
    std::uint8_t enable;         // 0x14 (15)
    std::uint16_t roomBase;      // 0x15 (15), unaligned
    std::uint8_t notRead17[30];  // 0x17
    char password[100];          // 0x35 (15), only the first 15 bytes count
};
static_assert(sizeof(tagVideoChatLinkCommand) == 0x99, "the server text starts at 0x99");
static_assert(offsetof(tagVideoChatLinkCommand, roomBase) == 0x15, "room base at 0x15");
static_assert(offsetof(tagVideoChatLinkCommand, password) == 0x35, "password at 0x35");

// tagVideoChatCommand names either layout; the kind (dwData) tells which.
union tagVideoChatCommand
{
    tagVideoChatLinkCommand link;
    tagVideoChatEvent room;
};
static_assert(sizeof(tagVideoChatCommand) == 0x99, "the larger layout is the link one");

#pragma pack(pop)

static_assert(offsetof(tagVideoChatEvent, body.fields.flag) == 0x30, "flag at 0x30");
static_assert(offsetof(tagVideoChatEvent, body.fields.window) == 0x34, "window at 0x34");
static_assert(offsetof(tagVideoChatEvent, body.fields.header) == 0x38, "header at 0x38");
static_assert(offsetof(tagVideoChatEvent, body.fields.frameLength) == 0x60, "length at 0x60");

// Frames longer than this are scaled to 176 x 144 before they are sent.
const std::uint32_t kMaxPassedFrameBytes = 230400;
const int kScaledFrameWidth = 176;
const int kScaledFrameHeight = 144;
const std::uint32_t kScaledFrameBytes = kScaledFrameWidth * kScaledFrameHeight * 3;  // 76,032
