// The room and game names the lobby sends (HOSTCMD_ROOM_NAMES, HOSTCMD_GAME_NAMES); each table is
// replaced whole and looked up by id (first entry wins).
#pragma once
#include <string>
#include <vector>

#include "LobbyRecords.h"

class CNameTables
{
public:
    void SetRooms(std::vector<NameTableEntry> table) { m_rooms = std::move(table); }
    void SetGames(std::vector<NameTableEntry> table) { m_games = std::move(table); }
    bool RoomName(uint16_t roomId, std::string& name) const { return FindTableName(m_rooms, roomId, name); }
    bool GameName(uint16_t gameId, std::string& name) const { return FindTableName(m_games, gameId, name); }
    size_t RoomCount() const { return m_rooms.size(); }
    size_t GameCount() const { return m_games.size(); }
    void Clear()
    {
        m_rooms.clear();
        m_games.clear();
    }

private:
    std::vector<NameTableEntry> m_rooms;
    std::vector<NameTableEntry> m_games;
};
