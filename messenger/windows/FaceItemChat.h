// CFaceItemChat: one emoticon of the picker, an animated GIF control that knows its tag
// ("<001>" to "<030>"), its relative picture path and its GIF resource.
#pragma once

#include <cstdint>

#include "PictureEx.h"

class CFaceItemChat : public CPictureEx
{
public:
    // Loads emoticon `index` (0 to 29) from the program's GIF resources 201 to 230 and keeps its
    // tag and path; false (the item stays unloaded) when the resource is missing or unreadable.
    bool SetupFace(int index);

    LPCSTR Tag() const { return m_tag; }
    uint16_t TagLength() const { return m_tagLength; }
    LPCSTR Text() const { return m_text; }
    LPCSTR Path() const { return m_path; }
    int ResourceId() const { return m_resourceId; }
    bool IsFaceLoaded() const { return m_faceLoaded != 0; }

private:
    uint16_t m_tagLength = 0;
    char m_tag[12] = "";
    char m_text[12] = "";
    char m_path[32] = "";
    int m_resourceId = 0;
    int m_faceLoaded = 0;
};
