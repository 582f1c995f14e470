// The audio layer's system, sounds and channels behind the FMOD classes: sounds decoded once from
// WAVE memory images and kept, channels up to init's count, each playing on a voice of its own of
// the output, and one line in the call log for every call. One thread at a time.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WaveOutput.h"
#include "fmod/fmod.hpp"

class CAudioSystem;

class CAudioSound : public FMOD::Sound
{
public:
    CAudioSound(CAudioSystem& owner, int number) : owner(owner), number(number) {}
    CAudioSystem& owner;
    const int number;  // how the call log names it
    tagWaveFormat format{};
    std::vector<uint8_t> samples;
    bool loop = false;
};

class CAudioChannel : public FMOD::Channel
{
public:
    CAudioChannel(CAudioSystem& owner, int number) : owner(owner), number(number) {}
    CAudioSystem& owner;
    const int number;
    std::unique_ptr<IWaveVoice> voice;
    const CAudioSound* sound = nullptr;
};

class CAudioSystem : public FMOD::System
{
public:
    using LogSink = std::function<void(const std::string&)>;
    // The largest channel count init takes.
    static const int kMaxChannels = 1024;

    CAudioSystem(std::unique_ptr<IWaveOutput> output, LogSink log);
    ~CAudioSystem();
    CAudioSystem(const CAudioSystem&) = delete;
    CAudioSystem& operator=(const CAudioSystem&) = delete;

    FMOD_RESULT GetNumDrivers(int* count);
    FMOD_RESULT Init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData);
    FMOD_RESULT CreateSound(const char* data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* info, FMOD::Sound** sound);
    // playSound (a name of its own: windows.h makes PlaySound a macro).
    FMOD_RESULT StartSound(FMOD_CHANNELINDEX channelId, FMOD::Sound* sound, bool paused, FMOD::Channel** channel);
    FMOD_RESULT Close();
    // Closes, then deletes this object.
    FMOD_RESULT Release();

    FMOD_RESULT SetMode(CAudioSound& sound, FMOD_MODE mode);
    // Deletes the sound.
    FMOD_RESULT ReleaseSound(CAudioSound& sound);
    FMOD_RESULT SetVolume(CAudioChannel& channel, float volume);

    // Writes one line to the call log, when there is one.
    void Log(const std::string& line) const;

private:
    FMOD_RESULT Logged(FMOD_RESULT result, const std::string& call, const std::string& detail = std::string()) const;
    FMOD_RESULT ReadSound(const char* data, FMOD_MODE mode, const FMOD_CREATESOUNDEXINFO* info, CAudioSound& sound);
    CAudioSound* Find(const FMOD::Sound* sound) const;
    CAudioChannel* FreeChannel();
    void StopChannels(const CAudioSound* sound);

    std::unique_ptr<IWaveOutput> m_output;
    LogSink m_log;
    bool m_initialised = false;
    int m_maxChannels = 0;
    int m_soundsMade = 0;
    std::vector<std::unique_ptr<CAudioSound>> m_sounds;
    std::vector<std::unique_ptr<CAudioChannel>> m_channels;
};
