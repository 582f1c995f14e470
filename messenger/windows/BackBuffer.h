// A memory device context with a bitmap of a window's client size, kept between paints and made
// anew only when the size changes, so a repaint is drawn off-screen and copied in one blit.
#pragma once
#include "mfc/afxwin.h"

class CBackBuffer
{
public:
    CBackBuffer() = default;
    ~CBackBuffer() { Release(); }
    CBackBuffer(const CBackBuffer&) = delete;
    CBackBuffer& operator=(const CBackBuffer&) = delete;

    // The buffer for a width x height client, compatible with `target`; true when it was made anew
    // (its contents are then undefined). The caller sets its colours and font.
    bool Prepare(CDC* target, int width, int height);
    CDC* Dc() { return &m_dc; }
    // Copies the buffer to `target` at (0, 0).
    void CopyTo(CDC* target, int x = 0, int y = 0);
    void Release();

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    int m_width = 0;
    int m_height = 0;
};
