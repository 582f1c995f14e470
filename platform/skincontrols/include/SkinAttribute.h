// The skin's shared settings. m_DefaultFont is the skin's font; it holds a font once
// CSkinAttribute::LoadSkinAttribute has run (the game frame's application does it at start).
#pragma once

#include <windows.h>

class CFont;

class CSkinAttribute
{
public:
    static CFont m_DefaultFont;
    static COLORREF m_crBackground;  // skinned dialogs' face
    static COLORREF m_crText;
    // Creates the default font (宋体, 12 pixels) when it holds none yet.
    static bool LoadSkinAttribute();
    static void UnloadSkinAttribute();
};
