/*
 * Answers the container's embedding calls by passing them to the owner T, which holds the site,
 * window, extent and advise holder; this template keeps no state. DoVerb drives showing and
 * hiding, and Close deactivates the control before it sends the close notice. Class-level answers
 * come from T's static ClassId() and kMiscStatus, with verbs and user type read from the registry.
 */
#pragma once
// IOleObject: the client site, the verbs (show and in-place activation, UI activation, hide),
// the extent, the OLE advise holder and the misc status. T derives from CComControlBase and
// names its ClassId() and kMiscStatus.
#include <windows.h>
#include <oleidl.h>
#include <ole2.h>

template <class T>
class IOleObjectImpl : public IOleObject
{
public:
    STDMETHOD(SetClientSite)(IOleClientSite* site) override { return Owner().SetClientSiteImpl(site); }
    STDMETHOD(GetClientSite)(IOleClientSite** site) override
    {
        if (!site)
            return E_POINTER;
        *site = Owner().ClientSite();
        // The caller gets its own reference and must release it; with no site set the result is a
        // null pointer and still S_OK.
        if (*site)
            (*site)->AddRef();
        return S_OK;
    }
    STDMETHOD(SetHostNames)(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHOD(Close)(DWORD) override
    {
        Owner().InPlaceDeactivateImpl();
        Owner().SendOnClose();
        return S_OK;
    }
    STDMETHOD(SetMoniker)(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHOD(GetMoniker)(DWORD assign, DWORD which, IMoniker** moniker) override
    {
        if (!moniker)
            return E_POINTER;
        *moniker = nullptr;
        IOleClientSite* site = Owner().ClientSite();
        // No site means no one to ask, hence E_FAIL with the null set above.
        return site ? site->GetMoniker(assign, which, moniker) : E_FAIL;
    }
    STDMETHOD(InitFromData)(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetClipboardData)(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHOD(DoVerb)(LONG verb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT position) override
    {
        // The showing verbs share one path, which is given the verb itself so that the owner can
        // tell UI activation from plain showing.
        switch (verb) {
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE:
            return Owner().InPlaceActivate(verb, position);
        case OLEIVERB_HIDE:
            Owner().UIDeactivateImpl();
            // Without a window there is nothing to hide, and the verb still succeeds.
            if (Owner().Window())
                ShowWindow(Owner().Window(), SW_HIDE);
            return S_OK;
        case OLEIVERB_DISCARDUNDOSTATE:
            return S_OK;
        case OLEIVERB_OPEN:
            return E_NOTIMPL;
        default:
            // Positive numbers are verbs of the object's own, and one such as 5 gives
            // OLEOBJ_S_INVALIDVERB, which is a success code; an unknown negative one such as -20
            // fails with E_NOTIMPL.
            return verb > 0 ? OLEOBJ_S_INVALIDVERB : E_NOTIMPL;
        }
    }
    STDMETHOD(EnumVerbs)(IEnumOLEVERB** verbs) override
    {
        if (!verbs)
            return E_POINTER;
        return OleRegEnumVerbs(T::ClassId(), verbs);
    }
    STDMETHOD(Update)() override { return S_OK; }
    STDMETHOD(IsUpToDate)() override { return S_OK; }
    STDMETHOD(GetUserClassID)(CLSID* clsid) override
    {
        if (!clsid)
            return E_POINTER;
        *clsid = T::ClassId();
        return S_OK;
    }
    STDMETHOD(GetUserType)(DWORD form, LPOLESTR* type) override
    {
        if (!type)
            return E_POINTER;
        return OleRegGetUserType(T::ClassId(), form, type);
    }
    STDMETHOD(SetExtent)(DWORD aspect, SIZEL* size) override
    {
        if (!size)
            return E_POINTER;
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        Owner().SetExtentHiMetric(*size);
        // The extent can be a persisted property (_cx and _cy), so a resize counts as an unsaved
        // change.
        Owner().SetModified(true);
        return S_OK;
    }
    STDMETHOD(GetExtent)(DWORD aspect, SIZEL* size) override
    {
        if (!size)
            return E_POINTER;
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        *size = Owner().Extent();
        return S_OK;
    }
    STDMETHOD(Advise)(IAdviseSink* sink, DWORD* connection) override { return Owner().OleAdvise(sink, connection); }
    STDMETHOD(Unadvise)(DWORD connection) override { return Owner().OleUnadvise(connection); }
    STDMETHOD(EnumAdvise)(IEnumSTATDATA** out) override { return Owner().OleEnumAdvise(out); }
    STDMETHOD(GetMiscStatus)(DWORD, DWORD* status) override
    {
        if (!status)
            return E_POINTER;
        *status = T::kMiscStatus;
        return S_OK;
    }
    STDMETHOD(SetColorScheme)(LOGPALETTE*) override { return E_NOTIMPL; }

private:
    T& Owner() { return *static_cast<T*>(this); }
};
