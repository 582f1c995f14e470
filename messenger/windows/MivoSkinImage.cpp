/*
 * Swaps in a bitmap resource, dropping the one held before, and copies it onto a device context,
 * doing nothing when either the image or the context is absent.
 */
#include "MivoSkinImage.h"

#include "mfc/afxapp.h"

bool CMivoSkinImage::Load(UINT bitmapId)
{
    Destroy();
    LoadFromResource(AfxFindResourceHandle(MAKEINTRESOURCEA(bitmapId), (LPCSTR)RT_BITMAP), bitmapId);
    return !IsNull();
}

void CMivoSkinImage::Draw(CDC* dc, int x, int y) const
{
    if (!IsNull() && dc && dc->GetSafeHdc())
        BitBlt(dc->GetSafeHdc(), x, y);
}

void CMivoSkinImage::Draw(CDC* dc, int x, int y, int width, int height) const
{
    if (!IsNull() && dc && dc->GetSafeHdc())
        StretchBlt(dc->GetSafeHdc(), x, y, width, height);
}
