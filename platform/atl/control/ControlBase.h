#pragma once
// The state every full control shares with its container: the client site, the in-place site,
// the view advise sink, the advise holders, the extent and the window-only in-place window.
// The interface implementations (IOleObjectImpl and the others) work on it; a control derives
// from CComControl<T>, which puts them together, and overrides OnDraw and ProcessWindowMessage.
// Apartment-bound: every call comes from the container's thread.
#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include "ComPtr.h"

class CComControlBase
{
public:
    CComControlBase() = default;
    virtual ~CComControlBase();
    CComControlBase(const CComControlBase&) = delete;
    CComControlBase& operator=(const CComControlBase&) = delete;

    // Draws the control into `bounds` of `dc` (IViewObject::Draw, the window's WM_PAINT, metafiles).
    virtual HRESULT OnDraw(HDC dc, const RECT& bounds);
    // The in-place window's messages; true when handled. The default paints through OnDraw.
    virtual bool ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Tells the container that the picture changed: an in-place active control invalidates its
    // window (or asks a window-less site to), otherwise the view advise sink hears OnViewChange.
    HRESULT FireViewChange();

    bool IsInPlaceActive() const { return m_inPlaceActive; }
    HWND Window() const { return m_window; }
    IOleClientSite* ClientSite() const { return m_clientSite; }
    IAdviseSink* ViewAdviseSink() const { return m_viewSink; }
    const SIZEL& Extent() const { return m_extent; }
    void SetExtentHiMetric(const SIZEL& extent) { m_extent = extent; }
    const RECT& PositionRect() const { return m_positionRect; }

    // Pixels on the screen to HIMETRIC and back, at the screen's logical resolution.
    static SIZEL PixelsToHiMetric(const SIZE& pixels);
    static SIZE HiMetricToPixels(const SIZEL& himetric);

    // The in-place window's class lives as long as the module that registered it: the DLL
    // removes it when it unloads, so a later load registers its own procedure again.
    static void UnregisterWindowClass(HINSTANCE instance);

    // For the interface implementations (IOleObjectImpl and the others).
    // The object's own interfaces, as handed to the container.
    virtual IOleInPlaceActiveObject* ActiveObjectInterface() = 0;
    virtual IDataObject* DataObjectInterface() = 0;
    virtual HINSTANCE ModuleInstance() const = 0;

    HRESULT SetClientSiteImpl(IOleClientSite* site);
    HRESULT InPlaceActivate(LONG verb, const RECT* position);
    HRESULT UIDeactivateImpl();
    HRESULT InPlaceDeactivateImpl();
    HRESULT SetObjectRectsImpl(const RECT* position, const RECT* clip);
    HRESULT SetViewAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink);
    HRESULT GetViewAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink);
    HRESULT OleAdvise(IAdviseSink* sink, DWORD* connection);
    HRESULT OleUnadvise(DWORD connection);
    HRESULT OleEnumAdvise(IEnumSTATDATA** out);
    HRESULT DataAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection);
    HRESULT DataUnadvise(DWORD connection);
    HRESULT DataEnumAdvise(IEnumSTATDATA** out);
    void SendOnClose();
    void SetModified(bool modified) { m_modified = modified; }
    bool IsModified() const { return m_modified; }

protected:
    SIZEL m_extent{2540, 2540};  // HIMETRIC; one inch until the control or the container sets it

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateInPlaceWindow(HWND parent, const RECT& position);
    HRESULT UIActivate();
    void PaintWindow(HWND window);
    static bool PaintContainerBackground(HWND window, HDC dc);

    CComPtr<IOleClientSite> m_clientSite;
    CComPtr<IOleInPlaceSite> m_inPlaceSite;
    CComPtr<IOleInPlaceFrame> m_inPlaceFrame;
    CComPtr<IOleInPlaceUIWindow> m_inPlaceUIWindow;
    CComPtr<IAdviseSink> m_viewSink;
    DWORD m_viewAspects = 0;
    DWORD m_viewFlags = 0;
    CComPtr<IOleAdviseHolder> m_oleAdviseHolder;
    CComPtr<IDataAdviseHolder> m_dataAdviseHolder;
    HWND m_window = nullptr;
    RECT m_positionRect{0, 0, 0, 0};
    bool m_inPlaceActive = false;
    bool m_uiActive = false;
    bool m_modified = false;  // a persisted property changed since the last save
};
