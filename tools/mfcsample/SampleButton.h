// The sample's owner-drawn button: a filled rounded face with its caption, darker while pressed.
#pragma once
#include "mfc/afxwin.h"

class CSampleButton : public CButton
{
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
};
