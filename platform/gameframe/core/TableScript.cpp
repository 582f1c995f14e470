/*
 * Turns the text of a table script into settings, players and steps, one line at a time.
 * ParseTableScript feeds each line to a Parser, which takes the keyword through a LineReader and
 * tries it first as a setting, then as a step. Bad input is signalled by throwing ParseFailure,
 * which ParseTableScript catches and pairs with the current line number. Results gather in a local
 * TableScript that replaces the caller's after the final check, so a failed parse leaves the
 * caller's untouched. Order matters: settings come before steps, and the seat count before the
 * players it bounds.
 */
#include "TableScript.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

std::string TableScriptError::Text() const { return "line " + std::to_string(line) + ": " + message; }

namespace {

constexpr size_t kMaxNicknameBytes = 31;  // tagUserData holds 32 bytes with the terminator
// The largest length a 16-bit size can state.
constexpr size_t kMaxPayloadBytes = 0xFFFF;

struct ParseFailure
{
    std::string message;
};

// A cursor over one line that only moves forward. The `what` arguments name the expected item and
// serve the error messages alone.
class LineReader
{
public:
    explicit LineReader(const std::string& line) : m_line(line) {}

    bool AtEnd()
    {
        SkipSpaces();
        return m_pos >= m_line.size();
    }

    // The result is never empty: when only blanks are left it throws instead, so callers may look
    // at the first character without a check.
    std::string Word(const char* what)
    {
        SkipSpaces();
        if (m_pos >= m_line.size())
            throw ParseFailure{std::string("missing ") + what};
        const size_t start = m_pos;
        while (m_pos < m_line.size() && !IsSpace(m_line[m_pos]))
            ++m_pos;
        return m_line.substr(start, m_pos - start);
    }

    // Inner spaces are kept, so a nickname may hold several words; blanks at the end are cut.
    std::string Rest(const char* what)
    {
        SkipSpaces();
        if (m_pos >= m_line.size())
            throw ParseFailure{std::string("missing ") + what};
        std::string rest = m_line.substr(m_pos);
        while (!rest.empty() && IsSpace(rest.back()))
            rest.pop_back();
        m_pos = m_line.size();
        return rest;
    }

    uint32_t Number(const char* what, uint32_t maximum)
    {
        const std::string word = Word(what);
        return ToNumber(word, what, maximum);
    }

    bool OnOff(const char* what)
    {
        const std::string word = Word(what);
        if (word == "on")
            return true;
        if (word == "off")
            return false;
        throw ParseFailure{std::string(what) + " must be on or off, not '" + word + "'"};
    }

    void End()
    {
        // AtEnd has just found a character, so Word returns the stray token here and cannot throw
        // about a missing one.
        if (!AtEnd())
            throw ParseFailure{"unexpected '" + Word("text") + "' at the end of the line"};
    }

    static uint32_t ToNumber(const std::string& word, const char* what, uint32_t maximum)
    {
        // Ten digits are enough for 4294967295, and even 9999999999 fits in 64 bits, so the sum
        // below cannot overflow before the range check. Leading zeros count towards the ten.
        if (word.empty() || word.size() > 10)
            throw ParseFailure{std::string(what) + " is not a number: '" + word + "'"};
        uint64_t value = 0;
        for (char c : word) {
            // Digits only: a sign, a decimal point or a hex prefix is refused.
            if (c < '0' || c > '9')
                throw ParseFailure{std::string(what) + " is not a number: '" + word + "'"};
            value = value * 10 + static_cast<uint64_t>(c - '0');
        }
        if (value > maximum)
            throw ParseFailure{std::string(what) + " " + word + " is above " + std::to_string(maximum)};
        return static_cast<uint32_t>(value);
    }

private:
    // The carriage return counts as a blank because std::getline cuts at the newline only and
    // leaves one on each line of a text with Windows line ends.
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
    void SkipSpaces()
    {
        while (m_pos < m_line.size() && IsSpace(m_line[m_pos]))
            ++m_pos;
    }

