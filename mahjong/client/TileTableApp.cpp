#include "TileTableApp.h"

#include <algorithm>
#include <new>

using std::max;
using std::min;
#include <gdiplus.h>

#include "TileTableDlg.h"

CTileTableApp::CTileTableApp()
{
    Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback, background thread, codecs
    m_gdiplusStarted = Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr) == Gdiplus::Ok;
}

CTileTableApp::~CTileTableApp()
{
    if (m_gdiplusStarted)
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
}

CGameFrameDlg* CTileTableApp::CreateTableDlg()
{
    // The frame owns the dialog from here on.
    return new (std::nothrow) CTileTableDlg;
}
