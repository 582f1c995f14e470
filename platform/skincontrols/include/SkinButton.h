// CSkinButton: a push button drawn from a strip of five states side by side, in the order of
// assets/SkinStates.h: normal, pressed, hover, focus, disabled. The window region can be cut to
// the picture's shape (magenta left out).
#pragma once

#include "mfc/afxwin.h"
#include "SkinImage.h"

class CSkinButton : public CButton
{
public:
    CSkinButton() = default;

    // A child push button (owner-drawn); the picture decides its size once set.
    BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // fitWindow nonzero: the window takes one state's size. keepLoaded as CSkinImage::SetLoadInfo.
    bool SetButtonImage(UINT bitmapId, HINSTANCE instance, int fitWindow = 1, BOOL keepLoaded = TRUE);
    // Cuts the window region to the non-magenta pixels of the normal state.
    bool FixButtonRgn(BOOL redraw = TRUE);
    int GetButWidth() const { return m_partWidth; }
    int GetButHeight() const { return m_partHeight; }
    // The state part the button shows now (SkinState).
    int CurrentState() const;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual int StateCount() const { return 5; }
    virtual void DrawCaption(CDC* dc, const CRect& rect, int state);
    void PaintButton(CDC* dc);
    // Reflected WM_DRAWITEM: the same picture as WM_PAINT.
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void SetPicture(UINT bitmapId, HINSTANCE instance, BOOL keepLoaded, int states);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CSkinImage m_image;
    int m_states = 5;
    int m_partWidth = 0;
    int m_partHeight = 0;
    bool m_hover = false;
};
