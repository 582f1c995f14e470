// CMivoSkinImage: one bitmap resource of the program held as a device-independent section, drawn
// at its own size or stretched into a rectangle. An image that failed to load draws nothing.
#pragma once
#include "mfc/afxwin.h"
#include "mfc/atlimage.h"

class CMivoSkinImage : public CImage
{
public:
    CMivoSkinImage() = default;
    explicit CMivoSkinImage(UINT bitmapId) { Load(bitmapId); }

    bool Load(UINT bitmapId);
    void Draw(CDC* dc, int x, int y) const;
    void Draw(CDC* dc, int x, int y, int width, int height) const;
};
