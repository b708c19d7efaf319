// panel_gift.cpp: slot 1 wins when both origin flags are set.
#include "meta/panel_gift.h"

#include "meta/choose_gift.h"
#include "meta/gift_numbers.h"
#include "meta/scene_parts.h"

namespace game {

void PanelGift::touched() {
    const int32_t n = GiftNumber;
    // Leaving here keeps the panel open and the slot unchanged. The check must also keep n within
    // 1 to 10, since n - 1 indexes both arrays below unchecked.
    if (!gifts::selectable(n)) return;
    host::Ref<host::GameObject>* target = FromSlot1 ? &GiftSlot1 : (FromSlot2 ? &GiftSlot2 : nullptr);
    if (!target) return;

    const host::Picture* pictures[] = {&Gift1, &Gift2, &Gift3, &Gift4, &Gift5,
                                       &Gift6, &Gift7, &Gift8, &Gift9, &Gift10};
    // Both arrays run in gift order, so gift 3 is element 2 in each; a new gift needs the same
    // place in both.
    host::Ref<host::GameObject>* objects[] = {&Gift1Obj, &Gift2Obj, &Gift3Obj, &Gift4Obj, &Gift5Obj,
                                              &Gift6Obj, &Gift7Obj, &Gift8Obj, &Gift9Obj, &Gift10Obj};
    host::GameObject& slot = target->get();
    shown_picture(slot) = *pictures[n - 1];
    slot.require<ChooseGift>().NowGiftNumber = n;
    objects[n - 1]->get().set_active(false);
    Panel->set_active(false);
}

}  // namespace game

HOST_REGISTER(game::PanelGift);
