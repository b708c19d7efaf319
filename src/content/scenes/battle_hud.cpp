// battle_hud.cpp: the battle scene's screen half, on the 1920x1080 canvas. Along the bottom: the
// mana bar ("ManaGroup"), the five card slots ("CardSlot1".."CardSlot5") and the two gift slots
// ("GiftSlot1", "GiftSlot2"), each with its cooldown overlay, dressed from the saved team when the
// battle starts. At the top: the level timer and its warning, and the pause button
// ("PauseButton", carrying the PauseMenu). Over everything, hidden until needed: the pause,
// options, tutorial, victory and defeat panels and the time-up display. Each panel lies on a veil
// that takes every tap, so nothing under an open panel can be pressed.
#include <string>

#include "battle/flow/game_speed.h"
#include "battle/flow/mana_regen.h"
#include "battle/flow/pause_menu.h"
#include "battle/flow/pause_shortcuts.h"
#include "battle/flow/spawn_character.h"
#include "battle/flow/sprite_card_gameplay.h"
#include "battle/flow/take_gift.h"
#include "battle/flow/timer.h"
#include "content/controls/key_shortcut.h"
#include "content/kit/card_pictures.h"
#include "content/kit/cover_view.h"
#include "content/kit/menu_kit.h"
#include "content/presentation/card_look.h"
#include "content/presentation/clock_face.h"
#include "content/presentation/defeat_tip.h"
#include "content/presentation/gift_wait_glow.h"
#include "content/presentation/over_panels.h"
#include "content/presentation/panel_entrance.h"
#include "content/presentation/summon_hint.h"
#include "content/presentation/toggle_look.h"
#include "content/presentation/tutorial_pages.h"
#include "content/presentation/victory_stars.h"
#include "content/scenes/battle_parts.h"
#include "content/tuning/layout.h"
#include "host/game_api.h"
#include "host/sound.h"
#include "host/widgets.h"
#include "menus/option.h"
#include "meta/end_rewards.h"
#include "meta/retry_stage.h"
#include "meta/stage_management.h"
#include "story/closing_story_gate.h"

