// team_hint.h: the team screen's heading over the five team slots tells a player with an empty
// team what to do: `empty_text` while every slot still shows `empty_picture`, `team_text` once a
// card is in one. Depends on host/ only.
#pragma once

#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class TeamHint final : public host::Behaviour {
public:
    std::vector<host::Ref<host::GameObject>> slots;  // each shows a picture (Image)
    host::Ref<host::Text> heading;
    host::Picture empty_picture;
    std::string empty_text;
    std::string team_text;

    void activate() override { update(); }
    void update() override;
};
HOST_FIELDS(TeamHint, slots, heading, empty_picture, empty_text, team_text);

}  // namespace content
