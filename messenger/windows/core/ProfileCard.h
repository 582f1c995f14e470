// A peer's profile card as the profile dialog shows it. The card comes from the peer, so every
// text is made plain (no control characters) and cut to a sane length at a whole character, and
// the numbers are read without overflow and taken into the ranges the drawing knows.
#pragma once
#include <cstdint>
#include <string>

struct SdkVCardEvent;

// Longest texts shown, in bytes: the personal note, and every other field.
const size_t kProfileNoteBytes = 240;
const size_t kProfileFieldBytes = 48;
// Avatar numbers beyond this name no picture: such a card is drawn with the built-in avatar.
const int32_t kMaxProfileFaceId = 99999;

struct tagProfileCard
{
    std::string account;
    std::string nickname, gender, business, age, height, education, zodiac, constellation, school, bloodtype, province,
        city, desc, charmpoint;
    int32_t faceId = 0;
    std::string experience;
    int32_t userId = 0;
};

// The card of an EVT_VCARD with its texts made plain and cut; USERID read as a decimal number.
tagProfileCard ProfileCardOf(const SdkVCardEvent& event);

// The label texts of the dialog, in the order of its controls.
struct tagProfileTexts
{
    std::string account, nickname, gender, charm, business, age, height, education, zodiac, constellation, school,
        bloodtype, province, city, desc;
};
tagProfileTexts ProfileTexts(const tagProfileCard& card);

// Control characters become spaces; the text is cut to `maxBytes` without splitting a
// double-byte (GBK) character.
std::string PlainText(const std::string& text, size_t maxBytes);
// The decimal number at the start of a text, as atoi reads it but held within int32_t.
int32_t DecimalOf(const std::string& text);
// A female user's card has the gender text exactly "0".
bool IsFemaleCard(const tagProfileCard& card);
// The avatar number to draw: out of [0, kMaxProfileFaceId] the built-in picture's number 1.
int DrawnFaceId(int32_t faceId);
// The level of the card's experience text; a negative experience is 0.
int ProfileLevel(const std::string& experience);
