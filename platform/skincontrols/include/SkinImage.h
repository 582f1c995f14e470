// CSkinImage: one bitmap of the program's resources, drawn with a key colour left out. It is
// also the platform's image object: it holds a bitmap handle with its width, height, pitch and
// bit depth, and lends a memory DC with the bitmap selected (GetDC / ReleaseDC, counted).
//
// Load information: SetLoadInfo(id, instance, TRUE) loads at once and keeps the bitmap;
// SetLoadInfo(id, instance, FALSE) loads it only while a CImageHandle holds the image.
#pragma once

#include <windows.h>

#include <memory>

class CDC;
class CKeyedPicture;

class CSkinImage
{
public:
    CSkinImage();
    ~CSkinImage();
    CSkinImage(const CSkinImage&) = delete;
    CSkinImage& operator=(const CSkinImage&) = delete;

    // Resource loading.
    void SetLoadInfo(UINT bitmapId, HINSTANCE instance, BOOL keepLoaded = TRUE);
    bool IsSetLoadInfo() const { return m_bitmapId != 0; }
    // Counted: each LoadImage is matched by one UnloadImage (CImageHandle does both).
    bool LoadImage();
    void UnloadImage();
    BOOL LoadFromResource(HINSTANCE instance, UINT bitmapId);

    // The image object.
    BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
    void Attach(HBITMAP bitmap);  // takes ownership
    HBITMAP Detach();
    void Destroy();
    bool IsNull() const { return m_bitmap == nullptr; }
    operator HBITMAP() const { return m_bitmap; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBPP() const { return m_bitsPerPixel; }
    // Bytes from one row to the next, negative for a bottom-up DIB (as the platform's image).
    int GetPitch() const { return m_pitch; }
    // The first byte of the top row of a DIB section, or nullptr for a device bitmap.
    void* GetBits() const;
    // Lends a memory DC with the bitmap selected, to draw into the image or read it.
    HDC GetDC() const;
    void ReleaseDC() const;
    BOOL BitBlt(HDC destination, int x, int y, DWORD rop = SRCCOPY) const;
    BOOL BitBlt(HDC destination, int x, int y, int width, int height, int srcX, int srcY, DWORD rop = SRCCOPY) const;
    BOOL Draw(HDC destination, int x, int y) const { return BitBlt(destination, x, y); }

    // Keyed drawing: pixels of `key` are left out (key 0 draws every pixel). The copy is cut to
    // the picture; false when there is nothing to draw. The first keyed draw makes a masked copy
    // of the picture that later draws reuse; it is made again after the key changes, the bitmap
    // is replaced, or its pixels were lent out (GetDC, GetBits). Pixels changed through the
    // bitmap handle alone are not seen.
    bool AlphaDrawImage(CDC* dc, int x, int y, COLORREF key = RGB(255, 0, 255));
    bool AlphaDrawImage(CDC* dc, int x, int y, int width, int height, int srcX, int srcY,
                        COLORREF key = RGB(255, 0, 255));
    // The region of every pixel that is not `key`, in image coordinates; the caller owns it.
    // nullptr without a bitmap.
    HRGN CreateImageRegion(COLORREF key = RGB(255, 0, 255));

private:
    void ReadBitmapInfo();
    HDC LendDC() const;
    // The masked copy for `key`, made again when stale; nullptr when it cannot be made.
    const CKeyedPicture* KeyedCopy(COLORREF key);

    HBITMAP m_bitmap = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_pitch = 0;
    int m_bitsPerPixel = 0;
    UINT m_bitmapId = 0;
    HINSTANCE m_instance = nullptr;
    bool m_keepLoaded = true;
    int m_loadCount = 0;
    mutable HDC m_dc = nullptr;
    mutable HGDIOBJ m_oldBitmap = nullptr;
    mutable int m_dcCount = 0;
    std::unique_ptr<CKeyedPicture> m_keyed;
    // Set when the pixels were lent out since the masked copy was made.
    mutable bool m_keyedStale = false;
};

// Keeps an on-demand image loaded while it lives.
class CImageHandle
{
public:
    explicit CImageHandle(CSkinImage* image = nullptr);
    ~CImageHandle();
    CImageHandle(const CImageHandle&) = delete;
    CImageHandle& operator=(const CImageHandle&) = delete;

    bool AttachResource(CSkinImage* image);
    void DetachResource();
    bool IsResourceValid() const { return m_image != nullptr && !m_image->IsNull(); }
    CSkinImage* operator->() const { return m_image; }

private:
    CSkinImage* m_image = nullptr;
    bool m_loaded = false;
};
