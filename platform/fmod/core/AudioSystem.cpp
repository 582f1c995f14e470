/*
 * Plays sounds held in memory through an IWaveOutput and logs each request with its result. Init
 * has to succeed before CreateSound and StartSound work; CreateSound copies the samples into a
 * sound the system owns, and StartSound opens a voice for it on a free channel. The pointers
 * handed out are the system's own objects, valid until the sound is released or the system is
 * closed or released. Voices end before the samples they play are freed, an order that every
 * teardown path keeps.
 */
#include "AudioSystem.h"

#include <algorithm>
#include <cstdio>

namespace {

const FMOD_MODE kLoopModes = FMOD_LOOP_OFF | FMOD_LOOP_NORMAL;
const FMOD_MODE kCreateModes = kLoopModes | FMOD_SOFTWARE | FMOD_OPENMEMORY;
const uint16_t kPcm = 1;

std::string Hex(unsigned value)
{
    // The longest 32-bit text, 0xffffffff, takes 11 characters with its terminator, so 16 are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

std::string Number(const char* what, int value) { return std::string(what) + " " + std::to_string(value); }

// Exactly one of the two loop modes, or none (which keeps the default, off).
bool LoopModeValid(FMOD_MODE mode) { return (mode & kLoopModes) != kLoopModes; }

}  // namespace

const char* FMOD_ResultName(FMOD_RESULT result)
{
    // A result without a case is logged as FMOD_ERR_UNKNOWN, so a newly returned code needs one
    // here.
    switch (result) {
    case FMOD_OK:
        return "FMOD_OK";
    case FMOD_ERR_CHANNEL_ALLOC:
        return "FMOD_ERR_CHANNEL_ALLOC";
    case FMOD_ERR_FORMAT:
        return "FMOD_ERR_FORMAT";
    case FMOD_ERR_INITIALIZED:
        return "FMOD_ERR_INITIALIZED";
    case FMOD_ERR_INVALID_HANDLE:
        return "FMOD_ERR_INVALID_HANDLE";
    case FMOD_ERR_INVALID_PARAM:
        return "FMOD_ERR_INVALID_PARAM";
    case FMOD_ERR_OUTPUT_CREATEBUFFER:
        return "FMOD_ERR_OUTPUT_CREATEBUFFER";
    case FMOD_ERR_OUTPUT_INIT:
        return "FMOD_ERR_OUTPUT_INIT";
    case FMOD_ERR_UNINITIALIZED:
        return "FMOD_ERR_UNINITIALIZED";
    case FMOD_ERR_UNSUPPORTED:
        return "FMOD_ERR_UNSUPPORTED";
    }
    return "FMOD_ERR_UNKNOWN";
}

// ---- the FMOD classes hand every call to the system ------------------------------------------

FMOD_RESULT FMOD::System::getNumDrivers(int* count) { return static_cast<CAudioSystem*>(this)->GetNumDrivers(count); }

FMOD_RESULT FMOD::System::init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData)
{
    // static_cast checks nothing at run time: these forwarders rely on every FMOD::System being a
    // CAudioSystem, and likewise for sounds and channels.
    return static_cast<CAudioSystem*>(this)->Init(maxChannels, flags, extraDriverData);
}

FMOD_RESULT FMOD::System::createSound(const char* nameOrData, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                      Sound** sound)
{
    return static_cast<CAudioSystem*>(this)->CreateSound(nameOrData, mode, exinfo, sound);
}

FMOD_RESULT FMOD::System::playSound(FMOD_CHANNELINDEX channelId, Sound* sound, bool paused, Channel** channel)
{
    return static_cast<CAudioSystem*>(this)->StartSound(channelId, sound, paused, channel);
}

FMOD_RESULT FMOD::System::close() { return static_cast<CAudioSystem*>(this)->Close(); }

FMOD_RESULT FMOD::System::release() { return static_cast<CAudioSystem*>(this)->Release(); }

FMOD_RESULT FMOD::Sound::setMode(FMOD_MODE mode)
{
    CAudioSound& self = static_cast<CAudioSound&>(*this);
    return self.owner.SetMode(self, mode);
}

