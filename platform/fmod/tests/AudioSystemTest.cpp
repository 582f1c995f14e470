// The audio layer's system on a fake output: sounds decoded once from bounded memory images,
// channels that overlap and are reused, the checks of every argument, and the call log.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AudioSystem.h"
#include "SilentOutput.h"

namespace {

// What the fake output's voices were asked, kept after the voices are gone.
struct tagVoiceRecord
{
    tagWaveFormat format{};
    std::vector<uint8_t> samples;
    bool loop = false;
    // Set by Start and read back through IsPlaying, so clearing it is how a test makes the system
    // see a channel as free.
    bool playing = false;  // the test ends a sound by clearing it
    // Turns false in the voice's destructor, which tells a voice that was destroyed from one that
    // merely finished.
    bool alive = true;
    // Starts outside the 0 to 1 range, so a volume that was never set cannot pass for one that
    // was.
    float volume = -1;
};

// Carries out no sound and writes whatever it is asked into a record it does not own. The record
// must outlive the voice, because even the destructor writes to it.
class CFakeVoice : public IWaveVoice
{
public:
    explicit CFakeVoice(tagVoiceRecord& record) : m_record(record) {}
    ~CFakeVoice() override
    {
        m_record.alive = false;
        m_record.playing = false;
    }
    bool Start(const uint8_t* samples, uint32_t bytes, bool loop) override
    {
        // Copies the bytes at the moment of the start, so the test can compare them later without
        // relying on the system's own buffer.
        m_record.samples.assign(samples, samples + bytes);
        m_record.loop = loop;
        m_record.playing = true;
        return true;
    }
    bool IsPlaying() const override { return m_record.playing; }
    bool SetVolume(float volume) override
    {
        m_record.volume = volume;
        return true;
    }

private:
    tagVoiceRecord& m_record;
};

// Makes one record per opened voice and appends it to the fixture's list, so index 0 is the first
// play, index 1 the second, and the list's size counts the opens. Records are not removed when
// voices end.
class CFakeOutput : public IWaveOutput
{
public:
    CFakeOutput(int drivers, std::vector<std::unique_ptr<tagVoiceRecord>>& voices)
        : m_drivers(drivers), m_voices(voices)
    {}
    const char* Name() const override { return "fake"; }
    int DriverCount() const override { return m_drivers; }
    std::unique_ptr<IWaveVoice> Open(const tagWaveFormat& format) override
    {
        // The record lives on the heap because the voice keeps a reference to it: when the vector
        // grows it moves the pointers and not the records, so earlier voices stay valid.
        m_voices.push_back(std::make_unique<tagVoiceRecord>());
        m_voices.back()->format = format;
        return std::make_unique<CFakeVoice>(*m_voices.back());
    }

private:
    int m_drivers;
    std::vector<std::unique_ptr<tagVoiceRecord>>& m_voices;
};

void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    // Least significant byte first, as RIFF wants: 22050 (0x5622) goes out as 22 56 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutLe16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// A RIFF WAVE image: format chunk (tag, bits) and data chunk.
std::vector<uint8_t> Wave(const std::vector<uint8_t>& samples, uint16_t tag = 1, uint16_t bits = 16)
{
    // Built apart from the image so that its size, 16 bytes from the six fields below, can be
    // written ahead of it.
    std::vector<uint8_t> format;
    PutLe16(format, tag);
    PutLe16(format, 1);
    PutLe32(format, 22050);
    // Bytes a second for one channel: 16 bits give 44100, 24 bits give 66150.
    PutLe32(format, 22050 * bits / 8);
    // The block size in bytes, 2 for 16 bits and 3 for 24; below 8 bits the division gives 0,
    // which is raised to 1.
    PutLe16(format, bits / 8 ? bits / 8 : 1);
    PutLe16(format, bits);
    std::vector<uint8_t> image{'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows it: "WAVE" (4), the format chunk with its header (8 + 16)
    // and the data chunk with its header. Four sample bytes give 40, in an image of 48 bytes.
    PutLe32(image, static_cast<uint32_t>(4 + 8 + format.size() + 8 + samples.size()));
    image.insert(image.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe32(image, static_cast<uint32_t>(format.size()));
    image.insert(image.end(), format.begin(), format.end());
    image.insert(image.end(), {'d', 'a', 't', 'a'});
    PutLe32(image, static_cast<uint32_t>(samples.size()));
    image.insert(image.end(), samples.begin(), samples.end());
    return image;
}

// A mode the system accepts, which the refusal cases vary. Its value 0x841 (0x800, 0x40 and 0x1)
// is what the log test expects to read.
const FMOD_MODE kPlayerMode = FMOD_OPENMEMORY | FMOD_SOFTWARE | FMOD_LOOP_OFF;

FMOD_CREATESOUNDEXINFO ExtraInfo(size_t length)
{
    FMOD_CREATESOUNDEXINFO info;
    // Clears the reserved slots too, since a slot that is not null makes createSound refuse the
    // record.
    std::memset(&info, 0, sizeof info);
    info.cbsize = sizeof info;
    info.length = static_cast<unsigned>(length);
    return info;
}

class AudioSystem : public ::testing::Test
{
protected:
    // A system over the fake output; released by the test or at the end.
    FMOD::System* Make(int drivers = 1)
    {
        // The system takes over the output, but the output only refers to the fixture's list of
        // records, so the test can still read them after the system is gone.
        system = new CAudioSystem(std::make_unique<CFakeOutput>(drivers, voices),
                                  [this](const std::string& line) { log.push_back(line); });
        return system;
    }
    // Runs before the fixture's members are destroyed, which matters because releasing the system
    // destroys voices and logs a line, and both write into those members.
    void TearDown() override
    {
        if (system)
            system->release();
    }
    FMOD::Sound* Create(const std::vector<uint8_t>& image, FMOD_MODE mode = kPlayerMode)
    {
        FMOD_CREATESOUNDEXINFO info = ExtraInfo(image.size());
        FMOD::Sound* sound = nullptr;
        // A failed creation is reported here without ending the test; the caller then gets
        // whatever the call left in the pointer, which starts as null.
        EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(image.data()), mode, &info, &sound), FMOD_OK);
        return sound;
    }

    // A test that releases the system itself must set this back to null, or TearDown would release
    // it a second time.
    FMOD::System* system = nullptr;
    std::vector<std::unique_ptr<tagVoiceRecord>> voices;
    std::vector<std::string> log;
};

}  // namespace

