#pragma once

// A recording frame and view for the round's scripted tests, and builders of server records.
// Every effect becomes one line of text, so a script can list what it expects in order.

#include "IRoundFrame.h"
#include "IRoundView.h"
#include "TileRecords.h"
#include "TileRound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Pads to two digits, so 5 becomes "05" and matches the way tiles are written in the scripts. Up
// to seven digits fit in the buffer beside the terminator.
inline std::string Hex(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof(text), "%02x", value);
    return text;
}

inline std::string JoinTiles(const DisplayTiles& tiles)
{
    // The blank goes in front of each tile but the first: 0x11 and 0x02 give "11 02". An empty
    // list gives an empty text, which shows in the log as "[]".
    std::string out;
    for (uint8_t tile : tiles)
        out += (out.empty() ? "" : " ") + Hex(tile);
    return out;
}

class CRoundRecorder : public IRoundFrame, public IRoundView
{
public:
    std::vector<std::string> log;
    // From here to genre and userStatus are the answers the round gets from the frame; a test
    // changes them before it feeds an event.
    uint16_t ownChair = 0;
    bool watcher = false;
    bool randomSeat = false;
    uint16_t genre = 1;
    uint8_t userStatus = 1;
    // The frame refuses to send discards while this is set.
    bool failDiscards = false;
    // Set by ShowActions and ShowListenOnly and reset by HideActions, so IsActionPanelVisible
    // reflects the calls made so far. A test may also set it directly.
    bool panelVisible = false;
    std::string names[4] = {"east", "south", "west", "north"};
    // Messages waiting for Deliver. The flag is true for an action, with its code and tile, and
    // false for a discard, whose code is an unused 0.
    std::deque<std::pair<bool, std::pair<uint32_t, uint8_t>>> posted;

    void Add(std::string line) { log.push_back(std::move(line)); }

    // IRoundFrame
    uint16_t GetMeChairID() override { return ownChair; }
    bool IsWatchMode() override { return watcher; }
    bool IsRandomSitDown() override { return randomSeat; }
    uint16_t GetGameGenre() override { return genre; }
    bool GetNickname(uint16_t chair, std::string& name) override
    {
        // The bound keeps the index inside the four names; a higher chair counts as empty and also
        // blanks the caller's string.
        name = chair < 4 ? names[chair] : "";
        return chair < 4;
    }
    // The chair is ignored, so a changed status applies to all chairs at once.
    uint8_t GetUserStatus(uint16_t) override { return userStatus; }
    bool SendData(uint16_t sub, const void* data, uint16_t size) override
    {
        // The size is checked together with the sub-command, so the copy below cannot read past
        // the data. An action of another size falls through to the general line at the end, where
        // a script sees its number and size.
        if (sub == TILE_CS_ACTION && size == sizeof(tagTileAction)) {
            tagTileAction action;
            // Copied instead of cast, since the untyped buffer need not be aligned for the record.
            std::memcpy(&action, data, sizeof(action));
            Add("send 105 code=" + std::to_string(action.code) + " param=" + std::to_string(action.param) +
                " serial=" + std::to_string(action.serial) + " tile=" + Hex(action.tile));
            // The line is logged before the refusal, so a script sees the attempt as well. The
            // failure applies to discards only; other actions still go out while the flag is set.
            return !(failDiscards && action.code == TILE_ACT_DISCARD);
        }
        if (sub == TILE_CS_LISTEN && size == 1) {
            Add("send 107 chair=" + std::to_string(*static_cast<const uint8_t*>(data)));
            return true;
        }
        Add("send " + std::to_string(sub) + " size=" + std::to_string(size));
        return true;
    }
    bool SendUserReady() override
    {
        Add("ready");
        return true;
    }
    void SetGameTimer(uint16_t chair, uint32_t id, uint32_t seconds) override
    {
        Add("clock " + std::to_string(id) + " chair=" + std::to_string(chair) + " " + std::to_string(seconds));
    }
    void KillGameTimer(uint32_t id) override { Add("kill " + std::to_string(id)); }
    void PlayTileVoice(uint16_t chair, uint8_t tile) override
    {
        Add("tilevoice " + std::to_string(chair) + " " + Hex(tile));
    }
    void PlayVoice(uint16_t chair, const char* name) override { Add("voice " + std::to_string(chair) + " " + name); }
    void PlayFlowerVoice(uint16_t chair) override { Add("flowervoice " + std::to_string(chair)); }
    void PlayPlainSound(const char* name) override { Add(std::string("sound ") + name); }
    void InsertSystemString(const char* text) override { Add(std::string("system ") + text); }
    void InsertGeneralString(const char* text, uint32_t colour) override { Add("chat " + Hex(colour) + " " + text); }
    void PostAction(uint32_t code, uint8_t tile) override
    {
        // The log line marks when the round posted, and the queue entry is what Deliver later
        // hands back. Calling the round from here would run its handler inside the current one,
        // which the real message loop does not do.
        Add("post action " + std::to_string(code) + " " + Hex(tile));
        posted.push_back({true, {code, tile}});
    }
    void PostDiscard(uint8_t tile) override
    {
        Add("post discard " + Hex(tile));
        posted.push_back({false, {0, tile}});
    }
    void FlashWindow() override { Add("flash"); }
    void SetReplayPeriod(uint32_t ms) override { Add("pace " + std::to_string(ms)); }
    void StartIdleWatch(uint32_t ms) override { Add("idle " + std::to_string(ms)); }
    void KillIdleWatch() override { Add("kill idle"); }
    void ClearRoundEndValues() override { Add("clear frame values"); }
    // Leaves no line, so a script can neither expect nor rule out this call.
    void ClearChowChoice() override {}

