// battle_scene.cpp: the battle scene (scene 3), its world half: the lane between the enemy castle
// (tag "Castle", left) and the player's castle (tag "MyCastle", right), the unit templates of both
// sides, the Guardians' gate, the Void spawners (inactive until the stage set-up on "StageManager"
// switches on the stage's own) and the battle music. The screen half is battle_hud.cpp. The
// numbers that tune the fight come from assets/tuning/battle.txt.
#include "battle/flow/spawn_boss.h"
#include "battle/flow/spawn_character2.h"
#include "battle/lane/castle.h"
#include "battle/lane/hp_slider.h"
#include "battle/lane/my_castle.h"
#include "content/kit/menu_kit.h"
#include "content/presentation/castle_collapse.h"
#include "content/presentation/castle_hp_text.h"
#include "content/presentation/effect_lifetime.h"
#include "content/presentation/hit_look.h"
#include "content/presentation/number_spread.h"
#include "content/scenes/battle_parts.h"
#include "content/scenes/scenes.h"
#include "content/tuning/guardian_levels.h"
#include "content/tuning/tuning.h"
#include "content/units/battle_units.h"
#include "content/units/unit_templates.h"
#include "host/game_api.h"
#include "host/physics.h"
#include "host/sound.h"
#include "host/widgets.h"
#include "meta/stage_management.h"

