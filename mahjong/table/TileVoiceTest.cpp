// Voice names as the table speaks them: prefixes by gender and language, tile names, tiles and
// chairs that are not spoken for, and the two-second limit on the flower voice.
#include "TileVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Chairs 0 and 2 male, 1 female, 3 empty; a settable clock.
class CFakeTable : public ITileVoiceOutput
{
public:
    std::map<uint16_t, bool> players = {{0, true}, {1, false}, {2, true}};
    std::vector<std::string> played;
    uint32_t now = 100000;

    bool GetChairGender(uint16_t chair, bool& male) override
    {
        auto it = players.find(chair);
        if (it == players.end())
            return false;
        male = it->second;
        return true;
    }
    void PlaySound(const char* name) override { played.push_back(name); }
    uint32_t GetTickCount() override { return now; }
};

TEST(TileVoice, TileNamesForEveryGenderAndLanguage)
{
    struct Case
    {
        uint16_t chair;
        bool mandarin;
        uint8_t tile;
        const char* expected;
    };
    const Case cases[] = {
        {1, true, 0x35, "MANDARIN_GIRL1_DRAGON_RED"},
        {0, true, 0x01, "MANDARIN_BOY1_CHARACTER_1"},
        {0, false, 0x19, "BOY1_BAMBOO_9"},
        {1, false, 0x25, "GIRL1_CIRCLE_5"},
        {2, true, 0x31, "MANDARIN_BOY1_WIND_EAST"},
        {2, false, 0x32, "BOY1_WIND_SOUTH"},
        {1, true, 0x33, "MANDARIN_GIRL1_WIND_WEST"},
        {1, false, 0x34, "GIRL1_WIND_NORTH"},
        {0, false, 0x36, "BOY1_DRAGON_GREEN"},
        {0, true, 0x37, "MANDARIN_BOY1_DRAGON_WHITE"},
        // A flower has no tile name: the prefixes alone, which no resource carries.
        {1, true, 0x41, "MANDARIN_GIRL1_"},
        {0, false, 0x48, "BOY1_"},
    };
    for (const Case& c : cases) {
        CFakeTable table;
        CTileVoice voice(table);
        voice.SetMandarin(c.mandarin);
        voice.PlayTileVoice(c.chair, c.tile);
        ASSERT_EQ(table.played.size(), 1u) << "tile " << std::hex << int(c.tile);
        EXPECT_EQ(table.played[0], c.expected);
    }
}

TEST(TileVoice, NothingForInvalidTilesOrChairsWithoutAPlayer)
{
    const uint8_t badTiles[] = {0x00, 0x10, 0x0A, 0x1A, 0x2F, 0x38, 0x30, 0x49, 0x40, 0x51, 0xFF};
    CFakeTable table;
    CTileVoice voice(table);
    for (uint8_t tile : badTiles)
        voice.PlayTileVoice(0, tile);
    voice.PlayTileVoice(3, 0x01);  // empty seat
    voice.PlayTileVoice(4, 0x01);  // no such chair
    table.players[7] = true;
    voice.PlayTileVoice(7, 0x01);  // a record the frame would give, still no chair of the table
    voice.PlayVoice(3, "COMMAND_PONG");
    voice.PlayVoice(0, nullptr);
    EXPECT_TRUE(table.played.empty()) << "got " << (table.played.empty() ? "" : table.played[0])
                                      << ", expected nothing";
}

TEST(TileVoice, MovesAndPlainSounds)
{
    CFakeTable table;
    CTileVoice voice(table);
    voice.SetMandarin(false);
    voice.PlayVoice(1, "COMMAND_KONG");
    voice.PlayVoice(0, "GAME_HU_ZIMO");
    voice.SetMandarin(true);
    voice.PlayVoice(1, "GAME_END");
    voice.PlayPlainSound("GAME_START");
    voice.PlayPlainSound("GAME_WARN");
    const std::vector<std::string> expected = {"GIRL1_COMMAND_KONG", "BOY1_GAME_HU_ZIMO", "MANDARIN_GIRL1_GAME_END",
                                               "GAME_START", "GAME_WARN"};
    EXPECT_EQ(table.played, expected);
}

TEST(TileVoice, FlowerVoiceAtMostOncePerTwoSeconds)
{
    CFakeTable table;
    CTileVoice voice(table);
    voice.PlayFlowerVoice(2);
    table.now += 1500;
    voice.PlayFlowerVoice(2);  // too soon
    table.now += 500;
    voice.PlayFlowerVoice(2);  // exactly 2000 after the first: still too soon
    table.now += 1;
    voice.PlayFlowerVoice(2);
    voice.SetMandarin(false);
    table.now += 2500;
    voice.PlayFlowerVoice(1);  // dialect: a name no resource carries, so nothing is heard
    const std::vector<std::string> expected = {"MANDARIN_BOY1_BUHUA", "MANDARIN_BOY1_BUHUA", "GIRL1_BUHUA"};
    EXPECT_EQ(table.played, expected);
}

TEST(TileVoice, FlowerLimitSurvivesTheTickCounterWrapping)
{
    CFakeTable table;
    CTileVoice voice(table);
    table.now = 0xFFFFFF00u;
    voice.PlayFlowerVoice(0);
    table.now = 0x00000100u;  // 512 ms later, across the wrap
    voice.PlayFlowerVoice(0);
    table.now = 0x00000900u;  // 2560 ms after the first
    voice.PlayFlowerVoice(0);
    EXPECT_EQ(table.played.size(), 2u);
}

TEST(TileVoice, ResourceListHoldsEveryNameThePlayersCanBuild)
{
    const std::vector<std::string> all = AllVoiceResourceNames();
    EXPECT_EQ(all.size(), 170u);
    const std::set<std::string> names(all.begin(), all.end());
    EXPECT_EQ(names.size(), all.size()) << "names repeat";

    // Build every name a table can speak and check it against the list; only the flower
    // prefixes and the dialect flower voice are absent.
    std::set<std::string> built;
    for (bool mandarin : {true, false})
        for (uint16_t chair : {0, 1}) {
            CFakeTable table;
            CTileVoice voice(table);
            voice.SetMandarin(mandarin);
            for (unsigned code = 0; code < 0x100; ++code)
                voice.PlayTileVoice(chair, static_cast<uint8_t>(code));
            for (const char* move : {"COMMAND_CHOW", "COMMAND_PONG", "COMMAND_KONG", "GAME_HU_ZIMO", "GAME_HU_KONGF",
                                     "GAME_HU_CHI", "GAME_END"})
                voice.PlayVoice(chair, move);
            voice.PlayFlowerVoice(chair);
            built.insert(table.played.begin(), table.played.end());
        }
    for (const std::string& name : built) {
        const bool absentByDesign = name.back() == '_' || name == "BOY1_BUHUA" || name == "GIRL1_BUHUA";
        EXPECT_EQ(names.count(name), absentByDesign ? 0u : 1u) << name;
    }
    EXPECT_EQ(built.size(), 2u * 2u * (34u + 7u + 1u) + 4u);  // + the four flower-prefix names
}

}  // namespace
