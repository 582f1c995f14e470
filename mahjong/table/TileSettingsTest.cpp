// The voice-language setting: what each stored value means, with a read buffer of four bytes, and
// what is written back.
#include "TileQuickPhrases.h"
#include "TileSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace {

// A missing file is modelled by an empty optional, which yields the caller's fallback; an optional
// holding an empty string is a stored empty value and skips it. Writes land in a map and never
// feed back into stored.
class CFakeProfile : public ISettingsFile
{
public:
    std::optional<std::string> stored;  // nothing: the file is missing
    std::map<std::string, std::string> writes;

    std::string ReadString(const char* section, const char* key, const char* fallback, unsigned bufferBytes) override
    {
        lastRead = std::string(section) + "/" + key;
        const std::string value = stored ? *stored : fallback;
        // One byte of the buffer goes to the terminator, so with four bytes "0000" comes back as
        // "000", which is still not "0".
        return value.substr(0, bufferBytes - 1);
    }
    bool WriteString(const char* section, const char* key, const char* value) override
    {
        writes[std::string(section) + "/" + key] = value;
        return true;
    }
    std::string lastRead;
};

TEST(TileSettings, StoredValueChoosesTheVoices)
{
    struct Case
    {
        std::optional<std::string> stored;
        bool mandarin;
    };
    const Case cases[] = {
        {std::nullopt, true}, {"0", false}, {"1", true},    {"00", true}, {"no", true},
        {"", true},           {" 0", true}, {"0000", true}, {"0 ", true},
    };
    // A new profile per case keeps lastRead from an earlier case from satisfying the key check
    // below.
    for (const Case& c : cases) {
        CFakeProfile profile;
        profile.stored = c.stored;
        EXPECT_EQ(ReadMandarinSetting(profile), c.mandarin)
            << "stored '" << c.stored.value_or("<missing>") << "': got " << !c.mandarin << ", expected " << c.mandarin;
        EXPECT_EQ(profile.lastRead, "ALLOWMANDARIN/bAllowMandarin");
    }
}

TEST(TileSettings, WritesOneOrZero)
{
    CFakeProfile profile;
    WriteMandarinSetting(profile, false);
    // operator[] inserts an empty string for a key that was never written, so a missing write
    // fails as "" against "0".
    EXPECT_EQ(profile.writes["ALLOWMANDARIN/bAllowMandarin"], "0");
    WriteMandarinSetting(profile, true);
    EXPECT_EQ(profile.writes["ALLOWMANDARIN/bAllowMandarin"], "1");
    EXPECT_STREQ(kTileSettingsFile, "ZUNO\\ZUNO.ini");
}

TEST(TileQuickPhrases, FirstAndLastInOrder)
{
    // GBK bytes of the first phrase's first character and of the last phrase.
    EXPECT_EQ(std::string(kTileQuickPhrases[0]), std::string("杀甲重！杨梅红"));
    // The string comparisons hold in whatever encoding both sources share; this byte pins it to
    // GBK, where UTF-8 would start with another value.
    EXPECT_EQ(static_cast<unsigned char>(kTileQuickPhrases[0][0]), 0xC9u);  // 杀 in GBK
    EXPECT_EQ(std::string(kTileQuickPhrases[23]), std::string("哈运倒鬼拔牢啊"));
    // The array size is fixed by its declaration, so this loop catches an entry left as an empty
    // string.
    for (size_t i = 0; i < kTileQuickPhraseCount; ++i)
        EXPECT_GT(std::strlen(kTileQuickPhrases[i]), 0u) << i;
}

}  // namespace
