// The contact commands' and the request answers' boxes as the messenger shows them: modal
// message boxes (CMIVO_Blacklist) and the add-friend dialog (CMIVO_AddCath).
#pragma once
#include "ContactPrompts.h"

class IContactSession;

class CSkinPrompts : public IContactPrompts
{
public:
    explicit CSkinPrompts(IContactSession& session) : m_session(session) {}

    bool Confirm(const std::string& title, const std::string& text) override;
    void Notice(const std::string& title, const std::string& text) override;
    bool AskFriendRequest(const FriendEntry& contact, std::string& requestText) override;

private:
    IContactSession& m_session;
};
