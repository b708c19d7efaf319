// mana_regen.h: the battle's mana pool, on the object named "ManaGroup". It starts each battle at
// 3, gains one point per 3 seconds of game time up to 8, and lights that many of the eight mana
// slots. Summoning reads and spends `mana` directly. Depends on host/ only.
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class ManaRegen final : public host::Behaviour {
public:
    float MaxTime = 0;  // game seconds gathered toward the next point; only this class writes it
    int32_t mana = 0;   // reset to 3 when the battle starts; may fall below 0 after an overspend
    host::Ref<host::Image> manaslot, manaslot2, manaslot3, manaslot4, manaslot5, manaslot6, manaslot7,
        manaslot8;

    void activate() override;
    void update() override;

    // One regeneration test without adding time, for a control or an animation event.
    void SpawnMana();
    // Fills the pool.
    void ManaStatus();

private:
    void RefreshBar();
};
HOST_FIELDS(ManaRegen, MaxTime, mana, manaslot, manaslot2, manaslot3, manaslot4, manaslot5, manaslot6,
            manaslot7, manaslot8);
HOST_OPERATIONS(ManaRegen, SpawnMana, ManaStatus);

}  // namespace game
