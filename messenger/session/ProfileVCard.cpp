/*
 * Moves a profile card between its vcard-temp element, a set of strings and the record the profile
 * dialog gets. The constructor copies child texts into the strings as they arrive, tag() builds an
 * element from them, and MakeEvent decodes them for display. Base64 is undone only in MakeEvent,
 * so a string that is read and then written again goes out without being encoded a second time.
 * Code that changes a Base64 field has to store the encoded form.
 */
#include "ProfileVCard.h"

#include "BeginNativeHeaders.h"
#include <gloox/base64.h>
#include <gloox/tag.h>
#include "EndNativeHeaders.h"

#include "PackedFields.h"

ProfileVCard::ProfileVCard(const gloox::Tag* element)
{
    // With no element the strings all stay empty, the same card the default constructor gives.
    if (!element)
        return;
    checkField(element, "NICKNAME", nickname);
    checkField(element, "GENDER", gender);
    checkField(element, "BUSINESS", business);
    checkField(element, "AGE", age);
    checkField(element, "HEIGHT", height);
    checkField(element, "EDUCATION", education);
    checkField(element, "ZODIAC", zodiac);
    checkField(element, "CONSTELLATION", constellation);
    checkField(element, "SCHOOL", school);
    checkField(element, "BLOODTYPE", bloodtype);
    checkField(element, "PROVINCE", province);
    checkField(element, "CITY", city);
    checkField(element, "DESC", desc);
    checkField(element, "CHARMPOINT", charmpoint);
    checkField(element, "FACEID", faceid);
    checkField(element, "EXPERIENCE", experience);
    checkField(element, "USERID", userid);
}

// A missing child leaves the field as it was, while a child that is present but empty overwrites
// it with an empty string.
void ProfileVCard::checkField(const gloox::Tag* element, const char* name, std::string& field)
{
    if (const gloox::Tag* child = element->findChild(name))
        field = child->cdata();
}

// An empty value adds no child at all. Pass a std::string: a bare const char* would convert to
// bool sooner and pick the other overload.
void ProfileVCard::insertField(gloox::Tag* element, const char* name, const std::string& value)
{
    if (!value.empty())
        new gloox::Tag(element, name, value);  // the parent owns its children
}

void ProfileVCard::insertField(gloox::Tag* element, const char* name, bool flag)
{
    if (flag)
        new gloox::Tag(element, name);
}

// The caller owns the returned element. NICKNAME, GENDER, CHARMPOINT, FACEID, EXPERIENCE and
// USERID are read by the constructor but not written here.
gloox::Tag* ProfileVCard::tag() const
{
    gloox::Tag* element = new gloox::Tag("vCard");
    element->addAttribute("xmlns", "vcard-temp");
    element->addAttribute("version", "3.0");
    insertField(element, "BUSINESS", business);
    insertField(element, "AGE", age);
    insertField(element, "HEIGHT", height);
    insertField(element, "EDUCATION", education);
    insertField(element, "ZODIAC", zodiac);
    insertField(element, "CONSTELLATION", constellation);
    insertField(element, "SCHOOL", school);
    insertField(element, "BLOODTYPE", bloodtype);
    insertField(element, "PROVINCE", province);
    insertField(element, "CITY", city);
    insertField(element, "DESC", desc);
    return element;
}

std::unique_ptr<SdkVCardEvent> ProfileVCard::MakeEvent(const std::string& account) const
{
    using gloox::Base64::decode64;
    auto event = std::make_unique<SdkVCardEvent>(account);
    event->nickname = decode64(nickname);
    // Copied without decoding, like age, height, bloodtype, charmpoint, experience and userid:
    // running plain text through decode64 would garble it.
    event->gender = gender;
    event->business = decode64(business);
    event->age = age;
    event->height = height;
    event->education = decode64(education);
    event->zodiac = decode64(zodiac);
    event->constellation = decode64(constellation);
    event->school = decode64(school);
    event->bloodtype = bloodtype;
    event->province = decode64(province);
    event->city = decode64(city);
    event->desc = decode64(desc);
    event->charmpoint = charmpoint;
    event->faceId = PackedNumber(faceid);
    event->experience = experience;
    event->userid = userid;
    return event;
}
