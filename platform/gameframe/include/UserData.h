// The frame's record of a player or watcher at the table, read only for the game clients.
#pragma once

#include <windows.h>

// The status byte of a player who has said ready.
constexpr BYTE US_READY = 3;

struct tagUserData
{
    BYTE cbGender;  // nonzero male
    DWORD dwUserID;
    char szName[32];
    WORD wChairID;
    BYTE cbUserStatus;  // US_READY when ready
};

constexpr WORD INVALID_CHAIR = 0xFFFF;
