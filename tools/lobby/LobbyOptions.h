// The stand-in lobby's command line:
//   lobby.exe --messenger PATH [--work FOLDER] [--mapping NAME] [--script FILE] [--log FILE]
//             --account A --password P [--nickname N] [--user-id N] [--face-id N]
//             [--experience N] [--female] [--game-id N] [--room-id N] [--lobby-state N]
//             [--seat-state N] --server x/HOST:PORT [--shown]
// PATH is the messenger's buddytalk.exe.so; FOLDER its working folder (default: PATH's folder).
#pragma once
#include <string>
#include <vector>

#include "FrameCommandLine.h"
#include "LobbyPeer.h"

struct tagLobbyOptions
{
    std::string messenger;
    std::string workFolder;
    std::string mappingName;
    std::string scriptFile;
    std::string logFile;
    tagLobbyAccount account;
};

// The words as SplitCommandLineWords gives them; false with the offending word in `error`.
bool ParseLobbyOptions(const std::vector<std::string>& words, tagLobbyOptions& options, std::string& error);
