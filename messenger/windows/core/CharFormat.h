// The chat font as the rich edit takes it: the 60-byte character format that travels inside
// every chat body, and the 84-byte form that shows text. Byte for byte the platform's ANSI
// CHARFORMAT and CHARFORMAT2 (the windows code checks that), in fixed-width types.
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct tagCharFormat60
{
    uint32_t cbSize;
    uint32_t dwMask;
    uint32_t dwEffects;
    int32_t yHeight;
    int32_t yOffset;
    uint32_t crTextColor;
    uint8_t bCharSet;
    uint8_t bPitchAndFamily;
    char szFaceName[32];
    uint8_t padding[2];
};

struct tagCharFormat84
{
    tagCharFormat60 base;
    uint16_t wWeight;
    int16_t sSpacing;
    uint32_t crBackColor;
    uint32_t lcid;
    uint32_t dwReserved;
    int16_t sStyle;
    uint16_t wKerning;
    uint8_t bUnderlineType;
    uint8_t bAnimation;
    uint8_t bRevAuthor;
    uint8_t bReserved1;
};
#pragma pack(pop)

static_assert(sizeof(tagCharFormat60) == 60);
static_assert(offsetof(tagCharFormat60, yHeight) == 12);
static_assert(offsetof(tagCharFormat60, crTextColor) == 20);
static_assert(offsetof(tagCharFormat60, bCharSet) == 24);
static_assert(offsetof(tagCharFormat60, szFaceName) == 26);
static_assert(sizeof(tagCharFormat84) == 84);

// Mask and effect bits, as the rich edit numbers them.
enum : uint32_t
{
    CHARFORMAT_BOLD = 0x00000001,
    CHARFORMAT_ITALIC = 0x00000002,
    CHARFORMAT_UNDERLINE = 0x00000004,
    CHARFORMAT_STRIKEOUT = 0x00000008,
    CHARFORMAT_CHARSET = 0x08000000,
    CHARFORMAT_OFFSET = 0x10000000,
    CHARFORMAT_FACE = 0x20000000,
    CHARFORMAT_COLOR = 0x40000000,
    CHARFORMAT_SIZE = 0x80000000,
};

const uint8_t kChineseCharset = 136;

// The 84-byte form of a 60-byte format: only the fields the source's mask names are taken,
// with 宋体, character set 136, black, 260 twips and no offset in place of the others.
void ToCharFormat2(tagCharFormat84& target, const tagCharFormat60& source);
