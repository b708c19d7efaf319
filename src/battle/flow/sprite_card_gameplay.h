// sprite_card_gameplay.h: dresses the battle's card bar from the saved team when the battle starts.
// Each saved card number 1 to 4 ("No1".."No5") puts its picture on a card slot and its overlay
// and its mana cost into the slot's SpawnCharacter; each saved gift number 1 to 10 ("GiftNo1",
// "GiftNo2") puts its picture on a gift slot and its overlay. Other values leave a slot as the
// scene made it. Depends on host/ and the battle's SpawnCharacter.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class SpriteCardGameplay final : public host::Behaviour {
public:
    host::Ref<host::GameObject> slot1, slot2, slot3, slot4, slot5;  // card slots (image + SpawnCharacter)
    host::Ref<host::GameObject> Giftslot1, Giftslot2;               // gift slots (image + TakeGift)
    host::Ref<host::GameObject> CooldownSlot1, CooldownSlot2, CooldownSlot3, CooldownSlot4, CooldownSlot5;
    host::Ref<host::GameObject> CooldownGiftSlot1, CooldownGiftSlot2;
    host::Picture pic1, pic2, pic3, pic4;  // pictures of cards 1 to 4
    host::Picture pic5;                    // no card number selects it
    host::Picture Giftpic1, Giftpic2, Giftpic3, Giftpic4, Giftpic5, Giftpic6, Giftpic7, Giftpic8, Giftpic9,
        Giftpic10;  // pictures of gifts 1 to 10

    void activate() override;
};
HOST_FIELDS(SpriteCardGameplay, slot1, slot2, slot3, slot4, slot5, Giftslot1, Giftslot2, CooldownSlot1,
            CooldownSlot2, CooldownSlot3, CooldownSlot4, CooldownSlot5, CooldownGiftSlot1, CooldownGiftSlot2,
            pic1, pic2, pic3, pic4, pic5, Giftpic1, Giftpic2, Giftpic3, Giftpic4, Giftpic5, Giftpic6,
            Giftpic7, Giftpic8, Giftpic9, Giftpic10);

}  // namespace game
