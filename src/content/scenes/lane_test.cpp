// lane_test.cpp: the lane test scene "LaneTest": one Guardian unit and one Void unit walking at
// each other on an open lane, each made from its template (unit_templates.h). The numbers that
// tune the fight (hit points, damage, speeds, ray ranges, elements, the attack clip) come from
// assets/tuning/lane.txt.
#include "content/scenes/scenes.h"
#include "content/tuning/tuning.h"
#include "content/units/unit_templates.h"
#include "host/game_api.h"
#include "host/widgets.h"

namespace content {

namespace {

constexpr float kLaneY = 0;
constexpr float kGuardianStartX = 4;
constexpr float kVoidStartX = -4;

}  // namespace

void build_lane_test(host::Scene& scene) {
    scene.camera.half_height = 3;
    scene.camera_object()->set_position({0, 0.8f, 0});

    host::GameObject& ground = scene.create("Lane");
    ground.transform().position = {0, kLaneY - 0.75f, 0};
    auto& ground_sprite = ground.add<host::Sprite>();
    ground_sprite.sprite = {"bg_lane_ground"};
    ground_sprite.size = {18, 0.6f, 0};
    ground_sprite.order = -10;

    LaneEffects fx = make_lane_effects(scene);
    UnitParts g = make_guardian(scene, "Guardian", {"unit_skull", "weapon_skull"}, fx);
    UnitParts v = make_void(scene, "Void", {"unit_void_grunt", "weapon_void"}, fx);

    Tuning tuning = Tuning::load(scene.game().assets(), kLaneTuning, scene.game().log());
    apply_unit_tuning(scene, tuning, {&g, &v});

    // On the lane: the Guardian faces left (a half turn about y turns its +x axis to world -x),
    // the Void unit faces right, unrotated.
    scene.instantiate(*g.root, {kGuardianStartX, kLaneY, 0}, {0, 180, 0});
    scene.instantiate(*v.root, {kVoidStartX, kLaneY, 0}, {0, 0, 0});
}

}  // namespace content
