// What the table view's controls and the result window ask the game dialog. Thirteen virtual
// operations in a fixed slot order; the first three have no caller in the client.
#pragma once

#include <windows.h>

struct ITableInfo
{
    virtual void Reserved0() = 0;
    virtual bool Reserved1(DWORD value) = 0;
    virtual bool Reserved2() = 0;
    virtual WORD GetBankerChair() = 0;
    virtual bool IsChairReady(WORD chair) = 0;
    virtual bool IsAutoPlay() = 0;
    virtual DWORD GetChairValue(WORD chair) = 0;
    virtual DWORD GetTableValue() = 0;
    virtual bool GetPlayerNames(char names[4][32]) = 0;
    virtual bool IsWatchMode() = 0;
    virtual bool IsUserWatchAllowed() = 0;
    virtual bool IsWatchAllowed() = 0;
    virtual bool IsEnableSound() = 0;

protected:
    ~ITableInfo() = default;
};
