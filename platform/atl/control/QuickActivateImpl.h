/*
 * Bundles calls a container would otherwise make one by one when it loads a control: it sets the
 * site, hooks up the view sink if one is given, and returns the status bits of T. The content
 * extent calls read and write the extent kept by the owner.
 */
#pragma once
// IQuickActivate: the container's site and view sink in one call, the control's status back.
#include <windows.h>
#include <ocidl.h>

#include "ComResult.h"

template <class T>
class IQuickActivateImpl : public IQuickActivate
{
public:
    STDMETHOD(QuickActivate)(QACONTAINER* container, QACONTROL* control) override
    {
        if (!container || !control)
            return E_POINTER;
        if (container->cbSize < sizeof(QACONTAINER) || control->cbSize < sizeof(QACONTROL))
            return E_INVALIDARG;
        RETURN_IF_FAILED(Owner().SetClientSiteImpl(container->pClientSite));
        if (container->pAdviseSink)
            Owner().SetViewAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink);
        // cbSize is the caller's and would be lost in the zeroing, so it is kept aside and put
        // back; fields not filled below read as zero.
        ULONG size = control->cbSize;
        ZeroMemory(control, size);
        control->cbSize = size;
        control->dwMiscStatus = T::kMiscStatus;
        control->dwViewStatus = T::kViewStatus;
        return S_OK;
    }
    STDMETHOD(SetContentExtent)(LPSIZEL size) override
    {
        if (!size)
            return E_POINTER;
        Owner().SetExtentHiMetric(*size);
        Owner().SetModified(true);
        return S_OK;
    }
    STDMETHOD(GetContentExtent)(LPSIZEL size) override
    {
        if (!size)
            return E_POINTER;
        *size = Owner().Extent();
        return S_OK;
    }

private:
    T& Owner() { return *static_cast<T*>(this); }
};
