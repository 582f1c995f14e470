// The records the session hands to the windows, one type per kind. A record is built whole
// before it is queued and never written again; the queue owns it from then on.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

// The values run from 0 without a gap because SdkEventQueue::Push accepts kinds by range. Each
// record type below passes its own kind to the base constructor; 11 and 12 have no record type
// here.
enum SdkEventKind : int32_t
{
    EVT_CONNECTION = 0,
    EVT_KICKED = 1,
    EVT_CHAT_MESSAGE = 2,
    EVT_SYSTEM_MESSAGE = 3,
    EVT_GAME_NOTICE = 4,
    EVT_ROSTER_ENTRY = 5,
    EVT_ROSTER_DONE = 6,
    EVT_ITEM_REMOVED = 7,
    EVT_SUBSCRIPTION_REQUEST = 8,
    EVT_UNSUBSCRIBED = 9,
    EVT_PRESENCE = 10,
    EVT_RESERVED_11 = 11,
    EVT_RESERVED_12 = 12,
    EVT_ITEM_UPDATED = 13,
    EVT_VCARD = 14,
};

// One more than the highest kind, 14 + 1. It has to grow with a new kind: a record of kind 15
// would meet kind >= 15 in Push and be destroyed instead of queued.
const int32_t kSdkEventKindCount = 15;

// The three list names, in GBK at run time.
extern const char* const kGroupFriends;
extern const char* const kGroupStrangers;
extern const char* const kGroupBlacklist;
extern const char* const kSystemSender;

// The common base through which the queue owns and destroys records, hence the virtual destructor.
// Copying is disabled, so a record cannot be sliced down to its base by accident and has a single
// owner.
struct SdkEvent
{
    SdkEvent(int32_t kind, std::string account) : kind(kind), account(std::move(account)) {}
    virtual ~SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    // The record of this kind; only valid when kind matches T's.
    template <class T>
    const T& As() const
    {
        // The cast is not checked at run time. A handler tests kind first, then asks for the
        // matching type, for example EVT_CHAT_MESSAGE before As<SdkChatEvent>(); a wrong type is
        // undefined behaviour.
        return static_cast<const T&>(*this);
    }

    int32_t kind;
    std::string account;
};

struct SdkConnectionEvent : SdkEvent
{
    SdkConnectionEvent(std::string account, int32_t online)
        : SdkEvent(EVT_CONNECTION, std::move(account)), online(online)
    {}
    int32_t online;
};

struct SdkKickedEvent : SdkEvent
{
    explicit SdkKickedEvent(std::string account) : SdkEvent(EVT_KICKED, std::move(account)) {}
};

struct SdkChatEvent : SdkEvent
{
    SdkChatEvent(std::string account, std::string body)
        : SdkEvent(EVT_CHAT_MESSAGE, std::move(account)), body(std::move(body))
    {}
    std::string body;
};

struct SdkSystemMessageEvent : SdkEvent
{
    // The account slot carries kSystemSender here, so a handler must not look it up as a contact's
    // account.
    explicit SdkSystemMessageEvent(std::string text)
        : SdkEvent(EVT_SYSTEM_MESSAGE, kSystemSender), text(std::move(text))
    {}
    std::string text;
};

struct SdkGameNoticeEvent : SdkEvent
{
    // The account stays empty and the constructor takes no data. The producer fills the fields
    // before pushing the record.
    SdkGameNoticeEvent() : SdkEvent(EVT_GAME_NOTICE, std::string()) {}
    std::string inviterNickname;
    int32_t userId = 0;
    uint16_t gameId = 0;
    uint16_t roomId = 0;
    int32_t seatHint = 0;
};

// The contact's data as its packed roster name or request carries it.
struct tagContactSummary
{
    std::string nickname;
    int32_t userId = 0;
    int32_t experience = 0;
    int32_t faceId = 0;
    std::string genderText;
};

