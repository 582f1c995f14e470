// CFaceImgMgr: the messenger's one cache of pictures: each avatar in colour and in grey by its
// number, the contact menu's strip and the three level icons. Pictures are made on first request
// and kept until the cache goes. UI thread only.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "mfc/afxwin.h"
#include "mfc/atlimage.h"

#include "SkinImage.h"

class CFaceImgMgr
{
public:
    CFaceImgMgr() = default;
    CFaceImgMgr(const CFaceImgMgr&) = delete;
    CFaceImgMgr& operator=(const CFaceImgMgr&) = delete;

    // The folder that holds "FaceImg" (the program folder).
    void SetProgramFolder(const std::string& folder) { m_programFolder = folder; }

    // The colour avatar, or null; owned by the cache.
    CImage* GetFace(int faceId, bool female);
    // The grey avatar, made once from the colour one.
    CImage* GetGreyFace(int faceId, bool female);
    // The keyed pictures are the skinned controls' images, drawn by their one keyed painter.
    CSkinImage* GetMenuStrip();
    CSkinImage* GetLevel1Image();
    CSkinImage* GetLevel4Image();
    CSkinImage* GetLevel16Image();

    // The image area with magenta (0xFF00FF) left out; false for a null image.
    static bool DrawKeyed(CDC* dc, int x, int y, int width, int height, CSkinImage* image, int srcX, int srcY);
    // The level's icons left to right from the origin, as far as the DC's clip box reaches.
    void DrawLevel(int level, CDC* dc, POINT origin);
    // The same row from the three icons given (a null icon is left out).
    static void DrawLevelRow(int level, CDC* dc, POINT origin, CSkinImage* oneLevel, CSkinImage* fourLevels,
                             CSkinImage* sixteenLevels);

private:
    std::unique_ptr<CImage> LoadFace(int faceId, bool female) const;
    CSkinImage* Resource(std::unique_ptr<CSkinImage>& slot, UINT bitmapId);

    std::string m_programFolder;
    std::map<int, std::unique_ptr<CImage>> m_faces;
    std::map<int, std::unique_ptr<CImage>> m_greyFaces;
    std::unique_ptr<CSkinImage> m_menuStrip;
    std::unique_ptr<CSkinImage> m_level1;
    std::unique_ptr<CSkinImage> m_level4;
    std::unique_ptr<CSkinImage> m_level16;
};

// Turns a picture grey in place (24 bits a pixel by its bytes, other depths pixel by pixel).
void MakeGrey(CImage& image);
