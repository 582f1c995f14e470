/*
 * Draws pictures with their key colour transparent, from an image and a mask cached for each
 * picture. Each Draw call asks Prepared for the pair, which reads the bitmap's pixels when there
 * is no entry yet or the handle or size has changed, and then combines the two with the target.
 * The cache is keyed by the address of the picture object. DrawTile turns a tile code into a cell
 * of a strip and goes the same way.
 */
#include "TilePainter.h"

#include "SkinImage.h"
#include "TileImageStrip.h"
#include "TileViewGeometry.h"
#include "mfc/afxwin.h"

#include <vector>

namespace {

// Pixels read as 0x00RRGGBB, so this is full red and blue without green; the top byte is masked
// off before comparing.
constexpr uint32_t kKey = 0xFF00FF;

// A 32-bit top-down DIB section selected into a memory DC of its own.
class CDibCanvas
{
public:
    // Call once for each object. On failure, whatever was made stays in the members for the
    // destructor to free.
    bool Create(int width, int height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first, so pixel (x, y) is Bits()[y * width + x];
        // 32-bit rows need no padding.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_ = ::CreateCompatibleDC(nullptr);
        bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (dc_ == nullptr || bitmap_ == nullptr)
            return false;
        old_ = ::SelectObject(dc_, bitmap_);
        return true;
    }
    // The first bitmap goes back before anything is deleted, because GDI does not delete a bitmap
    // that is still selected.
    ~CDibCanvas()
    {
        if (dc_ != nullptr) {
            if (old_ != nullptr)
                ::SelectObject(dc_, old_);
            ::DeleteDC(dc_);
        }
        if (bitmap_ != nullptr)
            ::DeleteObject(bitmap_);
    }
    HDC Dc() const { return dc_; }
    uint32_t* Bits() const { return static_cast<uint32_t*>(bits_); }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

}  // namespace

class CTilePainter::CMaskedPicture
{
public:
    bool Build(HBITMAP source, int width, int height)
    {
        source_ = source;
        width_ = width;
        height_ = height;
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HDC screen = ::GetDC(nullptr);
        const int rows =
            ::GetDIBits(screen, source, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
        ::ReleaseDC(nullptr, screen);
        // GetDIBits returns the number of rows copied, 0 on failure, so a partial read also fails
        // the build.
        if (rows != height || !image_.Create(width, height) || !mask_.Create(width, height))
            return false;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const bool key = (pixels[i] & 0xFFFFFF) == kKey;
            // A key pixel gives (target AND FFFFFF) OR 0, which leaves the target; any other gives
            // (target AND 0) OR colour, which is the colour.
            image_.Bits()[i] = key ? 0 : (pixels[i] & 0xFFFFFF);
            mask_.Bits()[i] = key ? 0xFFFFFF : 0;
        }
        ::GdiFlush();
        return true;
    }
    bool Matches(HBITMAP source, int width, int height) const
    {
        return source == source_ && width == width_ && height == height_;
    }
    void Draw(HDC target, int x, int y, int width, int height, int srcX, int srcY) const
    {
        // Cut the cell to the picture so no blit reads past it.
        if (srcX < 0) {
            // With srcX -5 and width 20, x moves right by 5, width drops to 15 and srcX becomes 0,
            // so the visible part keeps its place.
            x -= srcX;
            width += srcX;
            srcX = 0;
        }
        if (srcY < 0) {
            y -= srcY;
            height += srcY;
            srcY = 0;
        }
        // In a picture 100 wide, srcX 90 and width 20 leave 10 columns.
        if (srcX + width > width_)
            width = width_ - srcX;
        if (srcY + height > height_)
            height = height_ - srcY;
        if (width <= 0 || height <= 0)
            return;
        ::BitBlt(target, x, y, width, height, mask_.Dc(), srcX, srcY, SRCAND);
        ::BitBlt(target, x, y, width, height, image_.Dc(), srcX, srcY, SRCPAINT);
    }

private:
    HBITMAP source_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    CDibCanvas image_;
    CDibCanvas mask_;
};

CTilePainter::CTilePainter() = default;
CTilePainter::~CTilePainter() = default;

CTilePainter::CMaskedPicture* CTilePainter::Prepared(const CSkinImage& picture)
{
    if (picture.IsNull())
        return nullptr;
    // Indexing adds an empty entry for a new picture, and the reference lets the code below fill
    // or reset it in place.
    std::unique_ptr<CMaskedPicture>& entry = pictures[&picture];
    const HBITMAP source = picture;
    if (entry && entry->Matches(source, picture.GetWidth(), picture.GetHeight()))
        return entry.get();
    entry = std::make_unique<CMaskedPicture>();
    if (!entry->Build(source, picture.GetWidth(), picture.GetHeight())) {
        // An entry that failed to build is dropped, so the next draw tries again.
        entry.reset();
        return nullptr;
    }
    return entry.get();
}

void CTilePainter::Draw(CDC* dc, const CSkinImage& picture, int x, int y, int width, int height, int srcX, int srcY)
{
    if (dc == nullptr || dc->GetSafeHdc() == nullptr)
        return;
    if (CMaskedPicture* masked = Prepared(picture))
        masked->Draw(dc->GetSafeHdc(), x, y, width, height, srcX, srcY);
}

void CTilePainter::Draw(CDC* dc, const CSkinImage& picture, int x, int y)
{
    Draw(dc, picture, x, y, picture.GetWidth(), picture.GetHeight(), 0, 0);
}

void CTilePainter::DrawTile(CDC* dc, const CTileImageStrip& strip, BYTE code, int x, int y)
{
    if (!tileview::IsStripCode(code))
        return;
    // Cells lie side by side in one row: cell 3 of a strip with 26-pixel cells starts at column
    // 78.
    Draw(dc, strip.m_image, x, y, strip.m_cellWidth, strip.m_cellHeight, strip.m_cellWidth * TileStripCell(code), 0);
}
