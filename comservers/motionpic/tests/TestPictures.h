/*
 * Gives the tests their picture paths and a bitmap to draw on. The build supplies the picture
 * folder and a comma-separated list of hostile names as macros, which the path helpers turn into
 * file names. The canvas owns a memory DC with a bitmap selected into it; tests draw through the
 * DC and read the pixels straight from the bitmap's memory.
 */
#pragma once
// The generated test pictures (tests/CMakeLists.txt) and small helpers shared by the tests.
#include <windows.h>

#include <string>
#include <vector>

namespace motionpictest {

inline std::wstring PicturePath(const char* name)
{
    // Each byte is widened to one wide character, so the folder and name must be ASCII.
    std::string path = std::string(MOTIONPIC_PICTURES) + "/" + name;
    return std::wstring(path.begin(), path.end());
}

// The damaged and hostile files, by file name.
inline std::vector<std::string> HostilePictures()
{
    std::vector<std::string> names;
    std::string list = MOTIONPIC_HOSTILE;
    size_t start = 0;
    // The end of the list counts as a last comma: "a,b" gives hostile_a.gif, then hostile_b.gif,
    // and start becomes 4, past the size of 3.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos)
            comma = list.size();
        names.push_back("hostile_" + list.substr(start, comma - start) + ".gif");
        start = comma + 1;
    }
    return names;
}

// A 32-bit memory bitmap filled with one colour, to draw into and read back.
class CCanvas
{
public:
    CCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows run top-down, so Pixel can index by y * width + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_previous = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }
    ~CCanvas()
    {
        // A bitmap can't be deleted while selected into a DC, so the old one goes back first.
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    HDC DC() const { return m_dc; }
    // 0x00RRGGBB
    unsigned Pixel(int x, int y) const
    {
        // GDI may batch drawing calls; without the flush the memory could still hold old pixels.
        GdiFlush();
        return m_bits[y * m_width + x] & 0xFFFFFF;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    unsigned* m_bits = nullptr;
};

inline std::string Hex(unsigned rgb)
{
    char text[16];
    wsprintfA(text, "0x%06X", rgb);
    return text;
}

}  // namespace motionpictest
