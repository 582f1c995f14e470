// CWaveOutVoice: one sound on a waveOut device of its own, so that several sounds play at once
// (the system mixes the devices). Opened for one format, given its samples once (played through
// or looped), closed with the object. The samples stay the caller's and must outlive the voice.
// Windows builds only.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

#include "WaveFile.h"

class CWaveOutVoice
{
public:
    CWaveOutVoice() = default;
    ~CWaveOutVoice() { Close(); }
    CWaveOutVoice(const CWaveOutVoice&) = delete;
    CWaveOutVoice& operator=(const CWaveOutVoice&) = delete;

    // False when no device takes the format (none at all, or all busy).
    bool Open(const tagWaveFormat& format);
    // Writes the samples; with `loop` they repeat until the voice is closed.
    bool Start(const uint8_t* samples, uint32_t bytes, bool loop);
    bool Pause(bool pause);
    // 0 silent to 1 full, both channels.
    bool SetVolume(float volume);
    bool IsOpen() const { return m_device != nullptr; }
    // The samples have played out (a loop never does).
    bool IsDone() const;
    // Stops at once and frees the device.
    void Close();

private:
    HWAVEOUT m_device = nullptr;
    WAVEHDR m_header{};
    bool m_prepared = false;
};
