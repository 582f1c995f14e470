// The table script: a text file that stands in for the table server. It names the table's
// settings and players, then a timed sequence of steps that the frame plays to the game dialog.
// Portable: no windows.h. Text bytes (nicknames) are kept as they stand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TableScriptUser
{
    uint16_t chair = 0;
    bool male = true;
    uint32_t userId = 0;
    uint8_t status = 0;
    std::string nickname;
    bool watcher = false;
};

enum class TableStepKind
{
    Delay,      // wait MS
    Command,    // command SUB BYTES...
    Snapshot,   // snapshot STATUS BYTES...
    WaitSend,   // wait-send SUB [TIMEOUT] [bytes PAYLOAD...]
    WaitReady,  // wait-ready [TIMEOUT]
    Enter,      // enter player|watcher CHAIR male|female USERID STATUS NICKNAME
    Leave,      // leave CHAIR | leave watcher USERID
    WatchMode,  // watch-mode on|off
    Status,     // status CHAIR STATUS
    Close,      // close
};

struct TableScriptStep
{
    TableStepKind kind = TableStepKind::Delay;
    int line = 0;
    uint32_t milliseconds = 0;  // delay, or the time-out of a wait
    uint16_t sub = 0;
    uint8_t status = 0;
    uint16_t chair = 0;
    bool flag = false;        // watch-mode on, leave of a watcher
    bool matchBytes = false;  // wait-send: the record must hold exactly `bytes`
    std::vector<uint8_t> bytes;
    TableScriptUser user;
};

struct TableScript
{
    uint16_t genre = 1;
    uint16_t seatCount = 4;
    bool seatCountGiven = false;  // without `seats` the table has as many seats as the view
    bool randomSeat = false;
    bool sound = true;
    bool watchAllowed = false;     // the watched player lets watchers see the hands
    bool userWatchAllowed = true;  // the own player lets others watch
    uint16_t ownChair = 0;
    bool ownWatcher = false;
    uint32_t ownUserId = 0;              // the own watcher's (`me CHAIR watching USERID`); a player's is its record's
    std::vector<TableScriptUser> users;  // players and watchers at the start
    std::vector<TableScriptStep> steps;
};

struct TableScriptError
{
    int line = 0;
    std::string message;
    std::string Text() const;  // "line N: message"
};

// The wait of a wait-send or wait-ready without its own time-out.
constexpr uint32_t kTableScriptDefaultWaitMs = 30000;

// Parses the whole text; on failure fills `error` with the first bad line and leaves
// `script` as it was.
bool ParseTableScript(const std::string& text, TableScript& script, TableScriptError& error);