namespace content::battle {

namespace {

using host::Color;
using host::GameObject;
using host::Scene;
using host::Vec3;

constexpr Color kBarBack{16, 12, 34, 215};
constexpr Color kVeil{8, 6, 20, 175};
// The cooldown overlay: the card's own picture in its own colours, sweeping round over the darkened
// card as the rest runs, so that the lit part is the part charged.
constexpr Color kCooldownTint{255, 255, 255, 255};
// A gift resting: the overlay darkens it as before (a gift's rest is not a charge to wait out).
constexpr Color kGiftCooldownTint{10, 8, 30, 200};
constexpr Color kWarningInk{255, 196, 70, 255};
constexpr float kGiftGlowScale = 1.22f;    // the waiting gift's glow, round its slot
constexpr float kBarBandWidth = 1920 * 3;  // wider than any screen: the band spans the screen
// How far the band reaches below the canvas: to the bottom of the tallest screen's view (4:3),
// where the world shows under the canvas.
constexpr float kBarBelowCanvas = host::GameApi::kCanvasHeight * (kTallestView - 1) / 2;

const Vec3 kBottomLeft = kit::kBottomLeft;
const Vec3 kCentre = kit::kCentre;

// A point on the card bar's middle line, `dy` below it.
Vec3 on_bar(const HudLayout& l, float x, float dy = 0) {
    return {x, -l.bar_height / 2 + dy, 0};
}

// A cooldown overlay over a slot: its fill grows from 0 to 1 while the slot rests.
GameObject& cooldown_overlay(Scene& scene, const std::string& name, GameObject& slot, Vec3 size,
                             std::string_view picture, Color tint) {
    GameObject& o = kit::picture(scene, name, std::string(picture), kCentre, {}, size, false, &slot);
    auto& image = o.require<host::Image>();
    image.color = tint;
    image.fill = 0;
    image.fill_method = static_cast<int32_t>(host::FillMethod::radial);
    return o;
}

// The victory panel's stars (victory_stars.h), each over its caption.
void victory_stars(Scene& scene, GameObject& board, GameObject& player_castle, GameObject& timer) {
    GameObject& row = kit::widget(scene, "VictoryStars", kCentre, {0, -150, 0}, {840, 200, 0}, &board);
    auto& stars = row.add<VictoryStars>();
    host::Ref<host::Image>* refs[] = {&stars.Star1, &stars.Star2, &stars.Star3};
    const char* captions[] = {"victory.star_win", "victory.star_castle", "victory.star_time"};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const float x = (i - 1) * 280.0f;
        *refs[i] = kit::picture(scene, "VictoryStar" + n, "icon_star", kCentre, {x, -50, 0}, {84, 84, 0},
                                false, &row);
        kit::text_box(scene, "VictoryStar" + n + "Caption", kit::ui(scene, captions[i], game::Join::lines),
                      kCentre, {x, 60, 0}, {270, 110, 0}, kit::kSmallPx, kit::kInk, 1, &row);
    }
    stars.PlayerCastle = player_castle;
    stars.LevelTimer = timer;
    stars.stages = scene.find("StageManager")->require<game::StageManagement>();
}

// The card's look (card_look.h): the badge of the mana it lacks, over the card's gems, and a sound
// source of its own for a lost press.
void card_look(Scene& scene, GameObject& slot, const std::string& n) {
    GameObject& badge =
        kit::picture(scene, "CardShort" + n, "hp_plate", kCentre, {0, 58, 0}, {120, 56, 0}, false, &slot);
    kit::picture(scene, "CardShortGem" + n, "mana_full", {0, 0.5f, 0}, {30, 0, 0}, {38, 38, 0}, false,
                 &badge);
    GameObject& number = kit::widget(scene, "CardShortText" + n, kCentre, {18, 0, 0}, {72, 50, 0}, &badge);
    auto& text = number.add<host::Text>();
    text.size = kit::type_px(scene, kit::kSmallPx);
    text.bold = true;
    text.color = {255, 150, 140, 255};
    badge.set_active(false);
    GameObject& sound = scene.create("CardDenied" + n, &slot);
    sound.add<host::SoundSource>().volume = 0.6f;
    auto& look = slot.add<CardLook>();
    look.Short = badge;
    look.ShortText = text;
    look.DeniedSound = sound;
}

GameObject& caption(Scene& scene, const std::string& name, const std::string& text, Vec3 at, float width,
                    Vec3 anchor = kBottomLeft) {
    host::Text& t = kit::text_box(scene, name, text, anchor, at, {width, 50, 0}, kit::kSmallPx, kit::kGold);
    t.bold = true;
    t.wrap = false;
    return t.object();
}

// ---- panels ----

struct Panel {
    GameObject* veil = nullptr;  // the panel's root: shown and hidden as a whole
    GameObject* board = nullptr;
};

Panel panel(Scene& scene, const std::string& name, Vec3 board_at, Vec3 board_size, const std::string& title,
            float title_y) {
    Panel p;
    p.veil = &scene.create(name);
    p.veil->add<host::Widget>().stretch = true;
    p.veil->add<host::Image>().color = kVeil;  // no picture: a plain veil that takes every tap
    p.board = &kit::picture(scene, name + "Board", "panel", kCentre, board_at, board_size, false, p.veil);
    if (!title.empty()) {
        host::Text& t = kit::text_box(scene, name + "Title", title, kCentre, {0, title_y, 0},
                                      {board_size.x - 80, 100, 0}, 56, kit::kGold, 1, p.board);
        t.bold = true;
    }
    return p;
}

GameObject& panel_button(Scene& scene, const HudLayout& l, const std::string& name, const std::string& text,
                         Vec3 at, GameObject& parent, GameObject& target, const std::string& operation) {
    GameObject& b = kit::button(scene, name, text, kCentre, at, l.panel_button, &parent);
    b.require<host::Button>().bind(target, operation);
    return b;
}

GameObject& banner(Scene& scene, const std::string& name, const std::string& picture, const std::string& text,
                   Vec3 at, GameObject* parent, Color ink) {
    GameObject& b = kit::picture(scene, name, picture, kit::kTop, at, {600, 280, 0}, false, parent);
    // The ribbon's clear middle, a little below the picture's centre.
    GameObject& area = kit::widget(scene, name + "Ribbon", kCentre, {0, 24, 0}, {380, 70, 0}, &b);
    kit::label(scene, name + "Label", area, text, 40, ink, true);
    return b;
}

// ---- the card bar along the bottom ----
// On a screen wider than 16:9 the bar's band spans it all; the mana stays at the left edge, the
// cards in the middle and the gifts at the right edge (their offsets are those of the 1920-wide
// reference, taken from the anchor's edge).

// The slots of the bar and their cooldown overlays, which the bar's dressing wires together.
struct BarSlots {
    GameObject* cards[5] = {};
    GameObject* card_cooldowns[5] = {};
    GameObject* gifts[2] = {};
    GameObject* gift_cooldowns[2] = {};
};

void bar_band(Scene& scene, const HudLayout& l) {
    // On a taller screen than 16:9 the band reaches the screen's bottom.
    GameObject& back =
        kit::widget(scene, "CardBarBack", kit::kBottom, {0, (kBarBelowCanvas - l.bar_height) / 2, 0},
                    {kBarBandWidth, l.bar_height + kBarBelowCanvas, 0});
    auto& back_image = back.add<host::Image>();
    back_image.color = kBarBack;
    back_image.raycast_target = false;
}

// Mana: eight gems in the bar's frame, lit from the left.
void mana_bar(Scene& scene, const HudLayout& l) {
    caption(scene, "ManaCaption", kit::ui(scene, "battle.mana"), on_bar(l, l.mana_x, -62), 300);
    GameObject& mana = kit::picture(scene, "ManaGroup", "mana_bar_frame", kBottomLeft, on_bar(l, l.mana_x),
                                    l.mana_size, false);
    auto& pool = mana.add<game::ManaRegen>();
    host::Ref<host::Image>* gems[] = {&pool.manaslot,  &pool.manaslot2, &pool.manaslot3, &pool.manaslot4,
                                      &pool.manaslot5, &pool.manaslot6, &pool.manaslot7, &pool.manaslot8};
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        *gems[i] = kit::picture(scene, "ManaSlot" + n, "mana_full", kCentre, {(i - 3.5f) * l.gem_pitch, 0, 0},
                                {l.gem_size, l.gem_size, 0}, false, &mana);
    }
}

