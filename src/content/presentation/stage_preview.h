// stage_preview.h: what a stage sends, shown before its battle (on the stage map under each stage,
// on the team page for the chosen stage): each Void unit the stage's set-up sends, once, with its
// picture, its element's icon and its name, and a mark on each Guardian whose element beats them.
// It reads a stage set-up whose stage table has run (stage_roster.h) with game::templates_sent,
// and the Guardians with counter_guardians, as the defeat tip does in the battle: the preview and
// the tip cannot disagree. Entries it has no unit for are hidden, the shown ones centred
// `spacing` apart; with nothing sent the whole preview hides. Each entry's parts are world
// objects or canvas widgets alike. Depends on host/, the stage set-up and content/'s units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/widgets.h"
#include "meta/stage_management.h"

namespace content {

class StagePreview final : public host::Behaviour {
public:
    host::Ref<game::StageManagement> stages;             // its table run for the stage shown
    std::vector<host::Ref<host::GameObject>> guardians;  // Guardian templates, card n at n - 1
    std::vector<std::string> names;                      // of the enemy templates, in `ListEnemy`'s order
    std::vector<host::Ref<host::GameObject>> entries;    // one unit each; moved apart by `spacing`
    std::vector<host::Ref<host::GameObject>> bodies;     // per entry: the unit's body picture
    std::vector<host::Ref<host::GameObject>> weapons;    // per entry: its weapon, drawn over the body
    std::vector<host::Ref<host::GameObject>> icons;      // per entry: its element's icon
    std::vector<host::Ref<host::Text>> labels;           // per entry: its name
    float spacing = 0;                                   // between the centres of shown entries
    // Above 0, the preview's own widget is made as wide as the entries shown and this on each side.
    float padding = 0;
    std::vector<host::Ref<host::GameObject>> marks;  // per Guardian: shown when it beats them
    std::vector<std::string> sent;  // the templates shown, by name, as read when the preview started
    std::vector<int32_t> counters;  // the card numbers of the Guardians marked

    void activate() override { show(); }
    // Fills the entries and the marks from the set-up as it stands. The scene's builder calls it
    // too, so that the pictures a coming page shows are known before it opens.
    void show();
};
HOST_FIELDS(StagePreview, stages, guardians, names, entries, bodies, weapons, icons, labels, spacing, padding,
            marks, sent, counters);

}  // namespace content
