// CImage: one bitmap, normally a DIB section so its bits can be read and written directly.
// Files are decoded with GDI+ (BMP, PNG, JPEG, GIF); GetBits points at the top row and GetPitch
// is negative for the usual bottom-up DIB.
#pragma once
#include <windows.h>

#include "mfc/afxtypes.h"

class CImage
{
public:
    enum : DWORD
    {
        createAlphaChannel = 0x01
    };
    enum DIBOrientation
    {
        DIBOR_DEFAULT,
        DIBOR_TOPDOWN,
        DIBOR_BOTTOMUP
    };

    CImage() = default;
    ~CImage() { Destroy(); }
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Negative height makes a top-down DIB. 32 bpp with createAlphaChannel draws with alpha.
    BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
    HRESULT Load(LPCSTR fileName);
    void LoadFromResource(HINSTANCE instance, LPCSTR name);
    void LoadFromResource(HINSTANCE instance, UINT id) { LoadFromResource(instance, MAKEINTRESOURCEA(id)); }
    // The image owns the bitmap until Detach.
    void Attach(HBITMAP bitmap, DIBOrientation orientation = DIBOR_DEFAULT);
    HBITMAP Detach();
    void Destroy();

    BOOL IsNull() const { return m_hBitmap == nullptr; }
    operator HBITMAP() const { return m_hBitmap; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetPitch() const { return m_nPitch; }
    int GetBPP() const { return m_nBPP; }
    void* GetBits() { return m_pBits; }
    const void* GetBits() const { return m_pBits; }
    void* GetPixelAddress(int x, int y);
    BOOL IsDIBSection() const { return m_bIsDIBSection; }
    bool HasAlphaChannel() const { return m_bHasAlphaChannel; }
    void SetHasAlphaChannel(bool hasAlpha) { m_bHasAlphaChannel = hasAlpha; }

    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);
    void SetPixelRGB(int x, int y, BYTE r, BYTE g, BYTE b) { SetPixel(x, y, RGB(r, g, b)); }
    COLORREF SetTransparentColor(COLORREF color);
    COLORREF GetTransparentColor() const { return m_clrTransparent; }

    // A memory DC with the bitmap selected; nested calls share it until the last ReleaseDC.
    HDC GetDC() const;
    void ReleaseDC() const;

    // Draw honours the alpha channel (AlphaBlend) or the transparent colour (TransparentBlt),
    // else stretches plainly.
    BOOL Draw(HDC dest, int x, int y) const;
    BOOL Draw(HDC dest, POINT p) const { return Draw(dest, p.x, p.y); }
    BOOL Draw(HDC dest, int x, int y, int width, int height) const;
    BOOL Draw(HDC dest, const RECT& destRect) const;
    BOOL Draw(HDC dest, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight) const;
    BOOL Draw(HDC dest, const RECT& destRect, const RECT& srcRect) const;
    BOOL BitBlt(HDC dest, int x, int y, DWORD rop = SRCCOPY) const;
    BOOL BitBlt(HDC dest, int x, int y, int width, int height, int srcX, int srcY, DWORD rop = SRCCOPY) const;
    BOOL BitBlt(HDC dest, const RECT& destRect, POINT src, DWORD rop = SRCCOPY) const;
    BOOL StretchBlt(HDC dest, int x, int y, int width, int height, DWORD rop = SRCCOPY) const;
    BOOL StretchBlt(HDC dest, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                    DWORD rop = SRCCOPY) const;
    BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, UINT transparent = CLR_INVALID) const;
    BOOL AlphaBlend(HDC dest, int x, int y, BYTE sourceAlpha = 0xFF, BYTE blendOp = AC_SRC_OVER) const;

private:
    HBITMAP m_hBitmap = nullptr;
    void* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nPitch = 0;
    int m_nBPP = 0;
    bool m_bIsDIBSection = false;
    bool m_bHasAlphaChannel = false;
    COLORREF m_clrTransparent = CLR_INVALID;
    mutable HDC m_hDC = nullptr;
    mutable int m_nDCRefCount = 0;
    mutable HBITMAP m_hOldBitmap = nullptr;
};
