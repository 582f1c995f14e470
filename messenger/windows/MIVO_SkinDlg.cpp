/*
 * Loads the caption and frame bitmaps in the constructor, then lays out, clips and paints a dialog
 * with them. OnInitDialog and OnSize keep the window and caption rectangles in client coordinates
 * and pass each new size to the virtual OnFrameLayout. OnPaint composes the picture in a back
 * buffer through DrawFrame and copies it out at the end. The caption height comes from the left
 * caption bitmap, so LoadSkin has to run before layout and caption hit testing.
 */
#include "MIVO_SkinDlg.h"

#include "ExceptionLog.h"
#include "Resource.h"
#include "SkinFrame.h"

namespace {

const char kSource[] = "MIVO_SkinDlg";

}  // namespace

BEGIN_MESSAGE_MAP(CMIVO_SkinDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CMIVO_SkinDlg::CMIVO_SkinDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent)
{
    m_icon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME)
                         : ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    // Virtual calls in a constructor stop at this class, so an override of LoadSkin in a derived
    // dialog is not reached from here.
    LoadSkin();
}

CMIVO_SkinDlg::~CMIVO_SkinDlg() = default;

bool CMIVO_SkinDlg::LoadSkin()
{
    m_captionLeft.Load(IDB_CAPTION_LEFT);
    m_captionMiddle.Load(IDB_CAPTION_MIDDLE);
    m_captionRight.Load(IDB_CAPTION_RIGHT);
    m_frameTopLeft.Load(IDB_SKIN_TOP_LEFT);
    m_frameTop.Load(IDB_SKIN_TOP);
    m_frameTopRight.Load(IDB_SKIN_TOP_RIGHT);
    m_frameLeft.Load(IDB_SKIN_LEFT);
    m_frameRight.Load(IDB_SKIN_RIGHT);
    m_frameBottomLeft.Load(IDB_SKIN_BOTTOM_LEFT);
    m_frameBottom.Load(IDB_SKIN_BOTTOM);
    m_frameBottomRight.Load(IDB_SKIN_BOTTOM_RIGHT);
    m_captionHeight = m_captionLeft.GetHeight();
    return true;
}

int CMIVO_SkinDlg::DrawCaption(CDC* dc, int left, int, int right, int)
{
    const tagSkinCaption caption{&m_captionLeft, &m_captionMiddle, &m_captionRight};
    const int height = DrawSkinCaption(dc, caption, right - left);
    const CSize text = dc->GetTextExtent(m_title);
    // The title is centred vertically: a caption 30 high and text 16 high give y = 7.
    dc->TextOut(10, (height - text.cy) / 2, m_title);
    return height;
}

void CMIVO_SkinDlg::DrawFrame(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The text settings are applied when Prepare returns true; other paints rely on the buffer's
    // DC still holding them.
    if (m_backBuffer.Prepare(dc, client.Width(), client.Height())) {
        CDC* buffer = m_backBuffer.Dc();
        buffer->SetBkColor(RGB(255, 255, 255));
        buffer->SetBkMode(TRANSPARENT);
        buffer->SelectObject(GetFont());
    }
    CDC* buffer = m_backBuffer.Dc();
    buffer->FillSolidRect(&client, m_background);
    const int captionBottom = DrawCaption(buffer, 0, 0, client.Width(), m_captionHeight);
    const tagSkinFrame frame{&m_frameTopLeft, &m_frameTop,        &m_frameTopRight, &m_frameLeft,
                             &m_frameRight,   &m_frameBottomLeft, &m_frameBottom,   &m_frameBottomRight};
    // The frame starts where the caption ended, so a DrawCaption override must return the height
    // it really used.
    DrawSkinFrame(buffer, frame, captionBottom, client.Width(), client.Height());
    m_backBuffer.CopyTo(dc);
}

void CMIVO_SkinDlg::OnFrameLayout(int, int, int, int) {}

BOOL CMIVO_SkinDlg::OnInitDialog()
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        CDialog::OnInitDialog();
        CRect window;
        GetWindowRect(&window);
        m_windowRect.SetRect(0, 0, window.Width(), window.Height());
        m_captionRect.SetRect(0, 0, window.Width(), m_captionHeight);
        OnFrameLayout(0, 0, window.Width(), window.Height());
        SetRoundRegion(*this, window.Width(), window.Height());
        m_initialised = true;
        if (m_centreOnScreen) {
            int x = (::GetSystemMetrics(SM_CXSCREEN) - window.Width()) / 2;
            int y = (::GetSystemMetrics(SM_CYSCREEN) - window.Height()) / 2;
            // Clamped at 0 so that the caption stays reachable: a dialog 800 wide on a 640 wide
            // screen would otherwise start at -80.
            SetWindowPos(nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (m_bringToTop)
            BringWindowToTop();
        return TRUE;
    });
}

void CMIVO_SkinDlg::OnSize(UINT type, int width, int height)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CDialog::OnSize(type, width, height);
        // WM_SIZE can arrive during creation, before OnInitDialog has set the rectangles and done
        // the first layout.
        if (!m_initialised)
            return;
        const CRect size(0, 0, width, height);
        if (size == m_windowRect)
            return;
        m_windowRect = size;
        m_captionRect.SetRect(0, 0, width, m_captionHeight);
        OnFrameLayout(0, 0, width, height);
        SetRoundRegion(*this, width, height);
        Invalidate(FALSE);
    });
}

void CMIVO_SkinDlg::OnLButtonDown(UINT flags, CPoint point)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        if (m_captionRect.PtInRect(point))
            PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
        CDialog::OnLButtonDown(flags, point);
    });
}

void CMIVO_SkinDlg::OnPaint()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        CPaintDC dc(this);
        if (IsIconic()) {
            DrawIconCentred(&dc, *this, m_icon);
            return;
        }
        DrawFrame(&dc);
    });
}
