/*
 * Wraps GDI objects and device contexts, with one process-wide map for each kind leading from
 * handle back to object. Attach makes an object the handle's owner and Detach ends that, while
 * FromHandle finds the owner or makes a temporary wrapper. Destructors delete whatever handle is
 * still held, so code that only borrows a handle must clear or detach it first.
 */
#include "mfc/afxwnd.h"

#include "HandleMap.h"

namespace {

CHandleMap<HGDIOBJ, CGdiObject>& GdiMap()
{
    // Never destroyed, like the window map: static GDI objects are deleted after other statics.
    static auto* map = new CHandleMap<HGDIOBJ, CGdiObject>([](CGdiObject* object) { object->m_hObject = nullptr; });
    return *map;
}

CHandleMap<HDC, CDC>& DcMap()
{
    // With both fields null, ~CDC finds nothing to delete when a temporary wrapper of somebody
    // else's DC is freed.
    static auto* map = new CHandleMap<HDC, CDC>([](CDC* dc) { dc->m_hDC = dc->m_hAttribDC = nullptr; });
    return *map;
}

}  // namespace

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

void AfxDeleteGdiTempMaps()
{
    // Frees the wrappers FromHandle made, so a temporary pointer, such as one returned by
    // SelectObject, must not be kept past this call.
    GdiMap().DeleteTemporaries();
    DcMap().DeleteTemporaries();
}

// ---- CGdiObject

CGdiObject::~CGdiObject() { DeleteObject(); }

HGDIOBJ CGdiObject::SafeHandleOf(const CGdiObject* object) { return object ? object->m_hObject : nullptr; }

template <class T>
T* CGdiObject::FromHandleAs(HGDIOBJ handle)
{
    // T decides the type only when a new wrapper is made. An entry already in the map is returned
    // as it is, through an unchecked cast.
    return static_cast<T*>(GdiMap().FromHandle(handle, [](HGDIOBJ h) {
        auto object = std::make_unique<T>();
        object->m_hObject = h;
        return std::unique_ptr<CGdiObject>(std::move(object));
    }));
}

// The template body is visible only in this source file, so other sources can link only to the
// types instantiated here. A further type needs its own line.
template CPen* CGdiObject::FromHandleAs<CPen>(HGDIOBJ);
template CBrush* CGdiObject::FromHandleAs<CBrush>(HGDIOBJ);
template CFont* CGdiObject::FromHandleAs<CFont>(HGDIOBJ);
template CBitmap* CGdiObject::FromHandleAs<CBitmap>(HGDIOBJ);
template CRgn* CGdiObject::FromHandleAs<CRgn>(HGDIOBJ);

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) { return FromHandleAs<CGdiObject>(handle); }

BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    if (!handle)
        return FALSE;
    // An object owns one handle at a time: the old one is deleted once the new one is known to be
    // non-null. A failed create or load therefore leaves the old object in place.
    if (m_hObject)
        DeleteObject();
    if (!GdiMap().SetPermanent(handle, this, true))
        return FALSE;
    m_hObject = handle;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ handle = m_hObject;
    // The map drops the entry only if it still names this object, so a later owner of the same
    // handle keeps its entry.
    if (handle)
        GdiMap().RemovePermanent(handle, this);
    m_hObject = nullptr;
    return handle;
}

BOOL CGdiObject::DeleteObject()
{
    // Detaching first takes the handle out of the map before GDI can reuse its value for a new
    // object.
    HGDIOBJ handle = Detach();
    return handle ? ::DeleteObject(handle) : FALSE;
}

// ---- CBrush, CFont, CBitmap

CBrush::CBrush(CBitmap* bitmap) { CreatePatternBrush(bitmap); }

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return Attach(::CreatePatternBrush((HBITMAP)bitmap->GetSafeHandle()));
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc)
{
    LOGFONTA logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = pointSize;
    // Copies at most LF_FACESIZE - 1 characters and always terminates, so a longer face name is
    // cut.
    lstrcpynA(logFont.lfFaceName, faceName ? faceName : "", LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* source, CDC* dc)
{
    // lfHeight arrives in tenths of a point; convert it to device units of the DC (screen by default).
    LOGFONTA logFont = *source;
    HDC hdc = dc ? dc->m_hDC : ::GetDC(nullptr);
    int pixelsPerInch = ::GetDeviceCaps(hdc, LOGPIXELSY);
    if (!dc)
        ::ReleaseDC(nullptr, hdc);
    // There are 72 points, or 720 tenths, to an inch: 120 (12 points) at 96 pixels per inch gives
    // 120 * 96 / 720 = 16, stored as -16. The minus sign asks for character height rather than
    // cell height.
    logFont.lfHeight = -MulDiv(source->lfHeight, pixelsPerInch, 720);
    return CreateFontIndirect(&logFont);
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEA(id)); }

