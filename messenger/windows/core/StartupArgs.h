// What buddytalk takes from the lobby before any window exists: the command line with the
// mapping name and the lobby's process id, the server address from the shared block, and the
// own account, which names a folder and settings keys.
#pragma once
#include <cstdint>
#include <string>

// How a run ended, as the program's exit code: every start-up failure ends the program at once,
// without a window, and says which step failed.
enum StartupExit : int
{
    STARTUP_EXIT_NORMAL = 0,
    STARTUP_EXIT_NO_RICHEDIT = 2,
    STARTUP_EXIT_NO_SOCKETS = 3,
    STARTUP_EXIT_BAD_COMMAND_LINE = 4,
    STARTUP_EXIT_NO_PROCESS_ID = 5,
    STARTUP_EXIT_NO_MAPPING = 6,
    STARTUP_EXIT_BAD_SERVER_ADDRESS = 7,
    STARTUP_EXIT_UNSAFE_ACCOUNT = 8,
    STARTUP_EXIT_LOGIN_FAILED = 9,
};

// The longest mapping name or process id text between two marks.
const size_t kMaxCommandField = 255;
// The longest server host.
const size_t kMaxServerHost = 255;

// The whole command line, the program's own path first (quoted or not): the three '-' marks are
// searched after that path, so a folder whose name holds '-' does not shift the fields. Returns
// STARTUP_EXIT_NORMAL with both outputs set, STARTUP_EXIT_BAD_COMMAND_LINE when a mark is missing
// or a field is too long, STARTUP_EXIT_NO_PROCESS_ID when the id is 0 or not a decimal number.
StartupExit ParseLobbyCommandLine(const std::string& commandLine, std::string& mappingName, uint32_t& processId);

// "x/host:5222": the host between the last '/' and the last ':' (1 to 255 bytes) and the port
// after the last ':' (a decimal number from 1 to 65535).
bool ParseServerAddress(const std::string& address, std::string& host, int& port);

// Whether the account can name one folder under "custom", one history file and the settings keys:
// not empty, no path separator, drive mark, "..", control character or character a file name
// cannot hold, no trailing dot or blank, and no device name of the platform (CON, NUL, COM1, ...).
// Double-byte characters are stepped over whole (a GBK trail byte may be '\').
bool IsSafeAccountName(const std::string& account);
