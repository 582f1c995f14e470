// The frame's record of a player or watcher at the table, read only for the game clients.
#pragma once

#include <windows.h>

// The status byte of a player who has said ready, and of one playing a round (the table's
// server moves its players from ready to playing when a round starts).
constexpr BYTE US_READY = 3;
constexpr BYTE US_PLAYING = 5;

struct tagUserData
{
    BYTE cbGender;  // nonzero male
    DWORD dwUserID;
    char szName[32];
    WORD wChairID;
    BYTE cbUserStatus;  // US_READY when ready
};

constexpr WORD INVALID_CHAIR = 0xFFFF;
