#include "GdiplusSession.h"

#include <algorithm>

#include <objidl.h>
using std::max;
using std::min;
#include <gdiplus.h>

bool CGdiplusSession::Start()
{
    if (m_started)
        return true;
    // Version 1, no debug callback, GDI+'s own background thread and the external codecs.
    Gdiplus::GdiplusStartupInput input;
    m_started = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
    return m_started;
}

void CGdiplusSession::Shutdown()
{
    if (!m_started)
        return;
    Gdiplus::GdiplusShutdown(m_token);
    m_token = 0;
    m_started = false;
}
