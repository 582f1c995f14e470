// An output with one driver that plays nothing: each voice "plays" for as long as its samples
// last, measured on the clock it is given. It takes the place of the wave output where there is
// no sound card and the sounds are only to be counted (FMOD_OUTPUT=nosound).
#pragma once
#include <functional>

#include "WaveOutput.h"

class CSilentOutput : public IWaveOutput
{
public:
    // Milliseconds of a clock that may wrap around.
    using Clock = std::function<uint32_t()>;
    explicit CSilentOutput(Clock clock) : m_clock(std::move(clock)) {}

    const char* Name() const override { return "nosound"; }
    int DriverCount() const override { return 1; }
    std::unique_ptr<IWaveVoice> Open(const tagWaveFormat& format) override;

private:
    Clock m_clock;
};
