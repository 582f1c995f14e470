/*
 * Lets a container draw, measure and hit-test the control. Draw picks a rectangle and hands it to
 * the owner's OnDraw; extent, view status and hit tests are answered from the owner's extent,
 * T::kViewStatus and the caller's rectangles. The template keeps no state, and the view sink is
 * left to the owner.
 */
#pragma once
// IViewObjectEx (with IViewObject2 and IViewObject): drawing through OnDraw, the view advise
// sink and the extent. T derives from CComControlBase and names its kViewStatus.
#include <windows.h>
#include <ocidl.h>

template <class T>
class IViewObjectExImpl : public IViewObjectEx
{
public:
    STDMETHOD(Draw)
    (DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
     BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override
    {
        if (!dc)
            return E_INVALIDARG;
        // Opaque and transparent passes draw the same as content; icon and thumbnail aspects are
        // refused.
        if (aspect != DVASPECT_CONTENT && aspect != DVASPECT_OPAQUE && aspect != DVASPECT_TRANSPARENT)
            return DV_E_DVASPECT;
        RECT rect;
        if (bounds) {
            // RECTL and RECT are different types, so the sides are copied one by one.
            rect = RECT{bounds->left, bounds->top, bounds->right, bounds->bottom};
        } else if (Owner().IsInPlaceActive()) {
            // A null rectangle is accepted only while the control is active in place, where its
            // own position serves instead.
            rect = Owner().PositionRect();
        } else {
            return E_INVALIDARG;
        }
        return Owner().OnDraw(dc, rect);
    }
    STDMETHOD(GetColorSet)(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHOD(Freeze)(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHOD(Unfreeze)(DWORD) override { return E_NOTIMPL; }
    STDMETHOD(SetAdvise)(DWORD aspects, DWORD flags, IAdviseSink* sink) override
    {
        return Owner().SetViewAdvise(aspects, flags, sink);
    }
    STDMETHOD(GetAdvise)(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override
    {
        return Owner().GetViewAdvise(aspects, flags, sink);
    }

    // IViewObject2
    STDMETHOD(GetExtent)(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) override
    {
        if (!size)
            return E_POINTER;
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        *size = Owner().Extent();
        return S_OK;
    }

    // IViewObjectEx
    STDMETHOD(GetRect)(DWORD aspect, LPRECTL rect) override
    {
        if (!rect)
            return E_POINTER;
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        *rect = RECTL{0, 0, Owner().Extent().cx, Owner().Extent().cy};
        return S_OK;
    }
    STDMETHOD(GetViewStatus)(DWORD* status) override
    {
        if (!status)
            return E_POINTER;
        *status = T::kViewStatus;
        return S_OK;
    }
    // PtInRect leaves out the right and bottom edges: with bounds 0,0,10,10 the point 9,9 is a hit
    // and 10,10 is outside.
    STDMETHOD(QueryHitPoint)(DWORD aspect, LPCRECT bounds, POINT point, LONG, DWORD* result) override
    {
        if (!bounds || !result)
            return E_POINTER;
        if (aspect != DVASPECT_CONTENT)
            return E_FAIL;
        *result = PtInRect(bounds, point) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
        return S_OK;
    }
    STDMETHOD(QueryHitRect)(DWORD aspect, LPCRECT bounds, LPCRECT location, LONG, DWORD* result) override
    {
        if (!bounds || !location || !result)
            return E_POINTER;
        if (aspect != DVASPECT_CONTENT)
            return E_FAIL;
        // Only the yes or no of IntersectRect matters; rectangles that merely share an edge, such
        // as 0 to 10 and 10 to 20, do not overlap.
        RECT overlap;
        *result = IntersectRect(&overlap, bounds, location) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
        return S_OK;
    }
    STDMETHOD(GetNaturalExtent)(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, LPSIZEL) override
    {
        return E_NOTIMPL;
    }

private:
    T& Owner() { return *static_cast<T*>(this); }
};
