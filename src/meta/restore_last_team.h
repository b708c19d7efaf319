// restore_last_team.h: the team page's last-team button ("LastTeamButton"). It shows once a team
// has been confirmed (a record under "LastTeam", meta/last_team.h, that holds a card or a gift),
// and its press sets the page's slots up as that team was, through the slots' own operations, as
// a player's fingers would: each filled card slot and gift slot is emptied by its own press or
// touch, the cards are pressed in the inventory in slot order (a gap before a later card is held
// by a spare card that is pressed out again), and each gift slot is touched and its gift chosen
// in the panel. The presses and touches are made one a frame, so that the gift panel's gifts have
// started by the time they are touched; the fifth slot, which the inventory never fills, is left
// as it is. Depends on host/ and the team page's slot classes.
#pragma once

#include <cstdint>
#include <vector>

#include "host/behaviour.h"

namespace game {

class RestoreLastTeam final : public host::Behaviour {
public:
    host::Ref<host::GameObject> GiftSlot1;  // carries a ChooseGift
    host::Ref<host::GameObject> GiftSlot2;
    host::Ref<host::GameObject> CloseGift;  // the gift panel's close control
    // The presses (0) and touches (1) still to make, first first, and on what.
    std::vector<host::Ref<host::GameObject>> Steps;
    std::vector<int32_t> StepTouches;

    void activate() override;  // hides the button while there is no team to set up again
    void pressed() override;   // plans the steps, unless some are still being made
    void update() override;    // makes the next step
};
HOST_FIELDS(RestoreLastTeam, GiftSlot1, GiftSlot2, CloseGift, Steps, StepTouches);

}  // namespace game
