// element_badge.cpp: the flags are read once: a unit's element never changes.
#include "content/presentation/element_badge.h"

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "host/widgets.h"

namespace content {

// Turns a unit's element flags into the picture of its badge, once, when the badge appears. The
// flags come from whichever of the two unit classes the parent carries; with several flags set,
// Water and Earth for example, the earlier test wins and gives "icon_water".
const char* element_icon(const game::ElementFlags& u) {
    if (u.Fire) return "icon_fire";
    if (u.Water) return "icon_water";
    if (u.Wind) return "icon_wind";
    if (u.Earth) return "icon_earth";
    return "";
}

void ElementBadge::activate() {
    host::GameObject* unit = object().parent();
    // Without a parent the sprite stays as it was set up.
    if (!unit) return;
    const char* icon = "";
    if (const auto* g = unit->get<game::Character1>()) icon = element_icon(game::flags_of(*g));
    if (const auto* v = unit->get<game::Character2>()) icon = element_icon(game::flags_of(*v));
    object().require<host::Sprite>().sprite = {icon};
}

}  // namespace content

HOST_REGISTER(content::ElementBadge);
