// videohost --relay PATH [--events FILE] [--script FILE]
// Starts the relay, runs the script's lines (if any), then serves test commands until it is
// told to exit or its window is closed.
#include <windows.h>

#include <fstream>
#include <string>

#include "VideoHost.h"

int main(int argc, char** argv)
{
    std::string relay, events, script;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--relay")
            relay = argv[i + 1];
        else if (option == "--events")
            events = argv[i + 1];
        else if (option == "--script")
            script = argv[i + 1];
    }
    if (relay.empty())
        return 2;
    CVideoHost host(relay, events);
    if (!host.Create())
        return 3;
    if (!host.StartRelay())
        return 4;
    if (!script.empty()) {
        std::ifstream lines(script);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && line[0] != '#')
                host.RunLine(line);
        }
    }
    return host.Run();
}
