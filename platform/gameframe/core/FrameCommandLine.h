// The game client's command line: --table FILE (the table script) and --log FILE (the table
// log). A path may be quoted. Portable.
#pragma once

#include <string>
#include <vector>

struct FrameCommandLine
{
    std::string tablePath;
    std::string logPath;
};

// The words of a command line; a word in double quotes may hold spaces. The stand-in programs
// of tools/ read their options with it too.
std::vector<std::string> SplitCommandLineWords(const std::string& line);

// False with a message for an unknown option or a missing file name.
bool ParseFrameCommandLine(const std::string& commandLine, FrameCommandLine& options, std::string& error);
