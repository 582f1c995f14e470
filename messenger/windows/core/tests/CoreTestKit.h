// Fakes of the windows' side for the window-free decisions: a list over the records (sorted as
// the list control sorts its items), the friends window, the lobby link, the session, the
// prompts and personconfig.ini. Each records what it was asked to do.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ContactPrompts.h"
#include "FriendEntryList.h"
#include "FriendsEvents.h"
#include "NameTables.h"
#include "PersonConfig.h"

// Keeps two things in step: the records, and the serials in the order their items stand. Adding,
// removing and clearing must change both, because Sort and Shown dereference the result of
// FindBySerial without a null check.
class CFakeList : public IFriendList
{
public:
    explicit CFakeList(const char* group) : m_group(group) {}
    const std::string& GroupName() const override { return m_group; }
    bool AddEntry(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                  int32_t faceId, const std::string& genderText, int32_t online) override
    {
        FriendEntry* entry = records.Add(account, nickname, userId, experience, faceId, genderText, online);
        // A refused add, such as an account already present, returns null and must leave order
        // alone, or the list would show an item with no record.
        if (entry)
            order.push_back(entry->serial);
        return entry != nullptr;
    }
    // Takes faceId before experience, the reverse of AddEntry. Both are int32_t, so swapped
    // arguments would compile unnoticed. An item whose nickname or online state changes keeps its
    // place until Sort is called.
    void UpdateEntry(const std::string& account, const std::string& nickname, int32_t userId, int32_t faceId,
                     int32_t experience, uint16_t gameId, uint16_t roomId, int32_t online, bool full) override
    {
        records.Update(account, nickname, userId, faceId, experience, gameId, roomId, online, full, names);
    }
    bool RemoveEntry(const std::string& account) override
    {
        const FriendEntry* entry = records.Find(account);
        if (!entry)
            return false;
        // The serial is read while the record still exists, since entry must not be used once
        // records.Remove has run. The find needs no check for end() as long as each record has its
        // serial in order.
        order.erase(std::find(order.begin(), order.end(), entry->serial));
        return records.Remove(account);
    }
    void RemoveAll() override
    {
        records.Clear();
        order.clear();
    }
    void Sort() override
    {
        ++sorts;
        // Positions come from a copy because stable_sort moves the serials in order while the
        // comparison runs. With before = {3, 1, 5}, position(5) stays 2 throughout.
        std::vector<int32_t> before = order;
        auto position = [&](int32_t serial) {
            return static_cast<int>(std::find(before.begin(), before.end(), serial) - before.begin());
        };
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            const FriendEntry& ea = *records.FindBySerial(a);
            const FriendEntry& eb = *records.FindBySerial(b);
            // A negative result means a stands before b. The earlier positions are handed in as
            // well, so that items with equal text can be told apart by where they stood.
            return CompareFriendItems(ItemDataOf(ea), ea.nickname, position(a), ItemDataOf(eb), eb.nickname,
                                      position(b)) < 0;
        });
    }
    void Refresh() override { ++refreshes; }
    const FriendEntry* FindEntry(const std::string& account) const override { return records.Find(account); }
    int GetCount() const override { return records.Count(); }
    int GetOnlineCount() const override { return records.OnlineCount(); }
    const std::deque<FriendEntry>& Entries() const override { return records.Entries(); }

    // The nicknames in the order the items stand.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> nicknames;
        for (int32_t serial : order)
            nicknames.push_back(records.FindBySerial(serial)->nickname);
        return nicknames;
    }
    // Adds accounts made of the group name and a number, with nicknames n0, n1 and so on and user
    // ids from 0. A second call starts at 0 again, so accounts still in the list are refused and
    // only numbers beyond them are added.
    void Fill(int count, int32_t online = 0)
    {
        for (int i = 0; i < count; ++i)
            AddEntry(m_group + std::to_string(i), "n" + std::to_string(i), i, 0, 0, "1", online);
    }

    // Open to the tests, which can look at a record directly. Changing it here bypasses order, so
    // adds and removals belong in the methods above.
    CFriendEntryList records;
    CNameTables names;
    std::vector<int32_t> order;
    int sorts = 0;
    int refreshes = 0;

private:
    std::string m_group;
};

// Calls go into one log so that a test can check their order across kinds, for example the timer
// before the repaint. Captions stay out of that log: only the last text for each group is kept.
struct CFakeView : IFriendsWindowView
{
    void SetReconnectTimer(bool running) override { calls.push_back(running ? "timer on" : "timer off"); }
    void RepaintOwnPanel() override { calls.push_back("repaint"); }
    void SetGroupCaption(FriendsGroup group, const std::string& text) override { captions[group] = text; }
    void DeleteNotices() override { calls.push_back("delete notices"); }
    void ShowDuplicateLoginBox() override { calls.push_back("duplicate login box"); }
    void PlayEventSound(const char* name) override { calls.push_back(std::string("sound ") + name); }
    std::vector<std::string> calls;
    std::string captions[kGroupCount];
};

struct CFakeLink : ILobbyLink
{
    void Send(uint32_t code, const void* data, uint32_t size) override
    {
        // The bytes are copied during the call, so a test can still read them after the sender's
        // own buffer is gone. They are kept raw, and tests pick out fields by offset.
        const auto* bytes = static_cast<const uint8_t*>(data);
        sent.push_back({code, std::vector<uint8_t>(bytes, bytes + size)});
    }
    // The codes sent, in order.
    std::vector<uint32_t> Codes() const
    {
        std::vector<uint32_t> codes;
        for (const auto& record : sent)
            codes.push_back(record.first);
        return codes;
    }
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> sent;
};