// Plays one sound twice at once, then ends the first play and checks that its channel is handed
// out again with a new voice.
TEST_F(AudioSystem, SoundsKeepTheirOwnSamplesAndOverlapOnChannelsOfTheirOwn)
{
    Make();
    ASSERT_EQ(system->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    std::vector<uint8_t> image = Wave({1, 2, 3, 4});
    FMOD::Sound* sound = Create(image);
    ASSERT_NE(sound, nullptr);
    // The caller frees its image after creating the sound.
    std::fill(image.begin(), image.end(), 0xEE);

    FMOD::Channel* first = nullptr;
    FMOD::Channel* second = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &first), FMOD_OK);
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &second), FMOD_OK);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "a sound still playing starts again on another channel";
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[0]->playing && voices[1]->playing) << "both sound at once";
    EXPECT_EQ(voices[0]->samples, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(voices[1]->format.samplesPerSecond, 22050u);
    EXPECT_FALSE(voices[0]->loop);
    EXPECT_EQ(first->setVolume(1.0f), FMOD_OK);
    EXPECT_EQ(voices[0]->volume, 1.0f);

    // A channel whose sound has ended is the first free one again; its old voice is gone.
    voices[0]->playing = false;
    FMOD::Channel* third = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &third), FMOD_OK);
    EXPECT_EQ(third, first);
    EXPECT_FALSE(voices[0]->alive);
    EXPECT_TRUE(voices[1]->alive);
    // The third play opened a new voice instead of restarting the ended one, so there are three
    // records for two channels.
    EXPECT_EQ(voices.size(), 3u);
}

