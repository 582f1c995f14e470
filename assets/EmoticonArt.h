// The generated emoticons (assets/gen.py emoticon): emoticon n (1 to 30) is a face in its own
// colour, so a test can tell which emoticon a picture shows by counting that colour.
// gen.py (assetlib.emoticon_face_colour) uses the same formula; keep the two in step.
#pragma once

#include <cstdint>

// 0x00RRGGBB: thirty hues 12 degrees apart, odd numbers brighter than even ones.
constexpr uint32_t EmoticonFaceColour(int number)
{
    const int hue = ((number - 1) * 12) % 360;
    const int top = number % 2 ? 250 : 205;
    const int low = 70;
    const int rise = low + (top - low) * (hue % 60) / 60;
    const int fall = top - (top - low) * (hue % 60) / 60;
    const int rgb[6][3] = {{top, rise, low}, {fall, top, low}, {low, top, rise},
                           {low, fall, top}, {rise, low, top}, {top, low, fall}};
    const int* colour = rgb[hue / 60];
    return static_cast<uint32_t>((colour[0] << 16) | (colour[1] << 8) | colour[2]);
}

// The colour of the eyes, mouth and outline of every emoticon, and of what is outside the face.
constexpr uint32_t kEmoticonFeatures = 0x302010;
constexpr uint32_t kEmoticonBackground = 0xFFFFFF;
