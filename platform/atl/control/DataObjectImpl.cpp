/*
 * Produces a metafile picture of a control for a container that wants a static image. The extent
 * is converted to pixels, the control is drawn into a bitmap of that size, and the bitmap is
 * recorded in the metafile. The metafile handle then goes into a global memory block that the
 * medium carries to the receiver.
 */
#include "DataObjectImpl.h"

namespace {

// A Windows metafile keeps no keyed or alpha copies (TransparentBlt is not recorded), so the
// control is drawn on the window colour in a bitmap first and the bitmap is what the metafile keeps.
void DrawThroughBitmap(CComControlBase& control, HDC metafileDC, const SIZE& pixels)
{
    if (pixels.cx <= 0 || pixels.cy <= 0)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pixels.cx;
    info.bmiHeader.biHeight = pixels.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = memory ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (bitmap) {
        // The former bitmap is selected back before deletion, because a bitmap still selected into
        // a device context cannot be deleted.
        HGDIOBJ previous = SelectObject(memory, bitmap);
        RECT bounds{0, 0, pixels.cx, pixels.cy};
        FillRect(memory, &bounds, GetSysColorBrush(COLOR_WINDOW));
        control.OnDraw(memory, bounds);
        BitBlt(metafileDC, 0, 0, pixels.cx, pixels.cy, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    if (memory)
        DeleteDC(memory);
}

}  // namespace

HRESULT RenderMetafilePicture(CComControlBase& control, STGMEDIUM* medium)
{
    SIZE pixels = CComControlBase::HiMetricToPixels(control.Extent());
    HDC metafileDC = CreateMetaFileW(nullptr);
    if (!metafileDC)
        return E_OUTOFMEMORY;
    SetMapMode(metafileDC, MM_ANISOTROPIC);
    SetWindowOrgEx(metafileDC, 0, 0, nullptr);
    // The logical window equals the pixel size, so drawing uses pixel coordinates and the player's
    // viewport scales it.
    SetWindowExtEx(metafileDC, pixels.cx, pixels.cy, nullptr);
    DrawThroughBitmap(control, metafileDC, pixels);
    HMETAFILE metafile = CloseMetaFile(metafileDC);
    if (!metafile)
        return E_OUTOFMEMORY;
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, sizeof(METAFILEPICT));
    auto* picture = global ? static_cast<METAFILEPICT*>(GlobalLock(global)) : nullptr;
    if (!picture) {
        if (global)
            GlobalFree(global);
        // Until the block holds the metafile, nobody else would free it.
        DeleteMetaFile(metafile);
        return E_OUTOFMEMORY;
    }
    picture->mm = MM_ANISOTROPIC;
    // These extents are in HIMETRIC, unlike the window's: 2540 by 1270 at 96 pixels per inch is
    // recorded as 96 by 48 pixels.
    picture->xExt = control.Extent().cx;
    picture->yExt = control.Extent().cy;
    picture->hMF = metafile;
    GlobalUnlock(global);
    medium->tymed = TYMED_MFPICT;
    medium->hMetaFilePict = global;
    // With no release object, the receiver owns the block and the metafile, and ReleaseStgMedium
    // frees both.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}
