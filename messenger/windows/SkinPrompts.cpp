/*
 * Turns the prompt requests of the contact commands into modal dialogs. Each call blocks until its
 * box closes, with the box living on the stack for that time.
 */
#include "SkinPrompts.h"

#include "MIVO_AddCath.h"
#include "MIVO_Blacklist.h"

bool CSkinPrompts::Confirm(const std::string& title, const std::string& text)
{
    CMIVO_Blacklist box;
    box.SetTitle(title.c_str());
    box.SetText(text);
    box.SetCentreOnScreen(true);
    // Any result but IDOK, including a box that could not be shown, counts as a refusal.
    return box.DoModal() == IDOK;
}

void CSkinPrompts::Notice(const std::string& title, const std::string& text)
{
    CMIVO_Blacklist box;
    box.SetTitle(title.c_str());
    box.SetText(text);
    box.SetCentreOnScreen(true);
    box.DoModal();
}

bool CSkinPrompts::AskFriendRequest(const FriendEntry& contact, std::string& requestText)
{
    tagFriendProposal who;
    who.account = contact.account;
    who.nickname = contact.nickname;
    who.genderText = contact.genderText;
    who.userId = contact.userId;
    who.experience = contact.experience;
    who.faceId = contact.faceId;
    CMIVO_AddCath dialog(who, m_session);
    dialog.SetCentreOnScreen(true);
    // On a cancel requestText keeps what the caller had in it.
    if (dialog.DoModal() != IDOK)
        return false;
    requestText = dialog.RequestText();
    return true;
}
