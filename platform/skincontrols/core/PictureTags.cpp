/*
 * Finds picture tags in UTF-16 text and converts single tags to and from numbers. One template
 * matcher serves both character types; it reads five characters unchecked, so its callers test the
 * length first.
 */
#include "PictureTags.h"

#include <cstdio>

namespace {

template <typename Char>
bool IsDigit(Char c)
{
    return c >= '0' && c <= '9';
}

// The number of the tag at text[0..4], or 0.
template <typename Char>
int TagAt(const Char* text, int count)
{
    if (text[0] != '<' || text[4] != '>' || !IsDigit(text[1]) || !IsDigit(text[2]) || !IsDigit(text[3]))
        return 0;
    // "<012>" gives 0 + 10 + 2 = 12, which becomes 0 when count is 10.
    const int number = (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
    return number >= 1 && number <= count ? number : 0;
}

}  // namespace

std::vector<tagPictureTag> FindPictureTags(std::u16string_view text, int count)
{
    std::vector<tagPictureTag> tags;
    size_t at = 0;
    while (at + kPictureTagLength <= text.size()) {
        if (const int number = TagAt(text.data() + at, count)) {
            tags.push_back(tagPictureTag{at, number});
            at += kPictureTagLength;
        } else {
            // Advancing by one unit finds the tag at offset 1 in "<<001>".
            ++at;
        }
    }
    return tags;
}

std::string PictureTagText(int number)
{
    if (number < 1 || number > kMaxPictureTags)
        return std::string();
    char tag[8];
    // Five characters and the terminator fit in the 8 bytes.
    std::snprintf(tag, sizeof tag, "<%03d>", number);
    return tag;
}

int PictureTagNumber(const std::string& tag, int count)
{
    return tag.size() == kPictureTagLength ? TagAt(tag.data(), count) : 0;
}