// Card slot k (from 0), which summons its card's Guardian. A slot's turn is the turn its Guardians
// are placed with: a half turn about y, so they face world -x. The canvas draws widgets unturned.
void card_slot(Scene& scene, const HudLayout& l, const WorldLinks& world, int k, BarSlots& bar) {
    const std::string n = std::to_string(k + 1);
    GameObject& slot = kit::picture(scene, "CardSlot" + n, std::string(kEmptyCard), kit::kBottom,
                                    on_bar(l, l.first_card_x - 960 + k * l.card_pitch, 4), l.card_size, true);
    slot.transform().rotation = {0, 180, 0};
    slot.add<host::SoundSource>();
    GameObject& overlay =
        cooldown_overlay(scene, "CardCooldown" + n, slot, l.card_size, kEmptyCard, kCooldownTint);
    auto& summon = slot.add<game::SpawnCharacter>();
    summon.Skull = world.skull;
    summon.Zet = world.zet;
    summon.Novil = world.novil;
    summon.Alexis = world.alexis;
    summon.SpawnLocation1 = world.gate;
    summon.SpawnLocation2 = world.zet_gate;
    summon.ImageCooldown = overlay;
    summon.auraSpawn = world.summon_aura;
    summon.auraSpawnLocation = world.aura_spot;
    summon.SummonSound = {"summon"};
    card_look(scene, slot, n);
    bar.cards[k] = &slot;
    bar.card_cooldowns[k] = &overlay;
}

// The two gift slots at the right edge, under their caption.
void gift_slots(Scene& scene, const HudLayout& l, const WorldLinks& world, BarSlots& bar) {
    caption(scene, "GiftCaption", kit::ui(scene, "battle.gifts"),
            on_bar(l, l.first_gift_x - 1920 + l.gift_pitch / 2, -88), 300, kit::kBottomRight);
    const Vec3 size{l.gift_size, l.gift_size, 0};
    for (int g = 0; g < 2; ++g) {
        const std::string n = std::to_string(g + 1);
        GameObject& slot = kit::picture(scene, "GiftSlot" + n, std::string(kEmptyGift), kit::kBottomRight,
                                        on_bar(l, l.first_gift_x - 1920 + g * l.gift_pitch, 10), size, true);
        slot.add<host::SoundSource>();
        GameObject& overlay =
            cooldown_overlay(scene, "GiftCooldown" + n, slot, size, kEmptyGift, kGiftCooldownTint);
        auto& gift = slot.add<game::TakeGift>();
        gift.ImageCooldown = overlay;
        gift.Gift1 = world.gift_burst;
        gift.Gift2 = world.gift_heal;
        gift.BurstSound = {"gift_burst"};
        gift.HealBuffSound = {"gift_heal"};
        // A gift pressed with nothing to act on waits armed: a glow round the slot says so.
        GameObject& glow = kit::picture(scene, "GiftWaitGlow" + n, "gift_glow", kCentre, {},
                                        size * kGiftGlowScale, false, &slot);
        slot.add<GiftWaitGlow>().glow = glow;
        bar.gifts[g] = &slot;
        bar.gift_cooldowns[g] = &overlay;
    }
}

