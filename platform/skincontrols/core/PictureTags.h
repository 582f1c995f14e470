// Picture tags in text: "<001>" to "<NNN>" stand for the pictures of a folder (the
// skinned rich edit shows them as pictures and gives them back as tags). Window-free.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kPictureTagLength = 5;  // '<', three digits, '>'
constexpr int kMaxPictureTags = 999;

struct tagPictureTag
{
    size_t offset = 0;  // of the '<'
    int number = 0;     // 1 to the count
};

// The tags "<001>" to the count's in `text`, in order, by the offset of their '<' in UTF-16 units.
std::vector<tagPictureTag> FindPictureTags(std::u16string_view text, int count);

// "<001>" for 1; empty outside 1 to kMaxPictureTags.
std::string PictureTagText(int number);

// The number of a whole tag "<ddd>" within 1 to `count`, else 0.
int PictureTagNumber(const std::string& tag, int count);
