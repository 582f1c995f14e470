/*
 * Hashes a name bytewise through a table built at compile time.
 */
#include "SoundName.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t value = n;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[n] = value;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

// Shifting left through a reflected table does not give the standard CRC-32, so a library's CRC
// cannot replace it.
uint32_t HashSoundName(const char* name, size_t length)
{
    uint32_t hash = 0;
    for (size_t i = 0; i < length; ++i)
        hash = ((hash << 8) | static_cast<unsigned char>(name[i])) ^ kCrcTable[hash >> 24];
    return hash;
}
