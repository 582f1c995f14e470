// Helpers for comparing records byte for byte with a zero-filled reference.
#pragma once

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& bytes, std::size_t offset, std::uint16_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}
inline void Put32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A zeroed 100-byte event with 1 at 0x00 and the type at 0x02.
inline Bytes ReferenceEvent(std::uint16_t type)
{
    Bytes bytes(100, 0);
    Put16(bytes, 0x00, 1);
    Put16(bytes, 0x02, type);
    return bytes;
}

template <typename T>
Bytes BytesOf(const T& record)
{
    Bytes bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// "" when equal, else the first differing offset with both values.
inline std::string FirstDifference(const Bytes& got, const Bytes& expected)
{
    std::ostringstream out;
    if (got.size() != expected.size()) {
        out << "size: got " << got.size() << ", expected " << expected.size();
        return out.str();
    }
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] != expected[i]) {
            out << "byte 0x" << std::hex << i << ": got 0x" << int(got[i]) << ", expected 0x" << int(expected[i]);
            return out.str();
        }
    }
    return "";
}