// The bar's dressing from the saved team: which card and gift pictures each slot shows.
void bar_dressing(Scene& scene, const BarSlots& bar) {
    auto& dress = scene.create("CardBarSetup").add<game::SpriteCardGameplay>();
    dress.slot1 = bar.cards[0], dress.slot2 = bar.cards[1], dress.slot3 = bar.cards[2];
    dress.slot4 = bar.cards[3], dress.slot5 = bar.cards[4];
    dress.CooldownSlot1 = bar.card_cooldowns[0], dress.CooldownSlot2 = bar.card_cooldowns[1];
    dress.CooldownSlot3 = bar.card_cooldowns[2], dress.CooldownSlot4 = bar.card_cooldowns[3];
    dress.CooldownSlot5 = bar.card_cooldowns[4];
    dress.Giftslot1 = bar.gifts[0], dress.Giftslot2 = bar.gifts[1];
    dress.CooldownGiftSlot1 = bar.gift_cooldowns[0], dress.CooldownGiftSlot2 = bar.gift_cooldowns[1];
    host::Picture* cards[] = {&dress.pic1, &dress.pic2, &dress.pic3, &dress.pic4};
    for (size_t i = 0; i < kCardPictures.size(); ++i) *cards[i] = {std::string(kCardPictures[i])};
    host::Picture* gifts[] = {&dress.Giftpic1, &dress.Giftpic2, &dress.Giftpic3, &dress.Giftpic4,
                              &dress.Giftpic5, &dress.Giftpic6, &dress.Giftpic7, &dress.Giftpic8,
                              &dress.Giftpic9, &dress.Giftpic10};
    for (size_t i = 0; i < kGiftPictures.size(); ++i) *gifts[i] = {std::string(kGiftPictures[i])};
}

// The first battle's coach mark (summon_hint.h): a caption over the bar and an arrow that bobs
// over the card to press, until the first Guardian is summoned.
void summon_hint(Scene& scene, const HudLayout& l, const BarSlots& bar) {
    GameObject& caption = kit::widget(scene, "SummonHintCaption", kit::kBottom,
                                      {0, -l.bar_height - l.hint_caption_above_bar, 0}, l.hint_caption_size);
    auto& back = caption.add<host::Image>();
    back.color = {12, 14, 28, 225};  // over the bright sky: dark enough for the gold text
    back.raycast_target = false;
    kit::label(scene, "SummonHintText", caption, kit::ui(scene, "battle.summon_hint"), kit::kSmallPx,
               kit::kGold, true);
    GameObject& arrow = kit::picture(scene, "SummonHintArrow", "hint_arrow", kit::kBottom, {},
                                     {l.hint_arrow_size, l.hint_arrow_size, 0}, false);
    auto& hint = scene.create("SummonHint").add<SummonHint>();
    for (GameObject* card : bar.cards) hint.cards.push_back(*card);
    hint.mana = scene.find("ManaGroup")->require<game::ManaRegen>();
    hint.pointer = arrow;
    hint.caption = caption;
}

void card_bar(Scene& scene, const HudLayout& l, const WorldLinks& world) {
    bar_band(scene, l);
    mana_bar(scene, l);
    BarSlots bar;
    for (int k = 0; k < 5; ++k) card_slot(scene, l, world, k, bar);
    gift_slots(scene, l, world, bar);
    bar_dressing(scene, bar);
    if (scene.game().storage().get_int("NumberOfStage") == 1) summon_hint(scene, l, bar);
}

// ---- the top: the level timer and its warning ----

