// How the next profile dialog behaves: queued by whoever fetches a profile card, taken by the
// card's handler. Requests and cards are paired by order only.
#pragma once
#include <cstdint>
#include <deque>

struct ProfileViewRequest
{
    int32_t showAddButton = 1;  // the dialog offers "加为好友"
    int32_t checkLimit = 1;     // adding from the dialog first checks MAX_FRIENDS
    int32_t refuseAtLimit = 0;  // at the limit the dialog also removes the user
};

class CProfileRequests
{
public:
    void Push(const ProfileViewRequest& request) { m_pending.push_back(request); }
    // The first pending request, removed; {1, 1, 0} when none is pending.
    ProfileViewRequest TakeFirst()
    {
        if (m_pending.empty())
            return ProfileViewRequest();
        const ProfileViewRequest first = m_pending.front();
        m_pending.pop_front();
        return first;
    }
    size_t Count() const { return m_pending.size(); }
    void Clear() { m_pending.clear(); }

private:
    std::deque<ProfileViewRequest> m_pending;
};
