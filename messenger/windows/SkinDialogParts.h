// What the messenger's small skinned dialogs share: the close button at the top right and the
// text buttons of the skin (ellipse buttons of two strips), and their labels painted with a
// transparent background on a brush of the dialog's background colour.
#pragma once
#include "mfc/afxwin.h"

#include "EllipseButton.h"

// The close button (bitmap 172, four states) moved to the client's top right: 7 in, 4 down.
void SetUpCloseButton(CWnd& dialog, CEllipseButton& close);
// A text button (bitmap 171, five states) with its caption, at its template place.
void SetUpTextButton(CEllipseButton& button, LPCSTR caption);

// One brush of the dialog's background colour for its labels, kept until the dialog goes.
class CLabelBrush
{
public:
    explicit CLabelBrush(COLORREF background) { m_brush.CreateSolidBrush(background); }
    // The answer to WM_CTLCOLOR for a label: transparent text on the background colour.
    HBRUSH Paint(CDC* dc)
    {
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }

private:
    CBrush m_brush;
};
