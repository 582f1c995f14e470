/*
 * Turns a seed into a list of hands by drawing from a stock of four copies per kind. One HandMaker
 * produces the whole list: it refills the stock for each hand but lets the random sequence run on,
 * so a hand depends on those made before it. Make takes the exposed melds first, then the
 * concealed tiles, and then fits added kongs, flowers and the drawn tile to them. That order
 * matters, since each step works with the stock and tiles the earlier ones left.
 */
#include "HandGenerator.h"

#include "BruteForceHands.h"

#include <array>
#include <random>

namespace {
class HandMaker
{
public:
    explicit HandMaker(uint32_t seed) : m_random(seed) {}

    tagGeneratedHand Make(bool drawnOnly)
    {
        m_left.fill(4);
        tagGeneratedHand hand;
        const int meldRoll = Below(100);
        // Of 100 hands about 40 have no exposed meld, 25 have one, 15 two, 12 three and 8 four.
        const int exposed = meldRoll < 40 ? 0 : meldRoll < 65 ? 1 : meldRoll < 80 ? 2 : meldRoll < 92 ? 3 : 4;
        const bool drawn = drawnOnly || Below(3) != 0;
        // Each meld stands for three tiles, a kong too, since its fourth is extra: two melds leave
        // 8 tiles after a draw and 7 otherwise.
        const int concealed = (drawn ? 14 : 13) - 3 * exposed;
        for (int i = 0; i < exposed; ++i)
            hand.melds.push_back(ExposedMeld());

        std::vector<uint8_t> tiles;
        const int style = Below(3);
        if (style == 0) {
            while (static_cast<int>(tiles.size()) < concealed)
                tiles.push_back(AnyTile(-1));
        } else {
            // A complete hand of 14 - 3 * exposed tiles; one suit only in style 2.
            const int suit = style == 2 ? Below(3) : -1;
            // With one exposed meld this is (14 - 3 - 2) / 3 = 3 sets, and the pair brings the
            // tiles to 11.
            const int sets = (14 - 3 * exposed - 2) / 3;
            for (int i = 0; i < sets; ++i)
                AddSet(tiles, suit);
            AddPair(tiles, suit);
            if (!drawn) {
                // The tile taken out becomes the discard, so the hand wins on it unless the
                // changes below break it up.
                const size_t at = Below(static_cast<int>(tiles.size()));
                hand.open = tiles[at];
                tiles.erase(tiles.begin() + at);
            }
            // Half of them get one or two tiles changed, which makes near misses and other waits.
            for (int changes = Below(2) == 0 ? 0 : 1 + Below(2); changes > 0; --changes) {
                const size_t at = Below(static_cast<int>(tiles.size()));
                const int kind = CBruteForceHands::KindOf(tiles[at]);
                // The old tile goes back into the stock before another is drawn, so no kind
                // exceeds four copies. Flowers must not be in the hand yet, as their kind of -1
                // would index outside the stock.
                ++m_left[kind];
                tiles[at] = AnyTile(suit);
            }
            // The pair was added last, and without mixing it would usually supply the drawn tile.
            Shuffle(tiles);
        }
        if (!drawn && hand.open == 0)
            hand.open = AnyTile(-1);
        // An exposed pung whose fourth tile is in the hand: the added kong.
        for (tagGeneratedMeld& meld : hand.melds) {
            if (meld.kind != 8 || Below(2) != 0)
                continue;
            // There is at least one tile here, even with four melds and no draw, so Below never
            // gets 0.
            const uint8_t tile = tiles[Below(static_cast<int>(tiles.size()))];
            const int kind = CBruteForceHands::KindOf(tile);
            // Three copies must be free besides the one held. The replaced pung's tiles are not
            // returned, so the stock can only be understated.
            if (kind >= 0 && m_left[kind] >= 3) {
                m_left[kind] -= 3;
                meld.key = tile;
                meld.tiles[0] = meld.tiles[1] = meld.tiles[2] = tile;
            }
        }
        // Flowers not yet set aside sit among the tiles, before the drawn one.
        for (int f = Below(4); f > 0 && tiles.size() < 14; --f) {
            const uint8_t flower = static_cast<uint8_t>(0x51 + Below(8));
            // The position is below the size, so a flower goes in front of an existing tile and
            // the last tile stays last.
            const size_t at = tiles.empty() ? 0 : Below(static_cast<int>(tiles.size()));
            tiles.insert(tiles.begin() + at, flower);
        }
        if (drawn) {
            for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
                if (CBruteForceHands::KindOf(*it) >= 0) {
                    hand.drawn = *it;
                    break;
                }
            }
        }
        hand.concealed = tiles;
        return hand;
    }

private:
    // n must be above 0. The standard fixes the output of mt19937 but not that of its
    // distributions, so the remainder is the same with every library.
    int Below(int n) { return static_cast<int>(m_random() % static_cast<uint32_t>(n)); }

