/*
 * Paints the game table in layers: a backdrop, the seats' framed pictures, the client's own
 * drawing and a notice box on top. OnSize builds two memory bitmaps of the new size, then lets the
 * client lay itself out; OnPaint puts the layers together in the second bitmap, or directly on the
 * window, and shows them. The backdrop is cached in the first bitmap and drawn again when
 * m_bBackdropDirty is set. The drawing helpers work on whatever device context they get, so both
 * ways of painting share them.
 */
#include "GameFrameView.h"

#include <cstdio>
#include <cstring>

#include "GameFrameDlg.h"
#include "PlayerFaces.h"
#include "SeatMap.h"

BEGIN_MESSAGE_MAP(CGameFrameView, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const SIZE kReadySize{60, 28};
const COLORREF kReadyFill = RGB(40, 160, 60);
const COLORREF kHighlight = RGB(255, 214, 0);
const COLORREF kNoticeFill = RGB(24, 24, 24);
const COLORREF kNoticeText = RGB(255, 255, 255);
const int kNoticePadding = 16;

}  // namespace

CGameFrameView::CGameFrameView(bool doubleBuffer, UINT bitsPerPixel, CDrawThread*)
    : m_faces(std::make_unique<CPlayerFaces>()),
      m_bDoubleBuffer(doubleBuffer),
      m_nBitsPerPixel(bitsPerPixel == 0 ? 32 : bitsPerPixel)
{
    m_ReadySize = CSize(kReadySize.cx, kReadySize.cy);
    // DrawVideoFrames skips a seat whose rectangle is empty, and DrawFrame falls back to the face
    // position for it.
    for (RECT& rect : m_rcVideo)
        ::SetRectEmpty(&rect);
}

CGameFrameView::~CGameFrameView() { FreeBuffers(); }

// Returning -1 makes the window's creation fail, so a window that exists has its ready sign.
int CGameFrameView::OnCreate(LPCREATESTRUCT)
{
    MakeReadyImage();
    return m_ImageReady.IsNull() ? -1 : 0;
}

