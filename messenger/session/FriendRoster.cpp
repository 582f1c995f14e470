/*
 * Keeps a table of roster items by bare JID, turns roster, presence and subscription stanzas into
 * queued events, and sends the user's contact operations out through the wire. A roster result
 * fills the table first and is then sorted in one pass, while a push raises events item by item.
 * Adding and removing leave the table alone until the server pushes the change; a rename or a move
 * to the blacklist edits the item first, marks it unsynchronised and lets Synchronize send it.
 * Reset has to come first, since addressing and the sender checks use the host and own JID it
 * stores.
 */
#include "FriendRoster.h"

#include <memory>

#include "BeginNativeHeaders.h"
#include <gloox/jid.h>
#include <gloox/tag.h>
#include "EndNativeHeaders.h"

#include "ContactAddress.h"
#include "PackedFields.h"
#include "SdkEventQueue.h"
#include "XmppValueTable.h"

// MoveToBlacklist writes this as the item's only group. The readers test only whether an item has
// a group at all, so any other group name counts as blacklisted too.
const char* const CFriendRoster::kBlacklistGroup = "heimingdan";

namespace {

bool UnpackName(const std::string& name, tagContactSummary& contact)
{
    // Unpacking fills its outputs one by one, so a text that breaks off halfway would leave a
    // mixed contact. The local copy keeps the caller's contact unchanged on failure.
    tagContactSummary read;
    if (!UnpackRosterName(name, read.nickname, read.userId, read.experience, read.faceId, read.genderText))
        return false;
    contact = read;
    return true;
}

}  // namespace

CFriendRoster::CFriendRoster(SdkEventQueue& queue, IRosterWire& wire) : m_queue(queue), m_wire(wire) {}

void CFriendRoster::Reset(const std::string& serverHost, const std::string& ownBareJid)
{
    m_serverHost = serverHost;
    m_ownBareJid = ownBareJid;
    m_items.clear();
    m_pending.clear();
}

const tagRosterItem* CFriendRoster::Find(const std::string& bareJid) const
{
    // The returned pointer leads into the table: it survives inserts of other items, but not the
    // erase of this one or a Reset.
    const auto found = m_items.find(bareJid);
    return found == m_items.end() ? nullptr : &found->second;
}

const char* CFriendRoster::GroupOf(const tagRosterItem& item)
{
    // A group outranks the subscription: a contact with a friend's subscription and one group is
    // blacklisted, not a friend.
    if (!item.groups.empty())
        return kGroupBlacklist;
    return IsFriendSubscription(item.subscription) ? kGroupFriends : kGroupStrangers;
}

std::string CFriendRoster::AccountOf(const std::string& bareJid) { return gloox::JID(bareJid).username(); }

bool CFriendRoster::Address(const std::string& account, std::string& bareJid) const
{
    return ContactJid(account, m_serverHost, bareJid);
}

// ---- server input -------------------------------------------------------------------------

void CFriendRoster::OnRosterResult(const gloox::Tag& query)
{
    // New items are stored without events here, because HandleRoster reports the complete table
    // afterwards.
    ExtractItems(query, false);
    HandleRoster();
}

void CFriendRoster::OnRosterPush(const gloox::JID& from, const gloox::Tag& query)
{
    // Only the server (no sender, or the own bare account) speaks for the roster; anyone
    // else, another own resource included, could rewrite it.
    if (!from.full().empty() && from.full() != m_ownBareJid)
        return;
    ExtractItems(query, true);
}

// Merges the items of a query into the table by bare JID. isPush decides whether added and updated
// items raise an event; the removal of a known item raises its events either way.
void CFriendRoster::ExtractItems(const gloox::Tag& query, bool isPush)
{
    for (const gloox::Tag* child : query.children()) {
        if (child->name() != "item")
            continue;
        const gloox::JID jid(child->findAttribute("jid"));
        const std::string bare = jid.bare();
        // An address the session could not address back is no contact of its own.
        if (bare.empty() || bare.size() > kMaxJidBytes)
            continue;
        std::vector<std::string> groups;
        for (const gloox::Tag* group : child->findChildren("group"))
            groups.push_back(group->cdata());
        const std::string subscription = child->findAttribute("subscription");
        const bool ask = child->hasAttribute("ask");

        const auto known = m_items.find(bare);
        if (known != m_items.end()) {
            tagRosterItem& item = known->second;
            // A push carries the whole item, so a missing name attribute empties the stored name.
            // HandleItemUpdated then finds nothing to unpack and queues no event.
            item.name = child->findAttribute("name");
            if (subscription == "remove" || subscription == "removemylist") {
                // The item is gone before the handler runs, so the handler gets the separate copy
                // in bare and must not look the contact up.
                m_items.erase(known);
                HandleItemRemoved(bare);
                continue;
            }
            SubscriptionValue(subscription, ask, item.subscription);
            item.groups = groups;
            // The server's values have just replaced the local ones, so Synchronize has nothing
            // left to send for this item.
            item.synchronised = true;
            if (isPush)
                HandleItemUpdated(bare);
            continue;
        }
        if (subscription == "remove")
            continue;
        tagRosterItem item;
        item.jid = bare;
        item.name = child->findAttribute("name");
        item.groups = groups;
        SubscriptionValue(subscription, ask, item.subscription);
        m_items.emplace(bare, item);
        if (isPush)
            HandleItemAdded(bare);
    }
}

