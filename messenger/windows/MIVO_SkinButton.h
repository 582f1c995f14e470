// CMIVO_SkinButton: an owner-drawn button cut from one strip of five equal parts, in the order
// normal, pressed, focus, hover, disabled; the hide and settings buttons of the friends window.
#pragma once
#include "buddytalkButton.h"

class CMIVO_SkinButton : public CbuddytalkButton
{
public:
    explicit CMIVO_SkinButton(UINT bitmapId);
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void GetPartSize(int* width, int* height) const;

    // The part shown for an item state (ODS_* bits) and the hover flag.
    static int PartOfState(UINT itemState, bool hover);

private:
    CMivoSkinImage m_strip;
};
