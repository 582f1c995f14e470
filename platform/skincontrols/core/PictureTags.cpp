#include "PictureTags.h"

#include <cstdio>

namespace {

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of the tag at text[0..4], or 0.
int TagAt(const char* text, int count)
{
    if (text[0] != '<' || text[4] != '>' || !IsDigit(text[1]) || !IsDigit(text[2]) || !IsDigit(text[3]))
        return 0;
    const int number = (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
    return number >= 1 && number <= count ? number : 0;
}

}  // namespace

std::vector<tagPictureTag> FindPictureTags(const char* text, size_t length, int count)
{
    std::vector<tagPictureTag> tags;
    if (!text)
        return tags;
    size_t at = 0;
    while (at < length) {
        if (IsLeadByte(static_cast<unsigned char>(text[at]))) {
            at += 2;
            continue;
        }
        if (length - at >= kPictureTagLength) {
            if (const int number = TagAt(text + at, count)) {
                tags.push_back(tagPictureTag{at, number});
                at += kPictureTagLength;
                continue;
            }
        }
        ++at;
    }
    return tags;
}

std::string PictureTagText(int number)
{
    if (number < 1 || number > kMaxPictureTags)
        return std::string();
    char tag[8];
    std::snprintf(tag, sizeof tag, "<%03d>", number);
    return tag;
}

int PictureTagNumber(const std::string& tag, int count)
{
    return tag.size() == kPictureTagLength ? TagAt(tag.data(), count) : 0;
}