// Fills a system of two channels with a looping and a single-shot sound, then checks what a third
// play, a released sound and a closed system each do to the voices.
TEST_F(AudioSystem, LoopModeChannelLimitAndReleaseStopTheRightVoices)
{
    Make();
    ASSERT_EQ(system->init(2, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    FMOD::Sound* a = Create(Wave({1, 1}));
    FMOD::Sound* b = Create(Wave({2, 2}));
    // The mode is set before the play because it counts for the next start; the loop flags below
    // show that each voice got the mode of its own sound.
    ASSERT_EQ(a->setMode(FMOD_LOOP_NORMAL), FMOD_OK);
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, a, false, nullptr), FMOD_OK);
    ASSERT_EQ(b->setMode(FMOD_LOOP_OFF), FMOD_OK);
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, b, false, nullptr), FMOD_OK);
    EXPECT_TRUE(voices[0]->loop);
    EXPECT_FALSE(voices[1]->loop);
    // A non-null start value, so the null check below proves that the failing call cleared the
    // pointer itself.
    FMOD::Channel* none = reinterpret_cast<FMOD::Channel*>(1);
    EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, b, false, &none), FMOD_ERR_CHANNEL_ALLOC);
    EXPECT_EQ(none, nullptr);
    // The two loop modes exclude each other, so giving both is a parameter error and neither wins.
    EXPECT_EQ(a->setMode(FMOD_LOOP_OFF | FMOD_LOOP_NORMAL), FMOD_ERR_INVALID_PARAM);

    // Releasing a stops its channel first; b plays on.
    ASSERT_EQ(a->release(), FMOD_OK);
    EXPECT_FALSE(voices[0]->alive);
    EXPECT_TRUE(voices[1]->alive);
    EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, a, false, nullptr), FMOD_ERR_INVALID_HANDLE);

    // close stops and frees everything; the system starts again.
    ASSERT_EQ(system->close(), FMOD_OK);
    EXPECT_FALSE(voices[1]->alive);
    // The sound went with close as well, yet the expected result is the uninitialized one: that
    // check comes ahead of the check of the handle.
    EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, b, false, nullptr), FMOD_ERR_UNINITIALIZED);
    EXPECT_EQ(system->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
}

