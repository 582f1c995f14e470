// CEllipseButton: a round skinned button with 4 or 5 states (SkinStates.h order; a 4-state
// strip has no focus part) whose window is cut to the picture's shape, with an optional caption.
#pragma once

#include "SkinButton.h"

class CEllipseButton : public CSkinButton
{
public:
    CEllipseButton() = default;

    // states: 4 or 5. The window takes one state's size and the picture's shape.
    bool SetButtonImage(UINT bitmapId, HINSTANCE instance, int states, BOOL keepLoaded = TRUE);
    // show: draw the caption over the picture, in `colour`.
    void SetButtonText(LPCSTR caption, bool show = true, COLORREF colour = 0);
    int GetWidth() const { return m_partWidth; }
    int GetHeight() const { return m_partHeight; }

protected:
    int StateCount() const override { return m_states; }
    void DrawCaption(CDC* dc, const CRect& rect, int state) override;

private:
    CString m_caption;
    bool m_showCaption = false;
    COLORREF m_captionColour = 0;
};
