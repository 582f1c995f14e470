// The key under which the sound player keeps a sound: a 32-bit hash of the sound's name.
#pragma once
#include <cstddef>
#include <cstdint>

// h := ((h << 8) | b) XOR T[h >> 24] for each byte b in order, with T the CRC-32 table of the
// reflected polynomial 0xEDB88320; names of up to three bytes hash to their own bytes.
uint32_t HashSoundName(const char* name, size_t length);
