/*
 * Reads a script into steps, one per line, and checks each command's name and argument count
 * against kCommands, so that whoever runs a step can index its arguments without checking again.
 * ParseNameEntry splits the id:name arguments separately.
 */
#include "LobbyScript.h"

#include <cstdlib>
#include <sstream>

namespace {

// Both bounds are inclusive: wait takes one or two arguments, and add takes exactly six.
struct tagCommandShape
{
    const char* name;
    size_t minArguments;
    size_t maxArguments;
};

const tagCommandShape kCommands[] = {
    {"wait", 1, 2}, {"rooms", 0, 64},     {"games", 0, 64}, {"profile", 0, 1}, {"nickname", 1, 1},
    {"face", 1, 1}, {"experience", 1, 1}, {"seat", 1, 1},   {"state", 0, 0},   {"add", 6, 6},
    {"show", 2, 2}, {"close", 0, 1},      {"sleep", 1, 1},  {"quit", 0, 1},
};

}  // namespace

bool ParseLobbyScript(const std::string& text, std::vector<tagLobbyStep>& steps, int& errorLine)
{
    steps.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so errorLine matches the line in the file.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        tagLobbyStep step;
        step.line = number;
        // Only a # that starts the first word makes a comment; later in the line it is part of an
        // argument.
        if (!(words >> step.command) || step.command[0] == '#')
            continue;
        for (std::string word; words >> word;)
            step.arguments.push_back(word);
        bool known = false;
        for (const tagCommandShape& shape : kCommands) {
            if (step.command == shape.name && step.arguments.size() >= shape.minArguments &&
                step.arguments.size() <= shape.maxArguments)
                known = true;
        }
        if (!known) {
            errorLine = number;
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

bool ParseNameEntry(const std::string& text, unsigned& id, std::string& name)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    // The number has to end right at the colon: "32:a" gives 32 and "a", while "3x:a" and
    // "70000:a" are refused. The name may be empty or hold further colons.
    if (end != text.c_str() + colon || value > 0xFFFF)
        return false;
    id = static_cast<unsigned>(value);
    name = text.substr(colon + 1);
    return true;
}
