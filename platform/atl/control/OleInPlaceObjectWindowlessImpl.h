#pragma once
// IOleInPlaceObjectWindowless for a window-only control: deactivation and the position of its
// window. Window-less messages are never routed here, since the control always has a window.
#include <windows.h>
#include <ocidl.h>

template <class T>
class IOleInPlaceObjectWindowlessImpl : public IOleInPlaceObjectWindowless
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
    STDMETHOD(InPlaceDeactivate)() override { return Owner().InPlaceDeactivateImpl(); }
    STDMETHOD(UIDeactivate)() override { return Owner().UIDeactivateImpl(); }
    STDMETHOD(SetObjectRects)(LPCRECT position, LPCRECT clip) override
    {
        return Owner().SetObjectRectsImpl(position, clip);
    }
    STDMETHOD(ReactivateAndUndo)() override { return E_NOTIMPL; }
    STDMETHOD(OnWindowMessage)(UINT, WPARAM, LPARAM, LRESULT*) override { return S_FALSE; }
    STDMETHOD(GetDropTarget)(IDropTarget**) override { return E_NOTIMPL; }

private:
    T& Owner() { return *static_cast<T*>(this); }
};
