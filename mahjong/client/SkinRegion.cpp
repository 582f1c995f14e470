/*
 * Copies the skin into a 32-bit image, builds a region from that copy and gives it to the window.
 */
#include "SkinRegion.h"

#include "mfc/afxwin.h"
#include "SkinImage.h"
#include "WindowRegion.h"

bool ApplySkinRegion(CWnd& window, CSkinImage& skin)
{
    if (skin.IsNull())
        return false;
    CSkinImage copy;
    if (!copy.Create(skin.GetWidth(), skin.GetHeight(), 32))
        return false;
    skin.BitBlt(copy.GetDC(), 0, 0, SRCCOPY);
    copy.ReleaseDC();
    CRgn region;
    if (!region.Attach(copy.CreateImageRegion(RGB(255, 0, 255))))
        return false;
    // A refusal is only reported; the result is still true.
    if (!ApplyWindowRegion(window, region))
        window.MessageBox("FAILE0", nullptr, MB_OK);
    return true;
}
