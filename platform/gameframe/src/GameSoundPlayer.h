// The frame's sounds over winmm's waveOut: each sound has a device of its own, so effects and a
// looping sound play at once (the system mixes them). Without an audio device nothing sounds.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "WaveOutVoice.h"

class CGameSoundPlayer
{
public:
    enum class Outcome
    {
        Played,
        Silent,
        Invalid
    };

    CGameSoundPlayer() = default;
    ~CGameSoundPlayer();
    CGameSoundPlayer(const CGameSoundPlayer&) = delete;
    CGameSoundPlayer& operator=(const CGameSoundPlayer&) = delete;

    // Invalid: no such WAVE resource, or not a valid WAVE. Silent: valid, but no device took it.
    // With `handle` the sound is kept (and loops when `loop`) until the player ends.
    Outcome Play(HINSTANCE instance, LPCSTR name, bool loop, void** handle);
    bool Pause(void* handle, bool pause);
    // Frees the devices of effects that have finished.
    void Collect();

private:
    struct Voice
    {
        CWaveOutVoice output;
        bool kept = false;
    };
    std::vector<std::unique_ptr<Voice>> m_voices;
};
