/*
 * Checks both directions of the profile card: from a vCard element through ProfileVCard to the
 * event for the user interface, and from a filled card back to the element that is stored. The
 * card keeps the element's text as it came, Base64 included, and decoding happens in MakeEvent.
 * Elements are parsed from literal XML, so no server is needed.
 */
#include <gtest/gtest.h>

#include "BeginNativeHeaders.h"
#include <gloox/base64.h>
#include "EndNativeHeaders.h"

#include "ProfileVCard.h"
#include "XmlFixture.h"

namespace {

// Free-text fields travel as Base64, while short codes and numbers such as GENDER, AGE and
// BLOODTYPE are plain text.
std::string B64(const std::string& text) { return gloox::Base64::encode64(text); }

}  // namespace

TEST(ProfileVCard, ReadsEveryFieldAndDecodesTheBase64Ones)
{
    // FN is an element the card does not take over; its presence must not disturb the fields
    // around it.
    const std::string xml = "<vCard xmlns='vcard-temp'><NICKNAME>" + B64("奥尔加") +
                            "</NICKNAME><GENDER>0</GENDER>"
                            "<BUSINESS>" +
                            B64("教师") +
                            "</BUSINESS><AGE>28</AGE><HEIGHT>165</HEIGHT>"
                            "<EDUCATION>" +
                            B64("大学") + "</EDUCATION><ZODIAC>" + B64("兔") +
                            "</ZODIAC>"
                            "<CONSTELLATION>" +
                            B64("双鱼座") + "</CONSTELLATION><SCHOOL>" + B64("北大") +
                            "</SCHOOL>"
                            "<BLOODTYPE>AB</BLOODTYPE><PROVINCE>" +
                            B64("北京") + "</PROVINCE><CITY>" + B64("海淀") +
                            "</CITY>"
                            "<DESC>" +
                            B64("你好") +
                            "</DESC><CHARMPOINT>12</CHARMPOINT><FACEID>105</FACEID>"
                            "<EXPERIENCE>900</EXPERIENCE><USERID>4001</USERID><FN>ignored</FN></vCard>";
    auto element = ParseXml(xml);
    ASSERT_TRUE(element);
    // The card is built from a borrowed pointer; the element stays owned by the local variable.
    const ProfileVCard card(element.get());
    EXPECT_EQ(card.nickname, B64("奥尔加")) << "the card keeps the element's text";
    auto event = card.MakeEvent("olga");
    EXPECT_EQ(event->kind, EVT_VCARD);
    EXPECT_EQ(event->account, "olga");
    // Every text field has a different value, so two fields exchanged in reading or in MakeEvent
    // cannot go unnoticed.
    const std::pair<std::string, std::string> fields[] = {{event->nickname, "奥尔加"}, {event->gender, "0"},
                                                          {event->business, "教师"},   {event->age, "28"},
                                                          {event->height, "165"},      {event->education, "大学"},
                                                          {event->zodiac, "兔"},       {event->constellation, "双鱼座"},
                                                          {event->school, "北大"},     {event->bloodtype, "AB"},
                                                          {event->province, "北京"},   {event->city, "海淀"},
                                                          {event->desc, "你好"},       {event->charmpoint, "12"},
                                                          {event->experience, "900"},  {event->userid, "4001"}};
    for (const auto& [got, expected] : fields)
        EXPECT_EQ(got, expected);
    // The face id is the one field compared as a number: the text "105" has been converted by now.
    EXPECT_EQ(event->faceId, 105);
}

TEST(ProfileVCard, MissingFieldsStayEmptyAndFaceIdIsZero)
{
    // With a single element present, the other texts must come out empty, and the face id must be
    // 0 although there is no text to convert.
    auto element = ParseXml("<vCard xmlns='vcard-temp'><AGE>40</AGE></vCard>");
    const ProfileVCard card(element.get());
    auto event = card.MakeEvent("pete");
    EXPECT_EQ(event->age, "40");
    EXPECT_EQ(event->nickname, "");
    EXPECT_EQ(event->faceId, 0);
}

TEST(ProfileVCard, StoredElementHoldsOnlyTheEditableNonEmptyFields)
{
    ProfileVCard card;
    // Age and city are filled and must be written. The nickname is filled as well, which shows
    // that its absence below is a rule and not the result of an empty field. Business stays empty
    // to test the other reason for leaving an element out.
    card.age = "20";
    card.nickname = "bmljaw==";
    card.city = "Y2l0eQ==";
    // tag() hands over a newly built element that the caller must delete, hence the unique_ptr.
    std::unique_ptr<gloox::Tag> element(card.tag());
    EXPECT_EQ(element->name(), "vCard");
    EXPECT_EQ(element->xmlns(), "vcard-temp");
    EXPECT_EQ(element->findAttribute("version"), "3.0");
    EXPECT_TRUE(element->findChild("AGE"));
    EXPECT_TRUE(element->findChild("CITY"));
    EXPECT_FALSE(element->findChild("BUSINESS")) << "empty business is left out";
    EXPECT_FALSE(element->findChild("NICKNAME")) << "the nickname is never written";
}
