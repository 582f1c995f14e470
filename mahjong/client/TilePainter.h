// Draws the table's pictures with their magenta key left out by two plain blits (AND with a
// mask, OR with the picture whose key pixels are black) instead of TransparentBlt, which Wine
// runs about twenty times slower per tile. Each picture's mask is made once, on first use, and
// made again when the picture's bitmap changes. Owned by the table view; UI thread only.
#pragma once

#include <windows.h>

#include <map>
#include <memory>

class CDC;
class CSkinImage;
class CTileImageStrip;

class CTilePainter
{
public:
    CTilePainter();
    ~CTilePainter();
    CTilePainter(const CTilePainter&) = delete;
    CTilePainter& operator=(const CTilePainter&) = delete;

    // One cell of `picture` at (x, y), cut to the picture; magenta left out.
    void Draw(CDC* dc, const CSkinImage& picture, int x, int y, int width, int height, int srcX, int srcY);
    void Draw(CDC* dc, const CSkinImage& picture, int x, int y);
    // A tile of a strip; a code outside the strip draws nothing.
    void DrawTile(CDC* dc, const CTileImageStrip& strip, BYTE code, int x, int y);

private:
    class CMaskedPicture;
    CMaskedPicture* Prepared(const CSkinImage& picture);
    std::map<const CSkinImage*, std::unique_ptr<CMaskedPicture>> pictures;
};
