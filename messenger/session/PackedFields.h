// The system's own user data carried in ordinary XMPP text slots (roster names, presence status,
// subscription request status, headline bodies): Base64 fields joined by '#'.
#pragma once
#include <cstdint>
#include <string>

bool PackRosterName(std::string& out, const std::string& nickname, int32_t userId, int32_t experience, int32_t faceId,
                    const std::string& genderText);
bool UnpackRosterName(const std::string& text, std::string& nickname, int32_t& userId, int32_t& experience,
                      int32_t& faceId, std::string& genderText);

bool PackSubscribeMessage(std::string& out, const std::string& nickname, int32_t userId, int32_t experience,
                          int32_t faceId, const std::string& genderText, const std::string& requestText);
bool UnpackSubscribeMessage(const std::string& text, std::string& nickname, int32_t& userId, int32_t& experience,
                            int32_t& faceId, std::string& genderText, std::string& requestText);

bool PackPresenceStatus(std::string& out, const std::string& nickname, int32_t userId, int32_t faceId,
                        int32_t experience, uint16_t gameId, uint16_t roomId);
bool UnpackPresenceStatus(const std::string& text, std::string& nickname, int32_t& userId, int32_t& faceId,
                          int32_t& experience, uint16_t& gameId, uint16_t& roomId);

bool PackGameNotice(std::string& out, const std::string& inviterNickname, int32_t userId, int32_t seatHint,
                    uint16_t gameId, uint16_t roomId);
bool UnpackGameNotice(const std::string& text, std::string& inviterNickname, int32_t& userId, int32_t& seatHint,
                      uint16_t& gameId, uint16_t& roomId);

// The Base64 of every field the system carries over XMPP (the XMPP library's: standard alphabet,
// '=' padding, no line breaks). Base64 text never holds '#', which keeps packed fields apart.
std::string PackedBase64Encode(const std::string& bytes);
std::string PackedBase64Decode(const std::string& text);

// The C library's atoi without its undefined behaviour on overflow: the value wraps to 32 bits.
int32_t PackedNumber(const std::string& text);
