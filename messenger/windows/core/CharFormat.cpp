/*
 * Builds the 84-byte format for the rich edit by filling its 60-byte base field by field, each
 * from the source or from a default. It leaves cbSize and the fields after the base as the caller
 * set them.
 */
#include "CharFormat.h"

#include <cstring>
#include <initializer_list>

namespace {

const char kDefaultFace[] = "宋体";
const int32_t kDefaultTwips = 260;

}  // namespace

void ToCharFormat2(tagCharFormat84& target, const tagCharFormat60& source)
{
    tagCharFormat60& out = target.base;
    out.dwEffects = 0;
    out.dwMask = CHARFORMAT_FACE;
    std::memset(out.szFaceName, 0, sizeof out.szFaceName);
    // Copying 31 bytes leaves the zeroed last byte as terminator, even when the source face fills
    // all 32.
    if (source.dwMask & CHARFORMAT_FACE)
        std::memcpy(out.szFaceName, source.szFaceName, sizeof out.szFaceName - 1);
    else
        std::memcpy(out.szFaceName, kDefaultFace, sizeof kDefaultFace);
    out.dwMask |= CHARFORMAT_CHARSET;
    out.bCharSet = (source.dwMask & CHARFORMAT_CHARSET) ? source.bCharSet : kChineseCharset;
    out.dwMask |= CHARFORMAT_COLOR;
    out.crTextColor = (source.dwMask & CHARFORMAT_COLOR) ? source.crTextColor : 0;
    out.dwMask |= CHARFORMAT_SIZE;
    out.yHeight = (source.dwMask & CHARFORMAT_SIZE) ? source.yHeight : kDefaultTwips;
    out.dwMask |= CHARFORMAT_OFFSET;
    out.yOffset = (source.dwMask & CHARFORMAT_OFFSET) ? source.yOffset : 0;
    out.bPitchAndFamily = source.bPitchAndFamily;
    for (uint32_t bit : {CHARFORMAT_BOLD, CHARFORMAT_ITALIC, CHARFORMAT_UNDERLINE, CHARFORMAT_STRIKEOUT}) {
        if (source.dwMask & bit) {
            out.dwMask |= bit;
            // An effect set without its mask bit is dropped.
            out.dwEffects |= source.dwEffects & bit;
        }
    }
}
