// keep_last_team.cpp: the slots are read as the confirmation reads them, in the same press.
#include "meta/keep_last_team.h"

#include "host/game_api.h"
#include "meta/choose_gift.h"
#include "meta/gift_numbers.h"
#include "meta/last_team.h"
#include "meta/team_slots.h"

namespace game {

void KeepLastTeam::pressed() {
    TeamRecord team;
    for (int k = 1; k <= team_slots::kSlots; ++k) {
        const int32_t n = team_slots::slot_fields(team_slots::find_slot(scene(), k), k).No;
        // A number outside 1 to 4 is stored as an empty slot, because read_team refuses the whole
        // record over one bad card.
        team.cards[static_cast<size_t>(k - 1)] = n >= 1 && n <= 4 ? n : 0;
    }
    const host::Ref<host::GameObject>* gift_slots[] = {&GiftSlot1, &GiftSlot2};
    for (size_t j = 0; j < 2; ++j) {
        const int32_t n = gift_slots[j]->get().require<ChooseGift>().NowGiftNumber;
        // Gifts 5 and 6 become 0 for the same reason as a bad card.
        team.gifts[j] = gifts::selectable(n) ? n : 0;
    }
    // An empty team is written too, as "0,0,0,0,0;0,0", and RestoreLastTeam then hides its button.
    engine().storage().set_text(kLastTeamKey, write_team(team));
}

}  // namespace game

HOST_REGISTER(game::KeepLastTeam);
