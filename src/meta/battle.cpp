// battle.cpp: empty slots leave their keys as they were; the leave-battle operations delete the
// team keys so that a smaller team does not inherit an old one's cards.
#include "meta/battle.h"

#include "host/game_api.h"
#include "meta/choose_gift.h"
#include "meta/team_slots.h"
#include "state/loading.h"
#include "state/scene_ids.h"

namespace game {

void Battle::pressed() {
    host::Storage& store = engine().storage();
    for (int k = 1; k <= team_slots::kSlots; ++k) {
        const int32_t n = team_slots::slot_fields(team_slots::find_slot(scene(), k), k).No;
        if (n < 1 || n > 4) continue;
        NumberCardSlot = n;
        // Card 1 earth, 2 wind, 3 water, 4 fire.
        int32_t* tally[] = {&earth, &wind, &water, &fire};
        ++*tally[n - 1];
        store.set_int("No" + std::to_string(k), n);
    }
    host::Ref<host::GameObject>* gift_slots[] = {&GiftSlot1, &GiftSlot2};
    for (int j = 1; j <= 2; ++j) {
        const int32_t n = gift_slots[j - 1]->get().require<ChooseGift>().NowGiftNumber;
        if (n >= 1 && n <= 10) store.set_int("GiftNo" + std::to_string(j), n);
    }
    Loading::SetFlags(engine(), false, true, false, false, false, false);
    engine().load_scene(scenes::kLoading);
}

void Battle::update() {
    host::Storage& store = engine().storage();
    if (fire == 2) store.set_text("fireset2", fireSet2);
    if (water == 2) store.set_text("waterset2", waterSet2);
    if (earth == 2) store.set_text("earthset2", earthSet2);
    if (wind == 2) store.set_text("windset2", windSet2);
}

}  // namespace game

HOST_REGISTER(game::Battle);
