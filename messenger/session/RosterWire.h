// The stanzas the friend roster sends; the session implements it over the gloox client.
#pragma once
#include <string>
#include <vector>

class IRosterWire
{
public:
    enum Presence
    {
        Subscribe,
        Subscribed,
        Unsubscribe,
        Unsubscribed
    };

    virtual ~IRosterWire() = default;
    // A roster set adding or changing one item with this name and these groups.
    virtual void SendRosterItem(const std::string& bareJid, const std::string& name,
                                const std::vector<std::string>& groups) = 0;
    // A roster set with the item's subscription "remove" (or the system's own "removemylist").
    virtual void SendRosterRemove(const std::string& bareJid, const std::string& subscription) = 0;
    // A subscription presence to the bare JID; an empty status is left out.
    virtual void SendSubscription(const std::string& bareJid, Presence type, const std::string& status) = 0;
};
