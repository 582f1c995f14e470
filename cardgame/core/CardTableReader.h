#pragma once
#include "CardTableRecords.h"

#include <cstddef>
#include <cstdint>

class CCardRules;

// Reads the server's table commands and snapshots into the rules engine. Every reader checks
// the size and each field that serves as a chair index or a card count first; a refused record
// returns false and changes nothing. The decoded record goes to the caller for what the
// windows show (voices, marks, the result panel).
class CCardTableReader
{
public:
    explicit CCardTableReader(CCardRules& rules) : m_rules(rules) {}

    // CARD_SC_ROUND_START for the player at ownChair (from the frame).
    bool ReadRoundStart(const void* data, size_t size, uint8_t ownChair, tagCardRoundStart* record = nullptr);
    // CARD_SC_ACTION. `applied` tells whether the engine took the move; the next chair and the
    // wall count are set either way, as the server says. A next chair of 3 means nobody.
    bool ReadAction(const void* data, size_t size, tagCardServerAction* record = nullptr, bool* applied = nullptr,
                    uint16_t* result = nullptr);
    // CARD_SC_MELDS: whole 13-byte entries only, each naming a chair 0 to 2, and no more melds
    // in the three lists together than a round can lay down (CARD_ROUND_MELD_LIMIT).
    bool ReadMelds(const void* data, size_t size);
    // CARD_SC_ROUND_END. A winner of 3 means nobody and needs an empty hand.
    bool ReadRoundEnd(const void* data, size_t size, tagCardRoundResult* result = nullptr);
    // Snapshots. The free one touches no engine state.
    bool ReadSceneFree(const void* data, size_t size, tagCardSceneFree* scene = nullptr);
    bool ReadScenePlay(const void* data, size_t size, tagCardScenePlay* scene = nullptr);

    static const size_t MELD_RECORD_SIZE = sizeof(tagCardMeldRecord);

private:
    CCardRules& m_rules;
};