    // IRoundView
    void ClearSeat(int seat) override { Add("clear seat " + std::to_string(seat)); }
    void SetShownHand(int seat, const DisplayTiles& tiles) override
    {
        Add("shown " + std::to_string(seat) + " [" + JoinTiles(tiles) + "]");
    }
    void AddDiscard(int seat, uint8_t tile) override { Add("discard row " + std::to_string(seat) + " + " + Hex(tile)); }
    void RemoveNewestDiscard(int seat) override { Add("discard row " + std::to_string(seat) + " -"); }
    void ClearDiscards(int seat) override { Add("discard row " + std::to_string(seat) + " clear"); }
    void SetFlowers(int seat, const DisplayTiles& tiles) override
    {
        Add("flowers " + std::to_string(seat) + " [" + JoinTiles(tiles) + "]");
    }
    void SetMeld(int seat, int slot, const DisplayTiles& tiles, bool faceUp, int claimed) override
    {
        // The slot, the face and the claimed position are all in the line, so a script has to
        // match the whole layout of the meld, for example "meld 2 slot 0 [11 11 11] up claimed 3".
        Add("meld " + std::to_string(seat) + " slot " + std::to_string(slot) + " [" + JoinTiles(tiles) + "] " +
            (faceUp ? "up" : "down") + " claimed " + std::to_string(claimed));
    }
    void SetWall(int seat, int head, int tail, int side) override
    {
        Add("wall " + std::to_string(seat) + " " + std::to_string(head) + "," + std::to_string(tail) + "," +
            std::to_string(side));
    }
    void SetHiddenCount(int seat, int count, bool drawn) override
    {
        Add("hidden " + std::to_string(seat) + " " + std::to_string(count) + (drawn ? " drawn" : ""));
    }
    void SetHiddenDrawn(int seat, bool drawn) override
    {
        Add("hidden " + std::to_string(seat) + (drawn ? " drawn on" : " drawn off"));
    }
    void SetOwnHand(const DisplayTiles& sorted, uint8_t current) override
    {
        Add("own [" + JoinTiles(sorted) + "] current " + Hex(current));
    }
    void EnableOwnHover(bool enable) override { Add(std::string("hover ") + (enable ? "on" : "off")); }
    void SetListenCandidates(const DisplayTiles& tiles) override { Add("listen tiles [" + JoinTiles(tiles) + "]"); }
    void SetPrompts(bool prompt, bool hourglass) override
    {
        // A bool prints as a number here, so a discard prompt without the hourglass reads "prompts
        // 1 0".
        Add("prompts " + std::to_string(prompt) + " " + std::to_string(hourglass));
    }
    void SetBankerChair(uint16_t chair) override { Add("banker " + std::to_string(chair)); }
    void SetLastDiscard(int seat, uint8_t tile) override
    {
        Add("last discard " + std::to_string(seat) + " " + Hex(tile));
    }
    void ClearLastDiscard() override { Add("last discard clear"); }
    void SetActionMark(int seat, uint16_t code) override
    {
        Add("mark " + std::to_string(seat) + " " + std::to_string(code));
    }
    void ClearActionMarks() override { Add("marks clear"); }
    void ShowActions(uint8_t tile, uint8_t mask, const DisplayTiles& kongs) override
    {
        panelVisible = true;
        Add("offer " + Hex(tile) + " mask " + std::to_string(mask) + " kongs [" + JoinTiles(kongs) + "]");
    }
    void HideActions() override
    {
        panelVisible = false;
        Add("hide actions");
    }
    bool IsActionPanelVisible() override { return panelVisible; }
    void ShowListenOnly() override
    {
        panelVisible = true;
        Add("panel listen only");
    }
    void EnablePanelListen(bool enable) override { Add(std::string("panel listen ") + (enable ? "on" : "off")); }
    void ShowStartButton(bool show) override { Add(std::string("start button ") + (show ? "on" : "off")); }
    void FocusStartButton() override { Add("start button focus"); }
    void ShowListenButton(bool show) override { Add(std::string("listen button ") + (show ? "on" : "off")); }
    void ShowAutoPlayButtons() override { Add("autoplay buttons"); }
    void SetAutoPlayButtons(bool on) override { Add(std::string("autoplay ") + (on ? "on" : "off")); }
    void ShowResult(const tagTileRoundResult& result, bool notWon) override
    {
        // Only the end kind and the won flag reach the log; the other fields of the result cannot
        // be checked through this line.
        Add("result kind " + std::to_string(result.endKind) + (notWon ? " not won" : " won"));
    }
    void HideResult() override { Add("hide result"); }
    void AddRoundScores(const int32_t scores[4]) override
    {
        Add("scores " + std::to_string(scores[0]) + " " + std::to_string(scores[1]) + " " + std::to_string(scores[2]) +
            " " + std::to_string(scores[3]));
    }
    void ShowScoreHistory() override { Add("score history"); }
    // Logs nothing, unlike Update, so immediate painting does not show in a script.
    void Redraw() override {}
    void Update() override { Add("update"); }
};

