// The platform's wave output (winmm) as the audio layer's output: one waveOut device per playing
// channel; the drivers are the wave output devices.
#pragma once
#include "WaveOutput.h"

class CWinmmOutput : public IWaveOutput
{
public:
    const char* Name() const override { return "winmm"; }
    int DriverCount() const override;
    std::unique_ptr<IWaveVoice> Open(const tagWaveFormat& format) override;
};
