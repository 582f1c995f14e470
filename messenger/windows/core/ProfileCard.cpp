/*
 * Takes a peer's card event in, and gives out the texts and numbers the profile dialog draws.
 * Texts pass through PlainText once, when the card is built, so the label texts can join them to
 * their captions without checking again. Numbers go through one clamped reader, each caller giving
 * the range it can hold.
 */
#include "ProfileCard.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "Level.h"
#include "SdkEvent.h"

namespace {

// 0x80 and 0xFF start no pair, so they count as single bytes.
bool IsGbkLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

std::string Field(const std::string& text) { return PlainText(text, kProfileFieldBytes); }

// The number of an integer text held within [low, high].
long long NumberOf(const std::string& text, long long low, long long high)
{
    // strtoll sets errno on overflow but does not reset it on success; a stale ERANGE would turn
    // "5" into the upper limit. A text without leading digits gives 0.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return value < 0 ? low : high;
    return value < low ? low : value > high ? high : value;
}

}  // namespace

std::string PlainText(const std::string& text, size_t maxBytes)
{
    std::string plain;
    for (size_t i = 0; i < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const size_t width = IsGbkLead(byte) && i + 1 < text.size() ? 2 : 1;
        // The whole character must fit: with maxBytes 3, two double-byte characters give only the
        // first, 2 bytes long, since the second would make 4.
        if (plain.size() + width > maxBytes)
            break;
        if (width == 2)
            plain.append(text, i, 2);
        else if (IsGbkLead(byte))
            break;  // a lead byte with nothing after it
        else
            plain.push_back(byte < 0x20 || byte == 0x7F ? ' ' : static_cast<char>(byte));
        i += width;
    }
    return plain;
}

int32_t DecimalOf(const std::string& text) { return static_cast<int32_t>(NumberOf(text, INT32_MIN, INT32_MAX)); }

tagProfileCard ProfileCardOf(const SdkVCardEvent& event)
{
    tagProfileCard card;
    card.account = Field(event.account);
    card.nickname = Field(event.nickname);
    card.gender = Field(event.gender);
    card.business = Field(event.business);
    card.age = Field(event.age);
    card.height = Field(event.height);
    card.education = Field(event.education);
    card.zodiac = Field(event.zodiac);
    card.constellation = Field(event.constellation);
    card.school = Field(event.school);
    card.bloodtype = Field(event.bloodtype);
    card.province = Field(event.province);
    card.city = Field(event.city);
    card.desc = PlainText(event.desc, kProfileNoteBytes);
    card.charmpoint = Field(event.charmpoint);
    // Copied as it came; DrawnFaceId brings it into range when the picture is chosen.
    card.faceId = event.faceId;
    // Kept as text, because ProfileLevel reads it over a wider range than DecimalOf.
    card.experience = Field(event.experience);
    card.userId = DecimalOf(event.userid);
    return card;
}

tagProfileTexts ProfileTexts(const tagProfileCard& card)
{
    tagProfileTexts texts;
    texts.account = card.account;
    texts.nickname = card.nickname;
    texts.gender = std::string("性        别：") + (IsFemaleCard(card) ? "女" : "男");
    texts.charm = "魅        力：" + card.charmpoint;
    texts.business = "所属行业：" + card.business;
    texts.age = "年龄：" + card.age;
    texts.height = "身高：" + card.height;
    texts.education = "学        历：" + card.education;
    texts.zodiac = "生肖：" + card.zodiac;
    texts.constellation = "星座：" + card.constellation;
    texts.school = "毕业院校：" + card.school;
    texts.bloodtype = "血型：" + card.bloodtype;
    texts.province = "省            ：" + card.province;
    texts.city = "城市：" + card.city;
    texts.desc = "个人说明：" + card.desc;
    return texts;
}

// Any other text, the empty one included, is shown as male.
bool IsFemaleCard(const tagProfileCard& card) { return card.gender == "0"; }

int DrawnFaceId(int32_t faceId) { return faceId < 0 || faceId > kMaxProfileFaceId ? 1 : faceId; }

int ProfileLevel(const std::string& experience)
{
    // The unsigned range keeps "3000000000" whole, where DecimalOf would stop at 2147483647; "-5"
    // becomes 0.
    return LevelOfExperience(static_cast<uint32_t>(NumberOf(experience, 0, UINT32_MAX)));
}
