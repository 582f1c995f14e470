/*
 * Lends each channel a waveOut device of its own by wrapping it in a voice, which is handed out
 * only once the device has accepted the format.
 */
#include "WinmmOutput.h"

#include "WaveOutVoice.h"

namespace {

class CWinmmVoice : public IWaveVoice
{
public:
    bool Open(const tagWaveFormat& format) { return m_output.Open(format); }
    bool Start(const uint8_t* samples, uint32_t bytes, bool loop) override
    {
        return m_output.Start(samples, bytes, loop);
    }
    bool IsPlaying() const override { return m_output.IsOpen() && !m_output.IsDone(); }
    bool SetVolume(float volume) override { return m_output.SetVolume(volume); }

private:
    CWaveOutVoice m_output;
};

}  // namespace

int CWinmmOutput::DriverCount() const { return static_cast<int>(::waveOutGetNumDevs()); }

std::unique_ptr<IWaveVoice> CWinmmOutput::Open(const tagWaveFormat& format)
{
    auto voice = std::make_unique<CWinmmVoice>();
    // A refused format destroys the half-made voice here, and the caller sees null.
    if (!voice->Open(format))
        return nullptr;
    return voice;
}
