// CGameFrameView: the game's table view inside the frame's main window. The frame keeps two
// buffers of the view's size: the backdrop (OnViewBackdrop draws it when the size changes or a
// full redraw is asked) and the back buffer (each paint copies the backdrop there, draws the
// seats' video frames, calls OnViewPaint and puts the result on screen).
#pragma once

#include "mfc/afxwin.h"
#include "SkinImage.h"
#include "UserData.h"

#include <memory>

class CDrawThread;  // the frame's optional drawing thread; this frame draws on the UI thread
class CGameFrameDlg;
class CPlayerFaces;

constexpr int MAX_VIEW_SEATS = 8;

// The second interface of the view, by which the frame holds it.
struct IGameFrameView
{
    virtual bool IsValid() = 0;
    virtual void Release() = 0;

protected:
    ~IGameFrameView() = default;
};

class CGameFrameView : public CWnd, public IGameFrameView
{
public:
    // doubleBuffer: paint through the back buffer; bitsPerPixel: the buffers' colour depth.
    CGameFrameView(bool doubleBuffer, UINT bitsPerPixel, CDrawThread* drawThread = nullptr);
    ~CGameFrameView() override;

    // Hooks, in this slot order.
    virtual void OnViewReset() = 0;
    virtual void OnViewLayout(int cx, int cy) = 0;
    virtual void OnViewBackdrop(CDC* dc, int cx, int cy) = 0;
    virtual void OnViewPaint(CDC* dc, int cx, int cy) = 0;
    // An override fills m_rcVideo for its seats, then calls this one, which repaints them.
    virtual void GetVideoRect(const char* reason);

    bool IsValid() override { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }
    void Release() override {}  // the dialog owns the view as a member

    // 1: draw the backdrop again and repaint; 2: repaint over the kept backdrop. Both paint now.
    void ReDrawGameView(int mode = 2);
    // Repaints soon (on the next WM_PAINT); nullptr for the whole view.
    void UpdateGameView(const RECT* rect = nullptr);
    // The view seat of a chair (own chair at 2).
    WORD AbsToViewChair(WORD chair) const;

    // Drawing helpers for OnViewPaint.
    void DrawFrame(CDC* dc, WORD viewSeat);                       // highlight around a seat's face
    void DrawUserReady(CDC* dc, int x, int y, bool show = true);  // the ready picture at (x, y)
    void DrawUserReady(CDC* dc, POINT point, bool show = true) { DrawUserReady(dc, point.x, point.y, show); }
    // Two or more digits of value (clamped to maxValue) with the top-left corner at (x, y).
    void DrawUserTimer(CDC* dc, int x, int y, UINT value, UINT maxValue = 99);
    // The auto-play sign; (-1, -1) puts it above the own seat's face.
    void DrawAuto(CDC* dc, int x, int y);

    // Video frames: a picture per seat with the name, video, level and status rectangles inside
    // it (in picture coordinates) and three colours (name, level, status text).
    void SetVideoImage(WORD seat, HBITMAP bitmap, SIZE size, RECT nameRect, RECT videoRect, RECT levelRect,
                       RECT statusRect, COLORREF nameColour, COLORREF levelColour, COLORREF statusColour);
    void SetVideoImage(WORD seat, CBitmap* bitmap, SIZE size, RECT nameRect, RECT videoRect, RECT levelRect,
                       RECT statusRect, COLORREF nameColour, COLORREF levelColour, COLORREF statusColour)
    {
        SetVideoImage(seat, static_cast<HBITMAP>(bitmap->GetSafeHandle()), size, nameRect, videoRect, levelRect,
                      statusRect, nameColour, levelColour, statusColour);
    }
    void SetVideoRectType(int type) { m_nVideoRectType = type; }

    // Drawn and read by the clients. The face is 48 x 32: the mahjong table places its own hand
    // YF + YB above the bottom edge, and keeps the round-wind line above it only while that sum
    // leaves the hand below the line.
    int m_nXBorder = 10;
    int m_nYBorder = 10;
    int m_nXFace = 48;
    int m_nYFace = 32;
    int m_nYTimer = 65;

    WORD m_wSeatCount = 4;
    WORD m_wHighlightChair = INVALID_CHAIR;  // the chair DrawFrame is asked for
    POINT m_ptFace[MAX_VIEW_SEATS]{};
    POINT m_ptName[MAX_VIEW_SEATS]{};
    POINT m_ptTimer[MAX_VIEW_SEATS]{};
    POINT m_ptReady[MAX_VIEW_SEATS]{};
    RECT m_rcVideo[MAX_VIEW_SEATS]{};
    WORD m_wClockSeat = INVALID_CHAIR;  // view seat of the running game clock
    UINT m_nClockValue = 0;             // its seconds left
    BOOL m_bAutoPlay = FALSE;
    CSize m_ReadySize;            // the ready picture's size
    CSkinImage m_ImageReady;      // the ready picture (drawn by the frame)
    DWORD m_dwRoundValues[10]{};  // per-round values a client may zero at a round's end
    int m_nVideoRectType = 0;

    // The two buffers, valid once the view has a size.
    CDC m_BackdropDC;
    CDC m_BufferDC;
    int m_nWidth = 0;
    int m_nHeight = 0;

    // Set by the frame: the dialog the view belongs to (for chairs and players).
    CGameFrameDlg* m_pFrameDlg = nullptr;

    // How many times OnViewLayout ran (the frame's tests read it).
    int m_nLayoutCount = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    friend class CGameFrameDlg;
    bool MakeBuffers(int cx, int cy);
    void FreeBuffers();
    void ComposeBuffer();
    void DrawVideoFrames(CDC* dc);
    void DrawTableNotice(CDC* dc);
    void MakeReadyImage();

    struct VideoFrame
    {
        HBITMAP bitmap = nullptr;  // borrowed from the client
        SIZE size{};
        RECT name{}, video{}, level{}, status{};
        COLORREF nameColour = 0, levelColour = 0, statusColour = 0;
    };
    VideoFrame m_video[MAX_VIEW_SEATS];
    std::unique_ptr<CPlayerFaces> m_faces;
    bool m_bDoubleBuffer;
    UINT m_nBitsPerPixel;
    bool m_bBackdropDirty = true;
    HBITMAP m_backdropBitmap = nullptr;
    HBITMAP m_bufferBitmap = nullptr;
    HGDIOBJ m_oldBackdrop = nullptr;
    HGDIOBJ m_oldBuffer = nullptr;
};
