#pragma once
#include "CardList.h"
#include "CardMeld.h"
#include "CardTally.h"
#include "CardTableRecords.h"

#include <cstdint>
#include <vector>

// The client's picture of a word-card round and the rule tests that offer the player's actions.
// The server decides every move; this mirrors it. User-interface thread only.
class CCardRules
{
public:
    using MeldList = std::vector<tagCardMeld>;

    enum : uint16_t
    {
        STATE_EMPTY = 0,
        STATE_PLAYED = 1,
        STATE_DRAWN = 2
    };
    enum : uint8_t
    {
        PHASE_DRAW = 1,
        PHASE_ACT = 2
    };
    // ApplyServerAction result bits.
    enum : uint16_t
    {
        RESULT_TURN_PASSED = 2,
        RESULT_HU = 4
    };
    // CheckDeal results, also hand-type bits of the round result.
    enum : uint32_t
    {
        DEAL_NO_PAIR = 0x1000,
        DEAL_ONE_OR_NINE_PAIRS = 0x2000
    };

    CCardRules();
    virtual ~CCardRules() = default;

    void Reset();
    void ResetForRound();
    void SetPhase(uint8_t value) { phase = value; }
    uint8_t GetPhase() const { return phase; }
    bool IsPhase(uint8_t value) const { return phase == value; }
    void NextChair();

    static bool IsValidCard(CCardCode card);
    static bool IsValidActionCode(uint16_t code);
    bool IsForbiddenCard(CCardCode card) const;
    bool CanPlayCard(CCardCode card) const;

    bool ApplyAction(uint8_t chair, uint16_t code, uint8_t param, CCardCode card);
    bool ApplyServerAction(uint8_t chair, uint16_t code, uint8_t param, CCardCode* card, const CCardCode* huCards,
                           uint32_t newSerial, uint16_t* result);

    static void CountCards(CardTally& tally, const CCardList& list);
    static void AddToTally(CardTally& tally, CCardCode card);
    static void RemoveFromTally(CardTally& tally, CCardCode card);

    // Meld options and action flags.
    bool IsEatBarred(uint8_t chair, CCardCode card) const;
    bool HasEaten(uint8_t chair, CCardCode card) const;
    bool IsBumpBarred(uint8_t chair, CCardCode card) const;
    uint8_t GetEatOptions(uint8_t chair) const;
    bool CanBump(uint8_t chair) const;
    bool CanWai(uint8_t chair) const;
    uint8_t GetLiuOptions(uint8_t chair, CCardList& out) const;
    uint8_t GetLiuKind(uint8_t chair, CCardCode card) const;
    uint16_t GetActionFlags(uint8_t chair);

    // Winning-hand analysis; only these write `arrangement`.
    uint32_t CheckDeal(uint8_t chair) const;
    bool SplitMelds(uint8_t chair, uint8_t kind, uint8_t* kindTally, MeldList& list) const;
    int CanHu(uint8_t chair);
    bool GetHuCards(uint8_t chair, CCardList& out) const;
    int ArrangeWinningHand(uint8_t chair, CCardCode first, CCardCode second);
    int GetMeldXi(uint8_t chair) const;
    bool ClearExposedMeldXi(uint8_t chair);
    bool ClearLowArrangementXi();

    // Fields, in the order the game dialog and the table view know them.
    uint8_t wallCount = 0;
    CardTally counts[3] = {};
    CCardList passed[3];
    CCardList played[3];
    MeldList melds[3];
    MeldList arrangement;
    uint8_t drawCounts[3] = {};
    CardTally forbidden[3] = {};
    uint16_t state = STATE_EMPTY;
    CCardCode tableCard;
    uint8_t currentChair = CARD_CHAIR_NONE;
    uint8_t banker = CARD_CHAIR_NONE;
    uint8_t playedForbidden[3] = {};
    uint8_t lastChair = CARD_CHAIR_NONE;
    uint16_t lastAction = CARD_ACT_CANCEL;
    uint8_t lastParam = 0;
    CCardCode lastCard;
    uint32_t serial = 0;
    uint8_t ownChair = 0;
    CCardList hands[3];
    uint8_t phase = 0;

private:
    static bool IsChair(uint8_t chair) { return chair < CARD_CHAIR_COUNT; }
    bool IsNextPlayer(uint8_t chair) const;
    static uint8_t HeldOf(const CardTally& tally, CCardCode card);
    void TakeFromHand(uint8_t chair, CCardCode card, uint32_t times);
    void LowerHandCount(uint8_t chair, uint32_t by);
    void MarkForbidden(uint8_t chair, CCardCode card);
    bool ApplyEat(uint8_t chair, uint8_t param);
    bool ApplyTriple(uint8_t chair, uint16_t kind, uint8_t param, uint8_t xi);
    void ApplyLiu(uint8_t chair, uint8_t param, CCardCode card);
    void PassTurn(uint16_t* result);
    bool MayWinBeforePlaying(uint8_t chair) const;
    // Winning-hand helpers.
    bool FindPairKind(uint8_t chair, CardTally& wholeHand, uint8_t& pairKind) const;
    // FindPairKind, then `arrangement` holds the melds of the other kind; false where
    // there is no pair kind or the other kind does not split into melds.
    bool ArrangeOtherKind(uint8_t chair, CardTally& wholeHand, uint8_t& pairKind);
    uint8_t TripleXi(uint8_t chair, CCardCode card) const;
    bool SplitFrom(uint8_t chair, uint8_t kind, uint8_t* t, MeldList& list) const;
    void ArrangeSpecialDeal(uint8_t chair, uint32_t deal);
};
