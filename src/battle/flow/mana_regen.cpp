// mana_regen.cpp: regeneration on game time and the eight-slot bar.
#include "battle/flow/mana_regen.h"

#include <array>

#include "host/clock.h"
#include "host/object.h"

namespace game {

namespace {

constexpr int32_t kStartMana = 3;
constexpr int32_t kMaxMana = 8;
constexpr float kSecondsPerPoint = 3.0f;
// 180 frame times of 1/60 s summed in float come to 2.9999979, not 3: without this slack a point
// would take 181 frames. The slack is far below one frame, so no other timing moves.
constexpr float kRoundingSlack = 1e-4f;

const host::Color kLit{255, 255, 255, 255};
const host::Color kEmpty{0, 0, 0, 255};

}  // namespace

void ManaRegen::activate() {
    mana = kStartMana;
}

void ManaRegen::update() {
    MaxTime += time().frame_time;  // also while full: the first point spent from a full pool returns at once
    SpawnMana();
    RefreshBar();
}

void ManaRegen::SpawnMana() {
    if (mana > kMaxMana - 1) {
        if (mana != kMaxMana) mana = kMaxMana;
    } else if (MaxTime >= kSecondsPerPoint - kRoundingSlack) {
        MaxTime = 0;  // the time beyond the point is dropped, not carried over
        mana += 1;
    }
}

void ManaRegen::ManaStatus() {
    mana = kMaxMana;
}

void ManaRegen::RefreshBar() {
    // The bar shows the pool of the scene's "ManaGroup", which in a correct scene is this one.
    const int32_t m = find("ManaGroup").require<ManaRegen>().mana;
    if (m < 0 || m > kMaxMana) return;  // out of range after an overspend: keep the last picture
    const std::array<const host::Ref<host::Image>*, kMaxMana> slots{
        &manaslot, &manaslot2, &manaslot3, &manaslot4, &manaslot5, &manaslot6, &manaslot7, &manaslot8};
    for (int32_t k = 0; k < kMaxMana; ++k) (*slots[static_cast<size_t>(k)])->color = k < m ? kLit : kEmpty;
}

}  // namespace game

HOST_REGISTER(game::ManaRegen);
