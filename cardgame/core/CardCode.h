#pragma once
#include <cstdint>

// One word card in one byte: kind in the high four bits (1 small 一..十, 2 big 壹..拾),
// rank 1 to 10 in the low four. 0 is no card.
class CCardCode
{
public:
    enum : uint8_t
    {
        KIND_SMALL = 1,
        KIND_BIG = 2
    };

    constexpr CCardCode() : m_value(0) {}
    constexpr explicit CCardCode(uint8_t raw) : m_value(raw) {}

    // The kind is not masked: only the rank is kept to its four bits.
    static constexpr CCardCode Make(uint8_t kind, uint8_t rank)
    {
        return CCardCode(static_cast<uint8_t>((kind << 4) | (rank & 0x0F)));
    }

    constexpr void SetZero() { m_value = 0; }
    constexpr uint8_t Byte() const { return m_value; }
    constexpr uint8_t Kind() const { return static_cast<uint8_t>(m_value >> 4); }
    constexpr uint8_t Rank() const { return static_cast<uint8_t>(m_value & 0x0F); }
    constexpr bool IsZero() const { return m_value == 0; }

    // The card n ranks away within the same kind; the low four bits change, the kind stays.
    constexpr CCardCode Offset(int n) const
    {
        return CCardCode(static_cast<uint8_t>((m_value & 0xF0) | ((Rank() + n) & 0x0F)));
    }

    friend constexpr bool operator==(CCardCode a, CCardCode b) { return a.m_value == b.m_value; }
    friend constexpr bool operator!=(CCardCode a, CCardCode b) { return a.m_value != b.m_value; }

private:
    uint8_t m_value;
};
static_assert(sizeof(CCardCode) == 1, "a card travels as one byte");
