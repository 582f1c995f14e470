// weblaunch.dll: the server module, its registration table and the exported entry points.
#include <windows.h>
#include <olectl.h>

#include "AtlModule.h"
#include "ClassFactory.h"
#include "PelmoQPPaser.h"
#include "Registrar.h"

namespace {

#define WEBLAUNCH_CLSID L"{F5FE780F-4065-4ABB-9DCE-B04A844E7D0F}"
#define WEBLAUNCH_APPID L"{D40B69A5-3ED8-455E-B8EA-0657AE4B7EAF}"
#define WEBLAUNCH_LIBID L"{9B833DCB-876B-4483-9098-AB6ADF8ABD21}"

const tagObjectEntry kObjects[] = {
    {&CLSID_PelmoQPPaser, &CComClassFactory<CPelmoQPPaser>::Create},
    {nullptr, nullptr},
};

// Web pages and the installer name the object by these keys; they are written and removed as listed.
const tagRegistryRow kRegistry[] = {
    {L"AppID\\" WEBLAUNCH_APPID, nullptr, L"weblaunch"},
    {L"AppID\\weblaunch.DLL", L"AppID", WEBLAUNCH_APPID},
    {L"weblaunch.PelmoQPPaser.1", nullptr, L"PelmoQPPaser Class"},
    {L"weblaunch.PelmoQPPaser.1\\CLSID", nullptr, WEBLAUNCH_CLSID},
    {L"weblaunch.PelmoQPPaser", nullptr, L"PelmoQPPaser Class"},
    {L"weblaunch.PelmoQPPaser\\CLSID", nullptr, WEBLAUNCH_CLSID},
    {L"weblaunch.PelmoQPPaser\\CurVer", nullptr, L"weblaunch.PelmoQPPaser.1"},
    {L"CLSID\\" WEBLAUNCH_CLSID, nullptr, L"PelmoQPPaser Class"},
    {L"CLSID\\" WEBLAUNCH_CLSID, L"AppID", WEBLAUNCH_APPID},
    {L"CLSID\\" WEBLAUNCH_CLSID L"\\ProgID", nullptr, L"weblaunch.PelmoQPPaser.1"},
    {L"CLSID\\" WEBLAUNCH_CLSID L"\\VersionIndependentProgID", nullptr, L"weblaunch.PelmoQPPaser"},
    {L"CLSID\\" WEBLAUNCH_CLSID L"\\Programmable", nullptr, nullptr},
    {L"CLSID\\" WEBLAUNCH_CLSID L"\\InprocServer32", nullptr, L"%MODULE%"},
    {L"CLSID\\" WEBLAUNCH_CLSID L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
    {L"CLSID\\" WEBLAUNCH_CLSID L"\\TypeLib", nullptr, WEBLAUNCH_LIBID},
    {nullptr, nullptr, nullptr},
};

CAtlDllModule theModule(kObjects, kRegistry);

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        theModule.Attach(instance);
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        theModule.Detach();
    }
    return TRUE;
}

STDAPI DllCanUnloadNow() { return theModule.DllCanUnloadNow(); }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    return theModule.DllGetClassObject(clsid, iid, out);
}

STDAPI DllRegisterServer() { return theModule.DllRegisterServer(); }

STDAPI DllUnregisterServer() { return theModule.DllUnregisterServer(); }
