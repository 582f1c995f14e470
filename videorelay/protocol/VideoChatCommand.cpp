/*
 * Turns raw command records from the host into plain structs. Both decoders work alike: they wrap
 * the block in a bounded reader, fetch the sub-command from its first four bytes, then check that
 * the record reaches the last field this sub-command uses before reading those fields. Results
 * gather in a local struct that is copied out at the end, so a refused record leaves the caller's
 * struct as it was.
 */
#include "VideoChatCommand.h"

#include <cstring>

#include "VideoChatRecords.h"

namespace {

// One bounded reader over a command record; every read checks the end first.
class RecordReader
{
public:
    // Null data counts as size 0 whatever size was passed, so the first Holds check refuses it.
    RecordReader(const void* data, std::size_t size)
        : m_bytes(static_cast<const std::uint8_t*>(data)), m_size(data ? size : 0)
    {}

    bool Holds(std::size_t end) const { return end <= m_size; }

    // Does no check itself: the caller must already have passed Holds for offset + sizeof(T).
    // Copying with memcpy also allows unaligned fields such as roomBase at 0x15.
    template <typename T>
    T Read(std::size_t offset) const
    {
        T value{};
        std::memcpy(&value, m_bytes + offset, sizeof value);
        return value;
    }

    const std::uint8_t* At(std::size_t offset) const { return m_bytes + offset; }
    std::size_t Size() const { return m_size; }

private:
    const std::uint8_t* m_bytes;
    std::size_t m_size;
};

const std::size_t kServerOffset = offsetof(tagVideoChatLinkCommand, password) + 100;  // 0x99
const std::size_t kPasswordOffset = offsetof(tagVideoChatLinkCommand, password);
const std::size_t kPasswordBytesUsed = 15;

}  // namespace

bool DecodeLinkCommand(const void* data, std::size_t size, LinkCommand& command)
{
    RecordReader reader(data, size);
    if (!reader.Holds(4))
        return false;
    LinkCommand decoded;
    decoded.subCommand = reader.Read<std::uint16_t>(offsetof(tagVideoChatLinkCommand, subCommand));
    switch (decoded.subCommand) {
    case VCHAT_LINK_START: {
        // The server text must end inside the record.
        if (!reader.Holds(kServerOffset + 1))
            return false;
        const void* server = reader.At(kServerOffset);
        const void* end = std::memchr(server, 0, reader.Size() - kServerOffset);
        if (!end)
            return false;
        decoded.server.assign(static_cast<const char*>(server), static_cast<const char*>(end));
        decoded.userId = reader.Read<std::uint32_t>(offsetof(tagVideoChatLinkCommand, userId));
        decoded.port = reader.Read<std::uint32_t>(offsetof(tagVideoChatLinkCommand, port));
        decoded.enable = reader.Read<std::uint8_t>(offsetof(tagVideoChatLinkCommand, enable));
        if (decoded.port == 0)
            decoded.enable = 0;
        decoded.roomBase = reader.Read<std::uint16_t>(offsetof(tagVideoChatLinkCommand, roomBase));
        // The field may hold no zero within its first 15 bytes, so the terminator is written
        // separately into the sixteenth.
        std::memcpy(decoded.password.data(), reader.At(kPasswordOffset), kPasswordBytesUsed);
        decoded.password[kPasswordBytesUsed] = '\0';
        break;
    }
    case VCHAT_LINK_STOP:
        break;
    case VCHAT_LINK_LEAVE_ROOM:
        if (!reader.Holds(offsetof(tagVideoChatLinkCommand, roomNumber) + 2))
            return false;
        decoded.roomNumber = reader.Read<std::uint16_t>(offsetof(tagVideoChatLinkCommand, roomNumber));
        break;
    default:
        return false;
    }
    command = decoded;
    return true;
}

bool DecodeRoomCommand(const void* data, std::size_t size, RoomCommand& command)
{
    RecordReader reader(data, size);
    if (!reader.Holds(4))
        return false;
    RoomCommand decoded;
    decoded.subCommand = reader.Read<std::uint16_t>(offsetof(tagVideoChatEvent, type));
    switch (decoded.subCommand) {
    case VCHAT_ROOM_CAMERA:
    case VCHAT_ROOM_MICROPHONE:
        // The flag ends at 0x34, so 52 bytes are enough here; entering a room needs 56 because the
        // window follows the flag.
        if (!reader.Holds(offsetof(tagVideoChatEvent, body.fields.flag) + 4))
            return false;
        decoded.userId = reader.Read<std::int32_t>(offsetof(tagVideoChatEvent, userId));
        decoded.openFlag = reader.Read<std::uint32_t>(offsetof(tagVideoChatEvent, body.fields.flag));
        break;
    case VCHAT_ROOM_ENTER:
        if (!reader.Holds(offsetof(tagVideoChatEvent, body.fields.window) + 4))
            return false;
        decoded.roomNumber = reader.Read<std::uint32_t>(offsetof(tagVideoChatEvent, roomNumber));
        decoded.hostWindow = reader.Read<std::uint32_t>(offsetof(tagVideoChatEvent, body.fields.window));
        break;
    default:
        return false;
    }
    command = decoded;
    return true;
}

// Base 7 and number 42 give 7043. The largest base contributes 65,535,000, well within int.
int RoomIdOf(std::uint16_t roomBase, int roomNumber) { return static_cast<int>(roomBase) * 1000 + roomNumber + 1; }
