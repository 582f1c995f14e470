// The mahjong client's application: starts GDI+ for the tile overlays and makes the game dialog
// when the frame asks for it.
#pragma once

#include <windows.h>

#include <algorithm>
using std::max;
using std::min;
#include <gdiplus.h>

#include "GameFrame.h"

class CTileTableApp : public CGameFrameApp
{
public:
    CTileTableApp();
    ~CTileTableApp() override;

    CGameFrameDlg* CreateTableDlg() override;

private:
    ULONG_PTR m_gdiplusToken = 0;
    // Version 1, no debug callback, background thread and external codecs not suppressed.
    Gdiplus::GdiplusStartupInput m_gdiplusInput;
    bool m_gdiplusStarted = false;
};