void CGameFrameView::MakeReadyImage()
{
    // The frame has no resources of its own: its ready sign is drawn here, a green plate with
    // the word 准备.
    if (!m_ImageReady.Create(kReadySize.cx, kReadySize.cy, 32))
        return;
    HDC dc = m_ImageReady.GetDC();
    RECT all{0, 0, kReadySize.cx, kReadySize.cy};
    HBRUSH fill = ::CreateSolidBrush(kReadyFill);
    ::FillRect(dc, &all, fill);
    ::DeleteObject(fill);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::DrawTextA(dc, "准备", -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    m_ImageReady.ReleaseDC();
}

// The destructor calls FreeBuffers once more, which then finds nothing left to free.
void CGameFrameView::OnDestroy()
{
    FreeBuffers();
    Default();
}

// May run at any time and repeatedly, as each handle is tested first and cleared afterwards.
// MakeBuffers uses it to drop a half-made pair of bitmaps.
void CGameFrameView::FreeBuffers()
{
    // GDI does not delete a bitmap that is still selected into a device context, so the original
    // one is put back before either is deleted.
    if (m_BackdropDC.GetSafeHdc() != nullptr) {
        ::SelectObject(m_BackdropDC, m_oldBackdrop);
        m_BackdropDC.DeleteDC();
    }
    if (m_BufferDC.GetSafeHdc() != nullptr) {
        ::SelectObject(m_BufferDC, m_oldBuffer);
        m_BufferDC.DeleteDC();
    }
    if (m_backdropBitmap != nullptr)
        ::DeleteObject(m_backdropBitmap);
    if (m_bufferBitmap != nullptr)
        ::DeleteObject(m_bufferBitmap);
    m_backdropBitmap = m_bufferBitmap = nullptr;
}

// On an empty size or a failed bitmap no buffer is left, and OnPaint then draws nothing because
// m_BufferDC is empty.
bool CGameFrameView::MakeBuffers(int cx, int cy)
{
    FreeBuffers();
    if (cx <= 0 || cy <= 0)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    // A negative height makes the rows run from top to bottom.
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(m_nBitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_backdropBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bufferBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_backdropBitmap == nullptr || m_bufferBitmap == nullptr) {
        FreeBuffers();
        return false;
    }
    m_BackdropDC.Attach(::CreateCompatibleDC(nullptr));
    m_BufferDC.Attach(::CreateCompatibleDC(nullptr));
    // The bitmap each new context came with is kept for FreeBuffers to put back.
    m_oldBackdrop = ::SelectObject(m_BackdropDC, m_backdropBitmap);
    m_oldBuffer = ::SelectObject(m_BufferDC, m_bufferBitmap);
    // The new bitmap holds no picture yet, so the next paint must call OnViewBackdrop.
    m_bBackdropDirty = true;
    return true;
}

void CGameFrameView::OnSize(UINT type, int cx, int cy)
{
    Default();
    // Minimising keeps the old size and buffers, so restoring to the same size causes no new
    // layout.
    if (type == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    // The buffer test lets an earlier failure be tried again at an unchanged size.
    if (cx == m_nWidth && cy == m_nHeight && m_BufferDC.GetSafeHdc() != nullptr)
        return;
    m_nWidth = cx;
    m_nHeight = cy;
    MakeBuffers(cx, cy);
    ++m_nLayoutCount;
    // The client places its things before the repaint, so OnViewPaint already finds the positions
    // for the new size.
    OnViewLayout(cx, cy);
    Invalidate(FALSE);
}

// TRUE reports the background as erased; OnPaint covers the whole area itself, and erasing first
// would flicker.
BOOL CGameFrameView::OnEraseBkgnd(CDC*) { return TRUE; }

void CGameFrameView::ComposeBuffer()
{
    if (m_bBackdropDirty) {
        // Cleared before the hook runs, so a request for a new backdrop made meanwhile stays set
        // for the next paint.
        m_bBackdropDirty = false;
        OnViewBackdrop(&m_BackdropDC, m_nWidth, m_nHeight);
    }
    ::BitBlt(m_BufferDC, 0, 0, m_nWidth, m_nHeight, m_BackdropDC, 0, 0, SRCCOPY);
    DrawVideoFrames(&m_BufferDC);
    OnViewPaint(&m_BufferDC, m_nWidth, m_nHeight);
    DrawTableNotice(&m_BufferDC);
}

void CGameFrameView::OnPaint()
{
    // Needed even when nothing is drawn: it validates the update region, without which Windows
    // keeps sending WM_PAINT.
    CPaintDC paint(this);
    if (m_BufferDC.GetSafeHdc() == nullptr)
        return;
    // Without double buffering the layers go to the window one by one, though the backdrop still
    // comes from its cached bitmap.
    if (!m_bDoubleBuffer) {
        if (m_bBackdropDirty) {
            m_bBackdropDirty = false;
            OnViewBackdrop(&m_BackdropDC, m_nWidth, m_nHeight);
        }
        ::BitBlt(paint, 0, 0, m_nWidth, m_nHeight, m_BackdropDC, 0, 0, SRCCOPY);
        DrawVideoFrames(&paint);
        OnViewPaint(&paint, m_nWidth, m_nHeight);
        DrawTableNotice(&paint);
        return;
    }
    ComposeBuffer();
    ::BitBlt(paint, 0, 0, m_nWidth, m_nHeight, m_BufferDC, 0, 0, SRCCOPY);
}

// Paints before it returns, while UpdateGameView leaves the painting to the next WM_PAINT. Mode 1
// also has the backdrop drawn again; other modes reuse the cached one unless it is already marked.
void CGameFrameView::ReDrawGameView(int mode)
{
    if (m_hWnd == nullptr)
        return;
    if (mode == 1)
        m_bBackdropDirty = true;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
}

void CGameFrameView::UpdateGameView(const RECT* rect)
{
    if (m_hWnd != nullptr)
        InvalidateRect(rect, FALSE);
}

// The own chair lands at view seat 2. With own chair 1 of 4, chair 3 comes to seat 0. Without a
// frame dialog chair 0 counts as the own one.
WORD CGameFrameView::AbsToViewChair(WORD chair) const
{
    const WORD own = m_pFrameDlg ? m_pFrameDlg->GetMeChairID() : 0;
    return ViewSeatOfChair(chair, own, m_wSeatCount);
}

// Hands out no rectangle: the argument is ignored and the whole view is marked for repainting.
void CGameFrameView::GetVideoRect(const char*) { UpdateGameView(nullptr); }

// Only the bitmap's handle is kept, so the caller must keep the bitmap alive while the view can
// paint. The rectangles are relative to the picture, and no repaint is asked for here.
void CGameFrameView::SetVideoImage(WORD seat, HBITMAP bitmap, SIZE size, RECT nameRect, RECT videoRect, RECT levelRect,
                                   RECT statusRect, COLORREF nameColour, COLORREF levelColour, COLORREF statusColour)
{
    if (seat >= MAX_VIEW_SEATS)
        return;
    VideoFrame& frame = m_video[seat];
    frame.bitmap = bitmap;
    frame.size = size;
    frame.name = nameRect;
    frame.video = videoRect;
    frame.level = levelRect;
    frame.status = statusRect;
    frame.nameColour = nameColour;
    frame.levelColour = levelColour;
    frame.statusColour = statusColour;
}

void CGameFrameView::DrawVideoFrames(CDC* dc)
{
    if (m_pFrameDlg == nullptr)
        return;
    HDC source = ::CreateCompatibleDC(dc->GetSafeHdc());
    for (WORD seat = 0; seat < m_wSeatCount && seat < MAX_VIEW_SEATS; ++seat) {
        // Looked up by view seat, not by chair, to match m_video and m_rcVideo.
        tagUserData* user = m_pFrameDlg->GetUserInfo(seat);
        const VideoFrame& frame = m_video[seat];
        if (user == nullptr || frame.bitmap == nullptr)
            continue;
        // The frame sits over the seat's video rectangle, offset by the picture's own video part.
        const RECT& video = m_rcVideo[seat];
        if (::IsRectEmpty(&video))
            continue;
        // With the video part at (5, 5) and the seat's rectangle at (100, 200), the picture goes
        // to (95, 195) and its opening lies exactly on the rectangle.
        const int x = video.left - frame.video.left;
        const int y = video.top - frame.video.top;
        // The face is later selected over the frame picture; putting `old` back at the end
        // releases both bitmaps from the context.
        HGDIOBJ old = ::SelectObject(source, frame.bitmap);
        ::TransparentBlt(dc->GetSafeHdc(), x, y, frame.size.cx, frame.size.cy, source, 0, 0, frame.size.cx,
                         frame.size.cy, RGB(255, 0, 255));
        // No video comes: the player's picture fills the video rectangle.
        if (HBITMAP face = m_faces->Face(user->cbGender != 0, user->dwUserID)) {
            BITMAP info{};
            if (::GetObjectA(face, sizeof info, &info) != 0) {
                ::SelectObject(source, face);
                ::SetStretchBltMode(dc->GetSafeHdc(), COLORONCOLOR);
                ::StretchBlt(dc->GetSafeHdc(), video.left, video.top, video.right - video.left,
                             video.bottom - video.top, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
            }
        }
        ::SelectObject(source, old);
        // A copy is moved to view coordinates, as the stored rectangle is needed unmoved for the
        // next paint.
        RECT name = frame.name;
        ::OffsetRect(&name, x, y);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(frame.nameColour);
        dc->DrawText(user->szName, -1, &name, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    ::DeleteDC(source);
}

void CGameFrameView::DrawTableNotice(CDC* dc)
{
    if (m_pFrameDlg == nullptr || m_pFrameDlg->TableNotice().empty())
        return;
    const std::string& text = m_pFrameDlg->TableNotice();
    // Over the middle of the table, in a box of its own, above whatever the client drew.
    RECT box{0, 0, m_nWidth * 3 / 4, 0};
    // DT_CALCRECT draws nothing: it wraps the text at three quarters of the view's width and sets
    // the box to the size needed.
    dc->DrawText(text.c_str(), -1, &box, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    const int width = box.right - box.left + 2 * kNoticePadding;
    const int height = box.bottom - box.top + 2 * kNoticePadding;
    // In a view 800 wide, a text measuring 300 by 40 gets a box of 332 by 72 that starts at x =
    // 234.
    RECT frame{(m_nWidth - width) / 2, (m_nHeight - height) / 2, 0, 0};
    frame.right = frame.left + width;
    frame.bottom = frame.top + height;
    dc->FillSolidRect(&frame, kNoticeFill);
    CBrush edge(kHighlight);
    dc->FrameRect(&frame, &edge);
    // Taking the padding off again gives the measured size, so the text wraps as it was measured.
    RECT inside = frame;
    ::InflateRect(&inside, -kNoticePadding, -kNoticePadding);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kNoticeText);
    dc->DrawText(text.c_str(), -1, &inside, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

// Takes a view seat, not a chair. Two nested one-pixel frames make a line two pixels thick, with
// one pixel free between it and the rectangle.
void CGameFrameView::DrawFrame(CDC* dc, WORD viewSeat)
{
    if (dc == nullptr || viewSeat >= MAX_VIEW_SEATS)
        return;
    RECT rect = m_rcVideo[viewSeat];
    if (::IsRectEmpty(&rect))
        rect = RECT{m_ptFace[viewSeat].x, m_ptFace[viewSeat].y, m_ptFace[viewSeat].x + m_nXFace,
                    m_ptFace[viewSeat].y + m_nYFace};
    ::InflateRect(&rect, 3, 3);
    CBrush brush(kHighlight);
    dc->FrameRect(&rect, &brush);
    ::InflateRect(&rect, -1, -1);
    dc->FrameRect(&rect, &brush);
}

void CGameFrameView::DrawUserReady(CDC* dc, int x, int y, bool show)
{
    if (!show || dc == nullptr)
        return;
    CImageHandle handle(&m_ImageReady);
    m_ImageReady.AlphaDrawImage(dc, x, y, RGB(255, 0, 255));
}

void CGameFrameView::DrawUserTimer(CDC* dc, int x, int y, UINT value, UINT maxValue)
{
    if (dc == nullptr)
        return;
    // With a maximum of 30, a value of 45 shows as 30; a 5 is padded to 05.
    if (value > maxValue)
        value = maxValue;
    char text[16];
    std::snprintf(text, sizeof(text), "%02u", value);
    // A dark plate behind the digits keeps them readable on any backdrop.
    CSize extent = dc->GetTextExtent(text, static_cast<int>(std::strlen(text)));
    dc->FillSolidRect(x, y, extent.cx + 6, extent.cy + 4, RGB(40, 40, 40));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 220, 0));
    // The plate is 6 wider and 4 higher than the text, so 3 and 2 centre the digits.
    dc->TextOut(x + 3, y + 2, text, static_cast<int>(std::strlen(text)));
}

void CGameFrameView::DrawAuto(CDC* dc, int x, int y)
{
    if (dc == nullptr)
        return;
    static const char kAuto[] = "托管中";
    CSize extent = dc->GetTextExtent(kAuto, static_cast<int>(sizeof(kAuto) - 1));
    // One negative coordinate is enough to replace both: the text is then centred, 30 pixels above
    // the strip taken by a face and its border at the bottom.
    if (x < 0 || y < 0) {
        x = (m_nWidth - extent.cx) / 2;
        y = m_nHeight - m_nYBorder - m_nYFace - extent.cy - 30;
    }
    dc->FillSolidRect(x - 4, y - 2, extent.cx + 8, extent.cy + 4, RGB(160, 30, 30));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
    dc->TextOut(x, y, kAuto, static_cast<int>(sizeof(kAuto) - 1));
}
