// The profile card the system keeps in the vcard-temp element: seventeen fields of its own
// from NICKNAME to USERID, kept as the element holds them (Base64 or plain).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "SdkEvent.h"

namespace gloox {
class Tag;
}

class ProfileVCard
{
public:
    ProfileVCard() = default;
    explicit ProfileVCard(const gloox::Tag* element);

    void setJabberid(const std::string& jid) { jabberid = jid; }
    // The element for storing; only the fields a user edits are written.
    gloox::Tag* tag() const;

    // The profile dialog's event: Base64 fields decoded, FACEID as a number.
    std::unique_ptr<SdkVCardEvent> MakeEvent(const std::string& account) const;

    int32_t classification = 0;
    std::string jabberid;
    std::string nickname, gender, business, age, height, education, zodiac, constellation, school, bloodtype, province,
        city, desc, charmpoint, faceid, experience, userid;

private:
    static void checkField(const gloox::Tag* element, const char* name, std::string& field);
    static void insertField(gloox::Tag* element, const char* name, const std::string& value);
    static void insertField(gloox::Tag* element, const char* name, bool flag);
};
