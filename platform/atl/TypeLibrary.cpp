/*
 * Registers and unregisters the type library found in a module file. Both ways load the library
 * from the path first; removal then reads its identity from the library's own attributes, so the
 * file must still be loadable at that time.
 */
#include "TypeLibrary.h"

#include <oleauto.h>

#include "ComPtr.h"
#include "ComResult.h"

HRESULT RegisterModuleTypeLibrary(const std::wstring& modulePath)
{
    CComPtr<ITypeLib> typeLib;
    // REGKIND_NONE keeps the load itself from touching the registry.
    RETURN_IF_FAILED(LoadTypeLibEx(modulePath.c_str(), REGKIND_NONE, typeLib.Receive()));
    return RegisterTypeLib(typeLib, const_cast<wchar_t*>(modulePath.c_str()), nullptr);
}

HRESULT UnregisterModuleTypeLibrary(const std::wstring& modulePath)
{
    CComPtr<ITypeLib> typeLib;
    RETURN_IF_FAILED(LoadTypeLibEx(modulePath.c_str(), REGKIND_NONE, typeLib.Receive()));
    TLIBATTR* attributes = nullptr;
    RETURN_IF_FAILED(typeLib->GetLibAttr(&attributes));
    const HRESULT hr = UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum,
                                         attributes->lcid, attributes->syskind);
    typeLib->ReleaseTLibAttr(attributes);
    // Already unregistered is the state we want.
    return hr == TYPE_E_REGISTRYACCESS ? S_OK : hr;
}