// The strip that warns of the last seconds, hidden until then: the level timer shows it once 20
// seconds or less are left (from 20.5 s, as it rounds) and hides it at the time-out.
GameObject& time_warning(Scene& scene, const HudLayout& l) {
    GameObject& warning = kit::widget(scene, "TimeWarning", kit::kTop, {0, l.warning_y, 0}, l.warning_size);
    auto& warning_back = warning.add<host::Image>();
    warning_back.color = {12, 14, 28, 225};  // over the bright sky: dark enough for the amber text
    warning_back.raycast_target = false;
    kit::picture(scene, "TimeWarningIcon", "warning", {0, 0.5f, 0}, {36, 0, 0}, {56, 56, 0}, false, &warning);
    GameObject& warning_text =
        kit::widget(scene, "TimeWarningArea", kCentre, {36, 0, 0}, {l.warning_size.x - 100, 60, 0}, &warning);
    kit::label(scene, "TimeWarningLabel", warning_text, kit::ui(scene, "battle.hurry"), kit::kSmallPx,
               kWarningInk, true);
    warning.set_active(false);
    return warning;
}

// The timer's frame, its warning, and the "Timer" object that counts the battle's time down.
game::Timer& level_timer(Scene& scene, const HudLayout& l) {
    GameObject& frame =
        kit::picture(scene, "TimerFrame", "timer_frame", kit::kTop, {0, l.timer_y, 0}, l.timer_size, false);
    // The time goes in the frame's dark part, right of the hourglass.
    GameObject& time_area = kit::widget(scene, "TimerArea", kCentre, {40, 0, 0}, {210, 90, 0}, &frame);
    host::Text& time_label = kit::label(scene, "TimerLabel", time_area, "03   00", 50, kit::kInk, true);
    GameObject& warning = time_warning(scene, l);

    GameObject& timer_object = scene.create("Timer");
    timer_object.add<host::SoundSource>().volume = 0.5f;
    auto& timer = timer_object.add<game::Timer>();
    timer.timer = time_label.object();
    timer.Emergency = warning;
    timer.EmergencySound = {"timer_warning"};
    // What the player reads: the same time as "02:20" (clock_face.h), over the timer's own label,
    // which stays as the timer writes it and is drawn clear.
    time_label.color.a = 0;
    host::Text& clock = kit::label(scene, "TimerClock", time_area, "03:00", 50, kit::kInk, true);
    clock.object().add<ClockFace>().source = time_label.object();
    return timer;
}

// ---- the top right corner: pause and speed ----

// The pause button, which carries the PauseMenu that every panel's buttons call.
GameObject& pause_button(Scene& scene, const HudLayout& l) {
    GameObject& pause =
        kit::picture(scene, "PauseButton", "button_pause", kit::kTopRight, l.pause_at, l.pause_size, true);
    pause.add<game::PauseMenu>();
    pause.add<host::Button>().bind(pause, "PauseMenu.Pause");
    pause.add<game::PauseShortcuts>();  // Escape, and the player leaving the window
    pause.add<game::RetryStage>();
    return pause;
}

// Speed x2, left of the pause button.
void speed_button(Scene& scene, const HudLayout& l) {
    GameObject& speed = kit::button(scene, "SpeedButton", kit::ui(scene, "battle.speed"), kit::kTopRight,
                                    l.speed_at, l.speed_size);
    auto& fast = speed.add<game::GameSpeed>();
    fast.Lamp = speed.require<host::Image>();
    // Off it looks like any button; on, its face is the lit toggle's own, green and pressed in
    // (toggle_look.h), untinted. A dimmed face would leave its dark label below 4.5:1.
    fast.LampOn = {255, 255, 255, 255};
    fast.LampOff = {255, 255, 255, 255};
    auto& look = speed.add<ToggleLook>();
    look.toggle = fast;
    look.face = speed.require<host::Image>();
}

// ---- the panels, drawn over everything before them ----

Panel pause_panel(Scene& scene, const HudLayout& l, GameObject& pause) {
    Panel p = panel(scene, "PausePanel", {}, l.pause_panel, kit::ui(scene, "pause.title"), -260);
    panel_button(scene, l, "ResumeButton", kit::ui(scene, "pause.resume"), {0, -140, 0}, *p.board, pause,
                 "PauseMenu.Resume");
    panel_button(scene, l, "OptionsButton", kit::ui(scene, "pause.options"), {0, -24, 0}, *p.board, pause,
                 "PauseMenu.Menu");
    panel_button(scene, l, "TutorialButton", kit::ui(scene, "pause.how_to_play"), {0, 92, 0}, *p.board, pause,
                 "PauseMenu.Toturial");
    panel_button(scene, l, "QuitButton", kit::ui(scene, "pause.quit"), {0, 208, 0}, *p.board, pause,
                 "PauseMenu.Quit");
    return p;
}

