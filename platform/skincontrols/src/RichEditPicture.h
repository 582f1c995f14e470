// A picture inside a rich edit: a small OLE object over one shared bitmap. Windows' rich edit
// draws an object through IViewObject; Wine's asks IDataObject for CF_BITMAP, and both are
// answered. It needs no storage, which keeps thousands of pictures in a conversation cheap (a
// static object made by OleCreateStaticFromData wants a docfile of its own under Wine).
#pragma once

#include <windows.h>
#include <ole2.h>

#include <memory>

// One bitmap shared by every picture that shows it; deleted with the last of them. Its size in
// HIMETRIC is taken once: the screen DC it needs costs a server call under Wine, and the rich edit
// asks for the extent of every picture it is given.
class CSharedBitmap
{
public:
    explicit CSharedBitmap(HBITMAP bitmap);
    ~CSharedBitmap();
    CSharedBitmap(const CSharedBitmap&) = delete;
    CSharedBitmap& operator=(const CSharedBitmap&) = delete;

    HBITMAP Handle() const { return m_bitmap; }
    SIZE Size() const { return m_size; }
    SIZEL Extent() const { return m_extent; }

private:
    HBITMAP m_bitmap;
    SIZE m_size{0, 0};
    SIZEL m_extent{0, 0};  // HIMETRIC at the screen's resolution
};

class CRichEditPicture final : public IOleObject, public IViewObject2, public IDataObject
{
public:
    // A new object with one reference, owned by the caller.
    static CRichEditPicture* Create(std::shared_ptr<const CSharedBitmap> bitmap);

    // The picture's size in HIMETRIC at the screen's resolution.
    SIZEL Extent() const;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override { return S_OK; }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** data) override;
    STDMETHODIMP DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* classId) override;
    STDMETHODIMP GetUserType(DWORD, LPOLESTR* type) override;
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_FAIL; }
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP Advise(IAdviseSink*, DWORD* connection) override;
    STDMETHODIMP Unadvise(DWORD) override { return S_OK; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** advises) override;
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IViewObject2
    STDMETHODIMP Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetInfo, HDC dc,
                      LPCRECTL bounds, LPCRECTL windowBounds, BOOL(STDMETHODCALLTYPE* cont)(ULONG_PTR),
                      ULONG_PTR contArgument) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colours) override;
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink*) override { return S_OK; }
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    STDMETHODIMP GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE*, SIZEL* size) override;

    // IDataObject: CF_BITMAP as a copy the caller frees.
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override;
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    explicit CRichEditPicture(std::shared_ptr<const CSharedBitmap> bitmap) : m_bitmap(std::move(bitmap)) {}
    ~CRichEditPicture();

    LONG m_references = 1;
    std::shared_ptr<const CSharedBitmap> m_bitmap;
    IOleClientSite* m_site = nullptr;  // held
};
