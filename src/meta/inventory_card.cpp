// inventory_card.cpp: slots 1 to 4 are looked at in order; the fifth is filled only by the scene.
#include "meta/inventory_card.h"

#include <string>

#include "host/game_api.h"
#include "meta/team_slots.h"
#include "state/scene_ids.h"

namespace game {

void InventoryCard::pressed() {
    const int32_t n = NoCard;
    if (n < 1 || n > 4) return;
    engine().log().game("OK" + std::to_string(n));

    constexpr int kFilledFromInventory = 4;
    int chosen = 0;
    for (int k = 1; k <= kFilledFromInventory && chosen == 0; ++k)
        if (!team_slots::slot_fields(team_slots::find_slot(scene(), k), k).isfull) chosen = k;
    if (chosen == 0) return;

    host::GameObject& slot_object = team_slots::find_slot(scene(), chosen);
    TeamSlotCard& slot = team_slots::slot_fields(slot_object, chosen);
    const host::Picture* pictures[] = {&C1pic, &C2pic, &C3pic, &C4pic};
    shown_picture(slot_object) = *pictures[n - 1];
    slot.isfull = true;
    element(Card, n - 1, "Card").get().set_active(false);
    slot.No = n;

    // A next slot that still shows the empty picture counts as free, whatever its flag says.
    if (chosen < kFilledFromInventory) {
        host::GameObject& next_object = team_slots::find_slot(scene(), chosen + 1);
        TeamSlotCard& next = team_slots::slot_fields(next_object, chosen + 1);
        if (shown_picture(next_object) == OriginpiC) next.isfull = false;
    }
}

void InventoryCard::touched() {
    engine().load_scene(scenes::kStageMap);
}

}  // namespace game

HOST_REGISTER(game::InventoryCard);
