#include "DataObjectImpl.h"

HRESULT RenderMetafilePicture(CComControlBase& control, STGMEDIUM* medium)
{
    SIZE pixels = CComControlBase::HiMetricToPixels(control.Extent());
    HDC metafileDC = CreateMetaFileW(nullptr);
    if (!metafileDC)
        return E_OUTOFMEMORY;
    SetMapMode(metafileDC, MM_ANISOTROPIC);
    SetWindowOrgEx(metafileDC, 0, 0, nullptr);
    SetWindowExtEx(metafileDC, pixels.cx, pixels.cy, nullptr);
    RECT bounds{0, 0, pixels.cx, pixels.cy};
    control.OnDraw(metafileDC, bounds);
    HMETAFILE metafile = CloseMetaFile(metafileDC);
    if (!metafile)
        return E_OUTOFMEMORY;
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, sizeof(METAFILEPICT));
    auto* picture = global ? static_cast<METAFILEPICT*>(GlobalLock(global)) : nullptr;
    if (!picture) {
        if (global)
            GlobalFree(global);
        DeleteMetaFile(metafile);
        return E_OUTOFMEMORY;
    }
    picture->mm = MM_ANISOTROPIC;
    picture->xExt = control.Extent().cx;
    picture->yExt = control.Extent().cy;
    picture->hMF = metafile;
    GlobalUnlock(global);
    medium->tymed = TYMED_MFPICT;
    medium->hMetaFilePict = global;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}
