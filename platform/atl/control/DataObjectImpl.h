/*
 * Lets a container fetch the control's picture and subscribe to data changes. GetData runs the
 * checks of QueryGetData and then has RenderMetafilePicture fill the medium; the other transfer
 * calls return E_NOTIMPL. Advise calls pass to the owner T, reached by a static downcast, so T
 * must derive from this template.
 */
#pragma once
// IDataObject: the control's picture as a metafile (CF_METAFILEPICT on TYMED_MFPICT), drawn by
// OnDraw at the control's extent, and the data advise holder.
#include <windows.h>
#include <objidl.h>

#include "ControlBase.h"

HRESULT RenderMetafilePicture(CComControlBase& control, STGMEDIUM* medium);

template <class T>
class IDataObjectImpl : public IDataObject
{
public:
    STDMETHOD(GetData)(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (!format || !medium)
            return E_POINTER;
        HRESULT hr = QueryGetData(format);
        if (hr != S_OK)
            return hr;
        return RenderMetafilePicture(Owner(), medium);
    }
    STDMETHOD(GetDataHere)(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHOD(QueryGetData)(FORMATETC* format) override
    {
        if (!format)
            return E_POINTER;
        if (format->cfFormat != CF_METAFILEPICT)
            return DV_E_FORMATETC;
        // tymed is a bit mask, so a caller that accepts several media passes as long as
        // TYMED_MFPICT is among them.
        if (!(format->tymed & TYMED_MFPICT))
            return DV_E_TYMED;
        if (format->dwAspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        return S_OK;
    }
    STDMETHOD(GetCanonicalFormatEtc)(FORMATETC*, FORMATETC* out) override
    {
        // The COM contract wants ptd null even when the call fails, or the caller could read a
        // stray pointer.
        if (out)
            out->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHOD(SetData)(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHOD(EnumFormatEtc)(DWORD, IEnumFORMATETC** out) override
    {
        if (out)
            *out = nullptr;
        return E_NOTIMPL;
    }
    STDMETHOD(DAdvise)(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override
    {
        return Owner().DataAdvise(format, flags, sink, connection);
    }
    STDMETHOD(DUnadvise)(DWORD connection) override { return Owner().DataUnadvise(connection); }
    STDMETHOD(EnumDAdvise)(IEnumSTATDATA** out) override { return Owner().DataEnumAdvise(out); }

private:
    T& Owner() { return *static_cast<T*>(this); }
};
