/*
 * Stands in for the surroundings of the card table, so that tests can drive the round logic and
 * read back what it asked for. A test packs a server record into bytes with a builder, passes it
 * through Table to the controller and then inspects the host's fields. Calls from the controller
 * either update those fields or are answered from them, so seats, own chair and clock must be set
 * before the command that reads them. The logs keep growing across commands, and the sent actions
 * can be taken out between steps.
 */
#pragma once
// A table host that records what the round logic does, and builders for the server's records.
#include "CardButtons.h"
#include "CardTableController.h"
#include "CardTableHost.h"
#include "CardTableRecords.h"

#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cardtable_test {

// The rank fills the low four bits and the suit marker the high ones: S(10) is 0x1A and B(7) is
// 0x27. Ranks must stay below 16 or they would run into the marker.
constexpr uint8_t S(int rank) { return static_cast<uint8_t>(0x10 | rank); }  // 一..十
constexpr uint8_t B(int rank) { return static_cast<uint8_t>(0x20 | rank); }  // 壹..拾

// One outgoing action flattened into comparable fields, so a test can check a whole vector of them
// with a single equality.
struct Sent
{
    uint16_t code;
    uint8_t param, card, card2, card3;
    uint32_t serial;
    bool operator==(const Sent& o) const
    {
        return code == o.code && param == o.param && card == o.card && card2 == o.card2 && card3 == o.card3 &&
               serial == o.serial;
    }
};

// Prints the cards as decimal numbers, so S(5), which is 0x15, appears as 21.
inline std::string Describe(const std::vector<Sent>& sent)
{
    std::string text = "[";
    for (const Sent& s : sent)
        text += " {" + std::to_string(s.code) + "," + std::to_string(s.param) + "," + std::to_string(s.card) + "," +
                std::to_string(s.card2) + "," + std::to_string(s.card3) + ",#" + std::to_string(s.serial) + "}";
    return text + " ]";
}

struct ButtonState
{
    bool shown = false;
    // Starts true because the map creates entries on first access: a button that was never enabled
    // or disabled explicitly counts as enabled.
    bool enabled = true;
};

class CRecordingHost : public ICardTableHost
{
public:
    void SendTableData(uint16_t sub, const void* data, uint16_t size) override
    {
        // Zeroed first, so a packet with another sub-command or size still adds an entry, all
        // zeros, and raises badSends. The length of sent therefore equals the number of calls
        // since it was last emptied.
        tagCardAction action{};
        if (sub == CARD_CS_ACTION && size == sizeof action)
            std::memcpy(&action, data, sizeof action);
        else
            badSends++;
        sent.push_back({action.code, action.param, action.card, action.card2, action.card3, action.serial});
    }
    void SendUserReady() override { readyCount++; }
    void PlayTableSound(const char* name) override { sounds.push_back(name); }
    bool GetPlayer(uint16_t chair, tagCardPlayer& out) override
    {
        // The range check must come before the array access. On false, out keeps whatever the
        // caller had in it.
        if (chair >= 3 || !players[chair])
            return false;
        out = *players[chair];
        return true;
    }
    uint16_t GetMeChairID() override { return me; }
    bool IsWatchMode() override { return watching; }
    bool IsWatchAllowed() override { return watchAllowed; }
    uint16_t GetGameGenre() override { return genre; }
    void SetGameStatus(uint8_t status) override { frameStatus = status; }
    void InsertStyledString(const char* text, uint32_t) override { chat.push_back(std::string("*") + text); }
    void InsertGeneralString(const char* text, uint32_t) override { chat.push_back(text); }
    void KillGameTimer(unsigned id) override { killedTimers.push_back(id); }
    void CloseMainWindow() override { closed++; }
    void ShowMessage(const char* text) override { messages.push_back(text); }
    void FlashIfInBackground() override { flashes++; }
    uint32_t Now() override { return now; }
    void ShowStartButton(bool show) override { buttons[IDC_CARD_START].shown = show; }
    void ShowAutoPlayButtons(bool autoPlayOn) override
    {
        // The two buttons exclude each other: exactly one of them is shown after this call.
        buttons[IDC_CARD_AUTO_ON].shown = !autoPlayOn;
        buttons[IDC_CARD_AUTO_OFF].shown = autoPlayOn;
    }
    void ShowActionButton(uint16_t action, bool show) override { buttons[CardActionButton(action)].shown = show; }
    void EnableActionButton(uint16_t action, bool enable) override
    {
        buttons[CardActionButton(action)].enabled = enable;
    }
    void HideAllButtons() override
    {
        // Clears visibility alone; the enabled flags survive, so a button shown again later keeps
        // its last enabled state.
        for (unsigned id : kCardButtons)
            buttons[id].shown = false;
    }
    void SetViewAutoPlay(bool on) override { viewAutoPlay = on; }
    void RedrawView() override { redraws++; }
    void UpdateView() override { updates++; }
    void ShowMeldChoice() override
    {
        // Counts every opening and is not lowered by hiding, which lets a test tell a popup that
        // was opened and closed from one that never appeared.
        popupShown++;
        popupVisible = true;
    }
    void HideMeldChoice() override { popupVisible = false; }

    // Fills a chair from 0 to 2, replacing any earlier player there. User ids follow the chair, so
    // chair 2 gets 1002.
    void Seat(uint16_t chair, bool male, const char* name, uint8_t status = 0)
    {
        tagCardPlayer player;
        player.male = male;
        player.userId = 1000 + chair;
        CopyNickname(player.name, name, 32);
        player.chair = chair;
        player.status = status;
        players[chair] = player;
    }
    bool Shown(unsigned id) { return buttons[id].shown; }
    // Swaps the log with an empty vector, so the next call returns just what was sent in between.
    // badSends is not reset.
    std::vector<Sent> TakeSent()
    {
        std::vector<Sent> out;
        out.swap(sent);
        return out;
    }

