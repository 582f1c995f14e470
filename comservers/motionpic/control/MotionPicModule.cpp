// motionpic.dll's entry points, its class table and its registry keys.
#include <windows.h>
#include <olectl.h>

#include "AnimationTimer.h"
#include "AtlModule.h"
#include "CCmotionpic.h"
#include "ClassFactory.h"
#include "ControlBase.h"
#include "GdiplusSession.h"
#include "MotionPicServer.h"
#include "Registrar.h"

namespace {

// This text must match CLSID_Cmotionpic: COM finds the DLL through the key made from it, then asks
// DllGetClassObject for the binary value.
#define MOTIONPIC_CLSID L"{16203ADA-3674-46C0-8895-EA2F1BA90421}"
#define MOTIONPIC_APPID L"{642FC1CA-2124-43FE-A650-2C148429710B}"
#define MOTIONPIC_LIBID L"{747E96E2-7286-482D-8C71-6A89186913C0}"
#define CLASS_KEY       L"CLSID\\" MOTIONPIC_CLSID

// The row of nulls ends the table. The 131473 under MiscStatus\1, the content aspect, is
// CCmotionpic::kMiscStatus in decimal: 1 + 16 + 128 + 256 + 131072. Change both together, since a
// container may read the registry before it creates the control.
const tagRegistryRow kRegistry[] = {
    {L"AppID\\" MOTIONPIC_APPID, nullptr, L"motionpic"},
    {L"AppID\\motionpic.DLL", L"AppID", MOTIONPIC_APPID},
    {L"motionpic.Cmotionpic.1", nullptr, L"Cmotionpic Class"},
    {L"motionpic.Cmotionpic.1\\CLSID", nullptr, MOTIONPIC_CLSID},
    {L"motionpic.Cmotionpic.1\\Insertable", nullptr, nullptr},
    {L"motionpic.Cmotionpic", nullptr, L"Cmotionpic Class"},
    {L"motionpic.Cmotionpic\\CLSID", nullptr, MOTIONPIC_CLSID},
    {L"motionpic.Cmotionpic\\CurVer", nullptr, L"motionpic.Cmotionpic.1"},
    {CLASS_KEY, nullptr, L"Cmotionpic Class"},
    {CLASS_KEY, L"AppID", MOTIONPIC_APPID},
    {CLASS_KEY L"\\ProgID", nullptr, L"motionpic.Cmotionpic.1"},
    {CLASS_KEY L"\\VersionIndependentProgID", nullptr, L"motionpic.Cmotionpic"},
    {CLASS_KEY L"\\Programmable", nullptr, nullptr},
    {CLASS_KEY L"\\InprocServer32", nullptr, L"%MODULE%"},
    {CLASS_KEY L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
    {CLASS_KEY L"\\Control", nullptr, nullptr},
    {CLASS_KEY L"\\Insertable", nullptr, nullptr},
    {CLASS_KEY L"\\ToolboxBitmap32", nullptr, L"%MODULE%, 102"},
    {CLASS_KEY L"\\MiscStatus", nullptr, L"0"},
    {CLASS_KEY L"\\MiscStatus\\1", nullptr, L"131473"},
    {CLASS_KEY L"\\TypeLib", nullptr, MOTIONPIC_LIBID},
    {CLASS_KEY L"\\Version", nullptr, L"1.0"},
    {nullptr, nullptr, nullptr},
};

const tagObjectEntry kObjects[] = {
    {&CLSID_Cmotionpic, &CComClassFactory<CCmotionpic>::Create},
    {nullptr, nullptr},
};

CAtlDllModule theModule(kObjects, kRegistry);
// Shared by all controls of the server, which reach it through MotionPicAnimationTimer.
CAnimationTimer theAnimationTimer;
CGdiplusSession theGdiplus;

}  // namespace

CAtlDllModule& MotionPicModule() { return theModule; }

CAnimationTimer& MotionPicAnimationTimer() { return theAnimationTimer; }

CGdiplusSession& MotionPicGdiplus() { return theGdiplus; }

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    // On detach, a non-null reserved means the whole process is ending, and the cleanup is
    // skipped. After FreeLibrary the process lives on, and a window class left registered would
    // point at code no longer loaded.
    if (reason == DLL_PROCESS_ATTACH) {
        theModule.Attach(instance);
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        // Unloaded by FreeLibrary. GDI+ is not shut down here (see CGdiplusSession): the server
        // shut it down when it agreed to unload, or the process's end takes it.
        CComControlBase::UnregisterWindowClass(instance);
        theModule.Detach();
    }
    return TRUE;
}

STDAPI DllCanUnloadNow()
{
    // A running animation timer would call into the unloaded DLL.
    if (theAnimationTimer.IsRunning())
        return S_FALSE;
    // GDI+ may go only once the module agrees to unload, because a live control can still hold a
    // bitmap. If the DLL stays loaded after all, the next DllGetClassObject starts GDI+ again.
    HRESULT hr = theModule.DllCanUnloadNow();
    if (hr == S_OK)
        theGdiplus.Shutdown();
    return hr;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    // Starting here puts GDI+ in place before a class factory is handed out, and so before a
    // control can load a picture. It also keeps the start out of DllMain and its loader lock.
    // Later calls find it running and go straight on.
    if (!theGdiplus.Start()) {
        if (out)
            *out = nullptr;
        return E_FAIL;
    }
    return theModule.DllGetClassObject(clsid, iid, out);
}

STDAPI DllRegisterServer() { return theModule.DllRegisterServer(); }

STDAPI DllUnregisterServer() { return theModule.DllUnregisterServer(); }
