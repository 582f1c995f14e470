// A TGA picture with its alpha channel as a GDI+ bitmap, and drawing it blended.
#pragma once

#include <windows.h>

#include <memory>

namespace Gdiplus {
class Bitmap;
}
class CDC;

// Deletes an overlay; here so that its holders need no GDI+ header. GDI+ must still run.
struct TgaOverlayDeleter
{
    void operator()(Gdiplus::Bitmap* overlay) const;
};
using TgaOverlayPtr = std::unique_ptr<Gdiplus::Bitmap, TgaOverlayDeleter>;

// A 32-bit ARGB bitmap of the file, or null when the file cannot be read. GDI+ must be started.
TgaOverlayPtr LoadTgaOverlay(const char* path);
// Draws the overlay at (x, y) so its alpha blends with what is under it; nothing for null.
void DrawTgaOverlay(CDC* dc, Gdiplus::Bitmap* overlay, int x, int y);