void CFriendRoster::OnPresence(const gloox::JID& from, int32_t presence, const std::string& status)
{
    const tagRosterItem* item = Find(from.bare());
    // Presence counts only for contacts in the table. The own account is left out, as its other
    // resources send presence too.
    if (!item || from.bare() == m_ownBareJid)
        return;
    auto event = std::make_unique<SdkPresenceEvent>(from.username());
    event->group = GroupOf(*item);
    event->subscription = item->subscription;
    event->presence = presence;
    // An event is queued even when the contact goes offline or the status cannot be read; valid is
    // set to 1 only after all six fields have unpacked. The locals keep a half-read status out of
    // the event.
    if (presence != kPresenceUnavailable) {
        std::string nickname;
        int32_t userId = 0, faceId = 0, experience = 0;
        uint16_t gameId = 0, roomId = 0;
        if (UnpackPresenceStatus(status, nickname, userId, faceId, experience, gameId, roomId)) {
            event->nickname = nickname;
            event->userId = userId;
            event->faceId = faceId;
            event->experience = experience;
            event->gameId = gameId;
            event->roomId = roomId;
            event->valid = 1;
        }
    }
    m_queue.Push(std::move(event));
}

void CFriendRoster::OnSubscription(const gloox::JID& from, IRosterWire::Presence type, const std::string& status)
{
    if (!IsServerAccount(from, m_serverHost) || from.bare() == m_ownBareJid)
        return;
    const std::string bare = from.bare();
    switch (type) {
    case IRosterWire::Subscribe:
        HandleSubscriptionRequest(bare, status);
        break;
    // Nothing to do for a grant: the changed subscription reaches the table through the server's
    // roster push.
    case IRosterWire::Subscribed:
        break;
    case IRosterWire::Unsubscribe:
        HandleUnsubscriptionRequest(bare);
        break;
    case IRosterWire::Unsubscribed:
        HandleItemUnsubscribed(bare);
        break;
    }
}

// ---- the roster callbacks -----------------------------------------------------------------

void CFriendRoster::HandleRoster()
{
    // Each item takes the first branch that fits, so the order matters: an item without any
    // subscription is removed even if it has a group. An item that fits no branch stays on the
    // server and raises no event.
    bool friendQueued = false;
    // The clean-up changes the server roster; the table follows from the server's pushes.
    for (const auto& [bare, item] : m_items) {
        tagContactSummary contact;
        const std::string account = AccountOf(bare);
        if (item.subscription == kSubscriptionNone) {
            m_wire.SendRosterRemove(bare, "remove");
        } else if (item.subscription == kSubscriptionNoneAsk) {
            // Withdraws the own request that is still open before the item itself goes.
            m_wire.SendSubscription(bare, IRosterWire::Unsubscribe, std::string());
            m_wire.SendRosterRemove(bare, "remove");
        } else if (!item.groups.empty()) {
            // Only the event depends on a readable name; the unsubscribe and the removal below are
            // sent in both cases.
            if (UnpackName(item.name, contact))
                m_queue.Push(
                    std::make_unique<SdkRosterEntryEvent>(account, kGroupBlacklist, 0, contact, item.subscription));
            m_wire.SendSubscription(bare, IRosterWire::Unsubscribe, std::string());
            m_wire.SendRosterRemove(bare, "remove");
        } else if (IsFriendSubscription(item.subscription)) {
            if (UnpackName(item.name, contact)) {
                m_queue.Push(
                    std::make_unique<SdkRosterEntryEvent>(account, kGroupFriends, 0, contact, item.subscription));
                friendQueued = true;
            } else {
                // A friend whose name does not unpack cannot be shown, so the item is removed from
                // the server instead of being listed.
                m_wire.SendRosterRemove(bare, "remove");
            }
        }
    }
    // The done event closes a list of friends. A roster that is empty or gave only blacklist
    // entries ends without one.
    if (friendQueued)
        m_queue.Push(std::make_unique<SdkRosterDoneEvent>());
}

