// layout.h: where the pieces of the battle screen and the team screen stand, read from
// <assets>/tuning/layout.txt so that a designer can move and size them without touching code.
// Every value is in pixels of the 1920x1080 reference canvas, one `Screen.Region.value = number`
// a line, read through the tuning reader: a missing line, a bad number or one outside its range is
// reported with the file and line, and the piece keeps the place it has here.
// Depends on host/ and content/tuning/tuning.h.
#pragma once

#include "host/math.h"
#include "host/scene.h"

namespace content {

// The battle screen ("BattleScreen" in the file). Offsets from a canvas edge follow the anchor of
// the piece: the card bar's pieces are placed along the bottom edge, the timer from the top
// edge's middle, the pause corner from the top right corner.
struct HudLayout {
    // The card bar along the bottom: the mana bar at the left edge, the cards in the middle and
    // the gifts at the right edge (x as on the 1920-wide reference, taken from those edges).
    float bar_height = 236;
    float mana_x = 358;
    host::Vec3 mana_size{544, 68, 0};
    float gem_pitch = 58;
    float gem_size = 52;
    float first_card_x = 746;
    float card_pitch = 174;
    host::Vec3 card_size{160, 200, 0};
    float first_gift_x = 1626;
    float gift_pitch = 144;
    float gift_size = 128;
    // The first battle's hint: its caption above the bar, and the arrow over the card to press.
    float hint_caption_above_bar = 160;
    host::Vec3 hint_caption_size{820, 72, 0};
    float hint_arrow_size = 90;
    // The level timer and its warning strip, below the top edge's middle.
    float timer_y = 70;
    host::Vec3 timer_size{336, 108, 0};
    float warning_y = 166;
    host::Vec3 warning_size{980, 64, 0};
    // The pause and speed buttons, from the top right corner.
    host::Vec3 pause_at{-80, 80, 0};
    host::Vec3 pause_size{110, 110, 0};
    host::Vec3 speed_at{-300, 80, 0};
    host::Vec3 speed_size{260, 110, 0};
    // The panels over the battle: their boards and their buttons.
    host::Vec3 panel_button{480, 110, 0};
    host::Vec3 pause_panel{760, 700, 0};
    host::Vec3 options_panel{860, 560, 0};
    host::Vec3 tutorial_panel{1560, 960, 0};
    host::Vec3 victory_panel{900, 680, 0};
    float victory_panel_y = 150;
    host::Vec3 defeat_panel{1100, 500, 0};  // the time-up panel too
    float defeat_panel_y = 120;
};

// The team screen ("TeamScreen" in the file), from the canvas's top left corner.
struct TeamLayout {
    // The inventory's cards above the five team slots, in columns.
    host::Vec3 card_size{170, 212, 0};
    float column_step = 195;
    float first_slot_x = 185;
    float card_y = 330;
    float slot_y = 730;
    // The two gift slots and the gift panel below them.
    float gift_slot_y = 290;
    float gift_slot1_x = 1370;
    float gift_slot2_x = 1660;
    float gift_slot_size = 180;
    host::Vec3 panel_at{1515, 665, 0};
    host::Vec3 panel_size{770, 539, 0};  // the panel picture's 600:420
    float panel_gift_size = 110;
    // The confirm button, from the bottom right corner.
    host::Vec3 confirm_at{-230, -80, 0};
    host::Vec3 confirm_size{380, 116, 0};
    // The last-team button, 20 pixels left of the confirm button, on its line.
    host::Vec3 last_team_size{340, 116, 0};
};

// The layouts from the assets folder of `scene`'s engine, problems reported to its log.
HudLayout hud_layout(host::Scene& scene);
TeamLayout team_layout(host::Scene& scene);

}  // namespace content
