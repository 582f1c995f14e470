// SoundPlayer: the messenger's two sounds, the WAVE resources "RECEIVE_MSG" (a chat or system
// message) and "ASKED_JOIN_GAME" (a game invitation), through the audio library. One object for
// the whole process (GetSoundPlayer); each sound is decoded once from its resource and kept, by
// the hash of its name, until Release. With no output driver it stays silent. UI thread only.
#pragma once
#include <windows.h>

#include <cstdint>
#include <list>
#include <map>

#include "fmod/fmod.hpp"

class SoundPlayer
{
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Plays the resource `name` of type "WAVE" of the module; false when it is missing.
    bool PlayResource(HMODULE module, const char* name, bool loop);
    // Plays a sound given as a WAVE memory image (decoded on its first play, then kept).
    void Play(const char* name, const void* data, uint32_t size, bool loop);
    // Frees every sound and the audio system; later plays do nothing. Harmless twice.
    void Release();

    bool IsReady() const { return m_ready; }
    FMOD_RESULT LastResult() const { return m_lastResult; }

private:
    FMOD::System* m_system = nullptr;  // released by Release
    FMOD::Channel* m_channel = nullptr;
    FMOD_RESULT m_lastResult = FMOD_OK;
    bool m_enabled = true;
    bool m_ready = false;
    std::map<uint32_t, FMOD::Sound*> m_soundsByHash;
    FMOD::Sound* m_lastSound = nullptr;
    std::list<FMOD::Sound*> m_createdSounds;  // every sound made, for Release
};

// The one player, built on the first call (the application's start-up makes it).
SoundPlayer& GetSoundPlayer();
