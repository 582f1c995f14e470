/*
 * Gives the frame the control's window and answers the other in-place calls with fixed results,
 * reaching the owner T by a static downcast.
 */
#pragma once
// IOleInPlaceActiveObject: the control takes no accelerators, menus or borders of its own.
#include <windows.h>
#include <oleidl.h>

template <class T>
class IOleInPlaceActiveObjectImpl : public IOleInPlaceActiveObject
{
public:
    STDMETHOD(GetWindow)(HWND* window) override
    {
        if (!window)
            return E_POINTER;
        *window = Owner().Window();
        return *window ? S_OK : E_FAIL;
    }
    STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
    // S_FALSE tells the container that the key was not used here, so it goes on with its own
    // handling.
    STDMETHOD(TranslateAccelerator)(LPMSG) override { return S_FALSE; }
    STDMETHOD(OnFrameWindowActivate)(BOOL) override { return S_OK; }
    STDMETHOD(OnDocWindowActivate)(BOOL) override { return S_OK; }
    STDMETHOD(ResizeBorder)(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHOD(EnableModeless)(BOOL) override { return S_OK; }

private:
    T& Owner() { return *static_cast<T*>(this); }
};
