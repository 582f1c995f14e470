/*
 * Builds COM objects that answer an embedded control as its host would. MakeStandInSite returns a
 * site as IUnknown; from there a caller queries IOleClientSite, asks GetContainer for the
 * container, queries that for the HTML document and reads its URL. The SiteKind chosen at creation
 * decides at which of these steps the answers stop. Both classes share one reference count scheme,
 * in which the last Release frees the object.
 */
#include "StandInSite.h"

#include "HtmlDocumentStubs.h"

namespace {

// Reference counting shared by the stand-ins; each deletes itself at zero.
class CRefCounted
{
public:
    // Virtual because DropReference deletes through this base, and the derived object with its URL
    // string must be destroyed whole.
    virtual ~CRefCounted() = default;

protected:
    ULONG AddReference() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    ULONG DropReference()
    {
        // Kept in a local because m_refs no longer exists after the delete.
        ULONG count = static_cast<ULONG>(InterlockedDecrement(&m_refs));
        if (count == 0)
            delete this;
        return count;
    }

private:
    // Starts at one: whoever calls new owns that reference and passes it on without an AddRef.
    LONG m_refs = 1;
};

class CStandInContainer : public CRefCounted, public CHtmlDocumentStubs, public IOleContainer
{
public:
    CStandInContainer(bool isDocument, bool hasUrl, std::wstring url)
        : m_isDocument(isDocument), m_hasUrl(hasUrl), m_url(std::move(url))
    {}

    STDMETHOD_(ULONG, AddRef)() override { return AddReference(); }
    STDMETHOD_(ULONG, Release)() override { return DropReference(); }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // IUnknown is answered from the container side whichever interface was asked, since COM
        // identity needs the same pointer each time. IParseDisplayName is a base of IOleContainer
        // and shares its pointer.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleContainer) ||
            IsEqualIID(iid, IID_IParseDisplayName))
            *out = static_cast<IOleContainer*>(this);
        else if (m_isDocument && (IsEqualIID(iid, IID_IHTMLDocument2) || IsEqualIID(iid, IID_IHTMLDocument) ||
                                  IsEqualIID(iid, IID_IDispatch)))
            *out = static_cast<IHTMLDocument2*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    // On success the caller owns the BSTR and frees it with SysFreeString; the failure for
    // DocumentNoUrl leaves a null behind.
    STDMETHOD(get_URL)(BSTR* url) override
    {
        if (!url)
            return E_POINTER;
        *url = nullptr;
        if (!m_hasUrl)
            return E_FAIL;
        *url = SysAllocStringLen(m_url.data(), static_cast<UINT>(m_url.size()));
        return S_OK;
    }

    STDMETHOD(ParseDisplayName)(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) override { return E_NOTIMPL; }
    STDMETHOD(EnumObjects)(DWORD, IEnumUnknown**) override { return E_NOTIMPL; }
    STDMETHOD(LockContainer)(BOOL) override { return S_OK; }

private:
    bool m_isDocument;
    bool m_hasUrl;
    std::wstring m_url;
};

class CStandInClientSite : public CRefCounted, public IOleClientSite
{
public:
    CStandInClientSite(SiteKind kind, std::wstring url) : m_kind(kind), m_url(std::move(url)) {}

    STDMETHOD_(ULONG, AddRef)() override { return AddReference(); }
    STDMETHOD_(ULONG, Release)() override { return DropReference(); }
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // The class implements IOleClientSite in each case; for NotAClientSite it just denies it
        // and admits to IUnknown alone.
        bool clientSite = m_kind != SiteKind::NotAClientSite;
        if (IsEqualIID(iid, IID_IUnknown) || (clientSite && IsEqualIID(iid, IID_IOleClientSite))) {
            *out = static_cast<IOleClientSite*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }

    // Creates a new container on each call and hands its first reference to the caller, so two
    // calls give two separate objects.
    STDMETHOD(GetContainer)(IOleContainer** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        switch (m_kind) {
        case SiteKind::HtmlDocument:
            *out = new CStandInContainer(true, true, m_url);
            return S_OK;
        case SiteKind::DocumentNoUrl:
            *out = new CStandInContainer(true, false, m_url);
            return S_OK;
        case SiteKind::PlainContainer:
            *out = new CStandInContainer(false, true, m_url);
            return S_OK;
        // NoContainer ends here, with *out already null.
        default:
            return E_NOINTERFACE;
        }
    }

    STDMETHOD(SaveObject)() override { return E_NOTIMPL; }
    STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker** out) override
    {
        if (out)
            *out = nullptr;
        return E_NOTIMPL;
    }
    STDMETHOD(ShowObject)() override { return S_OK; }
    STDMETHOD(OnShowWindow)(BOOL) override { return S_OK; }
    STDMETHOD(RequestNewObjectLayout)() override { return E_NOTIMPL; }

private:
    SiteKind m_kind;
    std::wstring m_url;
};

}  // namespace

CComPtr<IUnknown> MakeStandInSite(SiteKind kind, const std::wstring& documentUrl)
{
    CComPtr<IUnknown> site;
    *site.Receive() = static_cast<IOleClientSite*>(new CStandInClientSite(kind, documentUrl));
    return site;
}
