/*
 * Plays WAVE resources through FMOD and keeps each created sound for reuse. PlayResource finds the
 * bytes and hands them to Play, which creates the sound on first use and then starts it on a free
 * channel. Unless the constructor got as far as setting m_ready, Play returns at once, so callers
 * need no check of their own.
 */
#include "SoundPlayer.h"

#include <cstring>

#include "SoundName.h"

namespace {

const int kChannels = 32;
// FMOD_OPENMEMORY makes the library copy the image into its own buffers, so the sound does not
// depend on the resource's memory afterwards.
const FMOD_MODE kMemorySound = FMOD_OPENMEMORY | FMOD_SOFTWARE | FMOD_LOOP_OFF;

}  // namespace

SoundPlayer::SoundPlayer()
{
    m_lastResult = FMOD_System_Create(&m_system);
    if (m_lastResult != FMOD_OK) {
        m_system = nullptr;
        return;
    }
    int drivers = 0;
    m_lastResult = m_system->getNumDrivers(&drivers);
    // Without any output driver the messenger runs silently and says nothing.
    if (m_lastResult != FMOD_OK || drivers < 1)
        return;
    m_lastResult = m_system->init(kChannels, FMOD_INIT_NORMAL, nullptr);
    if (m_lastResult != FMOD_OK) {
        ::MessageBoxA(nullptr, "10", "", MB_OK);
        return;
    }
    m_ready = true;
}

SoundPlayer::~SoundPlayer() { Release(); }

bool SoundPlayer::PlayResource(HMODULE module, const char* name, bool loop)
{
    HRSRC resource = ::FindResourceA(module, name, "WAVE");
    if (!resource)
        return false;
    HGLOBAL loaded = ::LoadResource(module, resource);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data)
        return false;
    // True from this method means that the resource was found: a silent player or a failed
    // creation is not reported here.
    Play(name, data, ::SizeofResource(module, resource), loop);
    ::FreeResource(loaded);
    return true;
}

void SoundPlayer::Play(const char* name, const void* data, uint32_t size, bool loop)
{
    if (!m_ready || !m_enabled)
        return;
    // The name's hash is the sole key, so the data and size of a later call with the same name are
    // ignored and the first sound plays.
    const uint32_t hash = HashSoundName(name, std::strlen(name));
    auto found = m_soundsByHash.find(hash);
    if (found == m_soundsByHash.end()) {
        FMOD_CREATESOUNDEXINFO info;
        std::memset(&info, 0, sizeof info);
        info.cbsize = sizeof info;
        info.length = size;
        FMOD::Sound* sound = nullptr;
        m_lastResult = m_system->createSound(static_cast<const char*>(data), kMemorySound, &info, &sound);
        // A failed creation is not stored, so the next play of this name tries again.
        if (m_lastResult != FMOD_OK || !sound)
            return;
        m_lastSound = sound;
        m_createdSounds.push_back(sound);
        found = m_soundsByHash.emplace(hash, sound).first;
    }
    FMOD::Sound* sound = found->second;
    // Set on each play, because a kept sound still has the mode of its previous one, and before
    // playSound, because the new channel takes its mode from the sound.
    m_lastResult = sound->setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    // Cleared first, so that a failed playSound cannot leave the volume call below working on the
    // previous channel.
    m_channel = nullptr;
    m_lastResult = m_system->playSound(FMOD_CHANNEL_FREE, sound, false, &m_channel);
    if (m_channel)
        m_lastResult = m_channel->setVolume(1.0f);
}

void SoundPlayer::Release()
{
    // Sounds belong to the system object and go before it is closed.
    for (FMOD::Sound* sound : m_createdSounds)
        sound->release();
    m_createdSounds.clear();
    m_soundsByHash.clear();
    m_lastSound = nullptr;
    m_channel = nullptr;
    if (m_system) {
        m_system->close();
        m_system->release();
        m_system = nullptr;
    }
    m_ready = false;
}

SoundPlayer& GetSoundPlayer()
{
    static SoundPlayer player;
    return player;
}
