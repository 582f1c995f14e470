// FMOD_System_Create under Wine: the output the environment names, and the call log in the file
// it names, as a program sees them.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <cstring>
#include <string>
#include <vector>

#include "fmod/fmod.hpp"

namespace {

// The process id keeps test runs that go on at the same time out of each other's files. The
// temporary folder's path already ends in a backslash, so the name follows it directly.
std::string TempFile(const char* name)
{
    char folder[MAX_PATH] = "";
    ::GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name + std::to_string(::GetCurrentProcessId()) + ".log";
}

// The lines of a file read through the platform's calls (the path is a Windows one).
std::vector<std::string> ReadLog(const std::string& path)
{
    std::vector<std::string> lines;
    // Sharing for writing lets this open succeed even while another handle still has the file open
    // to write.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                0, nullptr);
    // A file that is not there reads as no lines, so the callers' checks of the lines fail rather
    // than this function.
    if (file == INVALID_HANDLE_VALUE)
        return lines;
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    // At the end of a file ReadFile still succeeds but reads 0 bytes, so both conditions are
    // needed to stop.
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    ::CloseHandle(file);
    size_t start = 0;
    // Only text closed by CR LF counts as a line; a tail without it is left out.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// A WAVE image of two seconds of silence: long enough that two plays in a row overlap.
std::vector<char> Silence()
{
    // Counts bytes: two seconds at the 44100 bytes a second written below.
    const uint32_t samples = 2 * 44100;
    // 44 bytes of headers, then zeros, which are silence in 16-bit samples.
    std::vector<char> image(44 + samples, 0);
    // Copies the number in the machine's byte order, which is the little-endian order of WAVE on
    // the Windows targets.
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&image[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&image[at], &v, 2); };
    std::memcpy(&image[0], "RIFF", 4);
    // Everything after this field: 88244 - 8 = 88236.
    put32(4, static_cast<uint32_t>(image.size() - 8));
    std::memcpy(&image[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 22050);
    put32(28, 44100);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&image[36], "data", 4);
    put32(40, samples);
    return image;
}

class SystemCreate : public ::testing::Test
{
protected:
    // The variables must be set before FMOD_System_Create, which opens the log as it makes the
    // system. An old file is deleted first so that its lines cannot mix with the new ones.
    void SetUp() override
    {
        logPath = TempFile("fmodlog");
        ::DeleteFileA(logPath.c_str());
        ::SetEnvironmentVariableA("FMOD_CALL_LOG", logPath.c_str());
    }
    // A null value removes a variable, so the next test does not inherit the silent output.
    void TearDown() override
    {
        ::SetEnvironmentVariableA("FMOD_CALL_LOG", nullptr);
        ::SetEnvironmentVariableA("FMOD_OUTPUT", nullptr);
        ::DeleteFileA(logPath.c_str());
    }
    std::string logPath;
};

}  // namespace

TEST_F(SystemCreate, TheWaveOutputHasTheDevicesThePlatformHas)
{
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    int drivers = -1;
    ASSERT_EQ(system->getNumDrivers(&drivers), FMOD_OK);
    const int devices = static_cast<int>(::waveOutGetNumDevs());
    EXPECT_EQ(drivers, devices);
    // The suite's Wine prefix has no audio driver: then the system cannot start.
    if (devices == 0)
        EXPECT_EQ(system->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_OUTPUT_INIT);
    system->release();
    const std::vector<std::string> log = ReadLog(logPath);
    // Must stop the test when it fails, since the next two lines index the log.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "FMOD_System_Create = FMOD_OK output winmm");
    EXPECT_EQ(log[1], "System::getNumDrivers = FMOD_OK " + std::to_string(devices));
    // Looked up from the end because the init line stands before it only where there are no
    // devices.
    EXPECT_EQ(log.back(), "System::release = FMOD_OK");
}

// Creates the system with the silent output and plays one sound twice; the log then shows two
// channels, as the first play has not run out its two seconds when the second starts.
TEST_F(SystemCreate, NoSoundCountsWhatWouldHaveSounded)
{
    ::SetEnvironmentVariableA("FMOD_OUTPUT", "nosound");
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    ASSERT_EQ(system->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    const std::vector<char> image = Silence();
    FMOD_CREATESOUNDEXINFO info;
    std::memset(&info, 0, sizeof info);
    info.cbsize = sizeof info;
    info.length = static_cast<unsigned>(image.size());
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(image.data(), FMOD_OPENMEMORY | FMOD_SOFTWARE | FMOD_LOOP_OFF, &info, &sound),
              FMOD_OK);
    FMOD::Channel* channels[2] = {};
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channels[0]), FMOD_OK);
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channels[1]), FMOD_OK);
    EXPECT_NE(channels[0], channels[1]);
    system->release();
    const std::vector<std::string> log = ReadLog(logPath);
    // release also closes the system but writes only its own line, so no System::close is expected
    // here.
    const std::vector<std::string> expected{
        "FMOD_System_Create = FMOD_OK output nosound",
        "System::init 32 0x0 null = FMOD_OK output nosound",
        "System::createSound 0x841 cbsize " + std::to_string(sizeof info) + " length " + std::to_string(image.size()) +
            " = FMOD_OK sound 1",
        "System::playSound -1 sound 1 paused 0 = FMOD_OK channel 1",
        "System::playSound -1 sound 1 paused 0 = FMOD_OK channel 2",
        "System::release = FMOD_OK",
    };
    EXPECT_EQ(log, expected);
#if !defined(_WIN64) && !defined(__x86_64__)
    EXPECT_EQ(sizeof info, 108u) << "the 32-bit record";
#endif
}
