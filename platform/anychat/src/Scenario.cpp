/*
 * Turns the scenario text into the settings and the timeline that the room service plays back.
 * Parse takes one line at a time, picks the setting by its first word and hands "at" lines to
 * ParseEvent. A line that is not understood is collected for the caller and parsing goes on, so
 * one typing error does not lose the rest. For most settings a later line replaces an earlier one,
 * while members, devices and events add up.
 */
#include "Scenario.h"

#include <algorithm>
#include <sstream>

namespace {

// Device names may contain spaces, so the remainder is taken whole instead of word by word; only
// blanks in front are dropped.
std::string RestOfLine(std::istringstream& words)
{
    std::string rest;
    std::getline(words, rest);
    const auto first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? "" : rest.substr(first);
}

// Expects the stream just after "at": a time in milliseconds, the kind, then the kind's own
// numbers. "at 500 camera 7 2" gives atMs 500, userId 7 and value 2. A false result means the
// caller must not use the event, which may be half filled.
bool ParseEvent(std::istringstream& words, ScenarioEvent& event)
{
    std::string kind;
    if (!(words >> event.atMs >> kind))
        return false;
    if (kind == "enter" || kind == "leave") {
        event.kind = kind == "enter" ? ScenarioEvent::Kind::Enter : ScenarioEvent::Kind::Leave;
        return static_cast<bool>(words >> event.userId);
    }
    if (kind == "camera" || kind == "mic" || kind == "chatmode") {
        event.kind = kind == "camera" ? ScenarioEvent::Kind::Camera
                     : kind == "mic"  ? ScenarioEvent::Kind::Mic
                                      : ScenarioEvent::Kind::ChatMode;
        return static_cast<bool>(words >> event.userId >> event.value);
    }
    if (kind == "volume") {
        event.kind = ScenarioEvent::Kind::Volume;
        return static_cast<bool>(words >> event.userId >> event.value);
    }
    if (kind == "linkclosed") {
        event.kind = ScenarioEvent::Kind::LinkClosed;
        return true;
    }
    if (kind == "notice") {
        event.kind = ScenarioEvent::Kind::Notice;
        // The three numbers are message, wParam and lParam, kept in the fields that ApplyEvent
        // posts from.
        return static_cast<bool>(words >> event.userId >> event.value >> event.extra);
    }
    return false;
}

}  // namespace

Scenario Scenario::Parse(const std::string& text, std::vector<std::string>* errors)
{
    Scenario scenario;
    bool ownVideoDevices = false;
    bool ownAudioDevices = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The file is read in binary mode, so Windows line ends leave a carriage return that would
        // otherwise become part of a device name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#')
            continue;
        bool ok = true;
        if (key == "connect") {
            std::string answer;
            ok = static_cast<bool>(words >> answer) && (answer == "ok" || answer == "fail");
            scenario.connectOk = answer == "ok";
        } else if (key == "login") {
            ok = static_cast<bool>(words >> scenario.loginUserId);
            // The error code is optional. Setting 0 here keeps a code from an earlier login line
            // from surviving a later line without one.
            if (!(words >> scenario.loginError))
                scenario.loginError = 0;
        } else if (key == "enter") {
            std::string answer;
            ok = static_cast<bool>(words >> answer) && (answer == "ok" || answer == "fail");
            scenario.enterError = 0;
            // "enter fail 7" gives error 7 and a bare "enter fail" gives 1, because 0 would mean
            // success.
            if (answer == "fail" && !(words >> scenario.enterError))
                scenario.enterError = 1;
        } else if (key == "member") {
            std::uint32_t id;
            while (words >> id)
                scenario.members.push_back(id);
        } else if (key == "video-device" || key == "audio-device") {
            const std::string name = RestOfLine(words);
            bool& own = key == "video-device" ? ownVideoDevices : ownAudioDevices;
            std::vector<std::string>& list = key == "video-device" ? scenario.videoDevices : scenario.audioDevices;
            // The first line for a kind of device drops the list's initial entries, and later ones
            // append. A single "video-device none" therefore leaves no cameras at all.
            if (!own)
                list.clear();
            own = true;
            if (!name.empty() && name != "none")
                list.push_back(name);
        } else if (key == "frame") {
            ok = static_cast<bool>(words >> scenario.frameWidth >> scenario.frameHeight) && scenario.frameWidth > 0 &&
                 scenario.frameHeight > 0 && scenario.frameWidth <= 4096 && scenario.frameHeight <= 4096;
        } else if (key == "fps") {
            ok = static_cast<bool>(words >> scenario.framesPerSecond) && scenario.framesPerSecond >= 0;
        } else if (key == "audio") {
            ok = static_cast<bool>(words >> scenario.audioBits >> scenario.audioChannels >> scenario.audioAmplitude);
        } else if (key == "at") {
            ScenarioEvent event;
            ok = ParseEvent(words, event);
            if (ok)
                scenario.timeline.push_back(event);
        } else {
            ok = false;
        }
        if (!ok && errors)
            errors->push_back(line);
    }
    // TakeWork stops at the first event that is not yet due, so the timeline must be in time
    // order. The stable sort keeps events with equal times in the order of the file.
    std::stable_sort(scenario.timeline.begin(), scenario.timeline.end(),
                     [](const ScenarioEvent& a, const ScenarioEvent& b) { return a.atMs < b.atMs; });
    return scenario;
}
