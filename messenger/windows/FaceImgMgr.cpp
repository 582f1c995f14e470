/*
 * Loads pictures on demand, keeps them in maps or slots, and draws the level row from them.
 * GetFace fills its map through LoadFace, and GetGreyFace builds on GetFace by converting a copy.
 * The skin images go through Resource, one slot for each. DrawLevel fetches three of those and
 * passes them to DrawLevelRow, which paints each icon with DrawKeyed. The pointers handed out stay
 * owned by the cache, so callers must not delete them.
 */
#include "FaceImgMgr.h"

#include "mfc/afxapp.h"

#include "ExceptionLog.h"
#include "FaceChoice.h"
#include "GreyImage.h"
#include "Level.h"
#include "Resource.h"

namespace {

const char kSource[] = "FaceImgMgr";
const COLORREF kKeyColour = RGB(255, 0, 255);

std::unique_ptr<CImage> LoadBitmapImage(UINT bitmapId)
{
    auto image = std::make_unique<CImage>();
    // LoadFromResource returns no result, so IsNull is the test for failure. Callers get a null
    // pointer, never an empty image.
    image->LoadFromResource(AfxFindResourceHandle(MAKEINTRESOURCEA(bitmapId), (LPCSTR)RT_BITMAP), bitmapId);
    if (image->IsNull())
        return nullptr;
    return image;
}

// A copy of the picture as a 24-bit DIB section of the same size.
std::unique_ptr<CImage> CopyImage(const CImage& source)
{
    auto copy = std::make_unique<CImage>();
    if (!copy->Create(source.GetWidth(), source.GetHeight(), 24))
        return nullptr;
    HDC target = copy->GetDC();
    source.BitBlt(target, 0, 0);
    // GetDC keeps the bitmap selected into a device context, and each GetDC needs its ReleaseDC
    // before the image is used elsewhere.
    copy->ReleaseDC();
    return copy;
}

}  // namespace

void MakeGrey(CImage& image)
{
    if (image.IsNull())
        return;
    // The pitch is signed: a bottom-up bitmap has a negative one, with GetBits pointing at the top
    // row. Rows must be stepped by the pitch as given, not by its absolute value.
    if (image.GetBPP() == 24 && image.GetBits()) {
        GreyRows24(static_cast<uint8_t*>(image.GetBits()), image.GetWidth(), image.GetHeight(), image.GetPitch());
        return;
    }
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const COLORREF colour = image.GetPixel(x, y);
            // Only red and green enter the grey value here; blue has no part in it.
            const uint8_t grey = GreyOfColour(GetRValue(colour), GetGValue(colour));
            image.SetPixelRGB(x, y, grey, grey, grey);
        }
    }
}

std::unique_ptr<CImage> CFaceImgMgr::LoadFace(int faceId, bool female) const
{
    const tagFaceSource source = ChooseFaceSource(faceId, female, m_programFolder);
    if (source.fromFile) {
        auto image = std::make_unique<CImage>();
        if (SUCCEEDED(image->Load(source.file.c_str())) && !image->IsNull())
            return image;
    }
    // Reached both when the choice was not a file and when the chosen file could not be loaded.
    return LoadBitmapImage(source.fallback);
}

CImage* CFaceImgMgr::GetFace(int faceId, bool female)
{
    return GuardedCallFrom(kSource, __LINE__, [&]() -> CImage* {
        // The key is the face number alone, so `female` counts only on the first request for a
        // number; later calls get the picture already stored.
        auto found = m_faces.find(faceId);
        if (found != m_faces.end())
            return found->second.get();
        // A picture that could not be made is cached too, so a missing file is tried once.
        std::unique_ptr<CImage>& slot = m_faces[faceId];
        // The null entry exists before loading starts, so an exception in LoadFace also leaves a
        // cached null. Map references stay valid when other entries are added.
        slot = LoadFace(faceId, female);
        return slot.get();
    });
}

CImage* CFaceImgMgr::GetGreyFace(int faceId, bool female)
{
    return GuardedCallFrom(kSource, __LINE__, [&]() -> CImage* {
        auto found = m_greyFaces.find(faceId);
        if (found != m_greyFaces.end())
            return found->second.get();
        std::unique_ptr<CImage>& slot = m_greyFaces[faceId];
        if (CImage* colour = GetFace(faceId, female)) {
            // The grey conversion works in place, so it needs a copy to keep the cached colour
            // picture intact. Without a colour picture, null is cached here as well.
            slot = CopyImage(*colour);
            if (slot)
                MakeGrey(*slot);
        }
        return slot.get();
    });
}

CSkinImage* CFaceImgMgr::Resource(std::unique_ptr<CSkinImage>& slot, UINT bitmapId)
{
    if (!slot) {
        auto image = std::make_unique<CSkinImage>();
        image->SetLoadInfo(bitmapId, AfxFindResourceHandle(MAKEINTRESOURCEA(bitmapId), (LPCSTR)RT_BITMAP), TRUE);
        // Unlike the avatars, a failed load is not remembered: the slot stays empty and the next
        // call tries again.
        if (!image->IsNull())
            slot = std::move(image);
    }
    return slot.get();
}

CSkinImage* CFaceImgMgr::GetMenuStrip() { return Resource(m_menuStrip, IDB_MENU_STRIP); }
CSkinImage* CFaceImgMgr::GetLevel1Image() { return Resource(m_level1, IDB_LEVEL_1); }
CSkinImage* CFaceImgMgr::GetLevel4Image() { return Resource(m_level4, IDB_LEVEL_4); }
CSkinImage* CFaceImgMgr::GetLevel16Image() { return Resource(m_level16, IDB_LEVEL_16); }

bool CFaceImgMgr::DrawKeyed(CDC* dc, int x, int y, int width, int height, CSkinImage* image, int srcX, int srcY)
{
    return image && image->AlphaDrawImage(dc, x, y, width, height, srcX, srcY, kKeyColour);
}

void CFaceImgMgr::DrawLevel(int level, CDC* dc, POINT origin)
{
    DrawLevelRow(level, dc, origin, GetLevel1Image(), GetLevel4Image(), GetLevel16Image());
}

void CFaceImgMgr::DrawLevelRow(int level, CDC* dc, POINT origin, CSkinImage* oneLevel, CSkinImage* fourLevels,
                               CSkinImage* sixteenLevels)
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // The order matters: icon.kind from LevelIconRow indexes this array, and widths must
        // follow the same order. A missing icon counts as width 0.
        CSkinImage* images[3] = {sixteenLevels, fourLevels, oneLevel};
        int widths[3];
        for (int kind = 0; kind < 3; ++kind)
            widths[kind] = images[kind] ? images[kind]->GetWidth() : 0;
        RECT clip{};
        dc->GetClipBox(&clip);
        for (const tagLevelIcon& icon : LevelIconRow(level, origin.x, widths, clip.right)) {
            CSkinImage* image = images[icon.kind];
            if (image)
                DrawKeyed(dc, icon.x, origin.y, image->GetWidth(), image->GetHeight(), image, 0, 0);
        }
    });
}
