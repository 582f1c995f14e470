/*
 * Handles the contact menu's two history commands, registered by Install with handlers that
 * capture this, so the object must outlive their use. Both act on the contact in the target, which
 * must not be null.
 */
#include "HistoryCommands.h"

void CHistoryCommands::Install(CContactCommands& commands)
{
    commands.SetCommand(ID_CONTACT_VIEW_HISTORY, [this](const tagContactTarget& target) { ViewHistory(target); });
    commands.SetCommand(ID_CONTACT_DELETE_HISTORY, [this](const tagContactTarget& target) { DeleteHistory(target); });
}

void CHistoryCommands::ViewHistory(const tagContactTarget& target)
{
    if (target.group == GROUP_FRIENDS || target.group == GROUP_STRANGERS)
        m_view.ShowHistory(target.group, target.contact->account);
}

void CHistoryCommands::DeleteHistory(const tagContactTarget& target)
{
    // Copied so that the calls after the prompt no longer depend on the contact pointer.
    const std::string account = target.contact->account;
    if (!m_prompts.Confirm("删除记录",
                           PromptText("    你确定要删除与好友：%s 的\r\n聊天记录吗？", target.contact->nickname)))
        return;
    m_view.DeleteHistoryFile(account);
    m_view.HistoryDeleted(target.group, account);
}