namespace content {

namespace {

using host::Color;
using host::GameObject;
using host::Scene;
using host::Vec3;

// ---- the lane, in world units: the camera shows 8 units high, 14.2 wide ----
constexpr float kHalfHeight = 4;
constexpr float kGroundY = -2.2f;  // where the units' feet walk; the card bar lies below
constexpr float kCastleX = 5.9f;   // castle centres at -kCastleX (enemy) and +kCastleX (player)
constexpr Vec3 kCastlePicture{2.4f, 3.0f, 0};
constexpr Vec3 kCastleArea{1.6f, 3.0f, 0};  // the wall the rays find: fronts at +-5.1
constexpr Vec3 kCastleBarAt{0, 1.75f, 0};
constexpr Vec3 kCastleBarSize{2.0f, 0.18f, 0};
constexpr Vec3 kCastleDamageAt{0, 2.6f, 0};  // over the hit points' plate
constexpr Vec3 kCastleHpAt{0, 2.12f, 0};
constexpr Vec3 kCastleHpPlate{1.05f, 0.46f, 0};
constexpr float kCastleHpText = 0.36f;  // 39 px: a figure read on a phone
// Units come out just behind their castle's front, so a new unit never stands inside an enemy
// that is besieging the gate: its sensor would rest in the enemy's area and never strike.
constexpr float kGateX = 5.4f;
constexpr float kWave1X = -5.4f;
constexpr float kWave2X = -5.75f;
constexpr float kBossX = -5.9f;
constexpr float kAuraSize = 1.6f;  // the summon aura's ring sits on its picture's bottom edge

// A castle: its wall (area and picture), its health bar and the marker its damage numbers start
// from. `Kind` is Castle or MyCastle; `number` the damage-number template of its side.
template <class Kind>
Kind& castle(Scene& scene, const std::string& name, const std::string& tag, const std::string& picture,
             float x, Color bar_color, GameObject& number) {
    GameObject& c = scene.create(name);
    c.tag = tag;
    c.transform().position = {x, kGroundY + kCastlePicture.y / 2, 0};
    c.add<host::Area>().size = kCastleArea;
    auto& sprite = c.add<host::Sprite>();
    sprite.sprite = {picture};
    sprite.size = kCastlePicture;
    sprite.order = 0;

    GameObject& bar = scene.create(name + "Bar", &c);
    bar.transform().position = kCastleBarAt;
    bar.add<host::Slider>().fill_color = bar_color;
    bar.add<host::Sprite>().size = kCastleBarSize;
    bar.add<game::HpSlider>().Hpslider = bar;
    GameObject& box = scene.create(name + "DamageBox", &c);
    box.transform().position = kCastleDamageAt;

    // The hit points as a number, on a dark plate over the bar.
    GameObject& plate = scene.create(name + "HpPlate", &c);
    plate.transform().position = kCastleHpAt;
    auto& plate_sprite = plate.add<host::Sprite>();
    plate_sprite.sprite = {"hp_plate"};
    plate_sprite.size = kCastleHpPlate;
    plate_sprite.order = 3;
    GameObject& hp = scene.create(name + "HpText", &plate);
    auto& hp_text = hp.add<host::Text>();
    hp_text.size = kCastleHpText;
    hp_text.bold = true;
    hp_text.color = {255, 246, 226, 255};
    hp.add<CastleHpText>().bar = bar;

    // The stand-in that collapses where the castle stood, once it has fallen.
    GameObject& ruin = scene.create(name + "Ruin");
    ruin.transform().position = c.transform().position;
    auto& ruin_sprite = ruin.add<host::Sprite>();
    ruin_sprite.sprite = {picture};
    ruin_sprite.size = kCastlePicture;
    for (int i = 0; i < 3; ++i) {
        GameObject& dust = scene.create(name + "Dust" + std::to_string(i + 1), &ruin);
        dust.transform().position = {(i - 1) * 0.8f, -1.0f + 0.35f * static_cast<float>(i % 2), 0};
        auto& d = dust.add<host::Sprite>();
        d.sprite = {"fx_death"};
        d.size = {1.3f, 1.3f, 0};
        d.color = {200, 190, 170, 255};
        d.order = 4;
    }
    ruin.add<CastleCollapse>().castle = c;

    auto& k = c.add<Kind>();
    k.Showdamage = number;
    k.ShowdamageBox = box;
    k.HealthSlider = bar;
    return k;
}

GameObject& aura_template(Scene& scene, const std::string& name, const std::string& picture, float size,
                          float seconds) {
    GameObject& a = scene.create_template(name);
    auto& sprite = a.add<host::Sprite>();
    sprite.sprite = {picture};
    sprite.size = {size, size, 0};
    sprite.order = 3;
    a.add<EffectLifetime>().seconds = seconds;
    return a;
}

GameObject& place(Scene& scene, const std::string& name, Vec3 at) {
    GameObject& o = scene.create(name);
    o.transform().position = at;
    return o;
}

GameObject& wave_spawner(Scene& scene, const std::string& name, float x, GameObject& aura) {
    GameObject& s = place(scene, name, {x, kGroundY + centre_above_feet(1), 0});
    s.set_active(false);  // the stage set-up switches on the stage's own spawners
    s.add<host::SoundSource>();
    auto& spawner = s.add<game::SpawnCharacter2>();
    spawner.DarkauraSpawn = aura;
    spawner.DarkauraSpawnloca = s;
    spawner.SpawnSound = {"dark_aura"};
    spawner.TimeToSpawn = 12;  // the tuning file sets each spawner's interval
    return s;
}

void lane_pictures(Scene& scene) {
    scene.camera.half_height = kHalfHeight;
    scene.camera.background = {22, 20, 44, 255};
    scene.camera_object()->set_position({0, 0, 0});
    kit::backdrop(scene, "bg_lane_sky").set_name("LaneSky");
    // The far hills and the ground are 4:1 strips, a little wider than the view.
    kit::sprite(scene, "LaneFar", "bg_lane_far", {0, kGroundY + 1.6f, 0}, {16, 4, 0}, -90);
    kit::sprite(scene, "LaneGround", "bg_lane_ground", {0, kGroundY - 1.55f, 0}, {16, 4, 0}, -80);
}

}  // namespace

void build_battle(Scene& scene) {
    lane_pictures(scene);
    LaneEffects fx = make_lane_effects(scene);
    // In the battle the numbers float over the bright sky: each gets a dark plate for the second
    // it is seen (the number turns clear after 1 s of game time; its plate goes then).
    for (GameObject* number : {fx.number_on_void, fx.number_on_guardian}) {
        GameObject& plate = scene.create("Plate", number);
        auto& sprite = plate.add<host::Sprite>();
        sprite.sprite = {"number_plate"};
        sprite.size = {0.78f, 0.5f, 0};
        sprite.order = 6;
        plate.add<EffectLifetime>().seconds = 1.0f;
        auto& look = number->require<HitLook>();
        look.plate = plate;
        look.plate_size = sprite.size;
    }
    // Numbers laid out over a crowd rise no higher than the top bar's lower edge (the time warning
    // strip's, 200 px below the canvas's top); a number's plate stands clear of its unit's health
    // bar, its bottom edge a little over the bar's top.
    auto& places = scene.find("DamageNumberPlaces")->require<NumberSpread>();
    places.ceiling = kHalfHeight - 200.0f * 2 * kHalfHeight / 1080;
    places.lift = 0.1f;

    // The castles: 300 hit points each, the behaviours' own value.
    auto& enemy_castle = castle<game::Castle>(scene, "EnemyCastle", "Castle", "castle_enemy", -kCastleX,
                                              {235, 80, 120, 255}, *fx.number_on_void);
    auto& my_castle = castle<game::MyCastle>(scene, "PlayerCastle", "MyCastle", "castle_player", kCastleX,
                                             {90, 200, 255, 255}, *fx.number_on_guardian);
    // A number that drifts toward a castle stays off its hit points.
    for (const char* plate : {"EnemyCastleHpPlate", "PlayerCastleHpPlate"})
        places.obstacles.push_back(*scene.find(plate));

    BattleUnits units = make_battle_units(scene, fx);

    // Where the Guardians come in, and their aura.
    battle::WorldLinks links;
    links.skull = units.skull.root;
    links.zet = units.zet.root;
    links.novil = units.novil.root;
    links.alexis = units.alexis.root;
    links.gate = &place(scene, "GuardianGate", {kGateX, kGroundY + centre_above_feet(1), 0});
    links.zet_gate = &place(scene, "ZetGate", {kGateX, kGroundY + centre_above_feet(1), 0});
    links.aura_spot = &place(scene, "SummonAuraSpot", {kGateX, kGroundY + kAuraSize / 2 - 0.05f, 0});
    links.summon_aura = &aura_template(scene, "SummonAura", "fx_summon_aura", kAuraSize, 0.9f);
    links.gift_burst = &aura_template(scene, "GiftBurst", "fx_gift_burst", 1.6f, 0.6f);
    links.gift_heal = &aura_template(scene, "GiftHeal", "fx_gift_heal", 1.6f, 0.8f);

    // The Void spawners, all inactive until the stage set-up switches on the stage's own.
    GameObject& dark_aura = aura_template(scene, "DarkAura", "fx_dark_aura", 1.8f, 1.2f);
    GameObject& wave1 = wave_spawner(scene, "WaveSpawner1", kWave1X, dark_aura);
    GameObject& wave2 = wave_spawner(scene, "WaveSpawner2", kWave2X, dark_aura);
    GameObject& boss_point =
        place(scene, "BossSpawnPoint", {kBossX, kGroundY + centre_above_feet(kBossScale), 0});
    GameObject& boss_spawner = place(scene, "BossSpawner", boss_point.position());
    boss_spawner.set_active(false);
    boss_spawner.add<game::SpawnBoss>().SpawnPoint = boss_point;

    GameObject& stage = scene.create("StageManager");
    auto& stages = stage.add<game::StageManagement>();
    stages.ListEnemy = units.enemies();
    stages.Stage = {wave1, wave2, {}, {}, boss_spawner};

    // The music: the boss stage has its own.
    GameObject& music = scene.create("BattleMusic");
    auto& source = music.add<host::SoundSource>();
    const bool boss_stage = scene.game().storage().get_int("NumberOfStage") == 6;
    source.clip = {boss_stage ? "bgm_boss" : "bgm_battle"};
    source.loop = true;
    source.play_on_awake = true;
    source.volume = 0.6f;
    links.music = &music;
    links.player_castle = &my_castle.object();

    battle::build_hud(scene, links);

    Tuning tuning = Tuning::load(scene.game().assets(), kBattleTuning, scene.game().log());
    tuning.choose_stage(scene.game().storage().get_int("NumberOfStage"));  // castles may differ by stage
    apply_unit_tuning(scene, tuning, units.all());
    // The levels bought on the Guardian page raise the tuned Guardians, so that every copy the
    // card slots place has them.
    apply_guardian_levels(load_level_rules(scene.game().assets(), scene.game().log()), scene.game().storage(),
                          {units.skull.root, units.zet.root, units.novil.root, units.alexis.root});
    // Each bar takes its maximum once, at activation: start it at its castle's hit points.
    enemy_castle.HealthSlider->health = enemy_castle.hp;
    my_castle.HealthSlider->health = my_castle.hp;
    add_dialogue(scene, music);
}

}  // namespace content
