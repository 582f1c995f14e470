// Which 吃, 碰, 歪 and 溜 a chair may make, and the action flags offered to it.
#include "CardRules.h"

// The turn goes down through the chairs, 0, 2, 1 and back to 0, which is a step of 2 modulo 3.
// With chair 0 current, chair 2 is next.
bool CCardRules::IsNextPlayer(uint8_t chair) const { return IsChair(currentChair) && chair == (currentChair + 2) % 3; }

bool CCardRules::IsEatBarred(uint8_t chair, CCardCode card) const
{
    // Bad input counts as barred, so a caller that skips its own checks offers nothing.
    if (!IsChair(chair) || !IsValidCard(card))
        return true;
    // As the turn steps by 2, the chair before this one is one higher: for chair 0, chair 1 comes
    // before and chair 2 after.
    const uint8_t before = static_cast<uint8_t>((chair + 1) % 3);
    const uint8_t after = static_cast<uint8_t>((chair + 2) % 3);
    if (passed[before].Contains(card) || passed[chair].Contains(card) || played[chair].Contains(card))
        return true;
    // A card this chair gave the next player once can never come back to it.
    for (const tagCardMeld& meld : melds[after])
        if (meld.kind == tagCardMeld::KIND_EAT && meld.takenCard == card && meld.fromChair == chair)
            return true;
    return false;
}

bool CCardRules::HasEaten(uint8_t chair, CCardCode card) const
{
    if (!IsChair(chair))
        return false;
    // Looks at the card taken from the table, not at the two hand cards laid down with it.
    for (const tagCardMeld& meld : melds[chair])
        if (meld.kind == tagCardMeld::KIND_EAT && meld.takenCard == card)
            return true;
    return false;
}

bool CCardRules::IsBumpBarred(uint8_t chair, CCardCode card) const
{
    if (!IsChair(chair) || !IsValidCard(card))
        return true;
    // Stricter than the test for 吃: a pass or an 吃 of this card by any of the three chairs bars
    // the 碰.
    for (uint8_t other = 0; other < CARD_CHAIR_COUNT; ++other)
        if (passed[other].Contains(card) || HasEaten(other, card))
            return true;
    return played[chair].Contains(card);
}

uint8_t CCardRules::GetEatOptions(uint8_t chair) const
{
    if (!IsChair(chair))
        return 0;
    const CCardCode c = tableCard;
    if (!IsValidCard(c) || IsEatBarred(chair, c))
        return 0;
    // A card may be eaten by the chair that drew it or by the next player; the third chair gets no
    // options.
    const bool ownDraw = chair == currentChair && state == STATE_DRAWN;
    if (!ownDraw && !IsNextPlayer(chair))
        return 0;
    const CardTally& t = counts[chair];
    auto has = [&](CCardCode card) { return HeldOf(t, card) > 0; };
    const uint8_t r = c.Rank();
    const uint8_t kind = c.Kind();
    uint8_t mask = 0;
    // Holding the two cards above c, the chair could also have used the card above those, so a bar
    // on that card bars this run too. With 4 on the table and 5 and 6 in hand, a barred 7 rules it
    // out. For rank 8 that card would be 11, so the test is skipped.
    if (r <= 8 && has(c.Offset(1)) && has(c.Offset(2)) && (r == 8 || !IsEatBarred(chair, c.Offset(3))))
        mask |= tagCardMeld::EAT_LOW;
    // The gap between the two held cards fits one card only, so there is no other end to test.
    if (r >= 2 && r <= 9 && has(c.Offset(-1)) && has(c.Offset(1)))
        mask |= tagCardMeld::EAT_MIDDLE;
    // The mirror of the low run: the card three below must not be barred, and rank 3 has none.
    if (r >= 3 && has(c.Offset(-2)) && has(c.Offset(-1)) && (r == 3 || !IsEatBarred(chair, c.Offset(-3))))
        mask |= tagCardMeld::EAT_HIGH;
    const CCardCode two = CCardCode::Make(kind, 2);
    const CCardCode seven = CCardCode::Make(kind, 7);
    const CCardCode ten = CCardCode::Make(kind, 10);
    // Bits add up, so a 2 with 3, 4, 7 and 10 in hand can offer both a run and 二七十.
    if (r == 2 && has(seven) && has(ten))
        mask |= tagCardMeld::EAT_TWO;
    if (r == 7 && has(two) && has(ten))
        mask |= tagCardMeld::EAT_SEVEN;
    if (r == 10 && has(two) && has(seven))
        mask |= tagCardMeld::EAT_TEN;
    return mask;
}

bool CCardRules::CanBump(uint8_t chair) const
{
    if (!IsChair(chair) || !IsValidCard(tableCard) || IsBumpBarred(chair, tableCard))
        return false;
    // Neither the turn nor the state is tested here; GetActionFlags asks this only for chairs that
    // are not current.
    return HeldOf(counts[chair], tableCard) >= 2;
}

bool CCardRules::CanWai(uint8_t chair) const
{
    if (!IsChair(chair) || chair != currentChair || state != STATE_DRAWN)
        return false;
    // Two copies in the hand and the drawn one make the three. The passed and played lists do not
    // matter here, unlike for 碰.
    return HeldOf(counts[chair], tableCard) >= 2;
}

