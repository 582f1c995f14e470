/*
 * Derives an emoticon's resource number, path and tag from its index; these are kept even when its
 * GIF fails to load.
 */
#include "FaceItemChat.h"

#include <cstdio>
#include <cstring>

#include "res/Resource.h"

bool CFaceItemChat::SetupFace(int index)
{
    // Index 0 becomes 1 and gives "<001>"; the remainder keeps the number to three digits.
    const unsigned number = static_cast<unsigned>(index + 1) % 1000u;
    m_resourceId = IDR_FACE_FIRST + index;
    std::snprintf(m_path, sizeof m_path, "res\\EP_RES\\%03u.gif", number);
    std::snprintf(m_tag, sizeof m_tag, "<%03u>", number);
    m_text[0] = '\0';
    m_tagLength = static_cast<uint16_t>(std::strlen(m_tag));
    m_faceLoaded = LoadFromResource(MAKEINTRESOURCEA(m_resourceId), "GIF") ? 1 : 0;
    if (m_faceLoaded)
        SetBackground(RGB(255, 255, 255));
    return m_faceLoaded != 0;
}
