// FMOD_System_Create: the system over the output the environment asks for, with its call log.
#include <windows.h>

#include <cstring>
#include <memory>

#include "AudioSystem.h"
#include "CallLog.h"
#include "SilentOutput.h"
#include "WinmmOutput.h"

namespace {

std::unique_ptr<IWaveOutput> OutputOfEnvironment()
{
    char name[32] = "";
    const DWORD length = ::GetEnvironmentVariableA("FMOD_OUTPUT", name, sizeof name);
    if (length > 0 && length < sizeof name && std::strcmp(name, "nosound") == 0)
        return std::make_unique<CSilentOutput>([] { return static_cast<uint32_t>(::GetTickCount()); });
    return std::make_unique<CWinmmOutput>();
}

}  // namespace

FMOD_RESULT FMOD_System_Create(FMOD::System** system)
{
    // Each system writes through a log of its own, opened when it is made.
    auto log = std::make_shared<CCallLog>("FMOD_CALL_LOG");
    CAudioSystem::LogSink sink;
    if (log->IsOpen())
        sink = [log](const std::string& line) { log->Write(line); };
    if (!system) {
        if (sink)
            sink("FMOD_System_Create = FMOD_ERR_INVALID_PARAM");
        return FMOD_ERR_INVALID_PARAM;
    }
    std::unique_ptr<IWaveOutput> output = OutputOfEnvironment();
    const std::string outputName = output->Name();
    auto* made = new CAudioSystem(std::move(output), sink);
    *system = made;
    made->Log("FMOD_System_Create = FMOD_OK output " + outputName);
    return FMOD_OK;
}
