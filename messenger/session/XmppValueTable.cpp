/*
 * Translates gloox's presence and message types and the roster's subscription texts into the
 * integers declared in the header, and sorts the subscription numbers by two separate rules.
 * Presence and message types outside the switches become 0, while an unknown subscription text is
 * reported by a false result and leaves the output value untouched.
 */
#include "XmppValueTable.h"

int32_t PresenceValue(gloox::Presence::PresenceType type)
{
    switch (type) {
    case gloox::Presence::Available:
        return 1;
    case gloox::Presence::Chat:
        return 2;
    case gloox::Presence::Away:
        return 3;
    case gloox::Presence::DND:
        return 4;
    case gloox::Presence::XA:
        return 5;
    case gloox::Presence::Unavailable:
        return 6;
    default:
        return 0;
    }
}

int32_t MessageSubtype(gloox::Message::MessageType type)
{
    switch (type) {
    case gloox::Message::Chat:
        return kMessageChat;
    case gloox::Message::Error:
        return kMessageError;
    case gloox::Message::Groupchat:
        return kMessageGroupchat;
    case gloox::Message::Headline:
        return kMessageHeadline;
    case gloox::Message::Normal:
        return kMessageNormal;
    default:
        return 0;
    }
}

bool SubscriptionValue(const std::string& subscription, bool ask, int32_t& value)
{
    struct Row
    {
        const char* text;
        int32_t plain;
        int32_t asked;
    };
    // "both" has no separate asked value, so a pending ask is ignored there: "to" with ask gives
    // 5, "both" with ask still gives 8.
    static const Row rows[] = {
        {"none", kSubscriptionNone, kSubscriptionNoneAsk},
        {"to", kSubscriptionTo, kSubscriptionToAsk},
        {"from", kSubscriptionFrom, kSubscriptionFromAsk},
        {"both", kSubscriptionBoth, kSubscriptionBoth},
    };
    for (const Row& row : rows) {
        if (subscription == row.text) {
            value = ask ? row.asked : row.plain;
            return true;
        }
    }
    return false;
}

bool IsFriendSubscription(int32_t subscription)
{
    // Not the same set as in IsOwnSideSubscribed: 7 counts only here and 5 only there, while 4 and
    // 8 count in both.
    return subscription == kSubscriptionBoth || subscription == kSubscriptionFromAsk || subscription == kSubscriptionTo;
}

bool IsOwnSideSubscribed(int32_t subscription)
{
    return subscription == kSubscriptionTo || subscription == kSubscriptionToAsk || subscription == kSubscriptionBoth;
}
