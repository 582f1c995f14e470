#pragma once
// IOleControl: no mnemonics; ambient changes and event freezing need nothing of the control.
#include <windows.h>
#include <ocidl.h>

template <class T>
class IOleControlImpl : public IOleControl
{
public:
    STDMETHOD(GetControlInfo)(CONTROLINFO* info) override
    {
        if (!info)
            return E_POINTER;
        info->hAccel = nullptr;
        info->cAccel = 0;
        info->dwFlags = 0;
        return S_OK;
    }
    STDMETHOD(OnMnemonic)(MSG*) override { return E_NOTIMPL; }
    STDMETHOD(OnAmbientPropertyChange)(DISPID) override { return S_OK; }
    STDMETHOD(FreezeEvents)(BOOL) override { return S_OK; }
};
