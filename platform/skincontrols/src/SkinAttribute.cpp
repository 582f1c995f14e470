/*
 * Holds a font and colours as shared static state; the font is made on the first load and kept
 * until unloaded.
 */
#include "SkinAttribute.h"

#include "mfc/afxwin.h"

CFont CSkinAttribute::m_DefaultFont;
COLORREF CSkinAttribute::m_crBackground = RGB(236, 233, 216);
COLORREF CSkinAttribute::m_crText = RGB(0, 0, 0);

bool CSkinAttribute::LoadSkinAttribute()
{
    if (m_DefaultFont.GetSafeHandle() != nullptr)
        return true;
    LOGFONTA font{};
    // Negative: the characters themselves are 12 units high, without internal leading.
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    lstrcpynA(font.lfFaceName, "\xcb\xce\xcc\xe5", LF_FACESIZE);  // 宋体 in GBK
    return m_DefaultFont.CreateFontIndirect(&font) != FALSE;
}

void CSkinAttribute::UnloadSkinAttribute() { m_DefaultFont.DeleteObject(); }
