// The FMOD Ex audio calls that the messenger's sound player makes, as this project's own audio
// layer gives them: a system object with its sounds and channels, made by FMOD_System_Create.
// Sounds are decoded from WAVE memory images (a copy is kept); each channel plays on an output
// of its own, so sounds overlap. The output is the platform's wave output (winmm), or a silent
// one when the environment variable FMOD_OUTPUT is "nosound"; every call is written to the file
// named by FMOD_CALL_LOG. One thread at a time.
#pragma once

#include "fmod/fmod.h"

namespace FMOD {

class Sound;
class Channel;

class System
{
public:
    // The number of output drivers (wave output devices); 0 when there is none.
    FMOD_RESULT getNumDrivers(int* count);
    FMOD_RESULT init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData);
    // From a memory image only: mode FMOD_OPENMEMORY (with FMOD_SOFTWARE and a loop mode) and
    // the image's size in exinfo->length.
    FMOD_RESULT createSound(const char* nameOrData, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
    // On a free channel (FMOD_CHANNEL_FREE), not paused; *channel stays valid until close.
    FMOD_RESULT playSound(FMOD_CHANNELINDEX channelId, Sound* sound, bool paused, Channel** channel);
    // Stops every channel and releases every sound; init may be called again.
    FMOD_RESULT close();
    // Closes and frees the object: the pointer is gone afterwards.
    FMOD_RESULT release();

protected:
    System() = default;
    ~System() = default;
};

class Sound
{
public:
    // FMOD_LOOP_OFF or FMOD_LOOP_NORMAL, for the next play.
    FMOD_RESULT setMode(FMOD_MODE mode);
    // Stops the channels that play it and frees it: the pointer is gone afterwards.
    FMOD_RESULT release();

protected:
    Sound() = default;
    ~Sound() = default;
};

class Channel
{
public:
    // 0 silent to 1 full.
    FMOD_RESULT setVolume(float volume);

protected:
    Channel() = default;
    ~Channel() = default;
};

}  // namespace FMOD

FMOD_RESULT FMOD_System_Create(FMOD::System** system);