FMOD_RESULT FMOD::Sound::release()
{
    CAudioSound& self = static_cast<CAudioSound&>(*this);
    // The sound is destroyed inside this call, so self can't be used after it.
    return self.owner.ReleaseSound(self);
}

FMOD_RESULT FMOD::Channel::setVolume(float volume)
{
    CAudioChannel& self = static_cast<CAudioChannel&>(*this);
    return self.owner.SetVolume(self, volume);
}

// ---- the system -------------------------------------------------------------------------------

CAudioSystem::CAudioSystem(std::unique_ptr<IWaveOutput> output, LogSink log)
    : m_output(std::move(output)), m_log(std::move(log))
{}

// The channels go before the sounds whose samples they play.
CAudioSystem::~CAudioSystem()
{
    // m_output is destroyed only after this body, so the voices also end before the output that
    // opened them.
    m_channels.clear();
    m_sounds.clear();
}

void CAudioSystem::Log(const std::string& line) const
{
    if (m_log)
        m_log(line);
}

FMOD_RESULT CAudioSystem::Logged(FMOD_RESULT result, const std::string& call, const std::string& detail) const
{
    // A volume call, for example, gives "Channel::setVolume channel 1 0.50 = FMOD_OK"; a detail
    // follows after a space.
    Log(call + " = " + FMOD_ResultName(result) + (detail.empty() ? "" : " " + detail));
    return result;
}

FMOD_RESULT CAudioSystem::GetNumDrivers(int* count)
{
    if (!count)
        return Logged(FMOD_ERR_INVALID_PARAM, "System::getNumDrivers");
    *count = m_output->DriverCount();
    return Logged(FMOD_OK, "System::getNumDrivers", std::to_string(*count));
}

FMOD_RESULT CAudioSystem::Init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData)
{
    // The call text is built before the checks, so refused calls are logged with their arguments
    // too.
    const std::string call =
        "System::init " + std::to_string(maxChannels) + " " + Hex(flags) + (extraDriverData ? " data" : " null");
    if (m_initialised)
        return Logged(FMOD_ERR_INITIALIZED, call);
    // 1 and 1024 pass; 0 and 1025 are refused.
    if (maxChannels < 1 || maxChannels > kMaxChannels)
        return Logged(FMOD_ERR_INVALID_PARAM, call);
    if (flags != FMOD_INIT_NORMAL || extraDriverData)
        return Logged(FMOD_ERR_UNSUPPORTED, call);
    if (m_output->DriverCount() < 1)
        return Logged(FMOD_ERR_OUTPUT_INIT, call);
    // State changes only after the last check, so a failed init can be tried again.
    m_maxChannels = maxChannels;
    m_initialised = true;
    return Logged(FMOD_OK, call, std::string("output ") + m_output->Name());
}

FMOD_RESULT CAudioSystem::CreateSound(const char* data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* info,
                                      FMOD::Sound** sound)
{
    std::string call = "System::createSound " + Hex(mode);
    if (info)
        call += " cbsize " + std::to_string(info->cbsize) + " length " + std::to_string(info->length);
    // Cleared before the checks, so a failed call leaves the caller a null and not an old pointer.
    if (sound)
        *sound = nullptr;
    if (!m_initialised)
        return Logged(FMOD_ERR_UNINITIALIZED, call);
    if (!data || !sound || !info)
        return Logged(FMOD_ERR_INVALID_PARAM, call);
    // The number is taken only on success: after two sounds, a failed third attempt leaves 3 for
    // the next one. Close doesn't reset the count, so the log never reuses a number within one
    // system.
    auto made = std::make_unique<CAudioSound>(*this, m_soundsMade + 1);
    const FMOD_RESULT result = ReadSound(data, mode, info, *made);
    if (result != FMOD_OK)
        return Logged(result, call);
    ++m_soundsMade;
    *sound = made.get();
    // Moving the unique_ptr doesn't move the sound, so the pointer just given out stays good as
    // the vector grows.
    m_sounds.push_back(std::move(made));
    return Logged(FMOD_OK, call, Number("sound", m_soundsMade));
}

