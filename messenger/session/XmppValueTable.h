// The one table between gloox 1.0's values and the numbers the session's events and rules
// carry (those of the 0.9 line the messenger was first written for).
#pragma once
#include <cstdint>
#include <string>

#include "BeginNativeHeaders.h"
#include <gloox/message.h>
#include <gloox/presence.h>
#include "EndNativeHeaders.h"

// Presence values: 1 available ... 6 unavailable; 0 for anything else (probe, error).
const int32_t kPresenceAvailable = 1;
const int32_t kPresenceUnavailable = 6;
int32_t PresenceValue(gloox::Presence::PresenceType type);

// Message subtypes.
const int32_t kMessageChat = 4096;
const int32_t kMessageError = 8192;
const int32_t kMessageGroupchat = 16384;
const int32_t kMessageHeadline = 32768;
const int32_t kMessageNormal = 65536;
int32_t MessageSubtype(gloox::Message::MessageType type);

// Roster subscription states.
const int32_t kSubscriptionNone = 0;
const int32_t kSubscriptionNoneAsk = 1;
const int32_t kSubscriptionTo = 4;
const int32_t kSubscriptionToAsk = 5;
const int32_t kSubscriptionFrom = 6;
const int32_t kSubscriptionFromAsk = 7;
const int32_t kSubscriptionBoth = 8;
// From a roster item's "subscription" and "ask" attributes; false for any other text.
bool SubscriptionValue(const std::string& subscription, bool ask, int32_t& value);
// Subscriptions that make a contact without a group a friend.
bool IsFriendSubscription(int32_t subscription);
// Subscriptions in which the own side receives the contact's presence ("to" and "both").
bool IsOwnSideSubscribed(int32_t subscription);
