#pragma once

// Voice names and who speaks them. A name is the language prefix ("MANDARIN_" when Mandarin
// voices are on), the gender prefix of the speaking chair ("BOY1_" or "GIRL1_") and the name of
// the tile or the move; the names are the WAVE resources of the program.

#include <cstdint>
#include <string>
#include <vector>

// The speakers and the sound output, as the game dialog gives them.
class ITileVoiceOutput
{
public:
    // False when the frame has no player record for the chair.
    virtual bool GetChairGender(uint16_t chair, bool& male) = 0;
    virtual void PlaySound(const char* name) = 0;
    virtual uint32_t GetTickCount() = 0;

protected:
    ~ITileVoiceOutput() = default;
};

// Values 1-9 in display suits 0-2, 1-7 in suit 3, 1-8 in suit 4.
bool IsValidDisplayTile(uint8_t displayTile);
// The tile's own name ("CHARACTER_3", "WIND_EAST", "DRAGON_RED"); empty for flowers and others.
std::string TileSoundName(uint8_t displayTile);
std::string VoicePrefix(bool male, bool mandarin);

// Every WAVE resource name the program carries (170).
std::vector<std::string> AllVoiceResourceNames();

class CTileVoice
{
public:
    // At most one flower voice per this many milliseconds.
    static constexpr uint32_t kFlowerVoiceGapMs = 2000;

    explicit CTileVoice(ITileVoiceOutput& output) : m_output(output) {}

    void SetMandarin(bool mandarin) { m_mandarin = mandarin; }
    bool IsMandarin() const { return m_mandarin; }

    void PlayTileVoice(uint16_t chair, uint8_t displayTile);
    void PlayVoice(uint16_t chair, const char* name);
    // "BUHUA" for the own chair, unless one was spoken in the last two seconds.
    void PlayFlowerVoice(uint16_t chair);
    // "GAME_START", "GAME_WARN": no speaker, no prefix.
    void PlayPlainSound(const char* name);

private:
    ITileVoiceOutput& m_output;
    bool m_mandarin = true;
    uint32_t m_lastFlowerTick = 0;
};
