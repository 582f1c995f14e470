/*
 * Plays nothing but keeps the timing of a sound: starting a voice turns its byte count into
 * milliseconds and notes the clock, and asking whether it plays compares the time passed with that
 * length.
 */
#include "SilentOutput.h"

namespace {

class CSilentVoice : public IWaveVoice
{
public:
    CSilentVoice(const tagWaveFormat& format, const CSilentOutput::Clock& clock) : m_format(format), m_clock(clock) {}

    bool Start(const uint8_t*, uint32_t bytes, bool loop) override
    {
        // A header whose byte rate is missing still has its sample rate and block size.
        uint64_t perSecond = m_format.averageBytesPerSecond;
        if (perSecond == 0)
            perSecond = static_cast<uint64_t>(m_format.samplesPerSecond) * m_format.blockAlign;
        // The product needs 64 bits; 22050 bytes at 44100 a second give 500 ms.
        m_lengthMs = perSecond == 0 ? 0 : static_cast<uint32_t>(static_cast<uint64_t>(bytes) * 1000 / perSecond);
        m_loop = loop;
        m_start = m_clock();
        m_started = true;
        return true;
    }
    bool IsPlaying() const override
    {
        // Unsigned subtraction survives a clock wrap: started at 0xFFFFFF00 and read at 0x2C, it
        // gives 300.
        return m_started && (m_loop || static_cast<uint32_t>(m_clock() - m_start) < m_lengthMs);
    }
    bool SetVolume(float) override { return true; }

private:
    tagWaveFormat m_format;
    CSilentOutput::Clock m_clock;
    uint32_t m_start = 0;
    uint32_t m_lengthMs = 0;
    bool m_loop = false;
    bool m_started = false;
};

}  // namespace

std::unique_ptr<IWaveVoice> CSilentOutput::Open(const tagWaveFormat& format)
{
    return std::make_unique<CSilentVoice>(format, m_clock);
}
