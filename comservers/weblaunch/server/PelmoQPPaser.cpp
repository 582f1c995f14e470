#include "PelmoQPPaser.h"

#include <shellapi.h>

#include <string>

#include "ComResult.h"
#include "HostDocument.h"
#include "LaunchSettings.h"
#include "SiteOrigin.h"
#include "TextConversion.h"

const tagInterfaceEntry* CPelmoQPPaser::InterfaceMap()
{
    static const tagInterfaceEntry map[] = {
        COM_INTERFACE(CPelmoQPPaser, IPelmoQPPaser),
        COM_INTERFACE_VIA(CPelmoQPPaser, IDispatch, IPelmoQPPaser),
        COM_INTERFACE(CPelmoQPPaser, ISupportErrorInfo),
        COM_INTERFACE(CPelmoQPPaser, IConnectionPointContainer),
        COM_INTERFACE(CPelmoQPPaser, IObjectWithSite),
        COM_INTERFACE(CPelmoQPPaser, IObjectSafety),
        COM_INTERFACE_END,
    };
    return map;
}

HRESULT CPelmoQPPaser::OpenMIVOGame(LONG* result)
{
    if (!result)
        return E_POINTER;
    *result = kNotStarted;
    return ComBoundary([&] {
        if (!HostPageAllowed())
            return S_OK;
        std::wstring program;
        if (!ReadClientProgram(program)) {
            *result = kNotInstalled;
            return S_FALSE;
        }
        HINSTANCE started = ShellExecuteW(nullptr, L"open", program.c_str(), L"", nullptr, SW_SHOW);
        if (reinterpret_cast<INT_PTR>(started) > 32)
            *result = kStarted;
        return S_OK;
    });
}

HRESULT CPelmoQPPaser::NewGame(LONG* result)
{
    if (!result)
        return E_POINTER;
    *result = kNewGameResult;
    return S_OK;
}

// Fails closed: no site, no document URL or no allowed-site setting all mean "not allowed".
bool CPelmoQPPaser::HostPageAllowed() const
{
    std::wstring url;
    if (FAILED(GetHostDocumentUrl(Site(), url)))
        return false;
    std::string setting;
    if (!ReadAllowedSites(setting))
        return false;
    return CAllowedSites(setting).Allows(Utf16ToUtf8(AsUtf16(url.data(), url.size())));
}