FMOD_RESULT CAudioSystem::ReadSound(const char* data, FMOD_MODE mode, const FMOD_CREATESOUNDEXINFO* info,
                                    CAudioSound& sound)
{
    if ((mode & ~kCreateModes) != 0 || !(mode & FMOD_OPENMEMORY))
        return FMOD_ERR_UNSUPPORTED;
    // The size has to match exactly before the reserved slots are read, as another layout would
    // put them elsewhere.
    if (!LoopModeValid(mode) || info->cbsize != static_cast<int>(sizeof(FMOD_CREATESOUNDEXINFO)) || info->length == 0)
        return FMOD_ERR_INVALID_PARAM;
    if (std::any_of(std::begin(info->reserved), std::end(info->reserved), [](void* slot) { return slot != nullptr; }))
        return FMOD_ERR_UNSUPPORTED;
    // Only the bytes the caller vouches for are read.
    WaveImage image;
    if (!ReadWaveImage(data, info->length, image))
        return FMOD_ERR_FORMAT;
    // Only 8-bit and 16-bit PCM reach the output; a 24-bit image stops here.
    if (image.format.formatTag != kPcm || (image.format.bitsPerSample != 8 && image.format.bitsPerSample != 16))
        return FMOD_ERR_FORMAT;
    // The sound keeps its own copy: the caller may free the image at once.
    sound.format = image.format;
    sound.samples.assign(image.samples, image.samples + image.sampleBytes);
    sound.loop = (mode & FMOD_LOOP_NORMAL) != 0;
    return FMOD_OK;
}

CAudioSound* CAudioSystem::Find(const FMOD::Sound* sound) const
{
    // Only addresses are compared and the argument is never dereferenced, so a null or unknown
    // handle simply gives null.
    for (const auto& owned : m_sounds) {
        if (owned.get() == sound)
            return owned.get();
    }
    return nullptr;
}

// The lowest-numbered channel that plays nothing, or a new one while init's count allows.
CAudioChannel* CAudioSystem::FreeChannel()
{
    for (const auto& channel : m_channels) {
        if (!channel->voice || !channel->voice->IsPlaying()) {
            // The channel object and its number are reused, so a handle from an earlier playSound
            // now controls the new sound.
            channel->voice.reset();
            channel->sound = nullptr;
            return channel.get();
        }
    }
    // After init with 2, a third sound while two are playing gets null here, which StartSound
    // reports as FMOD_ERR_CHANNEL_ALLOC.
    if (static_cast<int>(m_channels.size()) >= m_maxChannels)
        return nullptr;
    // Channels are added at the end and removed only all together, so a channel's number stays its
    // index plus one.
    m_channels.push_back(std::make_unique<CAudioChannel>(*this, static_cast<int>(m_channels.size()) + 1));
    return m_channels.back().get();
}

FMOD_RESULT CAudioSystem::StartSound(FMOD_CHANNELINDEX channelId, FMOD::Sound* sound, bool paused,
                                     FMOD::Channel** channel)
{
    // Looked up first because the log text needs the sound's number, which can be read only from a
    // sound known to be owned.
    CAudioSound* owned = Find(sound);
    const std::string call = "System::playSound " + std::to_string(channelId) + " " +
                             (owned ? Number("sound", owned->number) : std::string("unknown")) + " paused " +
                             std::to_string(paused ? 1 : 0);
    if (channel)
        *channel = nullptr;
    if (!m_initialised)
        return Logged(FMOD_ERR_UNINITIALIZED, call);
    if (!owned)
        return Logged(FMOD_ERR_INVALID_HANDLE, call);
    if (channelId != FMOD_CHANNEL_FREE)
        return Logged(FMOD_ERR_INVALID_PARAM, call);
    if (paused)
        return Logged(FMOD_ERR_UNSUPPORTED, call);
    CAudioChannel* free = FreeChannel();
    if (!free)
        return Logged(FMOD_ERR_CHANNEL_ALLOC, call);
    std::unique_ptr<IWaveVoice> voice = m_output->Open(owned->format);
    // The voice stays local until it has started. On failure it is destroyed and the channel keeps
    // no voice, so the next FreeChannel can take it again.
    if (!voice || !voice->Start(owned->samples.data(), static_cast<uint32_t>(owned->samples.size()), owned->loop))
        return Logged(FMOD_ERR_OUTPUT_CREATEBUFFER, call);
    free->voice = std::move(voice);
    free->sound = owned;
    // A caller that passes no channel pointer still gets its sound played; the system holds the
    // voice.
    if (channel)
        *channel = free;
    return Logged(FMOD_OK, call, Number("channel", free->number));
}

