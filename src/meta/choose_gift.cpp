// choose_gift.cpp: the panel remembers which slot opened it through flags written into every
// selectable panel gift.
#include "meta/choose_gift.h"

#include "meta/gift_numbers.h"
#include "meta/panel_gift.h"
#include "meta/scene_parts.h"

namespace game {

host::Ref<host::GameObject>& ChooseGift::GiftObj(int n) {
    host::Ref<host::GameObject>* objects[] = {&Gift1Obj, &Gift2Obj, &Gift3Obj, &Gift4Obj, &Gift5Obj,
                                              &Gift6Obj, &Gift7Obj, &Gift8Obj, &Gift9Obj, &Gift10Obj};
    // The bounds check keeps n - 1 within the ten-entry table: gift 10 reads index 9, while 0, an
    // empty slot's number, throws.
    if (n < 1 || n > 10) throw host::SetupError("there is no gift " + std::to_string(n));
    return *objects[n - 1];
}

void ChooseGift::touched() {
    GiftPanel->set_active(true);
    if (SlotNumber != 1 && SlotNumber != 2) return;
    const bool from_slot1 = SlotNumber == 1;
    // Both flags are rewritten on every selectable gift, so a choice made earlier for the other
    // slot cannot linger.
    for (int32_t g : gifts::kSelectable) {
        PanelGift& panel_gift = GiftObj(g)->require<PanelGift>();
        panel_gift.FromSlot1 = from_slot1;
        panel_gift.FromSlot2 = !from_slot1;
    }
    if (!gifts::selectable(NowGiftNumber)) return;
    // This must come before the number is cleared, because GiftObj(0) throws. With gift 7 held,
    // Gift7Obj reappears and the slot becomes empty.
    GiftObj(NowGiftNumber)->set_active(true);
    NowGiftNumber = 0;
    shown_picture((from_slot1 ? Giftslot1 : Giftslot2).get()) = OriginalPic;
}

}  // namespace game

HOST_REGISTER(game::ChooseGift);