// The round, its recorder and a message loop for what the round posts to the dialog.
class RoundTest : public ::testing::Test
{
protected:
    // Declared before the round, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the recorder outlives the round. It is passed twice because it
    // serves as both frame and view.
    CRoundRecorder rec;
    CTileRound round{rec, rec};

    void Deliver()
    {
        // Runs until the queue is empty, because a handler may post again. Each message is copied
        // and taken off before its handler runs, so whatever that handler posts joins the end and
        // is delivered in this same loop.
        while (!rec.posted.empty()) {
            const auto message = rec.posted.front();
            rec.posted.pop_front();
            if (message.first)
                round.OnAction(message.second.first, message.second.second);
            else
                round.OnDiscard(message.second.second);
        }
    }
    template <typename Record>
    bool Feed(uint16_t sub, const Record& record)
    {
        // Only lines from this event and its posted messages remain afterwards, so a script has to
        // check the log before it feeds the next event.
        rec.log.clear();
        // The answer is kept before Deliver runs: it says whether the round accepted the record,
        // whatever the posted messages do later. The size is that of the record type, so this
        // suits fixed-size records.
        const bool accepted = round.OnTableCommand(sub, &record, sizeof(record));
        Deliver();
        return accepted;
    }
    // For payloads whose length varies, such as the bytes from MeldsRecord. Passed to Feed, a
    // vector would send the bytes of the vector object and not its elements.
    bool FeedBytes(uint16_t sub, const std::vector<uint8_t>& bytes)
    {
        rec.log.clear();
        const bool accepted = round.OnTableCommand(sub, bytes.data(), bytes.size());
        Deliver();
        return accepted;
    }
    bool Turn()
    {
        rec.log.clear();
        // The turn command carries no payload, hence the null pointer and size 0.
        const bool accepted = round.OnTableCommand(TILE_SC_TURN, nullptr, 0);
        Deliver();
        return accepted;
    }
    // The id comes last here, while SetGameTimer takes it before the seconds. Both are uint32_t,
    // so swapped arguments would compile without a warning.
    void Tick(uint16_t chair, uint32_t seconds, uint32_t id)
    {
        rec.log.clear();
        round.OnClockTick(chair, seconds, id);
        Deliver();
    }
    // Enters the round as if the dialog's message had already arrived, so the press itself leaves
    // no "post action" line; only actions that the round posts in turn do.
    void Press(uint32_t code, uint8_t tile = 0)
    {
        rec.log.clear();
        round.OnAction(code, tile);
        Deliver();
    }
    void Discard(uint8_t tile)
    {
        rec.log.clear();
        round.OnDiscard(tile);
        Deliver();
    }

    // Every expected line appears in the log, in this order.
    void ExpectInOrder(std::initializer_list<std::string> expected)
    {
        // Matches a subsequence, so other lines may lie between the expected ones. Each search
        // starts behind the last match: with a, b, c logged and a, c expected, at goes from 0 to 1
        // and then to 3. A line expected twice must therefore be logged twice.
        size_t at = 0;
        for (const std::string& line : expected) {
            size_t found = at;
            while (found < rec.log.size() && rec.log[found] != line)
                ++found;
            // A failed ASSERT leaves this helper but not the test that called it, which runs on
            // after the failure.
            ASSERT_LT(found, rec.log.size())
                << "got no \"" << line << "\" after line " << at << ", expected it in order; log:\n"
                << Dump();
            at = found + 1;
        }
    }
    void ExpectAbsent(std::initializer_list<std::string> lines)
    {
        // Compares whole lines, so "clock 5" would not catch "clock 5 chair=0 10". To rule out
        // every line of a kind, check that Lines returns nothing for the prefix.
        for (const std::string& line : lines) {
            for (const std::string& logged : rec.log)
                EXPECT_NE(logged, line) << "got \"" << line << "\", expected none; log:\n" << Dump();
        }
    }
    // Lines that start with the prefix, in order.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& line : rec.log) {
            // A line shorter than the prefix compares as different and does not throw. An empty
            // prefix returns the whole log.
            if (line.compare(0, prefix.size(), prefix) == 0)
                out.push_back(line);
        }
        return out;
    }
    std::string Dump() const
    {
        std::string out;
        for (const std::string& line : rec.log)
            out += "  " + line + "\n";
        return out;
    }
};

