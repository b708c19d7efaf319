// layout.cpp: reading the screens' layout values.
#include "content/tuning/layout.h"

#include "content/tuning/tuning.h"
#include "host/game_api.h"

namespace content {

namespace {

// The file's values of one screen, each written into a layout's member, which holds the fallback.
// A place (x, y) may lie anywhere on the canvas, measured from either side of its anchor; a size
// is at least one pixel and at most the canvas.
class Reader {
public:
    Reader(host::Scene& scene, std::string_view screen)
        : file_(Tuning::load(scene.game().assets(), kLayoutTuning, scene.game().log())), screen_(screen) {}
    // A line of the screen that nothing read (a misspelt name) is reported as the reader goes.
    ~Reader() { file_.report_unused(screen_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void x(std::string_view region, std::string_view name, float& v) { read(region, name, v, 1920, -1920); }
    void y(std::string_view region, std::string_view name, float& v) { read(region, name, v, 1080, -1080); }
    void width(std::string_view region, std::string_view name, float& v) { read(region, name, v, 1920, 1); }
    void height(std::string_view region, std::string_view name, float& v) { read(region, name, v, 1080, 1); }
    // `region.x` and `region.y`.
    void place(std::string_view region, host::Vec3& v) {
        x(region, "x", v.x);
        y(region, "y", v.y);
    }
    // `region.width` and `region.height`.
    void size(std::string_view region, host::Vec3& v) {
        width(region, "width", v.x);
        height(region, "height", v.y);
    }

private:
    void read(std::string_view region, std::string_view name, float& v, float most, float least) {
        v = file_.number(screen_, region, name, v, least, most);
    }
    Tuning file_;
    std::string_view screen_;
};

}  // namespace

HudLayout hud_layout(host::Scene& scene) {
    HudLayout l;
    Reader r(scene, "BattleScreen");
    r.height("CardBar", "height", l.bar_height);
    r.x("ManaBar", "x", l.mana_x);
    r.size("ManaBar", l.mana_size);
    r.width("ManaBar", "gem_pitch", l.gem_pitch);
    r.width("ManaBar", "gem_size", l.gem_size);
    r.x("Cards", "first_x", l.first_card_x);
    r.width("Cards", "pitch", l.card_pitch);
    r.size("Cards", l.card_size);
    r.x("Gifts", "first_x", l.first_gift_x);
    r.width("Gifts", "pitch", l.gift_pitch);
    r.width("Gifts", "size", l.gift_size);
    r.height("SummonHint", "above_bar", l.hint_caption_above_bar);
    r.size("SummonHint", l.hint_caption_size);
    r.width("SummonHint", "arrow_size", l.hint_arrow_size);
    r.y("Timer", "y", l.timer_y);
    r.size("Timer", l.timer_size);
    r.y("TimeWarning", "y", l.warning_y);
    r.size("TimeWarning", l.warning_size);
    r.place("PauseButton", l.pause_at);
    r.size("PauseButton", l.pause_size);
    r.place("SpeedButton", l.speed_at);
    r.size("SpeedButton", l.speed_size);
    r.size("PanelButtons", l.panel_button);
    r.size("PausePanel", l.pause_panel);
    r.size("OptionsPanel", l.options_panel);
    r.size("TutorialPanel", l.tutorial_panel);
    r.size("VictoryPanel", l.victory_panel);
    r.y("VictoryPanel", "y", l.victory_panel_y);
    r.size("DefeatPanel", l.defeat_panel);
    r.y("DefeatPanel", "y", l.defeat_panel_y);
    return l;
}

TeamLayout team_layout(host::Scene& scene) {
    TeamLayout l;
    Reader r(scene, "TeamScreen");
    r.size("Cards", l.card_size);
    r.width("Cards", "column_step", l.column_step);
    r.x("Cards", "first_slot_x", l.first_slot_x);
    r.y("Cards", "card_y", l.card_y);
    r.y("Cards", "slot_y", l.slot_y);
    r.y("GiftSlots", "y", l.gift_slot_y);
    r.x("GiftSlots", "first_x", l.gift_slot1_x);
    r.x("GiftSlots", "second_x", l.gift_slot2_x);
    r.width("GiftSlots", "size", l.gift_slot_size);
    r.place("GiftPanel", l.panel_at);
    r.size("GiftPanel", l.panel_size);
    r.width("GiftPanel", "gift_size", l.panel_gift_size);
    r.place("Confirm", l.confirm_at);
    r.size("Confirm", l.confirm_size);
    r.size("LastTeam", l.last_team_size);
    return l;
}

}  // namespace content