void CAudioSystem::StopChannels(const CAudioSound* sound)
{
    for (const auto& channel : m_channels) {
        // Null stops every channel. A channel whose voice has ended still points at its sound
        // until reused, so it is cleared here as well.
        if (!sound || channel->sound == sound) {
            channel->voice.reset();
            channel->sound = nullptr;
        }
    }
}

FMOD_RESULT CAudioSystem::Close()
{
    // Voices go first, then channels and sounds, which ends every handle given out. Init may
    // follow again, and closing a system never initialised also returns FMOD_OK.
    StopChannels(nullptr);
    m_channels.clear();
    m_sounds.clear();
    m_initialised = false;
    m_maxChannels = 0;
    return Logged(FMOD_OK, "System::close");
}

FMOD_RESULT CAudioSystem::Release()
{
    // Logged before the delete, since the log sink is a member; nothing of the object may be
    // touched afterwards. The destructor does the clearing itself, so no System::close line
    // appears. The object has to come from new.
    Logged(FMOD_OK, "System::release");
    delete this;
    return FMOD_OK;
}

FMOD_RESULT CAudioSystem::SetMode(CAudioSound& sound, FMOD_MODE mode)
{
    const std::string call = "Sound::setMode " + Number("sound", sound.number) + " " + Hex(mode);
    // Exactly one loop flag is needed here, whereas CreateSound also accepts none and then doesn't
    // loop.
    if ((mode & ~kLoopModes) != 0 || !LoopModeValid(mode) || mode == 0)
        return Logged(FMOD_ERR_INVALID_PARAM, call);
    // StartSound reads this flag when a voice starts; nothing here passes a change on to voices
    // already playing.
    sound.loop = mode == FMOD_LOOP_NORMAL;
    return Logged(FMOD_OK, call);
}

FMOD_RESULT CAudioSystem::ReleaseSound(CAudioSound& sound)
{
    // The text is built first because the number is gone once the sound is erased.
    const std::string call = "Sound::release " + Number("sound", sound.number);
    // The voices playing this sound have to end before the erase frees its samples.
    StopChannels(&sound);
    m_sounds.erase(std::remove_if(m_sounds.begin(), m_sounds.end(),
                                  [&](const std::unique_ptr<CAudioSound>& owned) { return owned.get() == &sound; }),
                   m_sounds.end());
    return Logged(FMOD_OK, call);
}

FMOD_RESULT CAudioSystem::SetVolume(CAudioChannel& channel, float volume)
{
    char level[16];
    // A huge value is cut to 15 characters, which shortens only the log text.
    std::snprintf(level, sizeof level, "%.2f", volume);
    const std::string call = "Channel::setVolume " + Number("channel", channel.number) + " " + level;
    // There is no voice after the sound was released. One that has merely finished is still held,
    // so its channel is accepted until reused.
    if (!channel.voice)
        return Logged(FMOD_ERR_INVALID_HANDLE, call);
    // Written as a negated range so that NaN, which fails both comparisons, is refused; testing
    // for below 0 or above 1 would let it through.
    if (!(volume >= 0.0f && volume <= 1.0f))
        return Logged(FMOD_ERR_INVALID_PARAM, call);
    channel.voice->SetVolume(volume);
    return Logged(FMOD_OK, call);
}
