/*
 * Answers a rich edit's requests for one static picture, by drawing it or by handing out a copy of
 * the bitmap. The OLE object is counted by COM references, while the bitmap sits in a
 * CSharedBitmap held by shared_ptr and lives as long as something still holds it. Verbs, monikers
 * and enumerations are declined.
 */
#include "RichEditPicture.h"

#include <new>

namespace {

const LONG kHiMetricPerInch = 2540;

// tymed is a set of bits: a caller may accept several media, and it is enough that TYMED_GDI is
// among them.
bool IsBitmapFormat(const FORMATETC* format)
{
    return format && format->cfFormat == CF_BITMAP && (format->tymed & TYMED_GDI) &&
           format->dwAspect == DVASPECT_CONTENT;
}

}  // namespace

// Takes ownership of the bitmap. At 96 dpi a picture 48 pixels wide gets an extent of 48 * 2540 /
// 96 = 1270; if the handle cannot be read as a bitmap, size and extent stay 0.
CSharedBitmap::CSharedBitmap(HBITMAP bitmap) : m_bitmap(bitmap)
{
    BITMAP info{};
    if (!m_bitmap || ::GetObjectA(m_bitmap, sizeof info, &info) != sizeof info)
        return;
    m_size = SIZE{info.bmWidth, info.bmHeight};
    HDC screen = ::GetDC(nullptr);
    const int dpiX = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 96;
    const int dpiY = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    m_extent = SIZEL{::MulDiv(m_size.cx, kHiMetricPerInch, dpiX), ::MulDiv(m_size.cy, kHiMetricPerInch, dpiY)};
}

CSharedBitmap::~CSharedBitmap()
{
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
}

CRichEditPicture* CRichEditPicture::Create(std::shared_ptr<const CSharedBitmap> bitmap)
{
    // Null when memory runs out; otherwise m_references already stands at 1, so the caller does
    // not add a reference for itself.
    return new (std::nothrow) CRichEditPicture(std::move(bitmap));
}

CRichEditPicture::~CRichEditPicture()
{
    if (m_site)
        m_site->Release();
}

SIZEL CRichEditPicture::Extent() const { return m_bitmap ? m_bitmap->Extent() : SIZEL{0, 0}; }

STDMETHODIMP CRichEditPicture::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    // Each interface base has its own pointer within the object, hence the casts. IUnknown always
    // goes through IOleObject, because COM compares IUnknown pointers to tell whether two
    // interfaces belong to one object.
    if (iid == IID_IUnknown || iid == IID_IOleObject)
        *object = static_cast<IOleObject*>(this);
    else if (iid == IID_IViewObject || iid == IID_IViewObject2)
        *object = static_cast<IViewObject2*>(this);
    else if (iid == IID_IDataObject)
        *object = static_cast<IDataObject*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CRichEditPicture::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_references)); }

