/*
 * Picks an avatar's source by its id; gender matters only for the fallback of a file.
 */
#include "FaceChoice.h"

#include <cstdio>

tagFaceSource ChooseFaceSource(int faceId, bool female, const std::string& programFolder)
{
    tagFaceSource source;
    if (faceId == 0) {
        source.fallback = kFaceBitmapFemale;
    } else if (faceId <= 100) {
        source.fallback = kFaceBitmapMale;
    } else {
        char name[48];
        // Id 257 gives "\FaceImg\7\257.jpg", the last digit choosing the folder.
        std::snprintf(name, sizeof name, "\\FaceImg\\%d\\%d.jpg", faceId % 10, faceId);
        source.fromFile = true;
        source.file = programFolder + name;
        source.fallback = female ? kFaceBitmapFemale : kFaceBitmapMale;
    }
    return source;
}
