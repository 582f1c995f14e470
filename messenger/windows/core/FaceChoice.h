// Where an avatar comes from: a built-in picture, or a file under the program folder.
#pragma once
#include <string>

// The two built-in avatars (bitmap resources).
const unsigned kFaceBitmapMale = 194;
const unsigned kFaceBitmapFemale = 195;

struct tagFaceSource
{
    bool fromFile = false;
    std::string file;       // "<folder>\FaceImg\<faceId mod 10>\<faceId>.jpg" when fromFile
    unsigned fallback = 0;  // the bitmap to take (when the file cannot be loaded)
};

// faceId 0: bitmap 195; up to 100 (negatives too): 194; from 101 the file, falling back to 195
// for a female user and 194 otherwise.
tagFaceSource ChooseFaceSource(int faceId, bool female, const std::string& programFolder);
