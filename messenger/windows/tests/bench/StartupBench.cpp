// The start-up benchmark under Wine: the time from starting buddytalk (its buddytalk.exe.so, as a
// lobby starts it) to HOSTMSG_READY, against the emptiest dialog program started the same way,
// in one run, the two taking turns. No server is needed: the connection starts only later.
//   buddytalk_startup_bench [RUNS]      (default 15 of each)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LobbyPeer.h"
#include "WinTest.h"

namespace {

std::string WindowsPath(std::string path)
{
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return "Z:" + path;
}

// Milliseconds from the start to the ready record, or -1.
double StartToReady(const std::string& program, const std::string& folder, int run)
{
    CLobbyPeer lobby;
    tagLobbyAccount account;
    account.account = "bench";
    account.password = "bench-secret";
    account.nickname = "bench";
    account.serverAddress = "x/localhost:5222";
    if (!lobby.CreateBlock("StartupBench" + std::to_string(::GetCurrentProcessId()) + "_" + std::to_string(run),
                           account))
        return -1;
    LARGE_INTEGER frequency, start, ready;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    if (!lobby.StartMessenger(program, folder))
        return -1;
    // Pump closely: the ready record is a synchronous message to this thread's lobby window.
    bool arrived = false;
    const DWORD began = ::GetTickCount();
    while (!arrived && ::GetTickCount() - began < 30000) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        for (const tagLobbyRecord& record : lobby.Records())
            arrived = arrived || record.code == HOSTMSG_READY;
        if (!arrived)
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT | QS_SENDMESSAGE);
    }
    ::QueryPerformanceCounter(&ready);
    lobby.CloseMessenger(HOST_CLOSE_CODE);
    lobby.Messenger()->WaitForExit(20000);
    if (!arrived)
        return -1;
    return 1000.0 * static_cast<double>(ready.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string folder = WindowsPath(BUDDYTALK_FOLDER);
    ::CreateDirectoryA((folder + "\\custom").c_str(), nullptr);
    ::CreateDirectoryA((folder + "\\custom\\bench").c_str(), nullptr);
    const std::string messenger = WindowsPath(BUDDYTALK_EXE);
    const std::string empty = WindowsPath(EMPTY_READY_EXE);
    // One of each first, so neither pays for the first load of the shared libraries.
    StartToReady(messenger, folder, -1);
    StartToReady(empty, folder, -2);
    std::vector<double> messengerTimes, emptyTimes;
    for (int run = 0; run < runs; ++run) {
        const double a = StartToReady(messenger, folder, 2 * run);
        const double b = StartToReady(empty, folder, 2 * run + 1);
        if (a < 0 || b < 0) {
            std::printf("run %d: no ready record (buddytalk %.1f, empty %.1f)\n", run, a, b);
            return 1;
        }
        messengerTimes.push_back(a);
        emptyTimes.push_back(b);
    }
    const double messengerMedian = Median(messengerTimes), emptyMedian = Median(emptyTimes);
    std::printf("start to HOSTMSG_READY, median of %d runs each:\n", runs);
    std::printf("  buddytalk            %8.1f ms\n", messengerMedian);
    std::printf("  empty dialog program %8.1f ms\n", emptyMedian);
    std::printf("  ratio                %8.2f (target: at most 1.5)\n", messengerMedian / emptyMedian);
    return messengerMedian <= 1.5 * emptyMedian ? 0 : 2;
}
