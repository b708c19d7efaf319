// my_castle.h: the player's castle at the right end of the lane (tagged "MyCastle"). Void sensors
// lower its hit points and end the battle in defeat when it falls; the castle itself only shows
// each blow as a floating number, keeps its health bar up to date, and removes itself once its hit
// points are gone.
#pragma once

#include "host/behaviour.h"

namespace game {

class ShowDamage2;
class HpSlider;

class MyCastle final : public host::Behaviour {
public:
    int32_t hp = 300;
    int32_t damage = 0;                         // not used by the battle
    host::Ref<ShowDamage2> Showdamage;          // damage-number template
    host::Ref<host::GameObject> ShowdamageBox;  // numbers appear here
    int32_t TotalDam = 0;                       // the number last shown
    host::Ref<HpSlider> HealthSlider;

    void update() override;
    void trigger_enter(host::GameObject& other) override;
};
HOST_FIELDS(MyCastle, hp, damage, Showdamage, ShowdamageBox, TotalDam, HealthSlider);

}  // namespace game