    void Shuffle(std::vector<uint8_t>& tiles)
    {
        for (size_t i = tiles.size(); i > 1; --i)
            std::swap(tiles[i - 1], tiles[Below(static_cast<int>(i))]);
    }

    // A negative suit means all 34 kinds, honours included; otherwise 0 to 2 picks one number
    // suit.
    int KindIn(int suit) { return suit < 0 ? Below(34) : suit * 9 + Below(9); }

    // Draws again until it hits a kind with copies left, so it would not end on an exhausted suit.
    // Every kind in stock is equally likely, however many copies remain.
    uint8_t AnyTile(int suit)
    {
        for (;;) {
            const int kind = KindIn(suit);
            if (m_left[kind] > 0) {
                --m_left[kind];
                return CBruteForceHands::CodeOf(kind);
            }
        }
    }

    // Takes all three tiles or leaves the stock untouched, so callers can simply try again.
    bool TakePung(int kind, std::vector<uint8_t>& tiles)
    {
        if (m_left[kind] < 3)
            return false;
        m_left[kind] -= 3;
        tiles.insert(tiles.end(), 3, CBruteForceHands::CodeOf(kind));
        return true;
    }

    // The start must be 0 to 6, or the run would cross into the next suit.
    bool TakeChow(int suit, int start, std::vector<uint8_t>& tiles)
    {
        const int kind = suit * 9 + start;
        if (m_left[kind] == 0 || m_left[kind + 1] == 0 || m_left[kind + 2] == 0)
            return false;
        for (int i = 0; i < 3; ++i) {
            --m_left[kind + i];
            tiles.push_back(CBruteForceHands::CodeOf(kind + i));
        }
        return true;
    }

    void AddSet(std::vector<uint8_t>& tiles, int suit)
    {
        for (int attempt = 0; attempt < 30; ++attempt) {
            if (Below(3) == 0 ? TakePung(KindIn(suit), tiles) : TakeChow(suit < 0 ? Below(3) : suit, Below(7), tiles))
                return;
        }
        // After 30 failed attempts any three tiles are taken, which keeps the hand size right even
        // though they may not form a set or stay in the suit.
        for (int i = 0; i < 3; ++i)
            tiles.push_back(AnyTile(-1));
    }

    void AddPair(std::vector<uint8_t>& tiles, int suit)
    {
        for (int attempt = 0; attempt < 30; ++attempt) {
            const int kind = KindIn(suit);
            if (m_left[kind] >= 2) {
                m_left[kind] -= 2;
                tiles.insert(tiles.end(), 2, CBruteForceHands::CodeOf(kind));
                return;
            }
        }
        tiles.push_back(AnyTile(-1));
        tiles.push_back(AnyTile(-1));
    }

    // Rolls until a meld fits the stock: a quarter of the rolls try a chow, a quarter a kong and
    // half a pung. A failed roll takes nothing.
    tagGeneratedMeld ExposedMeld()
    {
        tagGeneratedMeld meld = {};
        std::vector<uint8_t> tiles;
        for (;;) {
            const int roll = Below(4);
            if (roll == 0 && TakeChow(Below(3), Below(7), tiles)) {
                meld.kind = 4;
                break;
            }
            const int kind = Below(34);
            if (roll == 1 && m_left[kind] == 4) {
                m_left[kind] = 0;
                tiles.assign(4, CBruteForceHands::CodeOf(kind));
                meld.kind = 16;
                break;
            }
            if (roll >= 2 && TakePung(kind, tiles)) {
                meld.kind = 8;
                break;
            }
        }
        // For a chow this is its lowest tile. The fourth entry stays 0 unless the meld is a kong.
        meld.key = tiles[0];
        for (size_t i = 0; i < tiles.size(); ++i)
            meld.tiles[i] = tiles[i];
        return meld;
    }

    std::mt19937 m_random;
    std::array<int, 34> m_left{};
};
}  // namespace

std::vector<tagGeneratedHand> GenerateHands(uint32_t seed, size_t count, bool drawnOnly)
{
    HandMaker maker(seed);
    std::vector<tagGeneratedHand> hands;
    hands.reserve(count);
    for (size_t i = 0; i < count; ++i)
        hands.push_back(maker.Make(drawnOnly));
    return hands;
}