// A pushed new item is listed under strangers whatever its subscription; a later update names the
// list it moves to. With an unreadable name it stays in the table but raises no event.
void CFriendRoster::HandleItemAdded(const std::string& bareJid)
{
    const tagRosterItem* item = Find(bareJid);
    tagContactSummary contact;
    if (!item || !UnpackName(item->name, contact))
        return;
    m_queue.Push(
        std::make_unique<SdkRosterEntryEvent>(AccountOf(bareJid), kGroupStrangers, 1, contact, item->subscription));
}

// The item has already left the table, so its list can no longer be worked out. One event per list
// covers all three.
void CFriendRoster::HandleItemRemoved(const std::string& bareJid)
{
    const std::string account = AccountOf(bareJid);
    for (const char* group : {kGroupFriends, kGroupStrangers, kGroupBlacklist})
        m_queue.Push(std::make_unique<SdkItemRemovedEvent>(account, group));
}

// The table does not keep the list an item was in before, so the event names the target and each
// list the item may have left. For example, a stranger who becomes a friend gives toGroup friends,
// the sources strangers and blacklist, and fromCount 2.
void CFriendRoster::HandleItemUpdated(const std::string& bareJid)
{
    const tagRosterItem* item = Find(bareJid);
    tagContactSummary contact;
    if (!item || !UnpackName(item->name, contact))
        return;
    auto event = std::make_unique<SdkItemUpdatedEvent>(AccountOf(bareJid), contact);
    const bool friendLike = IsFriendSubscription(item->subscription);
    if (!item->groups.empty()) {
        // Blacklisting changes the groups but not the subscription, which therefore still tells
        // the one list the contact came from.
        event->toGroup = kGroupBlacklist;
        event->fromGroup1 = friendLike ? kGroupFriends : kGroupStrangers;
        event->fromCount = 1;
    } else if (friendLike) {
        event->toGroup = kGroupFriends;
        event->fromGroup1 = kGroupStrangers;
        event->fromGroup2 = kGroupBlacklist;
        event->fromCount = 2;
    } else {
        event->toGroup = kGroupStrangers;
        event->fromGroup1 = kGroupFriends;
        event->fromGroup2 = kGroupBlacklist;
        event->fromCount = 2;
    }
    m_queue.Push(std::move(event));
}

void CFriendRoster::HandleItemUnsubscribed(const std::string& bareJid)
{
    const std::string account = AccountOf(bareJid);
    // The account stands in as the display name when the contact has no item or its name does not
    // unpack.
    std::string displayName = account;
    tagContactSummary contact;
    if (const tagRosterItem* item = Find(bareJid); item && UnpackName(item->name, contact))
        displayName = contact.nickname;
    m_queue.Push(std::make_unique<SdkUnsubscribedEvent>(account, displayName));
}

// Nothing is granted before the user decides: only a friend's request (the own side already
// subscribes to them) is answered yes at once and subscribed back; a blacklisted contact is
// refused; any other request the user can see (a stranger's, or one from a contact the own
// request is still pending with) waits for AcceptFriendRequest or RemoveFriend; an unreadable
// one is refused.
void CFriendRoster::HandleSubscriptionRequest(const std::string& bareJid, const std::string& message)
{
    if (const tagRosterItem* item = Find(bareJid)) {
        // Tested before the subscription, so that a blacklisted contact is refused even while the
        // own side is still subscribed to it.
        if (!item->groups.empty()) {
            Answer(bareJid, false);
            return;
        }
        if (IsOwnSideSubscribed(item->subscription)) {
            Answer(bareJid, true);
            m_wire.SendRosterItem(bareJid, item->name, {});
            m_wire.SendSubscription(bareJid, IRosterWire::Subscribe, std::string());
            return;
        }
    }
    // From here on the contact data come from the message, since a stranger has no item to read
    // them from.
    tagContactSummary contact;
    std::string requestText;
    if (message.empty() || !UnpackSubscribeMessage(message, contact.nickname, contact.userId, contact.experience,
                                                   contact.faceId, contact.genderText, requestText)) {
        Answer(bareJid, false);
        return;
    }
    const std::string account = AccountOf(bareJid);
    // A repeated request stays pending once, as this is a set, but its events are queued again.
    m_pending.insert(bareJid);
    m_queue.Push(std::make_unique<SdkSubscriptionRequestEvent>(account, contact, requestText));
    // Shows the requester among the strangers without adding an item to the table; only roster
    // results and pushes add items.
    m_queue.Push(std::make_unique<SdkRosterEntryEvent>(account, kGroupStrangers, 1, contact, kSubscriptionFrom));
}

