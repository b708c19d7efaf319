// lane_castle.cpp: a castle's frame and its damage numbers, for both sides.
#include "battle/lane/lane_castle.h"

#include "battle/lane/hp_slider.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "host/scene.h"

namespace game {

template <class Side>
void LaneCastle<Side>::update() {
    // The removal waits for the end of the frame, so the bar below still gets the last value
    // and removes itself too. This also runs at time scale 0, right after the fatal blow.
    if (hp <= 0) scene().remove(object());
    HealthSlider->health = hp;
}

template <class Side>
void LaneCastle<Side>::trigger_enter(host::GameObject& other) {
    using Striker = typename Side::Enemy;
    if (other.tag != Striker::kSensorTag) return;
    // Castles take the sensor's base damage; the sensor itself lowers hp.
    TotalDam = other.require<typename Striker::SensorT>().AttackDamage;
    Showdamage->damage = TotalDam;
    scene().instantiate(*Showdamage.object(), ShowdamageBox->position(), object().rotation());
}

template class LaneCastle<GuardianSide>;
template class LaneCastle<VoidSide>;

}  // namespace game
