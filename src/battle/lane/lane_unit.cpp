// lane_unit.cpp: a unit's steps, for both sides.
#include "battle/lane/lane_unit.h"

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/hp_slider.h"
#include "battle/lane/sen_sor_attack.h"
#include "battle/lane/sen_sor_attack2.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "host/game_api.h"
#include "host/scene.h"

namespace game {

template <class Side>
void LaneUnit<Side>::activate() {
    Side::sensor_of(self())->readyToWalk = true;
    Paitor();
    // A unit's ray must not report the unit's own area. The setting is global; every unit sets
    // it to the same value.
    engine().set_queries_hit_start_inside(false);
}

template <class Side>
void LaneUnit<Side>::Paitor() {
    self().animator->set_float("Speed", 0);
}

template <class Side>
void LaneUnit<Side>::look_ahead() const {
    const auto& u = self();
    u.HealthSlider.prefetch();
    Side::sensor_of(u).prefetch();
    u.animator.prefetch(3);  // its parameters too: the step sets "Speed"
}

template <class Side>
void LaneUnit<Side>::update() {
    using Enemy = typename Side::Enemy;
    auto& u = self();
    host::GameObject& obj = object();

    // Death. The removal takes effect at the end of the frame, so the steps below still run.
    if (u.hp <= 0) {
        scene().instantiate(u.DeadEffect.get(), obj.position(), obj.rotation());
        scene().remove(obj);
    }

    u.HealthSlider->health = u.hp;

    auto& sensor = Side::sensor_of(u).get();
    if (sensor.readyToWalk) {
        Paitor();
        sensor.readyToTakedam = false;
        u.speed = u.speedtrue;
    }
    if (!sensor.readyToWalk) {
        u.speed = 0;
        u.animator->set_float("Speed", 1);  // the attacking pose
        sensor.readyToTakedam = true;
    }

    // A unit walks toward its side's world x, whatever way it faces.
    obj.set_position(obj.position() + host::Vec3{Side::kWalkX, 0, 0} * (u.speed * time().frame_time));

    // Look ahead along the unit's own +x axis (a Guardian's rotation turns it toward world -x).
    host::Vec3 p = obj.position();
    host::GameObject* hit = engine().raycast({p.x, p.y, 0}, obj.right(), u.RayRange);
    if (!hit) {
        sensor.readyToWalk = true;
    } else if (hit->tag == Enemy::kUnitTag || hit->tag == Enemy::kCastleTag) {
        // Speed 0 now, not only from the next step: a Void sensor strikes only while its unit's
        // speed is exactly 0, so it can strike in the very next contact handling.
        sensor.readyToWalk = false;
        u.speed = 0;
    } else if (Side::kWalksPastOwnSensors && hit->tag == Side::kSensorTag) {
        sensor.readyToWalk = true;
    }
}

template <class Side>
void LaneUnit<Side>::trigger_enter(host::GameObject& other) {
    using Enemy = typename Side::Enemy;
    if (other.tag != Enemy::kSensorTag) return;
    const auto& striker = other.require<typename Enemy::SensorT>();
    if (!striker.readyToTakedam) return;
    auto& u = self();
    u.TotalDam = striker.CalculatedDamage;
    u.Showdamage->damage = u.TotalDam;
    // A free-standing copy: the number floats away by itself and does not follow the unit.
    scene().instantiate(*u.Showdamage.object(), u.ShowdamageBox->position(), object().rotation());
}

template class LaneUnit<GuardianSide>;
template class LaneUnit<VoidSide>;

}  // namespace game
