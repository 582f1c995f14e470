/*
 * Feeds tables of strings to three functions that judge start-up input: the command line, the
 * server address and the account name. Each test calls its function once per row and puts the
 * input text into the failure message, so a broken row can be told apart. The two parsers start
 * with outputs preset to values that no accepted row expects, so a call that reports success
 * without writing them fails.
 */
#include <gtest/gtest.h>

#include "StartupArgs.h"

TEST(StartupArgs, CommandLineFieldsAreTakenAfterTheProgramPath)
{
    struct Case
    {
        const char* line;
        StartupExit result;
        const char* mapping;
        uint32_t processId;
    };
    // The rows below keep c_str() pointers into these strings, so they must outlive the table. A
    // mapping name of 255 bytes is accepted; one of 256 is a bad command line.
    const std::string longName(256, 'm');
    const std::string longestName(255, 'm');
    const std::string tooLong = "buddytalk.exe -" + longName + "-12-";
    const std::string longest = "buddytalk.exe -" + longestName + "-12-";
    // Three '-' marks must follow the program path: "-Map-7-extra" gives Map and 7 with the rest
    // ignored, while "-LobbyMap-1234" has two and is a bad command line. With the marks in place,
    // an id that is empty, zero, not all digits or above 4294967295 is reported as a missing
    // process id instead.
    const Case cases[] = {
        {"buddytalk.exe -LobbyMap-1234-", STARTUP_EXIT_NORMAL, "LobbyMap", 1234},
        {"\"C:\\Program Files\\buddytalk.exe\" -LobbyMap-1234-", STARTUP_EXIT_NORMAL, "LobbyMap", 1234},
        // A folder whose name holds '-' no longer shifts the fields.
        {"C:\\my-games\\buddy-talk.exe -LobbyMap-1234-", STARTUP_EXIT_NORMAL, "LobbyMap", 1234},
        {"\"C:\\a-b c\\buddytalk.exe\" -Map-7-extra", STARTUP_EXIT_NORMAL, "Map", 7},
        {"buddytalk.exe -Map-4294967295-", STARTUP_EXIT_NORMAL, "Map", 4294967295u},
        {longest.c_str(), STARTUP_EXIT_NORMAL, longestName.c_str(), 12},
        {"buddytalk.exe -LobbyMap-1234", STARTUP_EXIT_BAD_COMMAND_LINE, "", 0},
        {"buddytalk.exe LobbyMap", STARTUP_EXIT_BAD_COMMAND_LINE, "", 0},
        {"C:\\my-games\\buddytalk.exe", STARTUP_EXIT_BAD_COMMAND_LINE, "", 0},
        {"", STARTUP_EXIT_BAD_COMMAND_LINE, "", 0},
        {tooLong.c_str(), STARTUP_EXIT_BAD_COMMAND_LINE, "", 0},
        {"buddytalk.exe -LobbyMap-0-", STARTUP_EXIT_NO_PROCESS_ID, "", 0},
        {"buddytalk.exe -LobbyMap--", STARTUP_EXIT_NO_PROCESS_ID, "", 0},
        {"buddytalk.exe -LobbyMap-12x-", STARTUP_EXIT_NO_PROCESS_ID, "", 0},
        {"buddytalk.exe -LobbyMap-4294967296-", STARTUP_EXIT_NO_PROCESS_ID, "", 0},
    };
    for (const Case& c : cases) {
        std::string mapping = "unset";
        uint32_t processId = 99;
        EXPECT_EQ(ParseLobbyCommandLine(c.line, mapping, processId), c.result) << c.line;
        if (c.result == STARTUP_EXIT_NORMAL) {
            EXPECT_EQ(mapping, c.mapping) << c.line;
            EXPECT_EQ(processId, c.processId) << c.line;
        } else {
            EXPECT_EQ(mapping, "unset") << c.line << ": outputs are left alone on failure";
        }
    }
}

TEST(StartupArgs, ServerAddressGivesHostAndPort)
{
    struct Case
    {
        std::string address;
        bool ok;
        std::string host;
        int port;
    };
    const Case cases[] = {
        {"x/hostname:5222", true, "hostname", 5222},
        {"xmpp://a/b/im.example.com:1", true, "im.example.com", 1},
        {"/h:65535", true, "h", 65535},
        {"x/" + std::string(255, 'h') + ":5222", true, std::string(255, 'h'), 5222},
        {"hostname:5222", false, "", 0},  // no '/'
        {"x/hostname", false, "", 0},     // no ':'
        {"a:1/host", false, "", 0},       // the last '/' after the last ':'
        {"x/:5222", false, "", 0},
        {"x/" + std::string(256, 'h') + ":5222", false, "", 0},
        {"x/host:0", false, "", 0},
        {"x/host:65536", false, "", 0},
        {"x/host:", false, "", 0},
        {"x/host:52x", false, "", 0},
        {"x/host:-1", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string host = "unset";
        int port = -1;
        EXPECT_EQ(ParseServerAddress(c.address, host, port), c.ok) << c.address;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.address;
            EXPECT_EQ(port, c.port) << c.address;
        }
    }
}

TEST(StartupArgs, AccountMustNameOneFolderOrFile)
{
    struct Case
    {
        std::string account;
        bool safe;
    };
    // A GBK pair has to be read as one character: in 81 5C the second byte equals a backslash, yet
    // the name passes. A device name counts without its extension but not as a mere prefix:
    // nul.dat is refused, console and com10 pass.
    const Case cases[] = {
        {"alice", true},
        {"a.b_c-1", true},
        {"阿丽", true},
        {std::string("\x81\x5C", 2), true},  // GBK, trail '\'
        {"", false},
        {".", false},
        {"..", false},
        {"a..b", false},
        {"a\\b", false},
        {"a/b", false},
        {"c:", false},
        {"a\tb", false},
        {"a\x7F", false},
        {"a*", false},
        {"a?", false},
        {"a|b", false},
        {"<a>", false},
        {"a\"", false},
        {std::string("a\x81", 2), true},
        // Names of devices, whatever their case or extension, and names the platform would cut.
        {"con", false},
        {"CON", false},
        {"nul.dat", false},
        {"Com1", false},
        {"lpt9.x", false},
        {"conout$", false},
        {"com0", true},
        {"com10", true},
        {"console", true},
        {"a.", false},
        {"a ", false},
        {"a b", true},
    };
    // The quotes make a trailing blank visible in the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(IsSafeAccountName(c.account), c.safe) << "'" << c.account << "'";
}
