#include "SkinRegion.h"

#include "mfc/afxwin.h"
#include "SkinImage.h"

bool ApplySkinRegion(CWnd& window, CSkinImage& skin)
{
    if (skin.IsNull())
        return false;
    CSkinImage copy;
    if (!copy.Create(skin.GetWidth(), skin.GetHeight(), 32))
        return false;
    skin.BitBlt(copy.GetDC(), 0, 0, SRCCOPY);
    copy.ReleaseDC();
    HRGN region = copy.CreateImageRegion(RGB(255, 0, 255));
    if (region == nullptr)
        return false;
    if (window.SetWindowRgn(region, TRUE) == 0) {
        ::DeleteObject(region);
        window.MessageBox("FAILE0", nullptr, MB_OK);
    }
    return true;
}