Panel options_panel(Scene& scene, const HudLayout& l, const Panel& paused, const WorldLinks& world) {
    Panel p = panel(scene, "OptionsPanel", {}, l.options_panel, kit::ui(scene, "battle_options.title"), -200);
    kit::text_box(scene, "OptionsText", kit::ui(scene, "battle_options.text"), kCentre, {0, -10, 0},
                  {780, 240, 0}, kit::kReadPx, kit::kInk, 1, p.board);
    auto& option = p.veil->add<game::Option>();
    option.OptionMenu = *p.veil;
    option.PauseMenu = *paused.veil;
    option.BackgroundSound = world.music;
    add_key_shortcut(panel_button(scene, l, "OptionsBackButton", kit::ui(scene, "common.back"), {0, 180, 0},
                                  *p.board, *p.veil, "Option.BackfromOptionToPauseMenu"));
    return p;
}

Panel tutorial_panel(Scene& scene, const HudLayout& l, GameObject& pause) {
    Panel p = panel(scene, "TutorialPanel", {}, l.tutorial_panel, kit::ui(scene, "tutorial.title"), -390);
    add_tutorial_pages(scene, *p.board, l.tutorial_panel);
    add_key_shortcut(panel_button(scene, l, "TutorialBackButton", kit::ui(scene, "common.back"), {0, 380, 0},
                                  *p.board, pause, "PauseMenu.BackfromToturialToPauseMenu"));
    return p;
}

// Victory: the stars, the stage's rewards, collected on the way back to the stage map.
Panel victory_panel(Scene& scene, const HudLayout& l, GameObject& pause, const WorldLinks& world,
                    GameObject& timer) {
    Panel p = panel(scene, "VictoryPanel", {0, l.victory_panel_y, 0}, l.victory_panel,
                    kit::ui(scene, "victory.title"), -270);
    victory_stars(scene, *p.board, *world.player_castle, timer);
    auto& rewards = p.veil->add<game::EndRewards>();
    kit::picture(scene, "RewardGoldIcon", "icon_gold", kCentre, {-220, 30, 0}, {72, 72, 0}, false, p.board);
    rewards.StageGoldText = kit::text_box(scene, "RewardGold", "0", kCentre, {-90, 30, 0}, {170, 80, 0}, 52,
                                          kit::kInk, 0, p.board)
                                .object();
    kit::picture(scene, "RewardCrystalIcon", "icon_crystal", kCentre, {70, 30, 0}, {72, 72, 0}, false,
                 p.board);
    rewards.StageCrystalText = kit::text_box(scene, "RewardCrystal", "0", kCentre, {200, 30, 0}, {170, 80, 0},
                                             52, kit::kInk, 0, p.board)
                                   .object();
    GameObject& collect = kit::button(scene, "CollectButton", kit::ui(scene, "victory.collect"), kCentre,
                                      {0, 220, 0}, l.panel_button, p.board);
    collect.require<host::Button>().bind(*p.veil, "EndRewards.GetRewards");
    collect.require<host::Button>().bind(pause, "PauseMenu.NextStage");
    collect.add<game::ClosingStoryGate>();  // the first win of the last stage: the closing story first
    return p;
}

// A lost battle, by the castle ("Defeat") or by the clock ("TimeUp"): a banner, a line of text, a
// line of advice (defeat_tip.h) and two buttons side by side, "Back to map" and Retry. `texts` is
// the key group of its texts in the interface texts.
struct LostPanel {
    Panel panel;
    host::Text* tip = nullptr;
};

LostPanel lost_panel(Scene& scene, const HudLayout& l, const std::string& name, const std::string& texts,
                     GameObject& pause) {
    LostPanel lost;
    Panel& p = lost.panel = panel(scene, name + "Panel", {0, l.defeat_panel_y, 0}, l.defeat_panel, "", 0);
    banner(scene, name + "Banner", "defeat_banner", kit::ui(scene, texts + ".banner"), {0, 262, 0}, p.veil,
           {255, 236, 236, 255});
    const float top = -l.defeat_panel.y / 2;
    kit::text_box(scene, name + "Text", kit::ui(scene, texts + ".text"), kCentre, {0, top + 110, 0},
                  {680, 110, 0}, kit::kSmallPx, kit::kInk, 1, p.board);
    lost.tip = &kit::text_box(scene, name + "Tip", "", kCentre, {0, top + 235, 0}, {960, 120, 0},
                              kit::kSmallPx, kit::kGold, 1, p.board);
    const float buttons_y = l.defeat_panel.y / 2 - 100;
    panel_button(scene, l, name + "BackButton", kit::ui(scene, "defeat.back_to_map"), {-260, buttons_y, 0},
                 *p.board, pause, "PauseMenu.GiveUp");
    panel_button(scene, l, "RetryButton", kit::ui(scene, "defeat.retry"), {260, buttons_y, 0}, *p.board,
                 pause, "RetryStage.Retry");
    return lost;
}

