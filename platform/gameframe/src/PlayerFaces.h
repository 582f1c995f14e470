// The players' pictures shown in their seats' video rectangles: the program's bitmaps
// "FRAME_FACE_MALE_1" to "FRAME_FACE_MALE_4" and "FRAME_FACE_FEMALE_1" to "FRAME_FACE_FEMALE_4"
// (the frame carries no resources: each client program links gameframe/faces.rc2 in). A player
// is shown the face of the own gender numbered by the user id; a program without the faces
// shows none.
#pragma once

#include <windows.h>

class CPlayerFaces
{
public:
    static constexpr int kNumbers = 4;

    CPlayerFaces() = default;
    ~CPlayerFaces();
    CPlayerFaces(const CPlayerFaces&) = delete;
    CPlayerFaces& operator=(const CPlayerFaces&) = delete;

    // 1 to kNumbers.
    static int NumberOf(DWORD userId) { return static_cast<int>(userId % kNumbers) + 1; }
    // Loaded from the program's module on first use; nullptr when the program has none.
    HBITMAP Face(bool male, DWORD userId);

private:
    HBITMAP m_faces[2][kNumbers] = {};
    bool m_loaded = false;
};
