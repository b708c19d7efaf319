// sprite_card_gameplay.cpp: the set-up runs once, at activation, before any press on the bar can
// reach a card slot. Nothing is written back to the saved game state.
#include "battle/flow/sprite_card_gameplay.h"

#include <array>
#include <cstdint>
#include <string>

#include "battle/flow/spawn_character.h"
#include "host/game_api.h"

namespace game {

namespace {
// Mana cost of cards 1 to 4.
constexpr std::array<int32_t, 4> kCardCost{4, 4, 3, 2};
}  // namespace

void SpriteCardGameplay::activate() {
    host::Storage& save = engine().storage();

    // Entry k of both arrays must belong to the same bar position, because the loop below uses one
    // index for the slot, its overlay and the saved key: k = 2 reads "No3" and fills slot3 and
    // CooldownSlot3.
    const std::array<const host::Ref<host::GameObject>*, 5> slots{&slot1, &slot2, &slot3, &slot4, &slot5};
    const std::array<const host::Ref<host::GameObject>*, 5> overlays{
        &CooldownSlot1, &CooldownSlot2, &CooldownSlot3, &CooldownSlot4, &CooldownSlot5};
    const std::array<const host::Picture*, 4> cards{&pic1, &pic2, &pic3, &pic4};
    for (size_t k = 0; k < slots.size(); ++k) {
        const int32_t n = save.get_int("No" + std::to_string(k + 1));
        // Keeps n - 1 inside both cards and kCardCost. With "No2" = 3, slot2 gets pic3 and cost 3;
        // with 0 or 5 the slot keeps its scene picture and its scene manacost.
        if (n < 1 || n > 4) continue;
        const host::Picture& picture = *cards[static_cast<size_t>(n - 1)];
        host::GameObject& slot = slots[k]->get();
        slot.require<host::Image>().sprite = picture;
        slot.require<SpawnCharacter>().manacost = kCardCost[static_cast<size_t>(n - 1)];
        overlays[k]->get().require<host::Image>().sprite = picture;
    }

    const std::array<const host::Ref<host::GameObject>*, 2> gift_slots{&Giftslot1, &Giftslot2};
    const std::array<const host::Ref<host::GameObject>*, 2> gift_overlays{&CooldownGiftSlot1,
                                                                          &CooldownGiftSlot2};
    // The order is the gift numbering, and the length must match the upper bound of 10 tested in
    // the loop.
    const std::array<const host::Picture*, 10> gifts{&Giftpic1, &Giftpic2, &Giftpic3, &Giftpic4, &Giftpic5,
                                                     &Giftpic6, &Giftpic7, &Giftpic8, &Giftpic9, &Giftpic10};
    for (size_t g = 0; g < gift_slots.size(); ++g) {
        const int32_t n = save.get_int("GiftNo" + std::to_string(g + 1));
        if (n < 1 || n > 10) continue;
        const host::Picture& picture = *gifts[static_cast<size_t>(n - 1)];
        // More than decoration: TakeGift::UseGift compares this sprite's name to choose the gift's
        // effect, so renaming a picture asset changes what the gift does.
        gift_slots[g]->get().require<host::Image>().sprite = picture;
        gift_overlays[g]->get().require<host::Image>().sprite = picture;
    }
}

}  // namespace game

HOST_REGISTER(game::SpriteCardGameplay);
