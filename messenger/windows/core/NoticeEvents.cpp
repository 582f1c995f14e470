#include "NoticeEvents.h"

#include "MessengerConfig.h"
#include "NoticeSlide.h"

const char kRefuseAddSection[] = "RefuseAdd";
const char kPresentTipSection[] = "PresentTip";

namespace {

const int32_t kPresenceAvailable = 1;
const int32_t kPresenceUnavailable = 6;

}  // namespace

ProfileViewRequest CProfileRequests::Take()
{
    if (m_pending.empty())
        return ProfileViewRequest{};
    const ProfileViewRequest request = m_pending.front();
    m_pending.pop_front();
    return request;
}

std::string RefuseAddKey(const std::string& account) { return account + "_RefuseAdd"; }

std::string PresentTipKey(const std::string& account) { return account + "_PresentTip"; }

bool PresenceTipOn(ISettingsFile& personConfig, const std::string& account)
{
    const std::string value =
        personConfig.ReadString(kPresentTipSection, PresentTipKey(account).c_str(), "TRUE", kConfigValueBytes);
    return value.compare(0, 4, "TRUE") == 0;
}

CNoticeEvents::CNoticeEvents(CFriendsEvents& lists, INoticesView& view, IRequestAnswer& session,
                             const tagMessengerConfig& config, ISettingsFile& personConfig, CProfileRequests& requests)
    : m_lists(lists),
      m_view(view),
      m_session(session),
      m_config(config),
      m_personConfig(personConfig),
      m_requests(requests)
{}

void CNoticeEvents::Install(CSdkEventDispatcher& dispatcher)
{
    dispatcher.SetHandler(EVT_SUBSCRIPTION_REQUEST,
                          [this](const SdkEvent& event) { OnFriendRequest(event.As<SdkSubscriptionRequestEvent>()); });
    dispatcher.SetHandler(EVT_UNSUBSCRIBED,
                          [this](const SdkEvent& event) { OnRefusal(event.As<SdkUnsubscribedEvent>()); });
    dispatcher.SetHandler(EVT_VCARD, [this](const SdkEvent& event) { OnProfileCard(event.As<SdkVCardEvent>()); });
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
        m_session.RemoveFriend(event.account);
        return;
    }
    const std::string refused =
        m_personConfig.ReadString(kRefuseAddSection, RefuseAddKey(event.account).c_str(), "FALSE", kConfigValueBytes);
    if (ReadsAsTrue(refused)) {
        m_session.RemoveFriend(event.account);
        return;
    }
    tagNoticeContent notice;
    notice.kind = kNoticeRequest;
    notice.account = event.account;
    notice.nickname = event.nickname;
    notice.extraText = event.requestText;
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
    if (m_lists.List(GROUP_FRIENDS).RemoveEntry(event.account)) {
        m_lists.UpdateCaption(kGroupFriends);
        m_lists.ReportFriends();
    }
}

void CNoticeEvents::OnProfileCard(const SdkVCardEvent& event)
{
    m_view.OpenProfile(ProfileCardOf(event), m_requests.Take(), FriendCount());
}

void CNoticeEvents::OnFriendPresence(const tagPresenceFacts& facts, const std::string& account,
                                     const std::string& nickname)
{
    if (!facts.friendsList || (facts.presence != kPresenceAvailable && facts.presence != kPresenceUnavailable))
        return;
    const bool offline = facts.presence == kPresenceUnavailable;
    if (m_config.notNotifyFriendPresent || !PresenceTipOn(m_personConfig, account) || !facts.changed ||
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
