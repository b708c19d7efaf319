// keep_last_team.h: on the team page's confirm button, beside the confirmation: its press keeps
// the card and gift slots as they are confirmed under "LastTeam" (meta/last_team.h), for the
// last-team button of a later visit. Depends on host/ and the team and gift slots.
#pragma once

#include "host/behaviour.h"

namespace game {

class KeepLastTeam final : public host::Behaviour {
public:
    host::Ref<host::GameObject> GiftSlot1;  // carries a ChooseGift
    host::Ref<host::GameObject> GiftSlot2;

    void pressed() override;
};
HOST_FIELDS(KeepLastTeam, GiftSlot1, GiftSlot2);

}  // namespace game