// Runs a table of calls that each break one condition of createSound, then tries the bad arguments
// of playSound, and finally checks that the output was never asked for a voice.
TEST_F(AudioSystem, ImagesAndArgumentsThatAreRefusedMakeNoSound)
{
    Make();
    ASSERT_EQ(system->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    // 144 bytes, 44 of headers and 100 of data. The first case hands over 134, so the data chunk
    // announces 100 bytes where only 90 follow.
    const std::vector<uint8_t> good = Wave(std::vector<uint8_t>(100, 7));
    struct Case
    {
        const char* what;
        std::vector<uint8_t> image;
        size_t length;  // bytes handed over (kWhole: the image): the buffer holds exactly these
        FMOD_MODE mode;
        int cbsize;
        bool reserved;
        FMOD_RESULT expected;
    };
    // 108 in a 32-bit build and 208 in a 64-bit one (two 4-byte fields and 25 slots of 8). The
    // case with a wrong record size picks 112 or 108 so that it differs from the real size in
    // either build.
    const int size = sizeof(FMOD_CREATESOUNDEXINFO);
    // Stands for the image's own size; zero could not serve, as it is a case of its own.
    const size_t kWhole = SIZE_MAX;
    const Case cases[] = {
        {"the image cut short of its data", good, good.size() - 10, kPlayerMode, size, false, FMOD_ERR_FORMAT},
        {"not RIFF", std::vector<uint8_t>(64, 'x'), kWhole, kPlayerMode, size, false, FMOD_ERR_FORMAT},
        {"not PCM", Wave({1, 2}, 3), kWhole, kPlayerMode, size, false, FMOD_ERR_FORMAT},
        {"24-bit samples", Wave({1, 2, 3}, 1, 24), kWhole, kPlayerMode, size, false, FMOD_ERR_FORMAT},
        {"the record size of another build", good, kWhole, kPlayerMode, size == 108 ? 112 : 108, false,
         FMOD_ERR_INVALID_PARAM},
        {"a reserved slot set", good, kWhole, kPlayerMode, size, true, FMOD_ERR_UNSUPPORTED},
        {"a file name, not memory", good, kWhole, FMOD_SOFTWARE | FMOD_LOOP_OFF, size, false, FMOD_ERR_UNSUPPORTED},
        {"both loop modes", good, kWhole, kPlayerMode | FMOD_LOOP_NORMAL, size, false, FMOD_ERR_INVALID_PARAM},
        {"no length", good, 0, kPlayerMode, size, false, FMOD_ERR_INVALID_PARAM},
    };
    for (const Case& c : cases) {
        const size_t length = c.length == kWhole ? c.image.size() : c.length;
        // A heap block of exactly `length` bytes, so a read past it shows under the sanitizers.
        std::unique_ptr<uint8_t[]> bytes(new uint8_t[length ? length : 1]);
        std::memcpy(bytes.get(), c.image.data(), length);
        FMOD_CREATESOUNDEXINFO info = ExtraInfo(length);
        // Replaces the right size that ExtraInfo filled in, so the case's own value is what
        // createSound sees.
        info.cbsize = c.cbsize;
        if (c.reserved)
            info.reserved[3] = &info;
        // Not null beforehand, so each refusal has to be seen to clear it.
        FMOD::Sound* sound = reinterpret_cast<FMOD::Sound*>(1);
        EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(bytes.get()), c.mode, &info, &sound), c.expected)
            << c.what << ": got " << log.back();
        EXPECT_EQ(sound, nullptr) << c.what;
    }
    FMOD_CREATESOUNDEXINFO info = ExtraInfo(good.size());
    EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(good.data()), kPlayerMode, &info, nullptr),
              FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, nullptr, false, nullptr), FMOD_ERR_INVALID_HANDLE);
    FMOD::Sound* sound = Create(good);
    // Channel 3 lies within the 32 of init, but a play may only ask for FMOD_CHANNEL_FREE.
    EXPECT_EQ(system->playSound(3, sound, false, nullptr), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, true, nullptr), FMOD_ERR_UNSUPPORTED);
    EXPECT_TRUE(voices.empty()) << "nothing was played";
}

// Counting drivers works before init and reports none; init then fails, and the system stays
// uninitialized for the calls after it.
TEST_F(AudioSystem, WithoutADriverTheSystemDoesNotStart)
{
    Make(0);
    // Starts at -1 so that the 0 below must have been written by the call.
    int drivers = -1;
    EXPECT_EQ(system->getNumDrivers(&drivers), FMOD_OK);
    EXPECT_EQ(drivers, 0);
    EXPECT_EQ(system->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_OUTPUT_INIT);
    const std::vector<uint8_t> image = Wave({1, 2});
    FMOD_CREATESOUNDEXINFO info = ExtraInfo(image.size());
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(image.data()), kPlayerMode, &info, &sound),
              FMOD_ERR_UNINITIALIZED);
    // These fail with their own errors though there is no driver either, so init checks its
    // arguments before it looks at the output.
    struct
    {
        int channels;
        FMOD_INITFLAGS flags;
        FMOD_RESULT expected;
    } const inits[] = {
        {0, 0, FMOD_ERR_INVALID_PARAM}, {1025, 0, FMOD_ERR_INVALID_PARAM}, {32, 4, FMOD_ERR_UNSUPPORTED}};
    for (const auto& init : inits)
        EXPECT_EQ(system->init(init.channels, init.flags, nullptr), init.expected) << init.channels;
}

