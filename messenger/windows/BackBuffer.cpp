/*
 * Rebuilds the memory DC and its bitmap when the requested size changes; CopyTo does nothing until
 * Prepare has run.
 */
#include "BackBuffer.h"

bool CBackBuffer::Prepare(CDC* target, int width, int height)
{
    if (m_dc.GetSafeHdc() && width == m_width && height == m_height)
        return false;
    Release();
    m_dc.CreateCompatibleDC(target);
    m_bitmap.CreateCompatibleBitmap(target, width, height);
    m_oldBitmap = m_dc.SelectObject((HGDIOBJ)m_bitmap.GetSafeHandle());
    m_width = width;
    m_height = height;
    return true;
}

void CBackBuffer::CopyTo(CDC* target, int x, int y)
{
    if (m_dc.GetSafeHdc())
        target->BitBlt(x, y, m_width, m_height, &m_dc, 0, 0, SRCCOPY);
}

void CBackBuffer::Release()
{
    if (m_dc.GetSafeHdc()) {
        // A bitmap still selected into a device context cannot be deleted, so the original one
        // goes back first.
        m_dc.SelectObject(m_oldBitmap);
        m_dc.DeleteDC();
    }
    m_bitmap.DeleteObject();
    m_oldBitmap = nullptr;
    m_width = m_height = 0;
}
