// layout.cpp: reading the screens' layout values.
#include "content/layout.h"

#include <initializer_list>

#include "content/tuning.h"
#include "host/engine.h"

namespace content {

namespace {

// One value of the file: `screen.region.name`, written into `*value`, which holds the fallback.
struct Value {
    // These views own nothing; the callers pass string literals, which outlive the read.
    std::string_view region, name;
    // Input and output at once: read() takes the fallback from here, then overwrites it. The field
    // pointed at must stay alive until read() returns.
    float* value;
    float lowest, highest;
};

// The ranges: a place may lie anywhere on the canvas, measured from either side of its anchor;
// a size is at least one pixel and at most the canvas.
Value x(std::string_view region, std::string_view name, float& v) {
    // Negative places are valid: the range spans a full canvas width to each side, so -1920 and
    // 1920 are both within it.
    return {region, name, &v, -1920, 1920};
}
Value y(std::string_view region, std::string_view name, float& v) {
    return {region, name, &v, -1080, 1080};
}
Value width(std::string_view region, std::string_view name, float& v) {
    // Pitches, steps and the single side of square items (gems, gifts, the pause button) use this
    // range too, so they have a lower bound of 1 and an upper bound of 1920, even where the side
    // is also a height.
    return {region, name, &v, 1, 1920};
}
Value height(std::string_view region, std::string_view name, float& v) {
    return {region, name, &v, 1, 1080};
}

// Fills one screen's values from the layout file. The screen name is part of every lookup, so two
// screens can use the same region and name: Cards.width exists for both BattleScreen and
// TeamScreen without clashing.
void read(host::Scene& scene, std::string_view screen, std::initializer_list<Value> values) {
    host::Engine& engine = scene.engine();
    Tuning file = Tuning::load(engine.assets(), kLayoutTuning, engine.log());
    // The current value is read as the fallback before the result is stored over it, so each
    // layout field must already hold its default when the list is built.
    for (const Value& v : values) *v.value = file.number(screen, v.region, v.name, *v.value, v.lowest, v.highest);
    // Kept after the loop: until the values have been asked for, none of this screen's entries
    // could count as used.
    file.report_unused(screen);
}

}  // namespace

// Starts from the defaults of HudLayout and lets the file replace them one by one. A new field
// needs a row here, with the helper that matches its kind, or it keeps its default whatever the
// file says.
HudLayout hud_layout(host::Scene& scene) {
    HudLayout l;
    // Each row binds a field of the local l by reference. The list is used up within this call, so
    // no pointer to l is left when it is returned.
    read(scene, "BattleScreen",
         {
             height("CardBar", "height", l.bar_height),
             x("ManaBar", "x", l.mana_x),
             width("ManaBar", "width", l.mana_size.x),
             height("ManaBar", "height", l.mana_size.y),
             width("ManaBar", "gem_pitch", l.gem_pitch),
             width("ManaBar", "gem_size", l.gem_size),
             x("Cards", "first_x", l.first_card_x),
             width("Cards", "pitch", l.card_pitch),
             width("Cards", "width", l.card_size.x),
             height("Cards", "height", l.card_size.y),
             x("Gifts", "first_x", l.first_gift_x),
             width("Gifts", "pitch", l.gift_pitch),
             width("Gifts", "size", l.gift_size),
             y("Timer", "y", l.timer_y),
             width("Timer", "width", l.timer_size.x),
             height("Timer", "height", l.timer_size.y),
             y("Timer", "warning_y", l.warning_y),
             width("Timer", "warning_width", l.warning_size.x),
             height("Timer", "warning_height", l.warning_size.y),
             x("Corner", "pause_x", l.pause_at.x),
             y("Corner", "pause_y", l.pause_at.y),
             width("Corner", "pause_size", l.pause_size),
             x("Corner", "speed_x", l.speed_at.x),
             y("Corner", "speed_y", l.speed_at.y),
             width("Corner", "speed_width", l.speed_size.x),
             height("Corner", "speed_height", l.speed_size.y),
             width("Panels", "button_width", l.panel_button.x),
             height("Panels", "button_height", l.panel_button.y),
             width("Panels", "pause_width", l.pause_panel.x),
             height("Panels", "pause_height", l.pause_panel.y),
             width("Panels", "options_width", l.options_panel.x),
             height("Panels", "options_height", l.options_panel.y),
             width("Panels", "tutorial_width", l.tutorial_panel.x),
             height("Panels", "tutorial_height", l.tutorial_panel.y),
             width("Panels", "victory_width", l.victory_panel.x),
             height("Panels", "victory_height", l.victory_panel.y),
             y("Panels", "victory_y", l.victory_panel_y),
             width("Panels", "defeat_width", l.defeat_panel.x),
             height("Panels", "defeat_height", l.defeat_panel.y),
             y("Panels", "defeat_y", l.defeat_panel_y),
         });
    return l;
}

// Works as hud_layout does, under its own screen name. Both slots and the panel have places of
// their own here, so moving one in the file does not carry the others along.
TeamLayout team_layout(host::Scene& scene) {
    TeamLayout l;
    read(scene, "TeamScreen",
         {
             width("Cards", "width", l.card_size.x),
             height("Cards", "height", l.card_size.y),
             width("Cards", "column_step", l.column_step),
             x("Cards", "first_slot_x", l.first_slot_x),
             y("Cards", "card_y", l.card_y),
             y("Cards", "slot_y", l.slot_y),
             y("Gifts", "slot_y", l.gift_slot_y),
             x("Gifts", "slot1_x", l.gift_slot1_x),
             x("Gifts", "slot2_x", l.gift_slot2_x),
             width("Gifts", "slot_size", l.gift_slot_size),
             x("GiftPanel", "x", l.panel_x),
             y("GiftPanel", "y", l.panel_y),
             width("GiftPanel", "width", l.panel_size.x),
             height("GiftPanel", "height", l.panel_size.y),
             width("GiftPanel", "gift_size", l.panel_gift_size),
             x("Confirm", "x", l.confirm_at.x),
             y("Confirm", "y", l.confirm_at.y),
             width("Confirm", "width", l.confirm_size.x),
             height("Confirm", "height", l.confirm_size.y),
         });
    return l;
}

}  // namespace content
