// name_entry_scene.cpp: the name entry (scene 10), after the story. A board in the upper half of
// the screen (a phone's on-screen keyboard takes the lower half) asks the general for a name: the
// text field "PlayerName" shows what is typed, a hint stands in it while it is empty, and the
// buttons "OkButton" and "CancelButton" save the name and go on to the hub, or go back to the title
// menu.
#include <string>
#include <vector>

#include "content/controls/key_shortcut.h"
#include "content/kit/menu_kit.h"
#include "content/presentation/field_hint.h"
#include "content/scenes/scenes.h"
#include "host/text_input.h"
#include "host/widgets.h"
#include "menus/name_box.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;
}  // namespace

void build_name_entry(Scene& scene) {
    GameObject& backdrop = kit::backdrop(scene, "story_4");
    backdrop.require<host::Sprite>().color = {120, 120, 150, 255};
    kit::menu_music(scene);

    GameObject& board =
        kit::picture(scene, "NameBoard", "panel", kit::kTop, {0, 330, 0}, {1180, 560, 0}, false);
    board.require<host::Image>().color = {0, 0, 0, 170};
    // The question in the language shown; with both, the English under the Thai.
    const std::vector<std::string> question = kit::ui_lines(scene, "name.title");
    kit::text_box(scene, "NameTitle", question.front(), kit::kTop, {0, 80, 0}, {1080, 80, 0}, 54, kit::kGold,
                  1, &board)
        .bold = true;
    kit::text_box(scene, "NameSubtitle", question.size() > 1 ? question[1] : "", kit::kTop, {0, 150, 0},
                  {1080, 60, 0}, 38, kit::kInk, 1, &board);

    // The field's box, and inside it, clear of its edges, the field: text from the left, where the
    // caret waits, with the hint just after the caret while nothing is typed.
    GameObject& box = kit::widget(scene, "PlayerNameBox", kit::kTop, {0, 275, 0}, {820, 110, 0}, &board);
    box.add<host::Image>().color = {255, 246, 226, 40};
    GameObject& field = kit::widget(scene, "PlayerName", kit::kCentre, {}, {760, 110, 0}, &box);
    auto& typed = field.add<host::Text>();
    typed.size = 54;
    typed.color = kit::kInk;
    typed.bold = true;
    typed.align = 0;
    field.add<host::TextField>();
    host::Text& hint = kit::text_box(scene, "PlayerNameHint", kit::ui(scene, "name.hint"), kit::kCentre,
                                     {14, 0, 0}, {732, 110, 0}, 40, {200, 196, 210, 200}, 0, &box);
    hint.wrap = false;
    GameObject& names = scene.create("NameBox");
    names.add<game::NameBox>().PlayerName = typed.object();
    auto& show_hint = names.add<FieldHint>();
    show_hint.field = typed.object();
    show_hint.hint = hint.object();
    GameObject& cancel = kit::button(scene, "CancelButton", kit::ui(scene, "name.cancel"), kit::kTop,
                                     {-230, 440, 0}, {380, 110, 0}, &board);
    cancel.require<host::Button>().bind(names, "NameBox.Cancel");
    add_key_shortcut(cancel, "Escape");
    GameObject& ok = kit::button(scene, "OkButton", kit::ui(scene, "name.ok"), kit::kTop, {230, 440, 0},
                                 {380, 110, 0}, &board);
    ok.require<host::Button>().bind(names, "NameBox.Ok");
    add_key_shortcut(ok, "Return");  // Enter submits the name
}

}  // namespace content
