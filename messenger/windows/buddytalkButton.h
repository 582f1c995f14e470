// CbuddytalkButton: an owner-drawn push button tiled from three 4 x 18 bitmaps (normal, hover,
// focus) with its caption centred on them; the group headers of the friends window.
#pragma once
#include "MivoSkinImage.h"

class CbuddytalkButton : public CButton
{
public:
    CbuddytalkButton();
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    bool IsHovered() const { return m_hover; }

protected:
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg LRESULT OnMouseHover(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    bool m_hover = false;
    bool m_focus = false;

private:
    CMivoSkinImage m_hoverImage;
    CMivoSkinImage m_normalImage;
    CMivoSkinImage m_focusImage;
    bool m_tracking = false;
};
