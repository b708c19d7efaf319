// restore_last_team.cpp: the steps are planned from the slots as they stand at the press; each
// empties or fills one slot, so the plan holds as the steps are made.
#include "meta/restore_last_team.h"

#include <algorithm>

#include "host/game_api.h"
#include "meta/choose_gift.h"
#include "meta/last_team.h"
#include "meta/team_slots.h"

namespace game {

namespace {
constexpr int32_t kPress = 0, kTouch = 1;
constexpr int kInventorySlots = 4;  // the inventory fills slots 1 to 4 only
}  // namespace

void RestoreLastTeam::activate() {
    const auto team = read_team(engine().storage().get_text(kLastTeamKey));
    object().set_active(team && !team->empty());
}

void RestoreLastTeam::pressed() {
    if (!Steps.empty()) return;
    const auto team = read_team(engine().storage().get_text(kLastTeamKey));
    if (!team) return;
    auto step = [this](host::GameObject& target, int32_t kind) {
        Steps.emplace_back(target);
        StepTouches.push_back(kind);
    };
    host::GameObject* slots[team_slots::kSlots];
    for (int k = 1; k <= team_slots::kSlots; ++k) slots[k - 1] = &team_slots::find_slot(scene(), k);
    ChooseGift* gift_slots[] = {&GiftSlot1->require<ChooseGift>(), &GiftSlot2->require<ChooseGift>()};
    std::vector<host::Ref<host::GameObject>> inventory =
        team_slots::slot_fields(*slots[0], 1).CarD;  // inventory card n at n - 1

    // Empty the card slots the inventory fills, and the gift slots (a touch gives the gift back
    // and opens the panel, which its close control shuts).
    for (int k = 1; k <= kInventorySlots; ++k) {
        const int32_t n = team_slots::slot_fields(*slots[k - 1], k).No;
        if (n >= 1 && n <= 4) step(*slots[k - 1], kPress);
    }
    for (ChooseGift* g : gift_slots)
        if (g->NowGiftNumber != 0) {
            step(g->object(), kTouch);
            step(CloseGift.get(), kTouch);
        }

    // Fill slots 1 to 4 in order: an inventory card goes to the first free slot.
    int last = -1;
    for (int k = 0; k < kInventorySlots; ++k)
        if (team->cards[static_cast<size_t>(k)] != 0) last = k;
    std::vector<int32_t> taken(team->cards.begin(), team->cards.begin() + kInventorySlots);
    std::vector<int> gaps;
    for (int k = 0; k <= last; ++k) {
        int32_t n = team->cards[static_cast<size_t>(k)];
        if (n == 0) {  // a spare card holds the gap, and is pressed out of it at the end
            for (n = 1; n < 4 && std::find(taken.begin(), taken.end(), n) != taken.end(); ++n) {
            }
            taken.push_back(n);
            gaps.push_back(k);
        }
        step(element(inventory, n - 1, "CarD").get(), kPress);
    }
    for (int k : gaps) step(*slots[k], kPress);

    // The gifts: each slot's touch opens the panel for it, and the gift is chosen there.
    for (size_t j = 0; j < 2; ++j)
        if (const int32_t g = team->gifts[j]; g != 0) {
            step(gift_slots[j]->object(), kTouch);
            step(gift_slots[j]->GiftObj(g).get(), kTouch);
        }
}

void RestoreLastTeam::update() {
    if (Steps.empty()) return;
    host::GameObject* target = Steps.front().object();
    const int32_t kind = StepTouches.empty() ? kPress : StepTouches.front();
    Steps.erase(Steps.begin());
    if (!StepTouches.empty()) StepTouches.erase(StepTouches.begin());
    if (!target) return;  // gone from the scene: the rest still runs
    if (kind == kTouch)
        engine().touch_now(*target);
    else
        engine().press_now(*target);
}

}  // namespace game

HOST_REGISTER(game::RestoreLastTeam);
