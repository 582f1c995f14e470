/*
 * Turns a TGA file into a GDI+ bitmap and draws it with its alpha. LoadTgaOverlay reads the
 * pixels, creates a bitmap of equal size and copies them in, giving null if any step fails. The
 * caller owns the result through a pointer that deletes it.
 */
#include "TgaOverlay.h"

#include <algorithm>
#include <cstring>

// mingw's GDI+ headers use min and max without defining them.
using std::max;
using std::min;
#include <gdiplus.h>

#include "TgaReader.h"
#include "mfc/afxwin.h"

void TgaOverlayDeleter::operator()(Gdiplus::Bitmap* overlay) const { delete overlay; }

TgaOverlayPtr LoadTgaOverlay(const char* path)
{
    TgaImage picture;
    if (path == nullptr || !ReadTgaFile(path, picture))
        return nullptr;
    TgaOverlayPtr bitmap(new Gdiplus::Bitmap(picture.width, picture.height, PixelFormat32bppARGB));
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    Gdiplus::Rect all(0, 0, picture.width, picture.height);
    Gdiplus::BitmapData data{};
    // Rows are copied one by one because GDI+ chooses the stride, which need not equal width * 4.
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return nullptr;
    // Both are 0xAARRGGBB with straight alpha, top row first.
    for (int row = 0; row < picture.height; ++row)
        std::memcpy(static_cast<BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(row) * data.Stride,
                    picture.pixels.data() + static_cast<size_t>(row) * picture.width, picture.width * 4u);
    // Ends the write access; the bitmap must be unlocked before it is drawn.
    bitmap->UnlockBits(&data);
    return bitmap;
}

void DrawTgaOverlay(CDC* dc, Gdiplus::Bitmap* overlay, int x, int y)
{
    if (dc == nullptr || overlay == nullptr)
        return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.DrawImage(overlay, x, y);
}
