/*
 * Loads the face bitmaps once, on the first request, picks one by gender and user id, and deletes
 * them at the end.
 */
#include "PlayerFaces.h"

#include <cstdio>

CPlayerFaces::~CPlayerFaces()
{
    for (auto& gender : m_faces)
        for (HBITMAP face : gender)
            if (face != nullptr)
                ::DeleteObject(face);
}

HBITMAP CPlayerFaces::Face(bool male, DWORD userId)
{
    if (!m_loaded) {
        // Set before loading, so missing bitmaps are not searched for again at each paint.
        m_loaded = true;
        const HINSTANCE module = ::GetModuleHandleA(nullptr);
        for (int number = 1; number <= kNumbers; ++number) {
            char name[32];
            std::snprintf(name, sizeof name, "FRAME_FACE_MALE_%d", number);
            m_faces[0][number - 1] = ::LoadBitmapA(module, name);
            std::snprintf(name, sizeof name, "FRAME_FACE_FEMALE_%d", number);
            m_faces[1][number - 1] = ::LoadBitmapA(module, name);
        }
    }
    // User id 103 gives number 4, thus index 3.
    return m_faces[male ? 0 : 1][NumberOf(userId) - 1];
}
