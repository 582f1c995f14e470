/*
 * Cuts a command line into words, then reads them as pairs of an option and its file name,
 * stopping with a message at the first that does not fit.
 */
#include "FrameCommandLine.h"

#include <vector>

std::vector<std::string> SplitCommandLineWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        // Quotes switch spaces on or off as separators and are dropped, so a"b c"d is the one word
        // ab cd. Setting inWord makes "" an empty word instead of nothing.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

bool ParseFrameCommandLine(const std::string& commandLine, FrameCommandLine& options, std::string& error)
{
    const std::vector<std::string> words = SplitCommandLineWords(commandLine);
    // Filled apart from the caller's options, which stay untouched on failure.
    FrameCommandLine parsed;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        std::string* target = nullptr;
        if (word == "--table")
            target = &parsed.tablePath;
        else if (word == "--log")
            target = &parsed.logPath;
        if (target == nullptr) {
            error = "unknown option '" + word + "' (use --table FILE and --log FILE)";
            return false;
        }
        // An empty quoted name counts as missing.
        if (i + 1 >= words.size() || words[i + 1].empty()) {
            error = word + " needs a file name";
            return false;
        }
        *target = words[++i];
    }
    options = parsed;
    return true;
}
