/*
 * Plays one block of samples on a waveOut device through a single header, which the driver uses
 * until Close takes it back. Open comes first, then Start once; m_prepared refuses a second Start
 * until the voice is reopened.
 */
#include "WaveOutVoice.h"

bool CWaveOutVoice::Open(const tagWaveFormat& format)
{
    Close();
    // WAVEFORMATEX is the format chunk itself (cbSize 0 for plain PCM).
    WAVEFORMATEX wave{};
    wave.wFormatTag = format.formatTag;
    wave.nChannels = format.channels;
    wave.nSamplesPerSec = format.samplesPerSecond;
    wave.nAvgBytesPerSec = format.averageBytesPerSecond;
    wave.nBlockAlign = format.blockAlign;
    wave.wBitsPerSample = format.bitsPerSample;
    if (::waveOutOpen(&m_device, WAVE_MAPPER, &wave, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        m_device = nullptr;
        return false;
    }
    return true;
}

bool CWaveOutVoice::Start(const uint8_t* samples, uint32_t bytes, bool loop)
{
    if (!m_device || m_prepared)
        return false;
    m_header = WAVEHDR{};
    m_header.lpData = reinterpret_cast<LPSTR>(const_cast<uint8_t*>(samples));
    m_header.dwBufferLength = bytes;
    if (loop) {
        m_header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
        m_header.dwLoops = 0xFFFFFFFF;
    }
    if (::waveOutPrepareHeader(m_device, &m_header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
        return false;
    // Set before the write, so that Close unprepares the header even if the write fails.
    m_prepared = true;
    return ::waveOutWrite(m_device, &m_header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
}

bool CWaveOutVoice::Pause(bool pause)
{
    if (!m_device)
        return false;
    return (pause ? ::waveOutPause(m_device) : ::waveOutRestart(m_device)) == MMSYSERR_NOERROR;
}

bool CWaveOutVoice::SetVolume(float volume)
{
    if (!m_device)
        return false;
    const float clamped = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    // The low word is the left channel and the high word the right: 0.5 gives 0x8000, sent as
    // 0x80008000.
    const DWORD level = static_cast<DWORD>(clamped * 0xFFFF + 0.5f);
    return ::waveOutSetVolume(m_device, level | (level << 16)) == MMSYSERR_NOERROR;
}

// The driver sets WHDR_DONE in the header itself, so polling needs no callback.
bool CWaveOutVoice::IsDone() const { return m_prepared && (m_header.dwFlags & WHDR_DONE) != 0; }

// The order matters: a header still queued can be neither unprepared nor its device closed, and
// the reset hands it back first.
void CWaveOutVoice::Close()
{
    if (!m_device)
        return;
    ::waveOutReset(m_device);
    if (m_prepared)
        ::waveOutUnprepareHeader(m_device, &m_header, sizeof(WAVEHDR));
    ::waveOutClose(m_device);
    m_device = nullptr;
    m_prepared = false;
}
