// COlePicture: one picture decoded by the platform's OLE picture loader (OleLoadPicture), held and
// released. A GIF is handed to the loader only after the GIF walker vetted it: Wine's decoder
// crashes on a GIF without a colour table and stalls on thousands of extension blocks. The
// calling thread must have COM initialised.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <cstddef>

class COlePicture
{
public:
    COlePicture() = default;
    ~COlePicture() { Release(); }
    COlePicture(const COlePicture&) = delete;
    COlePicture& operator=(const COlePicture&) = delete;
    COlePicture(COlePicture&& other) noexcept : m_picture(other.m_picture) { other.m_picture = nullptr; }
    COlePicture& operator=(COlePicture&& other) noexcept;

    // False (and empty) for data the loader cannot read or a GIF the walker refuses.
    bool LoadFromMemory(const void* data, size_t size);
    // The whole file, when it is no larger than any picture the walker accepts.
    bool LoadFromFile(LPCSTR path);
    void Release();

    bool IsNull() const { return m_picture == nullptr; }
    IPicture* Get() const { return m_picture; }
    // HIMETRIC, and in pixels at the screen's resolution.
    SIZE HiMetricSize() const;
    SIZE PixelSize() const;
    // The whole picture into (x, y, width, height) of dc.
    bool Render(HDC dc, int x, int y, int width, int height) const;

private:
    IPicture* m_picture = nullptr;
};