// Every operation as one line, e.g. "unsubscribe bob 好友".
struct CFakeSession : IReconnectingSession
{
    tagOwnPlace OwnPlace() const override { return own; }
    bool IsConnected() const override { return connected; }
    uint32_t ConnectTick() const override { return connectTick; }
    bool IsInitialised() const override { return initialised; }
    bool IsSessionThreadRunning() const override { return threadRunning; }
    // Reports success but leaves connected, initialised and threadRunning as they are. A test that
    // needs the session to look started or connected afterwards sets those fields itself.
    bool StartSession() override
    {
        calls.push_back("start");
        return true;
    }
    void AddFriend(const std::string& account, const std::string& requestText, const std::string& nickname,
                   int32_t userId, int32_t experience, int32_t faceId, const std::string& genderText) override
    {
        // The request text stands in brackets, so an empty one still shows: account bob, nickname
        // Bob, user id 11 and gender "1" with zeros elsewhere gives "add bob [] Bob 11 0 0 1".
        calls.push_back("add " + account + " [" + requestText + "] " + nickname + " " + std::to_string(userId) + " " +
                        std::to_string(experience) + " " + std::to_string(faceId) + " " + genderText);
    }
    void AcceptFriendRequest(const std::string& account) override { calls.push_back("accept " + account); }
    void RemoveFriend(const std::string& account) override { calls.push_back("remove " + account); }
    void UnsubscribeFriend(const std::string& account, const std::string& listName) override
    {
        calls.push_back("unsubscribe " + account + " " + listName);
    }
    void RenameFriend(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                      int32_t faceId, const std::string& genderText) override
    {
        calls.push_back("rename " + account + " " + nickname + " " + std::to_string(userId) + " " +
                        std::to_string(experience) + " " + std::to_string(faceId) + " " + genderText);
    }
    void MoveToBlacklist(const std::string& account) override { calls.push_back("blacklist " + account); }
    void SendGameNotice(const std::string& account, const std::string& inviterNickname, int32_t userId,
                        int32_t seatHint, uint16_t gameId, uint16_t roomId) override
    {
        calls.push_back("notice " + account + " " + inviterNickname + " " + std::to_string(userId) + " " +
                        std::to_string(seatHint) + " " + std::to_string(gameId) + " " + std::to_string(roomId));
    }
    void FetchVCard(const std::string& account) override { calls.push_back("vcard " + account); }

    tagOwnPlace own;
    // The defaults describe a connected, initialised session whose thread is not running. Tests
    // change only the fields their case depends on.
    bool connected = true;
    bool initialised = true;
    bool threadRunning = false;
    uint32_t connectTick = 0;
    std::vector<std::string> calls;
};

// Answers each prompt as told; records "confirm TITLE|TEXT", "notice TITLE|TEXT", "ask NICKNAME".
struct CFakePrompts : IContactPrompts
{
    bool Confirm(const std::string& title, const std::string& text) override
    {
        shown.push_back("confirm " + title + "|" + text);
        return answer;
    }
    void Notice(const std::string& title, const std::string& text) override
    {
        shown.push_back("notice " + title + "|" + text);
    }
    // The text is filled in even when the answer is false, so the caller has to go by the return
    // value. Confirm uses the same answer, so one flag decides both prompts within a test.
    bool AskFriendRequest(const FriendEntry& contact, std::string& text) override
    {
        shown.push_back("ask " + contact.nickname);
        text = requestText;
        return answer;
    }
    bool answer = true;
    std::string requestText = "hello";
    std::vector<std::string> shown;
};

// personconfig.ini as a map; `opens` says whether the file opens for reading.
struct CFakePersonFile : IPersonConfigFile
{
    std::string ReadString(const char* section, const char* key, const char* fallback, unsigned bufferBytes) override
    {
        const auto found = values.find(std::string(section) + "/" + key);
        const std::string value = found == values.end() ? fallback : found->second;
        // Leaves room for a terminator, as reading into a buffer of that size would: with
        // bufferBytes 4, "hello" comes back as "hel". The fallback is cut in the same way.
        return value.substr(0, bufferBytes - 1);
    }
    bool WriteString(const char* section, const char* key, const char* value) override
    {
        // The value can be read back at once through ReadString, while writes keeps the order and
        // any repeats that the map would hide.
        values[std::string(section) + "/" + key] = value;
        writes.push_back(std::string(section) + "/" + key + "=" + value);
        return true;
    }
    bool OpensForReading() override { return opens; }
    bool CreateEmpty() override
    {
        // The attempt is logged even when creation fails. On success OpensForReading turns true,
        // so a caller that creates the file and then tests it again sees the change.
        writes.push_back("create");
        opens = creatable;
        return creatable;
    }
    bool opens = true;
    bool creatable = true;
    std::map<std::string, std::string> values;
    std::vector<std::string> writes;
};

// The friends window's event handlers over the fakes, installed in a dispatcher.
struct CEventsFixture
{
    // Members are constructed in the order declared, so link must stand before reporter, and the
    // lists, view, reporter, session and config before events, which is built from them.
    CFakeList friends{"好友"}, strangers{"陌生人"}, blacklist{"黑名单"};
    CFakeView view;
    CFakeLink link;
    CLobbyReporter reporter{link};
    CFakeSession session;
    tagMessengerConfig config;
    CFriendsEvents events{friends, strangers, blacklist, view, reporter, session, config};
    CSdkEventDispatcher dispatcher;
    // Installing here means a test can dispatch its first event right after creating the fixture.
    CEventsFixture() { events.Install(dispatcher); }
};
