// GDI wrappers: each object holds one handle and deletes it when it owns it. FromHandle gives a
// temporary wrapper for a handle that no object owns; temporaries live until the message pump
// goes idle (AfxDeleteTempMaps).
#pragma once
#include "mfc/afxobj.h"
#include "mfc/afxstr.h"
#include "mfc/afxtypes.h"

class CWnd;

// The typed classes below add no data of their own: the handle lives here, and they supply
// creation calls and casts to their handle type. The usual path is default construction, one
// Create call that passes the new GDI handle to Attach, use through the typed conversion, and
// deletion with the object.
class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    // A pen or brush that is still selected into a DC cannot be deleted, so select the old object
    // back before the wrapper goes out of scope.
    ~CGdiObject() override;
    // Two wrappers on one handle would both try to delete it, so an object is passed by pointer or
    // reference, and ownership moves with Detach and Attach.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    // Safe on a null object, as callers of the platform library expect.
    operator HGDIOBJ() const { return SafeHandleOf(this); }
    HGDIOBJ GetSafeHandle() const { return SafeHandleOf(this); }
    // Takes the object as an ordinary argument because a compiler may assume that this is never
    // null and drop a test written on it.
    static HGDIOBJ SafeHandleOf(const CGdiObject* object);
    static CGdiObject* FromHandle(HGDIOBJ handle);

    // The Create functions return this result as their own, so it also receives the null handle of
    // a failed GDI call.
    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // Calls the ANSI version, so a font fills a LOGFONTA. The result is the number of bytes
    // stored, zero on failure; a null buffer asks for the size needed.
    int GetObject(int size, LPVOID buffer) const { return ::GetObjectA(m_hObject, size, buffer); }
    UINT GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }
    // Stock handles belong to the system and DeleteObject has no effect on them, so they can go
    // through Attach like created ones.
    BOOL CreateStockObject(int index) { return Attach(::GetStockObject(index)); }
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

protected:
    template <class T>
    static T* FromHandleAs(HGDIOBJ handle);
};

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    static CPen* FromHandle(HPEN handle) { return FromHandleAs<CPen>(handle); }
    operator HPEN() const { return (HPEN)GetSafeHandle(); }
    // The width is in logical units, and zero gives one pixel at any scale. Dashed and dotted
    // styles need a width of at most 1: CreatePen(PS_DASH, 2, color) draws a solid line.
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    BOOL CreatePenIndirect(LPLOGPEN logPen) { return Attach(::CreatePenIndirect(logPen)); }
    int GetLogPen(LOGPEN* logPen) { return GetObject(sizeof(LOGPEN), logPen); }
};

class CBitmap;

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // Explicit because COLORREF is a plain integer; otherwise a number passed where a brush is
    // expected would quietly create a GDI object.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    explicit CBrush(CBitmap* bitmap);
    static CBrush* FromHandle(HBRUSH handle) { return FromHandleAs<CBrush>(handle); }
    operator HBRUSH() const { return (HBRUSH)GetSafeHandle(); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    // The gaps between the hatch lines are painted in the DC's background colour unless its
    // background mode is TRANSPARENT.
    BOOL CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush) { return Attach(::CreateBrushIndirect(logBrush)); }
    // The system's shared brush; deleting it later does nothing, as with stock objects.
    BOOL CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
    int GetLogBrush(LOGBRUSH* logBrush) { return GetObject(sizeof(LOGBRUSH), logBrush); }
};

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* FromHandle(HFONT handle) { return FromHandleAs<CFont>(handle); }
    operator HFONT() const { return (HFONT)GetSafeHandle(); }
    BOOL CreateFontIndirect(const LOGFONTA* logFont) { return Attach(::CreateFontIndirectA(logFont)); }
    // A negative height asks for that character height, a positive one for the cell height, which
    // includes internal leading. The call succeeds even when the face is not installed; the
    // nearest match is chosen when the font is selected into a DC.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCSTR faceName)
    {
        return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                    charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
    }
    // Size in tenths of a point, converted for the screen (or the given DC).
    BOOL CreatePointFont(int pointSize, LPCSTR faceName, class CDC* dc = nullptr);
    // The incoming lfHeight is a point size in tenths, not logical units: 120 means 12 points,
    // which is 16 pixels at 96 dots per inch.
    BOOL CreatePointFontIndirect(const LOGFONTA* logFont, class CDC* dc = nullptr);
    int GetLogFont(LOGFONTA* logFont) { return GetObject(sizeof(LOGFONTA), logFont); }
};

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* FromHandle(HBITMAP handle) { return FromHandleAs<CBitmap>(handle); }
    operator HBITMAP() const { return (HBITMAP)GetSafeHandle(); }
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCSTR name);
    BOOL LoadOEMBitmap(UINT id) { return Attach(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(id))); }
    // Rows in bits are padded to whole 16-bit words: a monochrome bitmap 20 pixels wide needs 3
    // bytes for its pixels but takes 4 bytes a row. With null bits the contents start undefined.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    BOOL CreateBitmapIndirect(LPBITMAP bitmap) { return Attach(::CreateBitmapIndirect(bitmap)); }
    // Pass the DC of the display or window to match. A new memory DC holds a one-pixel monochrome
    // bitmap, so a bitmap compatible with it would be monochrome too.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateDiscardableBitmap(CDC* dc, int width, int height) { return CreateCompatibleBitmap(dc, width, height); }
    int GetBitmap(BITMAP* bitmap) { return GetObject(sizeof(BITMAP), bitmap); }
    DWORD SetBitmapBits(DWORD count, const void* bits)
    {
        return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, count, bits);
    }
    DWORD GetBitmapBits(DWORD count, LPVOID bits) const
    {
        return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, count, bits);
    }
    CSize GetBitmapDimension() const;
};

class CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
public:
    static CRgn* FromHandle(HRGN handle) { return FromHandleAs<CRgn>(handle); }
    operator HRGN() const { return (HRGN)GetSafeHandle(); }
    // The right and bottom edges lie outside: a region made with (0, 0, 10, 10) contains the point
    // (9, 9) but not (10, 10).
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
    BOOL CreateEllipticRgnIndirect(LPCRECT rect) { return Attach(::CreateEllipticRgnIndirect(rect)); }
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
    {
        return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
    }
    BOOL CreatePolygonRgn(const POINT* points, int count, int mode)
    {
        return Attach(::CreatePolygonRgn(points, count, mode));
    }
    BOOL CreateFromData(const XFORM* xform, int count, const RGNDATA* data)
    {
        return Attach(::ExtCreateRegion(xform, count, data));
    }
    // Changes the region this object already holds and keeps its handle, so a Create call has to
    // come first.
    void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn((HRGN)m_hObject, l, t, r, b); }
    void SetRectRgn(LPCRECT rect) { SetRectRgn(rect->left, rect->top, rect->right, rect->bottom); }
    // The target must already hold a region, which an empty CreateRectRgn(0, 0, 0, 0) provides; it
    // may also be one of the sources. An empty result returns NULLREGION, which is 1, so failure
    // is ERROR, which is 0.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode)
    {
        return ::CombineRgn((HRGN)m_hObject, (HRGN)a->GetSafeHandle(), (HRGN)b->GetSafeHandle(), mode);
    }
    int CopyRgn(const CRgn* source)
    {
        return ::CombineRgn((HRGN)m_hObject, (HRGN)source->GetSafeHandle(), nullptr, RGN_COPY);
    }
    BOOL EqualRgn(const CRgn* other) const { return ::EqualRgn((HRGN)m_hObject, (HRGN)other->GetSafeHandle()); }
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn((HRGN)m_hObject, dx, dy); }
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    int GetRgnBox(LPRECT rect) const { return ::GetRgnBox((HRGN)m_hObject, rect); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(LPCRECT rect) const { return ::RectInRegion((HRGN)m_hObject, rect); }
    int GetRegionData(LPRGNDATA data, int count) const
    {
        return (int)::GetRegionData((HRGN)m_hObject, (DWORD)count, data);
    }
};

class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    operator HPALETTE() const { return (HPALETTE)GetSafeHandle(); }
};

