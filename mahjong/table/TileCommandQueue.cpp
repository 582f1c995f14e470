/*
 * Copies accepted records into a list and hands them back one for each Pump, first in, first out.
 * Append looks at the number before the size, so an oversized record of another command is
 * Ignored, not Refused. Pump sets the fast period after the handler has run, so a turn or a round
 * end overrides the period its handler chose.
 */
#include "TileCommandQueue.h"

#include "TileRecords.h"

#include <cstring>

bool CTileCommandQueue::IsQueuedCommand(uint16_t subCommand)
{
    switch (subCommand) {
    case TILE_SC_DRAW:
    case TILE_SC_HAND:
    case TILE_SC_FLOWER:
    case TILE_SC_TURN:
    case TILE_SC_ACTION:
    case TILE_SC_LISTEN:
    case TILE_SC_MELDS:
    case TILE_SC_ROUND_END:
        return true;
    default:
        return false;
    }
}

TileCommandRoute CTileCommandQueue::Append(uint16_t subCommand, const void* data, uint16_t size)
{
    if (!IsQueuedCommand(subCommand))
        return TileCommandRoute::Ignored;
    // A size of 0 may come with a null pointer: it is queued as an empty record and the copy below
    // is skipped.
    if (size > kQueuedCommandBytes || (size > 0 && data == nullptr))
        return TileCommandRoute::Refused;
    tagQueuedCommand& command = m_commands.emplace_back();
    command.subCommand = subCommand;
    command.size = size;
    if (size > 0)
        std::memcpy(command.data, data, size);
    return TileCommandRoute::Queued;
}

void CTileCommandQueue::Pump(ITileReplayTarget& target)
{
    if (m_commands.empty()) {
        target.SetReplayPeriod(kReplayFastMs);
        return;
    }
    // Taken out before the handler runs: a handler may append (or a nested message loop may
    // pump) without seeing this command again.
    const tagQueuedCommand command = m_commands.front();
    m_commands.pop_front();
    if (!IsQueuedCommand(command.subCommand))
        return;
    target.ReplayCommand(command.subCommand, command.data, command.size);
    if (command.subCommand == TILE_SC_TURN || command.subCommand == TILE_SC_ROUND_END)
        target.SetReplayPeriod(kReplayFastMs);
}
