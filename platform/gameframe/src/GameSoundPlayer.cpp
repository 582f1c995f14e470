/*
 * Plays WAVE resources, each through a voice of its own. Play first drops finished effects, then
 * reads the resource, starts a device and stores the voice; Pause finds a voice again by the
 * address that Play gave out as its handle.
 */
#include "GameSoundPlayer.h"

#include <algorithm>

#include "WaveFile.h"

CGameSoundPlayer::~CGameSoundPlayer() = default;

CGameSoundPlayer::Outcome CGameSoundPlayer::Play(HINSTANCE instance, LPCSTR name, bool loop, void** handle)
{
    Collect();
    HRSRC resource = ::FindResourceA(instance, name, "WAVE");
    HGLOBAL loaded = resource ? ::LoadResource(instance, resource) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    WaveImage image;
    // On this way out *handle is left untouched.
    if (bytes == nullptr || !ReadWaveImage(bytes, ::SizeofResource(instance, resource), image))
        return Outcome::Invalid;

    auto voice = std::make_unique<Voice>();
    voice->kept = handle != nullptr;
    Outcome outcome = Outcome::Silent;
    // The samples stay in the loaded resource, which lives as long as the module.
    if (voice->output.Open(image.format)) {
        if (voice->output.Start(image.samples, image.sampleBytes, loop))
            outcome = Outcome::Played;
        else
            voice->output.Close();
    }
    // The address stays good after the move below, which passes on the pointer and not the Voice
    // itself.
    if (handle != nullptr)
        *handle = voice.get();
    // A voice without a device is stored only if a handle was given out, so that Pause can still
    // find it.
    if (voice->output.IsOpen() || voice->kept)
        m_voices.push_back(std::move(voice));
    return outcome;
}

bool CGameSoundPlayer::Pause(void* handle, bool pause)
{
    for (auto& voice : m_voices) {
        if (voice.get() != handle)
            continue;
        if (!voice->output.IsOpen())
            return true;  // a silent sound pauses and resumes without a device
        return voice->output.Pause(pause);
    }
    return false;
}

void CGameSoundPlayer::Collect()
{
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [](const std::unique_ptr<Voice>& voice) {
                                      return !voice->kept && voice->output.IsOpen() && voice->output.IsDone();
                                  }),
                   m_voices.end());
}