// Drawing uses whatever pen, brush, font and bitmap are selected at that moment, so the order is
// to select, draw, and then select the old object back.
class CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    // A DC that was created ends with DeleteDC, one from GetDC with ReleaseDC and one from
    // BeginPaint with EndPaint, hence the separate destructors of the window classes below.
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    // The inline methods of this class draw and query through m_hDC, so setting this handle alone
    // does not redirect them.
    HDC m_hAttribDC = nullptr;

    operator HDC() const { return SafeHandleOf(this); }
    HDC GetSafeHdc() const { return SafeHandleOf(this); }
    static HDC SafeHandleOf(const CDC* dc);
    static CDC* FromHandle(HDC hdc);
    BOOL Attach(HDC hdc);
    HDC Detach();
    BOOL DeleteDC();
    // A null dc gives a memory DC that matches the screen. Select a bitmap into it before drawing,
    // since it starts with a single monochrome pixel.
    BOOL CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }
    BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* init)
    {
        return Attach(::CreateDCA(driver, device, output, init));
    }
    CWnd* GetWindow() const;

    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the number SaveDC returned, or a negative count back from the latest: -1 restores the
    // most recent state. States saved after the restored one are lost.
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

    // Selecting returns the wrapper of the object that was selected before (often a temporary).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    // A bitmap can be selected only into a memory DC, and into one DC at a time.
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    // For a region GDI returns its complexity, not the previous object, so there is nothing to
    // select back. The DC works on a copy, and the region can be deleted at once.
    int SelectObject(CRgn* region) { return (int)(INT_PTR)::SelectObject(m_hDC, region->GetSafeHandle()); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
    CBrush* GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
    CFont* GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
    CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    // The origin is in device units: with MM_TEXT, a viewport origin of (10, 20) puts logical (0,
    // 0) at pixel (10, 20).
    CPoint SetViewportOrg(int x, int y)
    {
        CPoint old;
        ::SetViewportOrgEx(m_hDC, x, y, &old);
        return old;
    }
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const
    {
        CPoint p;
        ::GetViewportOrgEx(m_hDC, &p);
        return p;
    }
    CPoint OffsetViewportOrg(int dx, int dy)
    {
        CPoint old;
        ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
        return old;
    }
    // The origin is in logical units and the shift runs the other way: with MM_TEXT and the
    // viewport origin at zero, a window origin of (10, 20) puts logical (10, 20) at pixel (0, 0).
    CPoint SetWindowOrg(int x, int y)
    {
        CPoint old;
        ::SetWindowOrgEx(m_hDC, x, y, &old);
        return old;
    }
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    // A RECT has the layout of two POINTs, left-top and right-bottom, so it converts as two
    // points. In mapping modes where y grows upwards, top can come out greater than bottom.
    void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, (LPPOINT)rect, 2); }
    void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, (LPPOINT)rect, 2); }

    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    UINT SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
    int SetTextCharacterExtra(int extra) { return ::SetTextCharacterExtra(m_hDC, extra); }

    BOOL TextOut(int x, int y, LPCSTR text, int count) { return ::TextOutA(m_hDC, x, y, text, count); }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, LPINT dx)
    {
        return ::ExtTextOutA(m_hDC, x, y, options, rect, text, count, dx);
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx)
    {
        return ExtTextOut(x, y, options, rect, text, (UINT)text.GetLength(), dx);
    }
    // A count of -1 means zero-terminated text. With DT_CALCRECT nothing is drawn and rect is
    // resized to fit the text, hence the non-const pointer.
    int DrawText(LPCSTR text, int count, LPRECT rect, UINT format)
    {
        return ::DrawTextA(m_hDC, text, count, rect, format);
    }
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return DrawText(text, text.GetLength(), rect, format);
    }
    CSize GetTextExtent(LPCSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRICA metrics) const { return ::GetTextMetricsA(m_hDC, metrics); }
    int GetTextFace(int count, LPSTR faceName) const { return ::GetTextFaceA(m_hDC, count, faceName); }

    // The source may be null for raster operations that read no source, such as BLACKNESS or
    // PATCOPY.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, srcX, srcY, rop);
    }
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth, int srcHeight,
                    DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, srcX, srcY, srcWidth,
                            srcHeight, rop);
    }
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                        int srcHeight, UINT transparent);
    BOOL AlphaBlend(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth, int srcHeight,
                    BLENDFUNCTION blend);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }

    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, (HBRUSH)brush->GetSafeHandle()); }
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, (HBRUSH)brush->GetSafeHandle()); }
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
    // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    // Drawn by XOR, so a second call with the same rectangle removes it.
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIcon(POINT p, HICON icon) { return ::DrawIcon(m_hDC, p.x, p.y, icon); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    BOOL RoundRect(LPCRECT rect, POINT p)
    {
        return RoundRect(rect->left, rect->top, rect->right, rect->bottom, p.x, p.y);
    }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    CPoint MoveTo(int x, int y)
    {
        CPoint old;
        ::MoveToEx(m_hDC, x, y, &old);
        return old;
    }
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    // The end pixel itself is not drawn and the current position moves to it, so chained calls do
    // not paint a joint twice.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, (HRGN)region->GetSafeHandle()); }
    int SelectClipRgn(CRgn* region, int mode) { return ::ExtSelectClipRgn(m_hDC, (HRGN)region->GetSafeHandle(), mode); }
    // Can only shrink the clip area; bracket it with SaveDC and RestoreDC to get the old one back.
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
    BOOL FillRgn(CRgn* region, CBrush* brush)
    {
        return ::FillRgn(m_hDC, (HRGN)region->GetSafeHandle(), (HBRUSH)brush->GetSafeHandle());
    }
    BOOL FrameRgn(CRgn* region, CBrush* brush, int w, int h)
    {
        return ::FrameRgn(m_hDC, (HRGN)region->GetSafeHandle(), (HBRUSH)brush->GetSafeHandle(), w, h);
    }
    BOOL PaintRgn(CRgn* region) { return ::PaintRgn(m_hDC, (HRGN)region->GetSafeHandle()); }
};

// BeginPaint/EndPaint around the object's lifetime.
class CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)
public:
    // Belongs in a WM_PAINT handler: BeginPaint marks the update area as painted, and without that
    // Windows keeps sending WM_PAINT.
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    // Kept because EndPaint needs the window as well as m_ps.
    HWND m_hWnd = nullptr;
};

// GetDC/ReleaseDC of the client area (null window: the screen).
class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

// GetWindowDC/ReleaseDC of the whole window, frame included.
class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};

// Temporary wrappers handed out by FromHandle or returned from SelectObject are gone after this,
// so keep handles, not those pointers, from one message to the next.
void AfxDeleteTempMaps();