BOOL CBitmap::LoadBitmap(LPCSTR name)
{
    return Attach(::LoadBitmapA(AfxFindResourceHandle(name, (LPCSTR)RT_BITMAP), name));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // The DC sets the colour format. A fresh memory DC holds a monochrome bitmap and would yield a
    // monochrome one.
    return Attach(::CreateCompatibleBitmap(dc->GetSafeHdc(), width, height));
}

CSize CBitmap::GetBitmapDimension() const
{
    // These are the dimensions set by SetBitmapDimensionEx, in tenths of a millimetre, not the
    // size in pixels; they stay zero if never set.
    SIZE size{};
    ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size);
    return CSize(size);
}

// ---- CDC

CDC::~CDC() { DeleteDC(); }

HDC CDC::SafeHandleOf(const CDC* dc) { return dc ? dc->m_hDC : nullptr; }

CDC* CDC::FromHandle(HDC hdc)
{
    return DcMap().FromHandle(hdc, [](HDC h) {
        auto dc = std::make_unique<CDC>();
        dc->m_hDC = dc->m_hAttribDC = h;
        return dc;
    });
}

BOOL CDC::Attach(HDC hdc)
{
    // Unlike CGdiObject::Attach, this does not delete a DC held before, so the object should be
    // empty.
    if (!hdc)
        return FALSE;
    if (!DcMap().SetPermanent(hdc, this, true))
        return FALSE;
    m_hDC = m_hAttribDC = hdc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hdc = m_hDC;
    if (hdc)
        DcMap().RemovePermanent(hdc, this);
    m_hDC = m_hAttribDC = nullptr;
    return hdc;
}

BOOL CDC::DeleteDC()
{
    HDC hdc = Detach();
    return hdc ? ::DeleteDC(hdc) : FALSE;
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

// Returns the pen that was selected before, possibly as a temporary wrapper. Select it back before
// the new pen is deleted, since GDI objects must not be deleted while selected into a DC.
CPen* CDC::SelectObject(CPen* pen) { return CPen::FromHandle((HPEN)::SelectObject(m_hDC, pen->GetSafeHandle())); }

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, brush->GetSafeHandle()));
}

CFont* CDC::SelectObject(CFont* font) { return CFont::FromHandle((HFONT)::SelectObject(m_hDC, font->GetSafeHandle())); }

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, bitmap->GetSafeHandle()));
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object->GetSafeHandle()));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CSize CDC::GetTextExtent(LPCSTR text, int count) const
{
    SIZE size{};
    ::GetTextExtentPoint32A(m_hDC, text, count, &size);
    return CSize(size);
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth,
                         int srcHeight, UINT transparent)
{
    return ::TransparentBlt(m_hDC, x, y, width, height, source->GetSafeHdc(), srcX, srcY, srcWidth, srcHeight,
                            transparent);
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* source, int srcX, int srcY, int srcWidth, int srcHeight,
                     BLENDFUNCTION blend)
{
    return ::AlphaBlend(m_hDC, x, y, width, height, source->GetSafeHdc(), srcX, srcY, srcWidth, srcHeight, blend);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // ExtTextOut with ETO_OPAQUE fills with the background colour without a brush.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    RECT rect = {x, y, x + width, y + height};
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left edges stop one pixel short, leaving the shared corners to bottomRight. For
    // a 10 by 5 box at 0,0 they cover columns 0 to 8 of row 0 and rows 0 to 3 of column 0.
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    // A negative size fills backwards from the far edge: in that box x runs from 10 to 9, which is
    // column 9, and the next call fills row 4 in the same way.
    FillSolidRect(x + width, y, -1, height, bottomRight);
    FillSolidRect(x, y + height, width, -1, bottomRight);
}

// ---- CPaintDC, CClientDC, CWindowDC

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->GetSafeHwnd()) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC()
{
    // EndPaint gives the DC back, so it is detached first to keep ~CDC from deleting it.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd->GetSafeHwnd()) { Attach(::GetDC(m_hWnd)); }

// Detach hands over the handle for release and leaves the base destructor nothing to delete.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd->GetSafeHwnd()) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