    // A reference, not a copy: the line must outlive the reader.
    const std::string& m_line;
    size_t m_pos = 0;
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Payload tokens: HH (one hex byte), HH*N (N copies), w:N (16-bit little-endian), d:N (32-bit).
void AppendPayloadToken(const std::string& token, std::vector<uint8_t>& bytes)
{
    // The colon tells d:5 from a hex byte such as d5, so the prefix test never takes a plain byte.
    if (token.size() > 2 && (token[0] == 'w' || token[0] == 'd') && token[1] == ':') {
        const bool word = token[0] == 'w';
        const uint32_t value = LineReader::ToNumber(token.substr(2), "payload value", word ? 0xFFFFu : 0xFFFFFFFFu);
        // Low byte first: w:258 is 0x0102 and appends 02, then 01.
        for (int i = 0; i < (word ? 2 : 4); ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return;
    }
    // The size test comes first so that a token of one character fails as a bad byte.
    const int high = token.size() >= 2 ? HexDigit(token[0]) : -1;
    const int low = token.size() >= 2 ? HexDigit(token[1]) : -1;
    if (high < 0 || low < 0 || (token.size() > 2 && token[2] != '*'))
        throw ParseFailure{"bad payload byte '" + token + "' (use HH, HH*N, w:N or d:N)"};
    uint32_t count = 1;
    // For 00*3 the count is 3 and three zero bytes are added; 00* leaves an empty word, which
    // ToNumber refuses.
    if (token.size() > 2)
        count = LineReader::ToNumber(token.substr(3), "repeat count", static_cast<uint32_t>(kMaxPayloadBytes));
    // Tested before the insert, so an oversized repeat fails without growing the vector.
    if (bytes.size() + count > kMaxPayloadBytes)
        throw ParseFailure{"payload longer than 65535 bytes"};
    bytes.insert(bytes.end(), count, static_cast<uint8_t>(high * 16 + low));
}

// Reads to the end of the line. No tokens at all is valid and gives an empty payload.
std::vector<uint8_t> ReadPayload(LineReader& reader)
{
    std::vector<uint8_t> bytes;
    while (!reader.AtEnd())
        AppendPayloadToken(reader.Word("payload"), bytes);
    // The w: and d: tokens are appended without a length test of their own, so the total is
    // checked again here.
    if (bytes.size() > kMaxPayloadBytes)
        throw ParseFailure{"payload longer than 65535 bytes"};
    return bytes;
}

bool ReadGender(LineReader& reader)
{
    const std::string word = reader.Word("gender");
    if (word == "male")
        return true;
    if (word == "female")
        return false;
    throw ParseFailure{"gender must be male or female, not '" + word + "'"};
}

// CHAIR male|female USERID STATUS NICKNAME (watchers carry no status)
TableScriptUser ReadUser(LineReader& reader, bool watcher, uint16_t seatCount)
{
    TableScriptUser user;
    user.watcher = watcher;
    user.chair = static_cast<uint16_t>(reader.Number("chair", 0xFFFF));
    // The bound is the seat count read so far, or the default of 4 when no seats line came before.
    if (user.chair >= seatCount)
        throw ParseFailure{"chair " + std::to_string(user.chair) + " is not below the seat count " +
                           std::to_string(seatCount)};
    user.male = ReadGender(reader);
    user.userId = reader.Number("user id", 0xFFFFFFFFu);
    if (!watcher)
        user.status = static_cast<uint8_t>(reader.Number("status", 0xFF));
    // The nickname has to be the last field, since Rest consumes whatever remains of the line.
    user.nickname = reader.Rest("nickname");
    // This counts bytes, not characters, so a name in a multi-byte encoding reaches the limit
    // sooner.
    if (user.nickname.size() > kMaxNicknameBytes)
        throw ParseFailure{"nickname longer than 31 bytes"};
    return user;
}

// [TIMEOUT] [bytes PAYLOAD...]
uint32_t OptionalTimeout(LineReader& reader, TableScriptStep* step)
{
    uint32_t timeout = kTableScriptDefaultWaitMs;
    if (reader.AtEnd())
        return timeout;
    std::string word = reader.Word("time-out");
    // The first word is either the time-out or `bytes` itself. So `wait-send 5 bytes 01` keeps the
    // default of 30000 ms, while `wait-send 5 2000 bytes 01` waits up to 2000 ms.
    if (word != "bytes") {
        timeout = LineReader::ToNumber(word, "time-out", 0xFFFFFFFFu);
        if (reader.AtEnd())
            return timeout;
        word = reader.Word("bytes");
    }
    // A null step means the wait has no record to compare, as with wait-ready, so even a
    // well-formed bytes clause is refused.
    if (word != "bytes" || step == nullptr)
        throw ParseFailure{"expected 'bytes' and the record's bytes, not '" + word + "'"};
    // Set even when nothing follows `bytes`, which tells a wait for an empty record from a wait
    // for any content.
    step->matchBytes = true;
    step->bytes = ReadPayload(reader);
    return timeout;
}

class Parser
{
public:
    explicit Parser(TableScript& script) : m_script(script) {}

    void Line(const std::string& text, int number)
    {
        LineReader reader(text);
        if (reader.AtEnd())
            return;
        const std::string keyword = reader.Word("keyword");
        // Only a # that starts the first word makes a comment; further along the line it is
        // ordinary text.
        if (keyword[0] == '#')
            return;
        // Setting returns false before reading any argument, so Step finds the reader still just
        // behind the keyword. A keyword that matched must also have used up its line, which End
        // checks.
        if (Setting(keyword, reader) || Step(keyword, reader, number)) {
            reader.End();
            return;
        }
        throw ParseFailure{"unknown keyword '" + keyword + "'"};
    }

    void Finish()
    {
        // Repeats the test of the me line because a later seats line can lower the count: `me 3`
        // passes against the default of 4, then `seats 2` makes chair 3 invalid.
        if (m_script.ownChair >= m_script.seatCount)
            throw ParseFailure{"own chair is not below the seat count"};
    }

private:
    bool Setting(const std::string& keyword, LineReader& reader)
    {
        if (keyword == "genre") {
            m_script.genre = static_cast<uint16_t>(reader.Number("genre", 0xFFFF));
        } else if (keyword == "seats") {
            // Players and watchers already read had their chairs checked against the old count, so
            // it may not change under them.
            if (!m_script.users.empty())
                throw ParseFailure{"seats must come before the players"};
            m_script.seatCount = static_cast<uint16_t>(reader.Number("seat count", 8));
            m_script.seatCountGiven = true;
            // Number has already refused values above 8, which leaves only the lower bound to
            // test.
            if (m_script.seatCount < 2)
                throw ParseFailure{"seat count must be 2 to 8"};
        } else if (keyword == "random-seat") {
            m_script.randomSeat = reader.OnOff("random-seat");
        } else if (keyword == "sound") {
            m_script.sound = reader.OnOff("sound");
        } else if (keyword == "watch-allowed") {
            m_script.watchAllowed = reader.OnOff("watch-allowed");
        } else if (keyword == "user-watch") {
            m_script.userWatchAllowed = reader.OnOff("user-watch");
        } else if (keyword == "me") {
            m_script.ownChair = static_cast<uint16_t>(reader.Number("own chair", 0xFFFF));
            if (m_script.ownChair >= m_script.seatCount)
                throw ParseFailure{"own chair is not below the seat count"};
            m_script.ownWatcher = false;
            if (!reader.AtEnd()) {
                const std::string word = reader.Word("watching");
                if (word != "watching")
                    throw ParseFailure{"expected 'watching' after the own chair, not '" + word + "'"};
                m_script.ownWatcher = true;
                // The own watcher's user id, so an `enter watcher` of that id is the own entry.
                if (!reader.AtEnd())
                    m_script.ownUserId = reader.Number("own user id", 0xFFFFFFFFu);
            }
        } else if (keyword == "player" || keyword == "watcher") {
            TableScriptUser user = ReadUser(reader, keyword == "watcher", m_script.seatCount);
            // Only players claim a chair; a watcher may name one that a player or another watcher
            // already has.
            if (!user.watcher) {
                for (const TableScriptUser& other : m_script.users)
                    if (!other.watcher && other.chair == user.chair)
                        throw ParseFailure{"chair " + std::to_string(user.chair) + " has a player already"};
            }
            m_script.users.push_back(user);
        } else {
            // Returns before the order check below, so a step keyword is not taken for a late
            // setting.
            return false;
        }
        // The value is already stored by now, which does no harm: the exception discards the whole
        // script being built.
        if (!m_script.steps.empty())
            throw ParseFailure{"setting '" + keyword + "' after the first step"};
        return true;
    }

    // Fills a local step and appends it once its arguments have parsed. For an unknown keyword it
    // returns false with nothing read or stored.
    bool Step(const std::string& keyword, LineReader& reader, int number)
    {
        TableScriptStep step;
        step.line = number;
        if (keyword == "wait") {
            step.kind = TableStepKind::Delay;
            step.milliseconds = reader.Number("milliseconds", 0xFFFFFFFFu);
        } else if (keyword == "command") {
            step.kind = TableStepKind::Command;
            step.sub = static_cast<uint16_t>(reader.Number("sub id", 0xFFFF));
            step.bytes = ReadPayload(reader);
        } else if (keyword == "snapshot") {
            step.kind = TableStepKind::Snapshot;
            step.status = static_cast<uint8_t>(reader.Number("game status", 0xFF));
            step.bytes = ReadPayload(reader);
        } else if (keyword == "wait-send") {
            step.kind = TableStepKind::WaitSend;
            step.sub = static_cast<uint16_t>(reader.Number("sub id", 0xFFFF));
            step.milliseconds = OptionalTimeout(reader, &step);
        } else if (keyword == "wait-ready") {
            step.kind = TableStepKind::WaitReady;
            step.milliseconds = OptionalTimeout(reader, nullptr);
        } else if (keyword == "enter") {
            step.kind = TableStepKind::Enter;
            const std::string who = reader.Word("player or watcher");
            if (who != "player" && who != "watcher")
                throw ParseFailure{"enter takes player or watcher, not '" + who + "'"};
            // Checks the chair's range but not whether it is taken, since an earlier leave step
            // may have emptied it by then.
            step.user = ReadUser(reader, who == "watcher", m_script.seatCount);
        } else if (keyword == "leave") {
            step.kind = TableStepKind::Leave;
            // Taken as a word because it is either a chair number or `watcher`. Watchers can share
            // a chair, so one is named by user id, with the flag marking that form.
            const std::string first = reader.Word("chair");
            if (first == "watcher") {
                step.flag = true;
                step.user.userId = reader.Number("user id", 0xFFFFFFFFu);
            } else {
                step.chair = static_cast<uint16_t>(LineReader::ToNumber(first, "chair", 0xFFFF));
                if (step.chair >= m_script.seatCount)
                    throw ParseFailure{"chair " + first + " is not below the seat count"};
            }
        } else if (keyword == "watch-mode") {
            step.kind = TableStepKind::WatchMode;
            step.flag = reader.OnOff("watch-mode");
        } else if (keyword == "status") {
            step.kind = TableStepKind::Status;
            step.chair = static_cast<uint16_t>(reader.Number("chair", 0xFFFF));
            if (step.chair >= m_script.seatCount)
                throw ParseFailure{"chair " + std::to_string(step.chair) + " is not below the seat count"};
            step.status = static_cast<uint8_t>(reader.Number("status", 0xFF));
        } else if (keyword == "close") {
            step.kind = TableStepKind::Close;
        } else {
            return false;
        }
        m_script.steps.push_back(std::move(step));
        return true;
    }

    TableScript& m_script;
};

}  // namespace

bool ParseTableScript(const std::string& text, TableScript& script, TableScriptError& error)
{
    TableScript parsed;
    Parser parser(parsed);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    try {
        while (std::getline(lines, line)) {
            ++number;
            parser.Line(line, number);
        }
        number = number > 0 ? number : 1;
        parser.Finish();
    } catch (const ParseFailure& failure) {
        error.line = number;
        error.message = failure.message;
        return false;
    }
    script = std::move(parsed);
    return true;
}