STDMETHODIMP_(ULONG) CRichEditPicture::Release()
{
    // The count is kept in a local because the members are gone after the delete.
    const LONG left = ::InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

STDMETHODIMP CRichEditPicture::SetClientSite(IOleClientSite* site)
{
    // The new site is held before the old one is released, so setting the same site again cannot
    // drop its last reference.
    if (site)
        site->AddRef();
    if (m_site)
        m_site->Release();
    m_site = site;
    return S_OK;
}

STDMETHODIMP CRichEditPicture::GetClientSite(IOleClientSite** site)
{
    if (!site)
        return E_POINTER;
    *site = m_site;
    // The caller gets a reference of its own and must release it.
    if (m_site)
        m_site->AddRef();
    return S_OK;
}

STDMETHODIMP CRichEditPicture::GetMoniker(DWORD, DWORD, IMoniker** moniker)
{
    // Nulled although the call fails, so that a caller which releases what it got finds nothing.
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CRichEditPicture::GetClipboardData(DWORD, IDataObject** data)
{
    if (data)
        *data = nullptr;
    return E_NOTIMPL;
}

// A picture has nothing to open or edit.
STDMETHODIMP CRichEditPicture::DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT)
{
    return OLEOBJ_S_CANNOT_DOVERB_NOW;
}

STDMETHODIMP CRichEditPicture::EnumVerbs(IEnumOLEVERB** verbs)
{
    if (verbs)
        *verbs = nullptr;
    return OLEOBJ_E_NOVERBS;
}

STDMETHODIMP CRichEditPicture::GetUserClassID(CLSID* classId)
{
    if (!classId)
        return E_POINTER;
    *classId = CLSID_NULL;
    return S_OK;
}

STDMETHODIMP CRichEditPicture::GetUserType(DWORD, LPOLESTR* type)
{
    if (type)
        *type = nullptr;
    return OLE_S_USEREG;
}

STDMETHODIMP CRichEditPicture::GetExtent(DWORD aspect, SIZEL* size)
{
    if (!size)
        return E_POINTER;
    // Only the content aspect has a size; icon or thumbnail requests fail.
    if (aspect != DVASPECT_CONTENT)
        return E_FAIL;
    *size = Extent();
    return S_OK;
}

// The sink is not kept and connection 0 is given: this object sends no change notices.
STDMETHODIMP CRichEditPicture::Advise(IAdviseSink*, DWORD* connection)
{
    if (connection)
        *connection = 0;
    return S_OK;
}

STDMETHODIMP CRichEditPicture::EnumAdvise(IEnumSTATDATA** advises)
{
    if (advises)
        *advises = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CRichEditPicture::GetMiscStatus(DWORD, DWORD* status)
{
    if (!status)
        return E_POINTER;
    *status = OLEMISC_STATIC;
    return S_OK;
}

STDMETHODIMP CRichEditPicture::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                                    BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!dc || !bounds || !m_bitmap || !m_bitmap->Handle())
        return E_INVALIDARG;
    HDC memory = ::CreateCompatibleDC(dc);
    if (!memory)
        return E_OUTOFMEMORY;
    // The shared bitmap is only borrowed. It must leave the memory DC again, since GDI allows a
    // bitmap in one DC at a time and the next Draw selects it anew.
    HGDIOBJ previous = ::SelectObject(memory, m_bitmap->Handle());
    const SIZE size = m_bitmap->Size();
    const BOOL drawn = ::StretchBlt(dc, bounds->left, bounds->top, bounds->right - bounds->left,
                                    bounds->bottom - bounds->top, memory, 0, 0, size.cx, size.cy, SRCCOPY);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    return drawn ? S_OK : E_FAIL;
}

STDMETHODIMP CRichEditPicture::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colours)
{
    if (colours)
        *colours = nullptr;
    return S_FALSE;
}

STDMETHODIMP CRichEditPicture::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink)
{
    if (aspects)
        *aspects = 0;
    if (flags)
        *flags = 0;
    if (sink)
        *sink = nullptr;
    return S_OK;
}

STDMETHODIMP CRichEditPicture::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size)
{
    return GetExtent(aspect, size);
}

STDMETHODIMP CRichEditPicture::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!medium)
        return E_POINTER;
    if (!IsBitmapFormat(format))
        return DV_E_FORMATETC;
    if (!m_bitmap || !m_bitmap->Handle())
        return E_UNEXPECTED;
    // A copy: whoever asked frees it, whatever it does with the medium.
    HBITMAP copy = static_cast<HBITMAP>(::OleDuplicateData(m_bitmap->Handle(), CF_BITMAP, 0));
    if (!copy)
        return E_OUTOFMEMORY;
    medium->tymed = TYMED_GDI;
    medium->hBitmap = copy;
    // Null means that ReleaseStgMedium deletes the bitmap itself, which fits a copy that belongs
    // to the receiver.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

STDMETHODIMP CRichEditPicture::QueryGetData(FORMATETC* format)
{
    return IsBitmapFormat(format) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP CRichEditPicture::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    // The bitmap does not depend on a target device, so ptd is null.
    if (out)
        out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP CRichEditPicture::EnumFormatEtc(DWORD, IEnumFORMATETC** formats)
{
    if (formats)
        *formats = nullptr;
    return E_NOTIMPL;
}
