// The friends window as the window-free handlers' tests see it: lists over the records, sorted as
// the list control sorts its items, a view that records what it was asked, and a lobby link
// that records every record sent.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FriendEntryList.h"
#include "FriendList.h"
#include "FriendsEvents.h"
#include "LobbyBridge.h"

// A list over the window-free records, sorted as the list control sorts its items.
class CFakeList : public IFriendList
{
public:
    explicit CFakeList(const char* group) : m_group(group) {}
    const std::string& GroupName() const override { return m_group; }
    bool AddEntry(const std::string& account, const std::string& nickname, int32_t userId, int32_t experience,
                  int32_t faceId, const std::string& genderText, int32_t online) override
    {
        FriendEntry* entry = records.Add(account, nickname, userId, experience, faceId, genderText, online);
        // The new item goes to the end, where it stays until Sort is called. A refused add returns
        // null and leaves order unchanged.
        if (entry)
            order.push_back(entry->serial);
        return entry != nullptr;
    }
    bool RemoveEntry(const std::string& account) override { return records.Remove(account); }
    void RemoveAll() override { records.Clear(); }
    void Sort() override
    {
        ++sorts;
        // The comparison needs the positions from before the sort, and order itself is being
        // rearranged while it runs, so they are looked up in a copy.
        std::vector<int32_t> before = order;
        auto position = [&](int32_t serial) {
            return static_cast<int>(std::find(before.begin(), before.end(), serial) - before.begin());
        };
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            const FriendEntry& ea = *records.FindBySerial(a);
            const FriendEntry& eb = *records.FindBySerial(b);
            // Less than 0 means a goes first. A result of 0 must give false, since stable_sort
            // requires a strict order.
            return CompareFriendItems(ItemDataOf(ea), ea.nickname, position(a), ItemDataOf(eb), eb.nickname,
                                      position(b)) < 0;
        });
    }
    const FriendEntry* FindEntry(const std::string& account) const override { return records.Find(account); }
    int GetCount() const override { return records.Count(); }
    int GetOnlineCount() const override { return records.OnlineCount(); }
    const std::deque<FriendEntry>& Entries() const override { return records.Entries(); }

    // Gives the nicknames in item order, which is the order of adding until Sort has run. Each
    // serial in order must still have its record, as the lookup is dereferenced unchecked.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (int32_t serial : order)
            names.push_back(records.FindBySerial(serial)->nickname);
        return names;
    }

    CFriendEntryList records;
    std::vector<int32_t> order;
    // Counts the calls to Sort, so a test can tell a list that was sorted from one that merely
    // happens to be in order.
    int sorts = 0;

private:
    std::string m_group;
};

struct CFakeView : IFriendsWindowView
{
    // Timer changes and repaints are kept apart, so a test can check how many there were and the
    // timer's sequence, but not which of the two came first.
    void SetReconnectTimer(bool running) override { timer.push_back(running); }
    void RepaintOwnPanel() override { ++repaints; }
    void SetGroupCaption(FriendsGroup group, const std::string& text) override { captions[group] = text; }
    std::vector<bool> timer;
    int repaints = 0;
    // Holds the latest caption for each group; an empty string means that none was set, or that an
    // empty one was.
    std::string captions[kGroupCount];
};

struct CFakeLink : ILobbyLink
{
    void Send(uint32_t code, const void* data, uint32_t size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        // Copies the record, so it stays readable after the sender's buffer is gone.
        sent.push_back({code, std::vector<uint8_t>(bytes, bytes + size)});
    }
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> sent;
};