inline tagTileListImage ListImage(std::initializer_list<uint8_t> tiles)
{
    tagTileListImage image = {};
    // The count serves as the next free index and ends as the length, so the caller must not name
    // more tiles than the image has slots.
    for (uint8_t tile : tiles)
        image.tiles[image.count++] = tile;
    return image;
}

inline tagTileRoundStart RoundStartRecord(uint8_t banker, std::initializer_list<uint8_t> hand, uint8_t wallLeft = 91,
                                          uint8_t die1 = 3, uint8_t die2 = 4)
{
    // Zeroed first, so that any field not set below has the same value in each run. The wall count
    // is taken as given and not worked out from the hand.
    tagTileRoundStart record = {};
    record.die1 = die1;
    record.die2 = die2;
    record.wallLeft = wallLeft;
    record.hand = ListImage(hand);
    record.banker = banker;
    record.roundWind = 0x41;
    return record;
}

inline tagTileDraw DrawRecord(uint8_t chair, uint8_t tile, uint8_t wallLeft, uint32_t serial)
{
    tagTileDraw record = {};
    record.wallLeft = wallLeft;
    record.chair = chair;
    record.serial = serial;
    record.tile = tile;
    return record;
}

inline tagTileHand HandRecord(uint8_t chair, std::initializer_list<uint8_t> tiles, uint8_t wallLeft, uint32_t serial)
{
    tagTileHand record = {};
    record.wallLeft = wallLeft;
    record.chair = chair;
    record.serial = serial;
    record.tiles = ListImage(tiles);
    return record;
}

inline tagTileFlower FlowerRecord(uint8_t chair, std::initializer_list<uint8_t> flowers)
{
    tagTileFlower record = {};
    record.chair = chair;
    record.flowers = ListImage(flowers);
    return record;
}

inline tagTileActionNotice ActionRecord(uint8_t chair, uint16_t code, uint8_t param, uint8_t tile, uint8_t next,
                                        uint32_t serial, uint8_t wallLeft = 80)
{
    tagTileActionNotice record = {};
    record.wallLeft = wallLeft;
    record.chair = chair;
    record.code = code;
    record.param = param;
    record.tile = tile;
    // For TILE_ACT_HU the rules feed does not apply this chair or the wall count, as a win returns
    // before them.
    record.nextChair = next;
    record.serial = serial;
    return record;
}

inline tagTileRoundResult ResultRecord(uint8_t endKind, std::initializer_list<uint8_t> winners)
{
    // The hands start out zeroed and stay empty, so feeding this record also empties the engine's
    // hands unless the test fills them in.
    tagTileRoundResult record = {};
    record.endKind = endKind;
    // The values are taken in chair order: {0, 1} marks chair 1, and chairs left out keep 0. More
    // than four values would run past the chairs.
    int chair = 0;
    for (uint8_t winner : winners)
        record.winner[chair++] = winner;
    return record;
}

inline std::vector<uint8_t> MeldsRecord(std::initializer_list<tagTileMeldRecord> melds)
{
    // The records are laid end to end with no count in front, so the number of melds follows from
    // the payload's size. An empty list gives a payload of size 0.
    std::vector<uint8_t> bytes;
    for (const tagTileMeldRecord& meld : melds) {
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&meld);
        bytes.insert(bytes.end(), raw, raw + sizeof(meld));
    }
    return bytes;
}

inline tagTileMeldRecord Meld(uint8_t chair, uint16_t kind, uint8_t param, uint8_t tile, uint8_t provider)
{
    tagTileMeldRecord record = {};
    record.chair = chair;
    record.meld.kind = kind;
    record.meld.param = param;
    record.meld.key = CTileCode(tile);
    record.meld.chair = provider;
    // Four places for a kong and three for any other kind, all filled with the same tile. This
    // suits pungs and kongs; the three different tiles of a chow are not built here.
    const int n = kind == CTileRules::kKong ? 4 : 3;
    for (int i = 0; i < n; ++i)
        record.meld.tiles[i] = CTileCode(tile);
    return record;
}