uint8_t CCardRules::GetLiuOptions(uint8_t chair, CCardList& out) const
{
    if (!IsChair(chair) || chair != currentChair)
        return 0;
    out.Clear();
    const CardTally& t = counts[chair];
    // Before a play, a 溜 comes from the hand alone: four copies held, or the fourth card of a 歪
    // already laid down.
    if (state == STATE_EMPTY) {
        for (uint8_t kind = CCardCode::KIND_SMALL; kind <= CCardCode::KIND_BIG; ++kind)
            for (uint8_t rank = 1; rank <= 10; ++rank)
                if (HeldOf(t, CCardCode::Make(kind, rank)) == 4)
                    out.Add(CCardCode::Make(kind, rank));
        for (const tagCardMeld& meld : melds[chair])
            if (meld.kind == tagCardMeld::KIND_WAI && HeldOf(t, meld.cards[0]) >= 1)
                out.Add(meld.cards[0]);
    } else if (state == STATE_DRAWN && IsValidCard(tableCard)) {
        // With a drawn card, that card must be the fourth, joining three in the hand or a 歪 on the
        // table.
        if (HeldOf(t, tableCard) == 3)
            out.Add(tableCard);
        for (const tagCardMeld& meld : melds[chair])
            if (meld.kind == tagCardMeld::KIND_WAI && meld.cards[0] == tableCard)
                out.Add(tableCard);
    }
    return out.IsEmpty() ? 0 : 0xFF;
}

uint8_t CCardRules::GetLiuKind(uint8_t chair, CCardCode card) const
{
    if (!IsChair(chair) || chair != currentChair)
        return 0;
    const CardTally& t = counts[chair];
    if (state == STATE_EMPTY) {
        const uint8_t held = HeldOf(t, card);
        if (held == 4)
            return 4;
        // Meant for a card from GetLiuOptions. There, a card held fewer than four times was listed
        // because of a 歪, so 1 means adding to it; this method does not look for that meld itself.
        return held >= 1 && held <= 3 ? 1 : 0;
    }
    if (state == STATE_DRAWN) {
        if (!IsValidCard(tableCard) || card != tableCard)
            return 0;
        if (HeldOf(t, card) == 3)
            return 2;
        // Told apart from the case above because the three cards already lie on the table.
        for (const tagCardMeld& meld : melds[chair])
            if (meld.kind == tagCardMeld::KIND_WAI && meld.cards[0] == tableCard)
                return 8;
    }
    return 0;
}

// At the banker's first turn, after the chair's own 歪, or after its 吃 or 碰 of a drawn card,
// the current chair may win before it plays.
bool CCardRules::MayWinBeforePlaying(uint8_t chair) const
{
    if (lastChair == CARD_CHAIR_NONE || lastAction == CARD_ACT_WAI)
        return true;
    if (lastAction != CARD_ACT_EAT && lastAction != CARD_ACT_BUMP)
        return false;
    // New melds go to the end of the list, so the last one is the 吃 or 碰 just made. The empty test
    // must come first, as back() needs an element.
    return !melds[chair].empty() && melds[chair].back().fromState == STATE_DRAWN;
}

// Not const, because CanHu rewrites the arrangement: asking for one chair's flags can replace the
// layout found for another.
uint16_t CCardRules::GetActionFlags(uint8_t chair)
{
    if (!IsChair(chair))
        return CARD_ACT_CANCEL;
    const bool current = chair == currentChair;
    if (phase == PHASE_DRAW)
        return current ? CARD_ACT_DRAW : CARD_ACT_CANCEL;
    CCardList liu;
    uint16_t flags = 0;
    if (!current) {
        flags = CARD_ACT_CANCEL;
        // With nothing on the table there is nothing to claim, so only the cancel flag remains.
        if (state == STATE_EMPTY)
            return flags;
        if (GetEatOptions(chair) != 0)
            flags |= CARD_ACT_EAT;
        if (CanBump(chair))
            flags |= CARD_ACT_BUMP;
        if (CanHu(chair))
            flags |= CARD_ACT_HU;
        return flags;
    }
    if (state == STATE_EMPTY) {
        // The current chair must play here, so no cancel flag is offered with it.
        flags = CARD_ACT_PLAY;
        if (MayWinBeforePlaying(chair) && CanHu(chair))
            flags |= CARD_ACT_HU;
        if (GetLiuOptions(chair, liu) != 0)
            flags |= CARD_ACT_LIU;
        return flags;
    }
    flags = CARD_ACT_CANCEL;
    if (state != STATE_DRAWN)  // its own played card waits for the others
        return flags;
    if (GetEatOptions(chair) != 0)
        flags |= CARD_ACT_EAT;
    if (CanHu(chair))
        flags |= CARD_ACT_HU;
    if (CanWai(chair))
        flags |= CARD_ACT_WAI;
    if (GetLiuOptions(chair, liu) != 0)
        flags |= CARD_ACT_LIU;
    return flags;
}
