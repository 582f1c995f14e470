#include "GameSoundPlayer.h"

#include <algorithm>

#include "WaveFile.h"

CGameSoundPlayer::~CGameSoundPlayer()
{
    for (auto& voice : m_voices)
        Close(*voice);
}

void CGameSoundPlayer::Close(Voice& voice)
{
    if (voice.device == nullptr)
        return;
    ::waveOutReset(voice.device);
    ::waveOutUnprepareHeader(voice.device, &voice.header, sizeof(WAVEHDR));
    ::waveOutClose(voice.device);
    voice.device = nullptr;
}

CGameSoundPlayer::Outcome CGameSoundPlayer::Play(HINSTANCE instance, LPCSTR name, bool loop, void** handle)
{
    Collect();
    HRSRC resource = ::FindResourceA(instance, name, "WAVE");
    HGLOBAL loaded = resource ? ::LoadResource(instance, resource) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    WaveImage image;
    if (bytes == nullptr || !ReadWaveImage(bytes, ::SizeofResource(instance, resource), image))
        return Outcome::Invalid;

    auto voice = std::make_unique<Voice>();
    voice->kept = handle != nullptr;
    // WAVEFORMATEX is the format chunk itself (cbSize 0 for plain PCM).
    WAVEFORMATEX format{};
    format.wFormatTag = image.format.formatTag;
    format.nChannels = image.format.channels;
    format.nSamplesPerSec = image.format.samplesPerSecond;
    format.nAvgBytesPerSec = image.format.averageBytesPerSecond;
    format.nBlockAlign = image.format.blockAlign;
    format.wBitsPerSample = image.format.bitsPerSample;
    Outcome outcome = Outcome::Silent;
    if (::waveOutOpen(&voice->device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) {
        voice->header.lpData = reinterpret_cast<LPSTR>(const_cast<uint8_t*>(image.samples));
        voice->header.dwBufferLength = image.sampleBytes;
        if (loop) {
            voice->header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
            voice->header.dwLoops = 0xFFFFFFFF;
        }
        if (::waveOutPrepareHeader(voice->device, &voice->header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR &&
            ::waveOutWrite(voice->device, &voice->header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR)
            outcome = Outcome::Played;
        else
            Close(*voice);
    } else {
        voice->device = nullptr;
    }
    if (handle != nullptr)
        *handle = voice.get();
    if (voice->device != nullptr || voice->kept)
        m_voices.push_back(std::move(voice));
    return outcome;
}

bool CGameSoundPlayer::Pause(void* handle, bool pause)
{
    for (auto& voice : m_voices) {
        if (voice.get() != handle)
            continue;
        if (voice->device == nullptr)
            return true;  // a silent sound pauses and resumes without a device
        const MMRESULT result = pause ? ::waveOutPause(voice->device) : ::waveOutRestart(voice->device);
        return result == MMSYSERR_NOERROR;
    }
    return false;
}

void CGameSoundPlayer::Collect()
{
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [](const std::unique_ptr<Voice>& voice) {
                                      if (voice->kept || voice->device == nullptr ||
                                          !(voice->header.dwFlags & WHDR_DONE))
                                          return false;
                                      Close(*voice);
                                      return true;
                                  }),
                   m_voices.end());
}
