#pragma once

#include <cstdint>

// One mahjong tile in one byte: suit in the high four bits, value in the low four (server code).
class CTileCode
{
public:
    CTileCode() = default;
    explicit CTileCode(uint8_t code) : m_code(code) {}

    static CTileCode Make(int suit, int value)
    {
        return CTileCode(static_cast<uint8_t>(((suit & 0x0F) << 4) | (value & 0x0F)));
    }

    uint8_t Get() const { return m_code; }
    int Suit() const { return m_code >> 4; }
    int Value() const { return m_code & 0x0F; }

    int operator==(const CTileCode& other) const { return m_code == other.m_code ? 1 : 0; }
    int operator!=(const CTileCode& other) const { return m_code != other.m_code ? 1 : 0; }

    // The views, voices and counters use the display code: the suit nibble less one, 0 stays 0.
    static uint8_t ToDisplay(uint8_t wire)
    {
        if (wire == 0)
            return 0;
        return static_cast<uint8_t>(((((wire >> 4) - 1) & 0x0F) << 4) | (wire & 0x0F));
    }
    static uint8_t FromDisplay(uint8_t display)
    {
        if (display == 0)
            return 0;
        return static_cast<uint8_t>((((display & 0xF0) + 0x10) & 0xF0) | (display & 0x0F));
    }

private:
    uint8_t m_code = 0;
};

static_assert(sizeof(CTileCode) == 1, "a tile is one byte");
