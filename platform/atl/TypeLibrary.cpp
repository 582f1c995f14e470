#include "TypeLibrary.h"

#include <oleauto.h>

#include "ComPtr.h"

HRESULT RegisterModuleTypeLibrary(const std::wstring& modulePath)
{
    CComPtr<ITypeLib> typeLib;
    HRESULT hr = LoadTypeLibEx(modulePath.c_str(), REGKIND_NONE, typeLib.Receive());
    if (FAILED(hr))
        return hr;
    return RegisterTypeLib(typeLib, const_cast<wchar_t*>(modulePath.c_str()), nullptr);
}

HRESULT UnregisterModuleTypeLibrary(const std::wstring& modulePath)
{
    CComPtr<ITypeLib> typeLib;
    HRESULT hr = LoadTypeLibEx(modulePath.c_str(), REGKIND_NONE, typeLib.Receive());
    if (FAILED(hr))
        return hr;
    TLIBATTR* attributes = nullptr;
    hr = typeLib->GetLibAttr(&attributes);
    if (FAILED(hr))
        return hr;
    hr = UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->lcid,
                           attributes->syskind);
    typeLib->ReleaseTLibAttr(attributes);
    // Already unregistered is the state we want.
    return hr == TYPE_E_REGISTRYACCESS ? S_OK : hr;
}
