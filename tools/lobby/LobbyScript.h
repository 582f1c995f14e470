// The stand-in lobby's script: one command a line, run in order by the lobby window.
//   wait CODE [MS]          until a copy-data record with the code arrives (default 30000 ms);
//                           each wait looks after the record the last wait found
//   rooms ID:NAME ...       HOSTCMD_ROOM_NAMES (5) with these entries
//   games ID:NAME ...       HOSTCMD_GAME_NAMES (6): the messenger connects
//   profile [CODE]          HOSTCMD_PROFILE_CHANGED (2, or 3 or 4)
//   nickname TEXT | face N | experience N | seat N   write a field of the block
//   state                   HOSTCMD_SELF_STATE (7)
//   add ACCOUNT NICKNAME USERID FACEID EXPERIENCE 1|0   HOSTCMD_ADD_FRIEND
//   show X Y                the friends window on screen at (X, Y)
//   close [CODE]            WM_CLOSE to the messenger's host window (default 55)
//   sleep MS
//   quit [EXITCODE]         the lobby ends (the messenger notices within a second)
// Blank lines and lines starting with '#' are skipped.
#pragma once
#include <string>
#include <vector>

struct tagLobbyStep
{
    std::string command;
    std::vector<std::string> arguments;
    int line = 0;
};

// False with the line's number in `errorLine` when a line is not a command of the script.
bool ParseLobbyScript(const std::string& text, std::vector<tagLobbyStep>& steps, int& errorLine);

// "12:大厅" into id and name; false for anything else.
bool ParseNameEntry(const std::string& text, unsigned& id, std::string& name);
