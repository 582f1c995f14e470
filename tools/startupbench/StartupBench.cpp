// How long tilehall.exe takes from CreateProcess to its first visible window, beside the same
// figure for the sample dialog program (tools/mfcsample, on the same class library): the
// yardstick of what any program of ours costs to start under this Wine on this machine. The two
// are started in turn, so a load on the machine falls on both alike.
//   scripts/with-desktop scripts/wine-run build/windows/tools/startupbench/startup_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "WinTest.h"

namespace {

// A working folder for tilehall.exe with its overlays, as a player's installation has them.
std::string TileHallFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string folder = std::string(temp) + "startup_bench_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\ZUNO").c_str(), nullptr);
    CreateDirectoryA((folder + "\\ZUNO\\res").c_str(), nullptr);
    for (const char* name : {"black.tga", "ACTION_BACK.tga"})
        CopyFileA((std::string(TILEHALL_OVERLAY_DIR) + "/" + name).c_str(), (folder + "\\ZUNO\\res\\" + name).c_str(),
                  FALSE);
    return folder;
}

// Milliseconds from the start to the first visible top-level window; negative on failure.
double TimeToFirstWindow(const std::string& commandLine, const std::string& folder)
{
    const double start = wintest::PerformanceMs();
    auto process = wintest::Process::Start(commandLine, folder);
    if (!process)
        return -1;
    // Both programs open a dialog first.
    HWND found = nullptr;
    while (wintest::PerformanceMs() - start < 30000) {
        found = wintest::FindTopLevel("#32770", nullptr, process->Id());
        if (found && IsWindowVisible(found))
            break;
        Sleep(1);
    }
    const double elapsed = wintest::PerformanceMs() - start;
    if (!found || !IsWindowVisible(found))
        return -1;
    PostMessageA(found, WM_CLOSE, 0, 0);
    if (!process->WaitForExit(10000))
        process->Terminate();
    return elapsed;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string folder = TileHallFolder();
    const std::string tilehall = std::string("\"") + TILEHALL_EXE + "\" --table \"" + TILEHALL_DEMO_TABLE +
                                 "\" --log \"" + folder + "\\table.log\"";
    const std::string sample = std::string("\"") + MFCSAMPLE_EXE + "\"";
    std::vector<double> tilehallTimes, sampleTimes;
    for (int round = 0; round < rounds; ++round) {
        const double yardstick = TimeToFirstWindow(sample, folder);
        const double measured = TimeToFirstWindow(tilehall, folder);
        if (yardstick < 0 || measured < 0) {
            std::printf("round %d: a program did not show a window\n", round);
            return 1;
        }
        sampleTimes.push_back(yardstick);
        tilehallTimes.push_back(measured);
    }
    for (const char* file :
         {"\\table.log", "\\ZUNO\\ZUNO.ini", "\\ZUNO\\res\\black.tga", "\\ZUNO\\res\\ACTION_BACK.tga"})
        DeleteFileA((folder + file).c_str());
    for (const char* sub : {"\\ZUNO\\res", "\\ZUNO", ""})
        RemoveDirectoryA((folder + sub).c_str());
    std::printf("start-up to the first window, median of %d: tilehall.exe %.0f ms (fastest %.0f), "
                "mfcsample.exe %.0f ms (fastest %.0f): tilehall's own part %.0f ms\n",
                rounds, Median(tilehallTimes), *std::min_element(tilehallTimes.begin(), tilehallTimes.end()),
                Median(sampleTimes), *std::min_element(sampleTimes.begin(), sampleTimes.end()),
                Median(tilehallTimes) - Median(sampleTimes));
    return 0;
}
