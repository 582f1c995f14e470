// The contact menu's history commands without a window: 32794 shows the contact's history (its
// conversation opened minimised when it has none), from the friends or strangers list; 32777
// deletes the contact's history file once confirmed, from any list, and empties the history of
// its open conversation.
#pragma once
#include <string>

#include "ContactCommands.h"

class IHistoryView
{
public:
    virtual void ShowHistory(FriendsGroup group, const std::string& account) = 0;
    // False when there was no file to delete (not reported).
    virtual bool DeleteHistoryFile(const std::string& account) = 0;
    // The open conversation of the contact, if any, forgets its history.
    virtual void HistoryDeleted(FriendsGroup group, const std::string& account) = 0;

protected:
    ~IHistoryView() = default;
};

class CHistoryCommands
{
public:
    CHistoryCommands(IContactPrompts& prompts, IHistoryView& view) : m_prompts(prompts), m_view(view) {}

    void Install(CContactCommands& commands);
    void ViewHistory(const tagContactTarget& target);
    void DeleteHistory(const tagContactTarget& target);

private:
    IContactPrompts& m_prompts;
    IHistoryView& m_view;
};
