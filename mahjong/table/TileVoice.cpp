/*
 * Turns a chair and a tile or move into a sound resource name and hands it to the output
 * interface. Each spoken name is built the same way: the chair's gender is looked up, VoicePrefix
 * joins language and gender, and the tile or move name is appended. A chair without a gender
 * record stays silent. The flower voice goes through PlayVoice behind a time gate, while plain
 * sounds bypass the prefix. AllVoiceResourceNames builds its list from the same helpers, so a
 * changed name changes both sides.
 */
#include "TileVoice.h"

#include <cstdio>

namespace {

// Indexed by value - 1 in suit 3: 0x31 gives WIND_EAST and 0x35 gives DRAGON_RED.
const char* const kHonourNames[7] = {"WIND_EAST",  "WIND_SOUTH",   "WIND_WEST",   "WIND_NORTH",
                                     "DRAGON_RED", "DRAGON_GREEN", "DRAGON_WHITE"};
const char* const kSpokenMoves[] = {"COMMAND_CHOW", "COMMAND_PONG",  "COMMAND_KONG", "GAME_END",
                                    "GAME_HU_CHI",  "GAME_HU_KONGF", "GAME_HU_ZIMO"};

}  // namespace

bool IsValidDisplayTile(uint8_t displayTile)
{
    const unsigned suit = displayTile >> 4;
    const unsigned value = displayTile & 0x0F;
    // Zero is refused up front because the switch checks upper bounds only.
    if (value == 0)
        return false;
    switch (suit) {
    case 0:
    case 1:
    case 2:
        return value <= 9;
    case 3:
        return value <= 7;
    case 4:
        return value <= 8;
    default:
        return false;
    }
}

std::string TileSoundName(uint8_t displayTile)
{
    if (!IsValidDisplayTile(displayTile))
        return {};
    const unsigned suit = displayTile >> 4;
    const unsigned value = displayTile & 0x0F;
    static const char* const kSuitFormats[3] = {"CHARACTER_%u", "BAMBOO_%u", "CIRCLE_%u"};
    if (suit <= 2) {
        // The longest result, "CHARACTER_9", takes 12 bytes with its terminator.
        char name[16];
        std::snprintf(name, sizeof name, kSuitFormats[suit], value);
        return name;
    }
    if (suit == 3)
        return kHonourNames[value - 1];
    return {};
}

std::string VoicePrefix(bool male, bool mandarin)
{
    std::string prefix = mandarin ? "MANDARIN_" : "";
    prefix += male ? "BOY1_" : "GIRL1_";
    return prefix;
}

// Each of the four prefixes gets 27 suited tiles, 7 honours and 7 moves, 41 names; 4 * 41 plus 2
// flower voices and 4 plain sounds makes 170.
std::vector<std::string> AllVoiceResourceNames()
{
    std::vector<std::string> names;
    for (bool mandarin : {false, true}) {
        for (bool male : {true, false}) {
            const std::string prefix = VoicePrefix(male, mandarin);
            for (unsigned suit = 0; suit <= 3; ++suit)
                for (unsigned value = 1; value <= 9; ++value) {
                    const std::string tile = TileSoundName(static_cast<uint8_t>(suit << 4 | value));
                    // Suit 3 ends at 7, so 0x38 and 0x39 return an empty name and are skipped;
                    // otherwise bare prefixes would enter the list.
                    if (!tile.empty())
                        names.push_back(prefix + tile);
                }
            for (const char* move : kSpokenMoves)
                names.push_back(prefix + move);
        }
    }
    names.push_back("MANDARIN_BOY1_BUHUA");
    names.push_back("MANDARIN_GIRL1_BUHUA");
    for (const char* plain : {"GAME_START", "GAME_WARN", "GAME_WIN", "OUT_CARD"})
        names.push_back(plain);
    return names;
}

void CTileVoice::PlayTileVoice(uint16_t chair, uint8_t displayTile)
{
    if (!IsValidDisplayTile(displayTile) || chair >= 4)
        return;
    bool male = false;
    if (!m_output.GetChairGender(chair, male))
        return;
    // A flower has no tile name: only the prefixes remain, a name no resource carries.
    const std::string name = VoicePrefix(male, m_mandarin) + TileSoundName(displayTile);
    m_output.PlaySound(name.c_str());
}

void CTileVoice::PlayVoice(uint16_t chair, const char* name)
{
    // Unlike PlayTileVoice there is no chair range check; the gender lookup alone decides whether
    // the chair can speak.
    if (name == nullptr)
        return;
    bool male = false;
    if (!m_output.GetChairGender(chair, male))
        return;
    const std::string full = VoicePrefix(male, m_mandarin) + name;
    m_output.PlaySound(full.c_str());
}

void CTileVoice::PlayFlowerVoice(uint16_t chair)
{
    const uint32_t now = m_output.GetTickCount();
    // Unsigned difference: still right when the tick counter wraps.
    if (static_cast<uint32_t>(now - m_lastFlowerTick) <= kFlowerVoiceGapMs)
        return;
    // One tick serves all chairs, and it is set before the gender lookup, so a chair without a
    // record still starts the gap.
    m_lastFlowerTick = now;
    PlayVoice(chair, "BUHUA");
}

void CTileVoice::PlayPlainSound(const char* name)
{
    if (name != nullptr)
        m_output.PlaySound(name);
}
