// ChatBody: the body of every one-to-one chat message between two messengers: '#', a count of
// extra pairs and the pairs, then the Base64 of the sender's header line, of the sender's 60-byte
// character format and of the text, joined by '#'. The writer is used when sending, the reader
// for each chat event. Window-free: the host build tests it under the sanitizers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "CharFormat.h"

// A peer's format is applied only within these heights (6 to 72 points).
constexpr int32_t kChatMinHeight = 120;
constexpr int32_t kChatMaxHeight = 1440;

struct tagChatBodyPair
{
    int32_t position = 0;
    std::string name;
};

// The sender's header line: the nickname, two blanks and the send time "(%Y-%m-%d %H:%M:%S)", then
// a line break.
std::string ChatHeaderLine(const std::string& nickname, const std::tm& localSendTime);

// "#0#" + Base64(header line) + "#" + Base64(format) + "#" + Base64(text + "\n"). `text` is what the
// user typed (at most 512 bytes, emoticons as their tags) without the closing line break, which
// the writer adds.
std::string WriteChatBody(const std::string& nickname, const std::tm& localSendTime, const tagCharFormat60& format,
                          const std::string& text);

// Reads a body into the caller's outputs and never writes past them: the header is cut to 255
// bytes (and to headerCapacity - 1) and terminated; the format is replaced only by a field of
// exactly 60 bytes, whose face name is then terminated and whose height is brought into
// [kChatMinHeight, kChatMaxHeight]; the text is cut to textCapacity - 1 and terminated (a
// capacity of the body length plus one always suffices). An output the body does not reach
// keeps what the caller put in it. The extra pairs go to `pairs`. Returns the length of the text
// written, 0 when none was.
size_t ReadChatBody(const char* body, int length, char* header, size_t headerCapacity, tagCharFormat60& format,
                    char* text, size_t textCapacity, std::vector<tagChatBodyPair>& pairs);

// Brings a peer's format into the sane form above.
void SanitiseChatFormat(tagCharFormat60& format);
