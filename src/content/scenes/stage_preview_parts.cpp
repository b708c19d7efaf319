// stage_preview_parts.cpp: an entry is a column: the picture with its weapon over it and the icon
// on its corner, the name below. Names come from the interface texts under "enemy." and the
// template's name, so that a new template needs only its text.
#include "content/scenes/stage_preview_parts.h"

#include "content/kit/menu_kit.h"
#include "content/presentation/stage_stars_row.h"

namespace content {

using host::GameObject;
using host::Scene;
using host::Vec3;

StagePreview& stage_preview(Scene& scene, const std::string& name, GameObject& plate,
                            const StageRoster& roster, const PreviewLook& look) {
    auto& preview = plate.add<StagePreview>();
    preview.stages = roster.stages;
    preview.guardians = roster.guardians;
    for (const host::Ref<GameObject>& t : roster.stages->ListEnemy)
        preview.names.push_back(kit::ui(scene, "enemy." + t->name(), game::Join::lines));
    preview.spacing = look.entry_width;
    preview.padding = look.fit_width ? look.padding : 0;
    const float height = look.picture + look.name_height;
    for (int i = 0; i < 2; ++i) {  // a stage sends one or two kinds of unit
        const std::string n = name + "Unit" + std::to_string(i + 1);
        GameObject& entry = kit::widget(scene, n, kit::kCentre, {0, look.entries_y, 0},
                                        {look.entry_width, height, 0}, &plate);
        const Vec3 picture{look.picture, look.picture, 0};
        GameObject& body = kit::picture(scene, n + "Picture", "", kit::kTop, {0, look.picture / 2, 0},
                                        picture, false, &entry);
        GameObject& weapon = kit::picture(scene, n + "Weapon", "", kit::kCentre, {}, picture, false, &body);
        GameObject& icon =
            kit::picture(scene, n + "Element", "", kit::kTopLeft, {look.icon / 4, look.icon / 4, 0},
                         {look.icon, look.icon, 0}, false, &body);
        host::Text& label =
            kit::text_box(scene, n + "Name", "", kit::kBottom, {0, -look.name_height / 2, 0},
                          {look.entry_width, look.name_height, 0}, look.name_px, kit::kInk, 1, &entry);
        label.bold = true;
        preview.entries.emplace_back(entry);
        preview.bodies.emplace_back(body);
        preview.weapons.emplace_back(weapon);
        preview.icons.emplace_back(icon);
        preview.labels.emplace_back(label.object());
    }
    return preview;
}

void stage_stars_row(Scene& scene, GameObject& button, int32_t stage, float below) {
    constexpr float kStar = 46, kPitch = 50;
    const std::string name = button.name() + "Stars";
    GameObject& row = kit::widget(scene, name, kit::kBottom, {0, below, 0}, {3 * kPitch, kStar, 0}, &button);
    auto& stars = row.add<StageStarsRow>();
    stars.stage = stage;
    for (int i = 0; i < 3; ++i)
        stars.stars.emplace_back(kit::picture(scene, name + std::to_string(i + 1), "icon_star", kit::kCentre,
                                              {(i - 1) * kPitch, 0, 0}, {kStar, kStar, 0}, false, &row));
}

}  // namespace content