    std::vector<Sent> sent;
    int badSends = 0;
    int readyCount = 0;
    std::vector<std::string> sounds;
    // An empty optional is a free chair, for which GetPlayer returns false.
    std::optional<tagCardPlayer> players[3];
    uint16_t me = 0;
    bool watching = false;
    bool watchAllowed = false;
    uint16_t genre = 1;
    // No uint8_t status can be -1, so this value means SetGameStatus has not been called.
    int frameStatus = -1;
    std::vector<std::string> chat;
    std::vector<unsigned> killedTimers;
    int closed = 0;
    std::vector<std::string> messages;
    int flashes = 0;
    // Time stands still until a test changes this field, which makes timing checks repeatable.
    uint32_t now = 5000;
    std::map<unsigned, ButtonState> buttons;
    bool viewAutoPlay = false;
    int redraws = 0;
    int updates = 0;
    int popupShown = 0;
    bool popupVisible = false;
};

// ---- server records ----------------------------------------------------------------------------

template <typename Record>
std::vector<uint8_t> Bytes(const Record& record)
{
    // Copies the record's memory as it lies, including any padding, so Record must be trivially
    // copyable.
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

inline tagCardListImage ListImage(std::initializer_list<uint8_t> cards)
{
    // Zeroing matters because count doubles as the write index: it starts at 0 and ends as the
    // number of cards given. The list must fit the image's array.
    tagCardListImage image{};
    image.header = 0xDEADBEEF;  // the sender's object header means nothing here
    for (uint8_t card : cards)
        image.cards[image.count++] = card;
    return image;
}

inline std::vector<uint8_t> RoundStart(uint8_t banker, std::initializer_list<uint8_t> hand, uint8_t wall = 40)
{
    tagCardRoundStart record{};
    record.wallCount = wall;
    for (uint8_t card : hand)
        record.cards[record.dealtCount++] = card;
    record.banker = banker;
    return Bytes(record);
}

// The default wall of 39 is one less than RoundStart's 40.
inline std::vector<uint8_t> Action(uint8_t chair, uint16_t code, uint8_t card, uint8_t next, uint32_t serial,
                                   uint8_t param = 1, uint8_t wall = 39)
{
    tagCardServerAction record{};
    record.wallCount = wall;
    record.chair = chair;
    record.code = code;
    record.param = param;
    record.card = card;
    record.nextChair = next;
    record.serial = serial;
    return Bytes(record);
}

// Records are laid end to end with no count in front, so their number follows from the byte size
// alone. An empty list gives an empty vector.
inline std::vector<uint8_t> Melds(std::initializer_list<std::pair<uint8_t, tagCardMeld>> melds)
{
    std::vector<uint8_t> bytes;
    for (const auto& entry : melds) {
        tagCardMeldRecord record{entry.first, entry.second};
        const auto one = Bytes(record);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

inline tagCardMeld MeldOf(uint16_t kind, uint8_t xi, std::initializer_list<uint8_t> cards, uint8_t param = 0)
{
    tagCardMeld meld;
    meld.kind = kind;
    meld.xi = xi;
    meld.param = param;
    int k = 0;
    for (uint8_t card : cards)
        meld.cards[k++] = CCardCode(card);
    // The first card listed counts as the taken one, so the order of the list matters to tests
    // that look at it.
    meld.takenCard = meld.cards[0];
    return meld;
}

// A running round's snapshot: the own chair holds `hand`, chair `current` is to move.
inline tagCardScenePlay ScenePlay(uint8_t own, uint8_t current, uint8_t banker, std::initializer_list<uint8_t> hand)
{
    tagCardScenePlay scene{};
    scene.settings = {2, 0, 5};
    scene.ownChair = own;
    scene.wallCount = 30;
    scene.currentChair = current;
    scene.ownHand = ListImage(hand);
    // Only the own chair gets its true card count; the others get 17. With own 1 and two cards in
    // hand the counts are 17, 2, 17.
    for (uint8_t chair = 0; chair < 3; ++chair)
        scene.handCounts[chair] = chair == own ? static_cast<uint8_t>(scene.ownHand.count) : 17;
    scene.banker = banker;
    scene.phase = CCardRules::PHASE_ACT;
    return scene;
}

inline tagCardSceneFree SceneFree(uint32_t baseXi = 3, uint32_t bankerBonus = 4)
{
    tagCardSceneFree scene{};
    scene.settings = {baseXi, 9, bankerBonus};
    return scene;
}

// A table: the round logic over a recording host.
struct Table
{
    // Must be declared before the controller, which is built with a reference to it: members are
    // constructed in this order and destroyed in reverse.
    CRecordingHost host;
    CCardTableController table{host};

    // The size is narrowed to 16 bits, so a record must stay below 65536 bytes.
    bool Command(uint16_t sub, const std::vector<uint8_t>& bytes)
    {
        return table.OnTableCommand(sub, bytes.data(), static_cast<uint16_t>(bytes.size()));
    }
    template <typename Record>
    bool Snapshot(uint8_t status, const Record& record, bool watcher = false)
    {
        const auto bytes = Bytes(record);
        return table.OnTableSnapshot(status, watcher, bytes.data(), static_cast<uint16_t>(bytes.size()));
    }
    // Gives the live rules by reference, so a test can both inspect the state and change it
    // between commands.
    CCardRules& Rules() { return table.rules; }
};

}  // namespace cardtable_test
