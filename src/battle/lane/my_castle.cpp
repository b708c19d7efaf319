// my_castle.cpp: the player's castle's frame and its damage numbers.
#include "battle/lane/my_castle.h"

#include "battle/lane/hp_slider.h"
#include "battle/lane/sen_sor_attack2.h"
#include "battle/lane/show_damage2.h"
#include "host/scene.h"

namespace game {

void MyCastle::update() {
    // The removal waits for the end of the frame, so the bar below still gets the last value
    // and removes itself too. This also runs at time scale 0, right after the fatal blow.
    if (hp <= 0) scene().remove(object());
    HealthSlider->health = hp;
}

void MyCastle::trigger_enter(host::GameObject& other) {
    if (other.tag != "SensorAttackvoid") return;
    // Castles take the sensor's base damage; the sensor itself lowers hp.
    TotalDam = other.require<SenSorAttack2>().AttackDamage;
    Showdamage->damage = TotalDam;
    scene().instantiate(*Showdamage.object(), ShowdamageBox->position(), object().rotation());
}

}  // namespace game

HOST_REGISTER(game::MyCastle);
