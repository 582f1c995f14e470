/*
 * Turns the command-line words into a tagLobbyOptions in one pass from left to right, with the
 * account's fields going into the nested tagLobbyAccount. Two flags stand alone and the other
 * options take the next word as their value; a repeated option overwrites the earlier value.
 * Parsing stops at the first bad word, with the fields before it already set.
 */
#include "LobbyOptions.h"

#include <cstdlib>

bool ParseLobbyOptions(const std::vector<std::string>& words, tagLobbyOptions& options, std::string& error)
{
    tagLobbyAccount& account = options.account;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& option = words[i];
        if (option == "--female") {
            account.male = false;
            continue;
        }
        if (option == "--shown") {
            account.friendsShown = true;
            continue;
        }
        // The flags are handled above because they may come last. Another option as the last word
        // has no value and is reported by its own name.
        if (i + 1 >= words.size()) {
            error = option;
            return false;
        }
        // The next word is taken as it stands, even with leading dashes: after "--script --log"
        // the script file is "--log". The number is worked out for text options too, and ignored
        // there.
        const std::string& value = words[++i];
        const int number = std::atoi(value.c_str());
        if (option == "--messenger")
            options.messenger = value;
        else if (option == "--work")
            options.workFolder = value;
        else if (option == "--mapping")
            options.mappingName = value;
        else if (option == "--script")
            options.scriptFile = value;
        else if (option == "--log")
            options.logFile = value;
        else if (option == "--account")
            account.account = value;
        else if (option == "--password")
            account.password = value;
        else if (option == "--nickname")
            account.nickname = value;
        else if (option == "--user-id")
            account.userId = number;
        else if (option == "--face-id")
            account.faceId = number;
        else if (option == "--experience")
            account.experience = static_cast<int32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (option == "--game-id")
            account.gameId = static_cast<uint16_t>(number);
        else if (option == "--room-id")
            account.roomId = static_cast<uint16_t>(number);
        else if (option == "--lobby-state")
            account.lobbyState = number;
        else if (option == "--seat-state")
            account.seatState = number;
        else if (option == "--server")
            account.serverAddress = value;
        else {
            error = option;
            return false;
        }
    }
    // Only the messenger's path is checked as required; an empty value counts as missing.
    if (options.messenger.empty()) {
        error = "--messenger";
        return false;
    }
    return true;
}
