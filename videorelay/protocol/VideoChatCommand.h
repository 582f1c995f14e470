// Decoding of the host's copy-data commands. Every reader stays inside cbData: a command too
// short for the fields its sub-command uses is ignored, and so is a start command whose server
// text has no terminating zero inside the record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct LinkCommand
{
    std::uint16_t subCommand = 0;
    std::uint32_t userId = 0;
    std::uint16_t roomNumber = 0;
    std::uint32_t port = 0;
    std::uint8_t enable = 0;  // already 0 when the port is 0
    std::uint16_t roomBase = 0;
    std::array<char, 16> password{};  // the first 15 bytes of the field, zero-terminated
    std::string server;
};

struct RoomCommand
{
    std::uint16_t subCommand = 0;
    std::int32_t userId = 0;  // -1 is the relay's own
    std::uint32_t roomNumber = 0;
    std::uint32_t openFlag = 0;
    std::uint32_t hostWindow = 0;  // a 32-bit window handle
};

// True when `data` holds a link command with sub-command 15, 16 or 17 and all its fields.
bool DecodeLinkCommand(const void* data, std::size_t size, LinkCommand& command);
// True when `data` holds a room command with sub-command 8, 9 or 11 and all its fields.
bool DecodeRoomCommand(const void* data, std::size_t size, RoomCommand& command);

// The room id the room service knows: base * 1000 + number + 1.
int RoomIdOf(std::uint16_t roomBase, int roomNumber);
