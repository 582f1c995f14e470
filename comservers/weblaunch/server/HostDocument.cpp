#include "HostDocument.h"

#include <mshtml.h>
#include <oleidl.h>

#include "ComBstr.h"
#include "ComPtr.h"
#include "ComResult.h"

HRESULT GetHostDocumentUrl(IUnknown* site, std::wstring& url)
{
    if (!site)
        return E_FAIL;
    CComPtr<IOleClientSite> clientSite;
    RETURN_IF_FAILED(site->QueryInterface(IID_IOleClientSite, clientSite.ReceiveVoid()));
    CComPtr<IOleContainer> container;
    RETURN_IF_FAILED(clientSite->GetContainer(container.Receive()));
    if (!container)
        return E_FAIL;
    CComPtr<IHTMLDocument2> document;
    RETURN_IF_FAILED(container->QueryInterface(IID_IHTMLDocument2, document.ReceiveVoid()));
    CComBSTR text;
    RETURN_IF_FAILED(document->get_URL(text.Receive()));
    if (!text.Get())
        return E_FAIL;
    url.assign(text.Get(), text.Length());
    return S_OK;
}
