/*
 * Decides which contact events open a notice or a profile dialog, and what else they change.
 * Install hooks the handlers into the dispatcher; presences arrive by way of the friends lists
 * instead, so that the list entry is already updated when they are judged. Requests may be refused
 * without a notice, according to the general settings and those kept per person. Windows are
 * opened only through INoticesView, and the clock is passed in as a function.
 */
#include "NoticeEvents.h"

#include "MessengerConfig.h"
#include "NoticeSlide.h"

namespace {

const int32_t kPresenceAvailable = 1;
const int32_t kPresenceUnavailable = 6;

}  // namespace

// Apart from the clock, only references are kept, so everything passed here must outlive this
// object; a later change to config takes effect with the next event.
CNoticeEvents::CNoticeEvents(CFriendsEvents& lists, INoticesView& view, IContactSession& session,
                             const tagMessengerConfig& config, CPersonConfig& personConfig, CProfileRequests& requests,
                             std::function<uint32_t()> tickCount)
    : m_lists(lists),
      m_view(view),
      m_session(session),
      m_config(config),
      m_personConfig(personConfig),
      m_requests(requests),
      m_tickCount(std::move(tickCount))
{}

void CNoticeEvents::Install(CSdkEventDispatcher& dispatcher)
{
    // The handlers capture this, so the object must stay alive and in place for as long as the
    // dispatcher or the lists can call them.
    dispatcher.SetHandler(EVT_SUBSCRIPTION_REQUEST,
                          [this](const SdkEvent& event) { OnFriendRequest(event.As<SdkSubscriptionRequestEvent>()); });
    dispatcher.SetHandler(EVT_UNSUBSCRIBED,
                          [this](const SdkEvent& event) { OnRefusal(event.As<SdkUnsubscribedEvent>()); });
    dispatcher.SetHandler(EVT_VCARD, [this](const SdkEvent& event) { OnProfileCard(event.As<SdkVCardEvent>()); });
    m_lists.SetPresenceNotice([this](const SdkPresenceEvent& event, const FriendEntry* entry, bool changed) {
        OnFriendsPresence(event, entry, changed);
    });
}

int CNoticeEvents::FriendCount() const
{
    return m_lists.List(GROUP_FRIENDS).GetCount() + m_lists.List(GROUP_BLACKLIST).GetCount();
}

// A request is granted only by the user's "同意" in the dialog its notice opens; refused for
// everyone, or for this user for good, it is answered no at once and nothing is shown.
void CNoticeEvents::OnFriendRequest(const SdkSubscriptionRequestEvent& event)
{
    if (m_config.refuseAllAddRequest) {
        // RemoveFriend serves as the negative answer to a request here.
        m_session.RemoveFriend(event.account);
        return;
    }
    if (m_personConfig.IsRefusedForGood(event.account)) {
        m_session.RemoveFriend(event.account);
        return;
    }
    tagNoticeContent notice;
    notice.kind = kNoticeRequest;
    notice.account = event.account;
    notice.nickname = event.nickname;
    notice.requestText = event.requestText;
    notice.friendCount = FriendCount();
    notice.userId = event.userId;
    notice.experience = event.experience;
    notice.faceId = event.faceId;
    notice.genderText = event.genderText;
    m_view.OpenNotice(notice);
}

void CNoticeEvents::OnRefusal(const SdkUnsubscribedEvent& event)
{
    tagNoticeContent notice;
    notice.kind = kNoticeRefusal;
    notice.account = event.account;
    notice.nickname = event.displayName;
    m_view.OpenNotice(notice);
    // The notice above opens for an account that is not listed too; the caption and the friends
    // report are renewed only when an entry was really removed.
    if (m_lists.List(GROUP_FRIENDS).RemoveEntry(event.account)) {
        m_lists.UpdateCaption(kGroupFriends);
        m_lists.ReportFriends();
    }
}

void CNoticeEvents::OnProfileCard(const SdkVCardEvent& event)
{
    // TakeFirst is given no account, so a card is paired with a waiting view request by order
    // alone.
    m_view.OpenProfile(ProfileCardOf(event), m_requests.TakeFirst(), FriendCount());
}

void CNoticeEvents::OnFriendPresence(const tagPresenceFacts& facts, const std::string& account,
                                     const std::string& nickname)
{
    // Only plain available and unavailable go further; away and similar states raise no notice,
    // even if the online state changed.
    if (!facts.friendsList || (facts.presence != kPresenceAvailable && facts.presence != kPresenceUnavailable))
        return;
    const bool offline = facts.presence == kPresenceUnavailable;
    if (m_config.notNotifyFriendPresent || !m_personConfig.IsPresenceTipOn(account) || !facts.changed ||
        !facts.entryExists)
        return;
    // The presences that arrive right after login raise no online notices.
    if (!offline && facts.msSinceConnect < kPresenceNoticeQuietMs)
        return;
    tagNoticeContent notice;
    notice.kind = offline ? kNoticeOffline : kNoticeOnline;
    notice.account = account;
    notice.nickname = nickname;
    m_view.OpenNotice(notice);
}

void CNoticeEvents::OnFriendsPresence(const SdkPresenceEvent& event, const FriendEntry* entry, bool changed)
{
    tagPresenceFacts facts;
    facts.presence = event.presence;
    facts.friendsList = true;
    facts.entryExists = entry != nullptr;
    facts.changed = changed;
    // Unsigned: the tick count wraps after 49 days.
    facts.msSinceConnect = m_tickCount() - m_session.ConnectTick();
    // An empty nickname for a missing entry is never shown, since entryExists is then false and
    // ends the decision early.
    OnFriendPresence(facts, event.account, entry ? entry->nickname : std::string());
}
