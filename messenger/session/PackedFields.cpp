/*
 * Packs short records into one text and reads them back, each field Base64-encoded on its own. The
 * pack functions build the text through Join, and the unpack functions walk it once from left to
 * right with CFieldReader. The text holds no field names, so each pair must keep the same order: a
 * roster name has experience before face, a presence status face before experience. A failed
 * unpack may already have changed the earlier outputs.
 */
#include "PackedFields.h"

#include <cstdio>
#include <vector>

#include "BeginNativeHeaders.h"
#include <gloox/base64.h>
#include "EndNativeHeaders.h"

namespace {

// This limit counts raw bytes, the next one Base64 characters: 99 bytes encode to 132 characters,
// which is within 199.
const size_t kMaxSentRequest = 99;       // longer request texts are left out of the message
const size_t kMaxReceivedRequest = 199;  // longer encoded requests are ignored

std::string Encode(const std::string& field) { return PackedBase64Encode(field); }
std::string Decode(const std::string& field) { return PackedBase64Decode(field); }

std::string Number(int32_t value)
{
    // The longest value, -2147483648, takes 11 characters and the closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

std::string Number(uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    return text;
}

// Needs at least one field, because front() is read unchecked. The fields "a" and "5" give
// "YQ==#NQ==", and an empty field leaves nothing between its separators.
void Join(std::string& out, const std::vector<std::string>& fields)
{
    out = Encode(fields.front());
    for (size_t i = 1; i < fields.size(); ++i) {
        out += '#';
        out += Encode(fields[i]);
    }
}

// Walks a packed text field by field, as every reader does.
class CFieldReader
{
public:
    explicit CFieldReader(const std::string& text) : m_text(text) {}

    // A field followed by '#'.
    bool Next(std::string& field)
    {
        // The position moves only when a separator is found, so a failed read consumes nothing.
        const size_t hash = m_text.find('#', m_pos);
        if (hash == std::string::npos)
            return false;
        field = Decode(m_text.substr(m_pos, hash - m_pos));
        m_pos = hash + 1;
        return true;
    }
    bool Next(int32_t& value)
    {
        std::string field;
        if (!Next(field))
            return false;
        value = PackedNumber(field);
        return true;
    }
    bool Next(uint16_t& value)
    {
        int32_t number = 0;
        if (!Next(number))
            return false;
        // Keeps the low 16 bits: 65537 is read as 1.
        value = static_cast<uint16_t>(number);
        return true;
    }
    // The last field: the whole remaining text, which must not be empty.
    bool Last(std::string& field)
    {
        // After a trailing '#' the position equals the size, so an empty last field fails the
        // read.
        if (m_pos >= m_text.size())
            return false;
        field = Decode(m_text.substr(m_pos));
        m_pos = m_text.size();
        return true;
    }
    bool Last(uint16_t& value)
    {
        std::string field;
        if (!Last(field))
            return false;
        value = static_cast<uint16_t>(PackedNumber(field));
        return true;
    }
    // May be empty. The position never passes the size, so substr stays in range.
    std::string Rest() const { return m_text.substr(m_pos); }

private:
    // A reference, not a copy: the text must outlive the reader.
    const std::string& m_text;
    size_t m_pos = 0;
};

}  // namespace

std::string PackedBase64Encode(const std::string& bytes) { return gloox::Base64::encode64(bytes); }

std::string PackedBase64Decode(const std::string& text) { return gloox::Base64::decode64(text); }

// Skips leading white space, takes one sign and stops at the first character that is no digit:
// "-12x" gives -12, "abc" and an empty text give 0.
int32_t PackedNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Unsigned arithmetic makes the overflow wrap in a defined way: "4294967297" ends as 1.
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

bool PackRosterName(std::string& out, const std::string& nickname, int32_t userId, int32_t experience, int32_t faceId,
                    const std::string& genderText)
{
    Join(out, {nickname, Number(userId), Number(experience), Number(faceId), genderText});
    return true;
}

bool UnpackRosterName(const std::string& text, std::string& nickname, int32_t& userId, int32_t& experience,
                      int32_t& faceId, std::string& genderText)
{
    if (text.empty())
        return false;
    CFieldReader reader(text);
    return reader.Next(nickname) && reader.Next(userId) && reader.Next(experience) && reader.Next(faceId) &&
           reader.Last(genderText);
}

bool PackSubscribeMessage(std::string& out, const std::string& nickname, int32_t userId, int32_t experience,
                          int32_t faceId, const std::string& genderText, const std::string& requestText)
{
    Join(out, {nickname, Number(userId), Number(experience), Number(faceId), genderText});
    // This separator is written even without a request, because the reader expects gender to end
    // with one. A request that is too long is left out whole, not cut, and the message still goes.
    out += '#';
    if (!requestText.empty() && requestText.size() <= kMaxSentRequest)
        out += Encode(requestText);
    return true;
}

bool UnpackSubscribeMessage(const std::string& text, std::string& nickname, int32_t& userId, int32_t& experience,
                            int32_t& faceId, std::string& genderText, std::string& requestText)
{
    if (text.empty())
        return false;
    CFieldReader reader(text);
    if (!(reader.Next(nickname) && reader.Next(userId) && reader.Next(experience) && reader.Next(faceId) &&
          reader.Next(genderText)))
        return false;
    // A missing or overlong request does not fail the message: requestText keeps the caller's
    // value and the result is true.
    const std::string request = reader.Rest();
    if (!request.empty() && request.size() <= kMaxReceivedRequest)
        requestText = Decode(request);
    return true;
}

bool PackPresenceStatus(std::string& out, const std::string& nickname, int32_t userId, int32_t faceId,
                        int32_t experience, uint16_t gameId, uint16_t roomId)
{
    // A number has at least one digit, so the room at the end is never empty, as Last requires.
    Join(out, {nickname, Number(userId), Number(faceId), Number(experience), Number(gameId), Number(roomId)});
    return true;
}

bool UnpackPresenceStatus(const std::string& text, std::string& nickname, int32_t& userId, int32_t& faceId,
                          int32_t& experience, uint16_t& gameId, uint16_t& roomId)
{
    if (text.empty())
        return false;
    CFieldReader reader(text);
    return reader.Next(nickname) && reader.Next(userId) && reader.Next(faceId) && reader.Next(experience) &&
           reader.Next(gameId) && reader.Last(roomId);
}

bool PackGameNotice(std::string& out, const std::string& inviterNickname, int32_t userId, int32_t seatHint,
                    uint16_t gameId, uint16_t roomId)
{
    Join(out, {inviterNickname, Number(userId), Number(seatHint), Number(gameId), Number(roomId)});
    return true;
}

bool UnpackGameNotice(const std::string& text, std::string& inviterNickname, int32_t& userId, int32_t& seatHint,
                      uint16_t& gameId, uint16_t& roomId)
{
    if (text.empty())
        return false;
    CFieldReader reader(text);
    // The last read takes all the remaining text, so any further '#' is handed to the decoder with
    // it.
    return reader.Next(inviterNickname) && reader.Next(userId) && reader.Next(seatHint) && reader.Next(gameId) &&
           reader.Last(roomId);
}
