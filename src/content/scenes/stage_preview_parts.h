// stage_preview_parts.h: the canvas widgets of a stage preview (stage_preview.h) and the star row
// under a stage's button, shared by the stage map and the team page. Depends on host/ and
// content/'s preview, roster and menu kit.
#pragma once

#include <string>

#include "content/presentation/stage_preview.h"
#include "content/units/stage_roster.h"
#include "host/scene.h"

namespace content {

// The sizes of a preview, in reference pixels.
struct PreviewLook {
    float entry_width = 240;  // one unit's column, which is also the distance between two
    float picture = 124;      // the unit's picture, square
    float icon = 48;          // its element's icon, over the picture's top left corner
    float name_px = 38;
    float name_height = 100;  // room for a name of two lines
    float padding = 24;       // around the entries inside the plate
    float entries_y = 0;      // from the plate's centre to the entries' centre
    bool fit_width = true;    // the plate is made as wide as the entries shown
};

// The entries of a preview of `roster`'s stage inside `plate` (a canvas widget without a picture
// of its own), and the preview on it, to be shown (StagePreview::show) once the caller has given
// it its marks, one per Guardian, if any.
StagePreview& stage_preview(host::Scene& scene, const std::string& name, host::GameObject& plate,
                            const StageRoster& roster, const PreviewLook& look);

// The three stars of stage `stage` under `button` (a stage button of the map), `below` pixels
// from its bottom edge to their centres.
void stage_stars_row(host::Scene& scene, host::GameObject& button, int32_t stage, float below);

}  // namespace content
