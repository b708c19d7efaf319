// options_panel.cpp: the board is drawn after everything built before it, so it is built last.
#include "content/scenes/options_panel.h"

#include <tuple>

#include "content/controls/key_shortcut.h"
#include "content/controls/language_button.h"
#include "content/controls/save_carry.h"
#include "content/kit/menu_kit.h"
#include "content/kit/type_size.h"
#include "host/game_api.h"

namespace content::options {

namespace {
using host::GameObject;
using host::Vec3;

// Everything on the board is placed from its middle with y growing downwards, so its edges lie at
// 460 to each side and 440 above and below.
constexpr Vec3 kBoardSize{920, 880, 0};
constexpr float kFirstButtonY = 95;
// Buttons are 110 high, which leaves 8 between rows: row 0 covers 40 to 150, row 1 covers 158 to
// 268.
constexpr float kButtonStep = 118;
constexpr Vec3 kButtonSize{460, 110, 0};
constexpr Vec3 kLanguageButtonSize{380, 110, 0};
// The save's row under the column: two buttons side by side.
constexpr float kSaveRowY = kFirstButtonY + 2 * kButtonStep;
// Centred on 331, the row covers 271 to 391: 3 below row 1 of the column, and inside the board's
// edge at 440.
constexpr Vec3 kSaveButtonSize{420, 120, 0};
// Each button reaches from 15 to 435 on its side, leaving 30 between the two and 25 to the board's
// edge.
constexpr float kSaveButtonX = 225;
constexpr float kBothSaveLabelPx = 30;
}  // namespace

// The pointers returned refer to objects the scene holds. The slider's value and its label's text
// are left for the caller to set.
Board board(host::Scene& scene, bool veiled) {
    Board b;
    if (veiled) {
        b.panel = &scene.create("OptionMenu");
        b.panel->add<host::Widget>().stretch = true;
        b.panel->add<host::Image>().color = kit::kShade;  // no picture: a plain veil
    }
    // Without a veil `b.panel` is still null here, so the board gets no parent and takes the name
    // "OptionMenu" itself. Either way that name belongs to the object that is shown and hidden.
    b.board = &kit::picture(scene, veiled ? "OptionBoard" : "OptionMenu", "panel", kit::kCentre, {},
                            kBoardSize, true, b.panel);
    b.board->require<host::Image>().color = kBoardTint;
    if (!veiled) b.panel = b.board;
    kit::text_box(scene, "OptionsTitle", kit::Words{"options.title"}, kit::kCentre, {0, -315, 0},
                  {800, 100, 0}, 56, kit::kGold, 1, b.board)
        .bold = true;
    kit::text_box(scene, "VolumeCaption", kit::Words{"options.music_volume"}, kit::kCentre, {0, -220, 0},
                  {800, 60, 0}, 38, kit::kInk, 1, b.board);
    // The slider ends at x = 200 and the value label starts at 230, so the two stay clear of each
    // other.
    GameObject& slider =
        kit::widget(scene, "VolumeSlider", kit::kCentre, {-70, -140, 0}, {540, 36, 0}, b.board);
    b.slider = &slider.add<host::Slider>();
    b.slider->interactable = true;
    b.slider->min = 0;
    b.slider->max = 1;
    b.slider->back_color = {255, 246, 226, 70};
    b.slider->fill_color = {255, 214, 102, 255};
    b.value = &kit::text_box(scene, "VolumeText", "", kit::kCentre, {320, -140, 0}, {180, 60, 0}, 40,
                             kit::kInk, 0, b.board);
    b.value->bold = true;
    b.value->wrap = false;
    // The language: its caption, and a button that names the language shown in its own words.
    kit::text_box(scene, "LanguageCaption", kit::Words{"options.language"}, kit::kCentre, {-215, -25, 0},
                  {390, 60, 0}, 38, kit::kInk, 2, b.board);
    GameObject& language =
        kit::button(scene, "LanguageButton", "", kit::kCentre, {215, -25, 0}, kLanguageButtonSize, b.board);
    auto& choose = language.add<LanguageButton>();
    // The label is found by its name, the button's own plus "Label", and used without a null
    // check: renaming the button means changing this string too.
    choose.label = scene.find_any("LanguageButtonLabel")->require<host::Text>();
    choose.label->text =
        game::language_name(scene.game().assets(), game::shown_language(scene.game()), scene.game().log());
    // All the pieces hang from the panel, or the panel is the board, so this one call hides them
    // together.
    b.panel->set_active(false);
    return b;
}

// Needs a Board already filled by board(), and adds a SaveCarry to `manager` on each call, so call
// it once for a manager.
void save_row(host::Scene& scene, const Board& board, GameObject& manager) {
    for (auto [name, key, x, operation] :
         {std::tuple{"ExportSaveButton", "save.export", -kSaveButtonX, "SaveCarry.ExportSave"},
          {"ImportSaveButton", "save.import", kSaveButtonX, "SaveCarry.ImportSave"}}) {
        GameObject& b = kit::button(scene, name, kit::Words{key}, kit::kCentre, {x, kSaveRowY, 0},
                                    kSaveButtonSize, board.board);
        // The operation is bound by name before SaveCarry is added to `manager` further down, so
        // the strings must match that behaviour's operations.
        b.require<host::Button>().bind(manager, operation);
        // Half a row wide: with both languages, smaller letters, and the Thai above the English if
        // they still do not fit.
        GameObject& label = *scene.find_any(std::string(name) + "Label");
        label.require<host::Text>().wrap = true;
        auto& size = label.require<TypeSize>();
        // Set before typed_px is handed the record, so that the first size is worked out with this
        // value in place.
        size.both_px = kBothSaveLabelPx;
        label.require<host::Text>().size = typed_px(scene, size);
    }
    // What they did, over everything, on a veil that takes every tap, until OK.
    GameObject& said = scene.create("SaveCarryPanel");
    // It has no parent, so hiding the options board does not hide it, and being created after the
    // board it is drawn over it.
    said.add<host::Widget>().stretch = true;
    said.add<host::Image>().color = {8, 6, 20, 190};
    GameObject& said_board =
        kit::picture(scene, "SaveCarryBoard", "panel", kit::kCentre, {0, 0, 0}, {1240, 680, 0}, false, &said);
    said_board.require<host::Image>().color = kBoardTint;
    auto& carry = manager.add<SaveCarry>();
    carry.Panel = said;
    // The text box covers -280 to 140 and the OK button starts at 185, so even a full message
    // stays clear of the button.
    carry.Message = kit::text_box(scene, "SaveCarryText", "", kit::kCentre, {0, -70, 0}, {1140, 420, 0},
                                  kit::kReadPx, kit::kInk, 1, &said_board);
    GameObject& ok = kit::button(scene, "SaveCarryOk", kit::Words{"name.ok"}, kit::kCentre, {0, 240, 0},
                                 {360, 110, 0}, &said_board);
    ok.require<host::Button>().bind(manager, "SaveCarry.Close");
    add_key_shortcut(ok);
    said.set_active(false);
}

// Only rows 0 and 1 are free: row 2 would land at 95 + 2 * 118 = 331, on top of the save buttons.
GameObject& button(host::Scene& scene, const Board& board, const std::string& name, const kit::Words& words,
                   int row) {
    return kit::button(scene, name, words, kit::kCentre, {0, kFirstButtonY + row * kButtonStep, 0},
                       kButtonSize, board.board);
}

}  // namespace content::options
