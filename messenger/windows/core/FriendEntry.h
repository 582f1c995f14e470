// One contact as the friends window keeps it; the lists own one each, and a conversation window
// keeps a copy of its own.
#pragma once
#include <cstdint>
#include <string>

class CMIVO_SendDlg;

struct FriendEntry
{
    int32_t serial = -1;  // the list's running number when added; -1 before
    std::string account;
    std::string nickname;
    std::string genderText;
    int32_t userId = 0;
    int32_t faceId = 0;
    int32_t experience = 0;
    uint16_t gameId = 0;
    uint16_t roomId = 0;
    std::string statusLine;
    CMIVO_SendDlg* conversation = nullptr;  // owned by the friends window
    int32_t online = 0;
};

// A list item's data: serial x 2 + online.
inline intptr_t ItemDataOf(const FriendEntry& entry)
{
    return static_cast<intptr_t>(entry.serial) * 2 + (entry.online ? 1 : 0);
}
