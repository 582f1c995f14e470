/*
 * Writes and parses the '#'-separated chat body. The reader walks from one '#' to the next, and
 * what a field means depends on the state reached so far: count, pairs, header, format, then text.
 * Outputs are filled as their fields arrive, so a body that breaks off early leaves the earlier
 * ones already written.
 */
#include "ChatBody.h"

#include <algorithm>
#include <cstring>

#include "PackedFields.h"

namespace {

const size_t kMaxHeader = 255;

// Copies `bytes` into a caller's buffer of `capacity`, cut and terminated; the length written.
size_t CopyOut(const std::string& bytes, size_t limit, char* out, size_t capacity)
{
    if (!out || capacity == 0)
        return 0;
    // The zero test above keeps capacity - 1 from wrapping to a huge size.
    const size_t length = std::min({bytes.size(), limit, capacity - 1});
    std::memcpy(out, bytes.data(), length);
    out[length] = '\0';
    return length;
}

}  // namespace

std::string ChatHeaderLine(const std::string& nickname, const std::tm& localSendTime)
{
    char time[64];
    // The formatted time takes 24 characters, well within the buffer; strftime's result leaves out
    // the terminator.
    const size_t length = std::strftime(time, sizeof time, "  (%Y-%m-%d %H:%M:%S)\n", &localSendTime);
    return nickname + std::string(time, length);
}

std::string WriteChatBody(const std::string& nickname, const std::tm& localSendTime, const tagCharFormat60& format,
                          const std::string& text)
{
    const std::string formatBytes(reinterpret_cast<const char*>(&format), sizeof format);
    return "#0#" + PackedBase64Encode(ChatHeaderLine(nickname, localSendTime)) + "#" + PackedBase64Encode(formatBytes) +
           "#" + PackedBase64Encode(text + "\n");
}

void SanitiseChatFormat(tagCharFormat60& format)
{
    // A peer may fill all 32 bytes, so the last is given up for the terminator.
    format.szFaceName[sizeof format.szFaceName - 1] = '\0';
    format.yHeight = std::clamp(format.yHeight, kChatMinHeight, kChatMaxHeight);
}

size_t ReadChatBody(const char* body, int length, char* header, size_t headerCapacity, tagCharFormat60& format,
                    char* text, size_t textCapacity, std::vector<tagChatBodyPair>& pairs)
{
    if (!body || length <= 0)
        return 0;
    const size_t size = static_cast<size_t>(length);
    const char* end = body + size;
    const char* open = static_cast<const char*>(std::memchr(body, '#', size));
    if (!open)
        return 0;
    // -1 stands for a count not read yet; any other negative count never completes the pairs.
    int32_t count = -1;
    uint32_t pairsRead = 0;
    bool havePosition = false;
    int32_t position = 0;
    bool headerRead = false;
    while (true) {
        const char* fieldStart = open + 1;
        // When '#' is the last byte the search length is 0, which finds nothing and ends the
        // parse.
        const char* close =
            static_cast<const char*>(std::memchr(fieldStart, '#', static_cast<size_t>(end - fieldStart)));
        if (!close)
            return 0;
        const std::string field(fieldStart, close);
        open = close;
        if (count == -1) {
            count = PackedNumber(field);
        } else if (pairsRead < static_cast<uint32_t>(count)) {
            // Fields alternate between position and name, so one pair uses two. The cast above
            // turns a count of -2 into 4294967294, more pairs than an int-sized body can hold.
            if (!havePosition) {
                position = PackedNumber(field);
                havePosition = true;
            } else {
                pairs.push_back(tagChatBodyPair{position, field});
                ++pairsRead;
                havePosition = false;
            }
        } else if (!headerRead) {
            CopyOut(PackedBase64Decode(field), kMaxHeader, header, headerCapacity);
            headerRead = true;
        } else {
            const std::string decoded = PackedBase64Decode(field);
            // A field of another size leaves the caller's format alone, but the text is still
            // read.
            if (decoded.size() == sizeof format) {
                std::memcpy(&format, decoded.data(), sizeof format);
                SanitiseChatFormat(format);
            }
            // The text runs to the end of the body, '#' characters included.
            const std::string rest(close + 1, end);
            // For "#0#H#F#T" the loop ends here at the '#' closing F, with T as the rest.
            return CopyOut(PackedBase64Decode(rest), rest.size(), text, textCapacity);
        }
    }
}