// When a contact ends its subscription, the contact is dropped altogether: the grant is withdrawn
// and the item removed on the server. The table follows with the push.
void CFriendRoster::HandleUnsubscriptionRequest(const std::string& bareJid)
{
    m_wire.SendSubscription(bareJid, IRosterWire::Unsubscribed, std::string());
    m_wire.SendRosterRemove(bareJid, "remove");
}

void CFriendRoster::Answer(const std::string& bareJid, bool yes)
{
    // Erasing an address that is not pending does nothing, so the automatic answers can come
    // through here as well as the user's.
    m_pending.erase(bareJid);
    m_wire.SendSubscription(bareJid, yes ? IRosterWire::Subscribed : IRosterWire::Unsubscribed, std::string());
}

// ---- contact operations -------------------------------------------------------------------

void CFriendRoster::AddFriend(const std::string& account, const std::string& requestText,
                              const tagContactSummary& contact, const tagOwnProfile& own)
{
    std::string bare;
    if (!Address(account, bare))
        return;
    std::string name, message;
    // The roster name carries the contact's profile, the message the user's own, which the other
    // side unpacks to show who is asking.
    PackRosterName(name, contact.nickname, contact.userId, contact.experience, contact.faceId, contact.genderText);
    PackSubscribeMessage(message, own.nickname, own.userId, own.experience, own.faceId, own.genderText, requestText);
    // The item goes before the request so that the contact has its packed name when the server
    // pushes it; an item without a readable name raises no event.
    m_wire.SendRosterItem(bare, name, {});
    m_wire.SendSubscription(bare, IRosterWire::Subscribe, message);
}

void CFriendRoster::AcceptFriendRequest(const std::string& account)
{
    std::string bare;
    // Without a pending request nothing is sent, so accepting twice grants only once.
    if (Address(account, bare) && IsRequestPending(bare))
        Answer(bare, true);
}

void CFriendRoster::RemoveFriend(const std::string& account)
{
    std::string bare;
    if (!Address(account, bare))
        return;
    // A stranger's request may have no roster item, so removing the item would not answer it; the
    // refusal is sent on its own.
    if (IsRequestPending(bare))
        Answer(bare, false);
    m_wire.SendRosterRemove(bare, "remove");
}

void CFriendRoster::UnsubscribeFriend(const std::string& account)
{
    std::string bare;
    // Ends only the own subscription. The item stays, and so does what the contact was granted.
    if (Address(account, bare))
        m_wire.SendSubscription(bare, IRosterWire::Unsubscribe, std::string());
}

void CFriendRoster::RenameFriend(const std::string& account, const tagContactSummary& contact)
{
    std::string bare;
    if (!Address(account, bare))
        return;
    const auto found = m_items.find(bare);
    if (found == m_items.end())
        return;
    std::string name;
    PackRosterName(name, contact.nickname, contact.userId, contact.experience, contact.faceId, contact.genderText);
    // Compares the packed texts, so a contact with no changed field causes no roster set.
    if (name != found->second.name) {
        found->second.name = name;
        found->second.synchronised = false;
    }
    Synchronize();
}

void CFriendRoster::MoveToBlacklist(const std::string& account)
{
    std::string bare;
    if (!Address(account, bare))
        return;
    const auto found = m_items.find(bare);
    // An item with a group is already blacklisted, and an unknown contact has no item to mark.
    if (found == m_items.end() || !found->second.groups.empty())
        return;
    found->second.groups = {kBlacklistGroup};
    found->second.synchronised = false;
    Synchronize();
}

void CFriendRoster::Synchronize()
{
    for (auto& [bare, item] : m_items) {
        if (item.synchronised)
            continue;
        // A roster set replaces the whole item on the server, so name and groups have to go
        // together even if only one changed.
        m_wire.SendRosterItem(bare, item.name, item.groups);
        // The flag means sent, not confirmed. The server's push later writes its own values over
        // the item.
        item.synchronised = true;
    }
}

void CFriendRoster::RemoveMyList(const std::string& bareJid)
{
    const gloox::JID jid(bareJid);
    // Takes a JID rather than an account and cuts off a resource. A text that does not parse gives
    // an empty bare JID, and nothing is sent.
    if (!jid.bare().empty())
        m_wire.SendRosterRemove(jid.bare(), "removemylist");
}
