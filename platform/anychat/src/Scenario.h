// The stand-in room service's script: how it answers connect, login and room entry, who is in
// the room, which devices exist, what frames and audio it produces, and the notices that follow
// a room entry. Portable: no windows.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScenarioEvent
{
    enum class Kind
    {
        Enter,
        Leave,
        Camera,
        Mic,
        ChatMode,
        Volume,
        LinkClosed,
        Notice
    };
    std::uint32_t atMs = 0;  // after a successful room entry
    Kind kind = Kind::Notice;
    std::uint32_t userId = 0;  // or the device (volume), or the message (notice)
    std::uint32_t value = 0;   // state, flag, volume, wParam
    std::uint32_t extra = 0;   // lParam (notice)
};

struct Scenario
{
    bool connectOk = true;
    std::uint32_t loginUserId = 1001;
    std::uint32_t loginError = 0;
    std::uint32_t enterError = 0;
    std::vector<std::uint32_t> members;  // in the room on entry, besides the own user
    std::vector<std::string> videoDevices{"USB Video Camera", "Integrated Webcam"};
    std::vector<std::string> audioDevices{"USB Audio Microphone", "Line In"};
    int frameWidth = 320;
    int frameHeight = 240;
    int framesPerSecond = 15;  // 0: as fast as the callback returns
    std::uint16_t audioBits = 16;
    std::uint16_t audioChannels = 1;
    std::int16_t audioAmplitude = 8000;
    std::vector<ScenarioEvent> timeline;  // sorted by time

    // Reads the text; a line it does not understand goes to `errors`, the rest still counts.
    static Scenario Parse(const std::string& text, std::vector<std::string>* errors = nullptr);
};
