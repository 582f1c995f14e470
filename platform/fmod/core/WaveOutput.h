// Where the audio layer's channels sound: an output offers its drivers and opens one voice per
// playing channel, so that sounds overlap. The platform's wave output and a silent one implement it.
#pragma once
#include <cstdint>
#include <memory>

#include "WaveFile.h"

class IWaveVoice
{
public:
    // Stops the sound and frees the voice.
    virtual ~IWaveVoice() = default;
    // The samples stay the caller's until the voice is gone; with `loop` they repeat.
    virtual bool Start(const uint8_t* samples, uint32_t bytes, bool loop) = 0;
    virtual bool IsPlaying() const = 0;
    // 0 silent to 1 full.
    virtual bool SetVolume(float volume) = 0;
};

class IWaveOutput
{
public:
    virtual ~IWaveOutput() = default;
    // "winmm", "nosound", ...: how the call log names it.
    virtual const char* Name() const = 0;
    virtual int DriverCount() const = 0;
    // A voice of its own for one sound; null when the output takes no more.
    virtual std::unique_ptr<IWaveVoice> Open(const tagWaveFormat& format) = 0;
};
