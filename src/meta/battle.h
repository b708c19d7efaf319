// battle.h: the confirm button of the team selection. Pressing it saves the filled card and gift
// slots, counts the team's cards per element, and goes through the loading scene to the battle.
// For every element held exactly twice a marker text is stored. Depends on host/, state/ and
// the team slot classes.
#pragma once

#include <cstdint>
#include <string>

#include "host/behaviour.h"

namespace game {

class Battle final : public host::Behaviour {
public:
    int32_t NumberCardSlot = 0;  // the card number saved last
    int32_t NumberGiftSlot = 0;
    host::Ref<host::GameObject> GiftSlot1;  // carries a ChooseGift
    host::Ref<host::GameObject> GiftSlot2;
    // Confirmed cards per element.
    int32_t fire = 0;
    int32_t water = 0;
    int32_t earth = 0;
    int32_t wind = 0;
    // Markers stored under "fireset2" ... "windset2".
    std::string fireSet2;
    std::string waterSet2;
    std::string earthSet2;
    std::string windSet2;

    void pressed() override;
    void update() override;
};
HOST_FIELDS(Battle, NumberCardSlot, NumberGiftSlot, GiftSlot1, GiftSlot2, fire, water, earth, wind, fireSet2,
            waterSet2, earthSet2, windSet2);

}  // namespace game
