/*
 * Keeps GDI+ running from the application's constructor to its destructor and creates the table
 * dialog on request.
 */
#include "TileTableApp.h"

#include <new>

#include "TileTableDlg.h"

CTileTableApp::CTileTableApp()
{
    m_gdiplusStarted = Gdiplus::GdiplusStartup(&m_gdiplusToken, &m_gdiplusInput, nullptr) == Gdiplus::Ok;
}

CTileTableApp::~CTileTableApp()
{
    // Shutdown is paired only with a successful start, which is what fills in the token.
    if (m_gdiplusStarted)
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
}

CGameFrameDlg* CTileTableApp::CreateTableDlg()
{
    // The frame owns the dialog from here on.
    return new (std::nothrow) CTileTableDlg;
}