// The advice on both lost panels: which Guardians beat this stage's Void.
void defeat_tip(Scene& scene, const WorldLinks& world, const LostPanel& lost, const LostPanel& time_up) {
    auto& tip = scene.create("StageTip").add<DefeatTip>();
    tip.stages = scene.find("StageManager")->require<game::StageManagement>();
    tip.guardians = {*world.skull, *world.zet, *world.novil, *world.alexis};
    tip.names = {"guardians.skull", "guardians.zet", "guardians.novil", "guardians.alexis"};
    tip.labels = {*lost.tip, *time_up.tip};
}

// Stand-ins over every panel for the castles' collapsing ruins and their dust (over_panels.h).
void collapse_over_panels(Scene& scene) {
    auto& over = scene.create("CollapseOverPanels").add<OverPanels>();
    for (const char* name : {"EnemyCastleRuin", "PlayerCastleRuin"}) {
        GameObject* ruin = scene.find(name);
        if (!ruin) continue;
        std::vector<GameObject*> parts{ruin};
        for (host::ObjectId c : ruin->children())
            if (GameObject* dust = host::resolve(c)) parts.push_back(dust);
        for (GameObject* part : parts) {
            GameObject& stand_in =
                kit::picture(scene, part->name() + "OverPanels", "", kit::kTopLeft, {}, {}, false);
            stand_in.set_active(false);
            over.sources.push_back(*part);
            over.stand_ins.push_back(stand_in);
        }
    }
}

}  // namespace

void build_hud(Scene& scene, const WorldLinks& world) {
    const HudLayout l = hud_layout(scene);
    card_bar(scene, l, world);
    game::Timer& timer = level_timer(scene, l);
    GameObject& pause = pause_button(scene, l);
    speed_button(scene, l);

    const Panel paused = pause_panel(scene, l, pause);
    const Panel options = options_panel(scene, l, paused, world);
    const Panel tutorial = tutorial_panel(scene, l, pause);
    const Panel won = victory_panel(scene, l, pause, world, timer.object());
    // Shown with the victory panel, and left shown.
    GameObject& victory_banner =
        banner(scene, "VictoryBanner", "victory_banner", kit::ui(scene, "victory.banner"), {0, 226, 0},
               nullptr, {255, 246, 226, 255});
    const LostPanel defeat = lost_panel(scene, l, "Defeat", "defeat", pause);
    const LostPanel time_out = lost_panel(scene, l, "TimeUp", "timeup", pause);
    defeat_tip(scene, world, defeat, time_out);
    const Panel& lost = defeat.panel;
    const Panel& time_up = time_out.panel;
    timer.Lose = *time_up.veil;

    auto& menu = pause.require<game::PauseMenu>();
    menu.PauseMenuUI = *paused.veil;
    menu.OptionMenu = *options.veil;
    menu.ToturialMenuUI = *tutorial.veil;
    menu.EndmenuUI = *won.veil;
    menu.ToturialMenuUItest = victory_banner;
    menu.BadEndMenuUI = *lost.veil;
    for (GameObject* p :
         {paused.veil, options.veil, tutorial.veil, won.veil, &victory_banner, lost.veil, time_up.veil})
        p->set_active(false);

    // The end panels come in over a second, and a falling castle's collapse is drawn over them.
    for (const Panel* p : {&won, &lost}) {
        auto& entrance = p->veil->add<PanelEntrance>();
        entrance.veil = *p->veil;
        entrance.board = *p->board;
    }
    auto& banner_entrance = victory_banner.add<PanelEntrance>();
    banner_entrance.board = victory_banner;
    banner_entrance.from = {0, -320, 0};
    collapse_over_panels(scene);
}

}  // namespace content::battle
