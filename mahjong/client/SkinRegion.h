// Cuts a window to the shape of its skin picture: the pixels that are not magenta.
#pragma once

class CSkinImage;
class CWnd;

// False when the picture is missing or no region could be made. A region the window refuses
// is reported in a box.
bool ApplySkinRegion(CWnd& window, CSkinImage& skin);
