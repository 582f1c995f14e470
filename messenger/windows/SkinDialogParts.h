// What the messenger's small skinned dialogs share: the close button (bitmap 172, four states) in
// the top-right corner, the text buttons (bitmap 171, five states) at their template places, and
// labels with a transparent text background on a brush of the dialog's colour.
#pragma once
#include "EllipseButton.h"
#include "mfc/afxwin.h"

// The close button at its picture's size, 7 pixels in from the right and 4 down.
void LayOutCloseButton(CWnd& dialog, CEllipseButton& closeButton);
// A text button: the five-state picture at its size, at its template place, with its caption.
void LayOutTextButton(CEllipseButton& button, const char* caption);
// The label's colours: transparent text on the dialog's brush (made on first use).
HBRUSH LabelColours(CDC* dc, CBrush& brush, COLORREF background);