struct SdkRosterEntryEvent : SdkEvent
{
    // The summary is copied field by field, so the caller can go on using it for another record.
    // The account and group strings are taken by value and moved in.
    SdkRosterEntryEvent(std::string account, std::string group, int32_t sortNow, const tagContactSummary& contact,
                        int32_t subscription)
        : SdkEvent(EVT_ROSTER_ENTRY, std::move(account)),
          group(std::move(group)),
          sortNow(sortNow),
          nickname(contact.nickname),
          userId(contact.userId),
          experience(contact.experience),
          faceId(contact.faceId),
          genderText(contact.genderText),
          subscription(subscription)
    {}
    std::string group;
    int32_t sortNow;
    std::string nickname;
    int32_t userId;
    int32_t experience;
    int32_t faceId;
    std::string genderText;
    int32_t subscription;
};

struct SdkRosterDoneEvent : SdkEvent
{
    // Only the kind matters in this record; the account is empty.
    SdkRosterDoneEvent() : SdkEvent(EVT_ROSTER_DONE, std::string()) {}
};

struct SdkItemRemovedEvent : SdkEvent
{
    SdkItemRemovedEvent(std::string account, std::string group)
        : SdkEvent(EVT_ITEM_REMOVED, std::move(account)), group(std::move(group))
    {}
    std::string group;
};

struct SdkSubscriptionRequestEvent : SdkEvent
{
    // Takes the same five contact fields as a roster entry, plus the text that came with the
    // request.
    SdkSubscriptionRequestEvent(std::string account, const tagContactSummary& contact, std::string requestText)
        : SdkEvent(EVT_SUBSCRIPTION_REQUEST, std::move(account)),
          nickname(contact.nickname),
          userId(contact.userId),
          experience(contact.experience),
          faceId(contact.faceId),
          genderText(contact.genderText),
          requestText(std::move(requestText))
    {}
    std::string nickname;
    int32_t userId;
    int32_t experience;
    int32_t faceId;
    std::string genderText;
    std::string requestText;
};

struct SdkUnsubscribedEvent : SdkEvent
{
    SdkUnsubscribedEvent(std::string account, std::string displayName)
        : SdkEvent(EVT_UNSUBSCRIBED, std::move(account)), displayName(std::move(displayName))
    {}
    std::string displayName;
};

struct SdkPresenceEvent : SdkEvent
{
    // Only the account is set here. The producer assigns the rest before Push, because another
    // thread may read the record once it is queued; numbers it leaves alone read as 0.
    explicit SdkPresenceEvent(std::string account) : SdkEvent(EVT_PRESENCE, std::move(account)) {}
    std::string group;
    int32_t subscription = 0;
    int32_t presence = 0;
    std::string nickname;
    int32_t userId = 0;
    int32_t faceId = 0;
    int32_t experience = 0;
    uint16_t gameId = 0;
    uint16_t roomId = 0;
    int32_t valid = 0;
};

struct SdkItemUpdatedEvent : SdkEvent
{
    // Sets the account and the contact fields only. The group names start empty and are assigned
    // by the producer before the record is queued.
    SdkItemUpdatedEvent(std::string account, const tagContactSummary& contact)
        : SdkEvent(EVT_ITEM_UPDATED, std::move(account)),
          nickname(contact.nickname),
          userId(contact.userId),
          experience(contact.experience),
          faceId(contact.faceId),
          genderText(contact.genderText)
    {}
    std::string fromGroup1;
    std::string toGroup;
    std::string fromGroup2;
    // Starts at 1, unlike the zero defaults elsewhere, so a producer that needs another count has
    // to set it.
    int32_t fromCount = 1;
    std::string nickname;
    int32_t userId;
    int32_t experience;
    int32_t faceId;
    std::string genderText;
};

// ProfileVCard::MakeEvent fills this record. Apart from faceId the values stay text, including age
// and height; experience and userid are strings here, while other records carry experience and
// userId as int32_t.
struct SdkVCardEvent : SdkEvent
{
    explicit SdkVCardEvent(std::string account) : SdkEvent(EVT_VCARD, std::move(account)) {}
    std::string nickname, gender, business, age, height, education, zodiac, constellation, school, bloodtype, province,
        city, desc, charmpoint;
    int32_t faceId = 0;
    std::string experience, userid;
};
