#include "HostDocument.h"

#include <mshtml.h>
#include <oleidl.h>

#include "ComBstr.h"
#include "ComPtr.h"

HRESULT GetHostDocumentUrl(IUnknown* site, std::wstring& url)
{
    if (!site)
        return E_FAIL;
    CComPtr<IOleClientSite> clientSite;
    HRESULT hr = site->QueryInterface(IID_IOleClientSite, clientSite.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    CComPtr<IOleContainer> container;
    hr = clientSite->GetContainer(container.Receive());
    if (FAILED(hr))
        return hr;
    if (!container)
        return E_FAIL;
    CComPtr<IHTMLDocument2> document;
    hr = container->QueryInterface(IID_IHTMLDocument2, document.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    CComBSTR text;
    hr = document->get_URL(text.Receive());
    if (FAILED(hr))
        return hr;
    if (!text.Get())
        return E_FAIL;
    url.assign(text.Get(), text.Length());
    return S_OK;
}
