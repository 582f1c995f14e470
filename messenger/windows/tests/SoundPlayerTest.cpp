// The sound player under Wine through the audio layer's call log: each sound made once from its
// WAVE resource and played every time, a missing resource, Release twice, and no output device.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

#include "SoundPlayer.h"
#include "WinTest.h"

namespace {

class SoundPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log is written through the platform (a Windows path) and read by this build's C
        // runtime (the same file as a Unix path).
        const std::string name = "buddytalk-sounds-" + std::to_string(::GetCurrentProcessId()) + ".log";
        m_unixPath = "/tmp/" + name;
        m_windowsPath = "Z:\\tmp\\" + name;
        ::DeleteFileA(m_windowsPath.c_str());
        ::SetEnvironmentVariableA("FMOD_CALL_LOG", m_windowsPath.c_str());
    }
    void TearDown() override
    {
        ::SetEnvironmentVariableA("FMOD_CALL_LOG", nullptr);
        ::SetEnvironmentVariableA("FMOD_OUTPUT", nullptr);
        ::DeleteFileA(m_windowsPath.c_str());
    }
    std::vector<std::string> Log() const { return wintest::ReadLines(m_unixPath); }

    static uint32_t ResourceSize(const char* name)
    {
        HMODULE module = ::GetModuleHandleA(nullptr);
        return ::SizeofResource(module, ::FindResourceA(module, name, "WAVE"));
    }

private:
    std::string m_unixPath;
    std::string m_windowsPath;
};

}  // namespace

TEST_F(SoundPlayerTest, EachSoundIsMadeOnceAndPlayedEveryTimeUntilReleased)
{
    ::SetEnvironmentVariableA("FMOD_OUTPUT", "nosound");
    const HMODULE module = ::GetModuleHandleA(nullptr);
    std::vector<std::string> released;
    {
        SoundPlayer player;
        ASSERT_TRUE(player.IsReady()) << wintest::JoinLines(Log());
        EXPECT_TRUE(player.PlayResource(module, "RECEIVE_MSG", false));
        EXPECT_TRUE(player.PlayResource(module, "RECEIVE_MSG", false));
        EXPECT_TRUE(player.PlayResource(module, "ASKED_JOIN_GAME", true));
        EXPECT_FALSE(player.PlayResource(module, "NO_SUCH_SOUND", false)) << "a missing resource";
        player.Release();
        released = Log();
        player.Release();
        EXPECT_EQ(Log(), released) << "a second Release does something";
        player.PlayResource(module, "RECEIVE_MSG", false);
    }
    EXPECT_EQ(Log(), released) << "a play after Release, or the destructor's Release, did something";

    const std::string size = std::to_string(sizeof(FMOD_CREATESOUNDEXINFO));
    const std::vector<std::string> expected{
        "FMOD_System_Create = FMOD_OK output nosound",
        "System::getNumDrivers = FMOD_OK 1",
        "System::init 32 0x0 null = FMOD_OK output nosound",
        "System::createSound 0x841 cbsize " + size + " length " + std::to_string(ResourceSize("RECEIVE_MSG")) +
            " = FMOD_OK sound 1",
        "Sound::setMode sound 1 0x1 = FMOD_OK",
        "System::playSound -1 sound 1 paused 0 = FMOD_OK channel 1",
        "Channel::setVolume channel 1 1.00 = FMOD_OK",
        "Sound::setMode sound 1 0x1 = FMOD_OK",
        // The first is still playing (the sound lasts a second): the second sounds beside it.
        "System::playSound -1 sound 1 paused 0 = FMOD_OK channel 2",
        "Channel::setVolume channel 2 1.00 = FMOD_OK",
        "System::createSound 0x841 cbsize " + size + " length " + std::to_string(ResourceSize("ASKED_JOIN_GAME")) +
            " = FMOD_OK sound 2",
        "Sound::setMode sound 2 0x2 = FMOD_OK",
        "System::playSound -1 sound 2 paused 0 = FMOD_OK channel 3",
        "Channel::setVolume channel 3 1.00 = FMOD_OK",
        "Sound::release sound 1 = FMOD_OK",
        "Sound::release sound 2 = FMOD_OK",
        "System::close = FMOD_OK",
        "System::release = FMOD_OK",
    };
    EXPECT_EQ(released, expected) << wintest::JoinLines(released);
}

TEST_F(SoundPlayerTest, WithoutAnOutputDeviceItStaysSilentAndAsksNothingMore)
{
    if (::waveOutGetNumDevs() != 0)
        GTEST_SKIP() << "this machine has a wave output device";
    SoundPlayer player;
    EXPECT_FALSE(player.IsReady());
    EXPECT_TRUE(player.PlayResource(::GetModuleHandleA(nullptr), "RECEIVE_MSG", false))
        << "the resource is there, though nothing plays it";
    player.Release();
    player.Release();
    // No init (so no failure to report): the message box comes only with a failed init.
    const std::vector<std::string> expected{
        "FMOD_System_Create = FMOD_OK output winmm",
        "System::getNumDrivers = FMOD_OK 0",
        "System::close = FMOD_OK",
        "System::release = FMOD_OK",
    };
    EXPECT_EQ(Log(), expected) << wintest::JoinLines(Log());
}
