// CMIVO_SkinDlg: the base of the messenger's small dialogs: borderless, a bitmap caption with the
// title, a bitmap frame, rounded corners, and dragged by its caption. Derived dialogs set the
// title and the centre and bring-to-top flags before creation.
#pragma once
#include "BackBuffer.h"
#include "MivoSkinImage.h"

class CMIVO_SkinDlg : public CDialog
{
public:
    CMIVO_SkinDlg(UINT templateId, CWnd* parent);
    ~CMIVO_SkinDlg() override;

    void SetTitle(const CString& title) { m_title = title; }
    void SetCentreOnScreen(bool centre) { m_centreOnScreen = centre; }
    void SetBringToTop(bool bringToTop) { m_bringToTop = bringToTop; }
    COLORREF BackgroundColour() const { return m_background; }

    virtual bool LoadSkin();
    virtual void DrawFrame(CDC* dc);
    virtual int DrawCaption(CDC* dc, int left, int top, int right, int bottom);
    virtual void OnFrameLayout(int left, int top, int right, int bottom);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int width, int height);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CString m_title;
    COLORREF m_background = RGB(0xC4, 0xC4, 0xC4);
    HICON m_icon = nullptr;
    CRect m_captionRect;
    CRect m_windowRect;
    int m_captionHeight = 0;

private:
    CBackBuffer m_backBuffer;
    CMivoSkinImage m_captionLeft, m_captionMiddle, m_captionRight;
    CMivoSkinImage m_frameTopLeft, m_frameTop, m_frameTopRight, m_frameLeft, m_frameRight;
    CMivoSkinImage m_frameBottomLeft, m_frameBottom, m_frameBottomRight;
    bool m_initialised = false;
    bool m_centreOnScreen = false;
    bool m_bringToTop = true;
};
