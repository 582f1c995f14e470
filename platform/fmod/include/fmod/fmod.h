// The types and constants of the FMOD Ex audio calls that the messenger's sound player makes,
// as this project's own audio layer gives them (over the platform's wave output). Only what the
// player uses is here.
#pragma once

enum FMOD_RESULT
{
    FMOD_OK = 0,
    FMOD_ERR_CHANNEL_ALLOC,        // every channel of init's count is playing
    FMOD_ERR_FORMAT,               // the memory image is not a playable WAVE
    FMOD_ERR_INITIALIZED,          // init called twice
    FMOD_ERR_INVALID_HANDLE,       // a sound that is not this system's
    FMOD_ERR_INVALID_PARAM,        // a null pointer, a wrong record size, a mode not offered
    FMOD_ERR_OUTPUT_CREATEBUFFER,  // the output did not take the sound
    FMOD_ERR_OUTPUT_INIT,          // the output cannot start
    FMOD_ERR_UNINITIALIZED,        // a call that needs init first
    FMOD_ERR_UNSUPPORTED,          // a form this layer does not offer (files, paused starts)
};

// The text of a result, as the call log writes it ("FMOD_OK", ...).
const char* FMOD_ResultName(FMOD_RESULT result);

typedef unsigned int FMOD_MODE;
const FMOD_MODE FMOD_LOOP_OFF = 0x00000001;
const FMOD_MODE FMOD_LOOP_NORMAL = 0x00000002;
const FMOD_MODE FMOD_SOFTWARE = 0x00000040;
const FMOD_MODE FMOD_OPENMEMORY = 0x00000800;

typedef unsigned int FMOD_INITFLAGS;
const FMOD_INITFLAGS FMOD_INIT_NORMAL = 0x00000000;

typedef int FMOD_CHANNELINDEX;
const FMOD_CHANNELINDEX FMOD_CHANNEL_FREE = -1;

// The extra information of createSound. Callers zero it and set cbsize to its sizeof, which
// depends on the build (the reserved slots are pointer-sized): 108 bytes in a 32-bit build.
struct FMOD_CREATESOUNDEXINFO
{
    int cbsize;           // sizeof(FMOD_CREATESOUNDEXINFO)
    unsigned int length;  // bytes of the memory image (FMOD_OPENMEMORY)
    void* reserved[25];   // options this layer does not offer: must stay null
};
static_assert(sizeof(void*) != 4 || sizeof(FMOD_CREATESOUNDEXINFO) == 108, "108 bytes in a 32-bit build");
