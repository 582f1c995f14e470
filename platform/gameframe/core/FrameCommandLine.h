// The game client's command line: --table FILE (the table script) and --log FILE (the table
// log). A path may be quoted. Portable.
#pragma once

#include <string>

struct FrameCommandLine
{
    std::string tablePath;
    std::string logPath;
};

// False with a message for an unknown option or a missing file name.
bool ParseFrameCommandLine(const std::string& commandLine, FrameCommandLine& options, std::string& error);