// Makes one call of each kind and compares the whole log, so an extra, missing or reordered line
// fails too. There is no line for FMOD_System_Create because Make builds the system directly.
TEST_F(AudioSystem, EveryCallIsALineOfTheLog)
{
    Make();
    int drivers = 0;
    system->getNumDrivers(&drivers);
    system->init(32, FMOD_INIT_NORMAL, nullptr);
    const std::vector<uint8_t> image = Wave({9, 9});
    FMOD::Sound* sound = Create(image);
    sound->setMode(FMOD_LOOP_OFF);
    FMOD::Channel* channel = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel);
    channel->setVolume(1.0f);
    sound->release();
    system->close();
    // Released here and not in TearDown, so that its line is in the log before the comparison.
    system->release();
    system = nullptr;
    const std::string size = std::to_string(sizeof(FMOD_CREATESOUNDEXINFO));
    const std::vector<std::string> expected{
        "System::getNumDrivers = FMOD_OK 1",
        "System::init 32 0x0 null = FMOD_OK output fake",
        "System::createSound 0x841 cbsize " + size + " length " + std::to_string(image.size()) + " = FMOD_OK sound 1",
        "Sound::setMode sound 1 0x1 = FMOD_OK",
        "System::playSound -1 sound 1 paused 0 = FMOD_OK channel 1",
        "Channel::setVolume channel 1 1.00 = FMOD_OK",
        "Sound::release sound 1 = FMOD_OK",
        "System::close = FMOD_OK",
        "System::release = FMOD_OK",
    };
    EXPECT_EQ(log, expected);
}

TEST(SilentOutput, AVoicePlaysForAsLongAsItsSamplesLastOnAClockThatMayWrap)
{
    uint32_t now = 0xFFFFFF00u;  // 256 ms before the clock wraps
    // The clock refers to `now`, so the copy that each voice holds follows every later change of
    // it.
    CSilentOutput output([&] { return now; });
    EXPECT_EQ(output.DriverCount(), 1);
    // At 44100 bytes a second, the 22050 bytes below last 500 ms.
    tagWaveFormat format{1, 1, 22050, 44100, 2, 16};
    const std::vector<uint8_t> samples(44100 / 2, 0);  // half a second
    std::unique_ptr<IWaveVoice> once = output.Open(format);
    std::unique_ptr<IWaveVoice> looped = output.Open(format);
    EXPECT_FALSE(once->IsPlaying()) << "before it starts";
    ASSERT_TRUE(once->Start(samples.data(), static_cast<uint32_t>(samples.size()), false));
    ASSERT_TRUE(looped->Start(samples.data(), static_cast<uint32_t>(samples.size()), true));
    // 499 and 500 sit on either side of the end. From 300 on the clock has wrapped and reads 0x2C,
    // and only the difference from the start still gives the right time.
    const struct
    {
        uint32_t elapsed;
        bool playing;
    } steps[] = {{0, true}, {300, true}, {499, true}, {500, false}, {5000, false}};
    // Fixed before the loop, because `now` itself moves with each step.
    const uint32_t start = now;
    for (const auto& step : steps) {
        now = start + step.elapsed;
        EXPECT_EQ(once->IsPlaying(), step.playing) << step.elapsed << " ms";
        EXPECT_TRUE(looped->IsPlaying()) << "a loop plays on at " << step.elapsed << " ms";
    }
    // A header without its byte rate is timed by its sample rate and block size.
    format.averageBytesPerSecond = 0;
    // Opened after the change because a voice copies its format when it is made. 22050 samples of
    // 2 bytes give 44100 a second again, hence the same 500 ms.
    std::unique_ptr<IWaveVoice> rateless = output.Open(format);
    ASSERT_TRUE(rateless->Start(samples.data(), static_cast<uint32_t>(samples.size()), false));
    now += 499;
    EXPECT_TRUE(rateless->IsPlaying());
    now += 1;
    EXPECT_FALSE(rateless->IsPlaying());
}
