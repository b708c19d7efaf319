// options_panel.cpp: the board is drawn after everything built before it, so it is built last.
#include "content/options_panel.h"

#include "content/menu_kit.h"

namespace content::options {

namespace {
using host::GameObject;
using host::Vec3;

constexpr Vec3 kBoardSize{920, 640, 0};
constexpr float kFirstButtonY = 90;
// With buttons 110 high, this leaves 8 between rows: row 0 sits at 90, row 1 at 208. Row 2 would
// sit at 326, past the board's half height of 320.
constexpr float kButtonStep = 118;
constexpr Vec3 kButtonSize{460, 110, 0};
}  // namespace

// Veiled, the panel is a stretched shade with the board as its child; otherwise panel and board
// are one object. Callers show or hide b.panel in both cases.
Board board(host::Scene& scene, bool veiled) {
    Board b;
    if (veiled) {
        b.panel = &scene.create("OptionMenu");
        b.panel->add<host::Widget>().stretch = true;
        b.panel->add<host::Image>().color = kit::kShade;  // no picture: a plain veil
    }
    // Without a veil b.panel is still null here, so the board gets no parent, and it takes the
    // name OptionMenu that the veil would have had.
    b.board = &kit::picture(scene, veiled ? "OptionBoard" : "OptionMenu", "panel", kit::kCentre, {},
                            kBoardSize, true, b.panel);
    b.board->require<host::Image>().color = kBoardTint;
    if (!veiled) b.panel = b.board;
    kit::text_box(scene, "OptionsTitle", kit::ui(scene, "options.title"), kit::kCentre, {0, -240, 0},
                  {800, 100, 0}, 56, kit::kGold, 1, b.board)
        .bold = true;
    kit::text_box(scene, "VolumeCaption", kit::ui(scene, "options.music_volume"), kit::kCentre, {0, -140, 0},
                  {800, 60, 0}, 38, kit::kInk, 1, b.board);
    GameObject& slider =
        kit::widget(scene, "VolumeSlider", kit::kCentre, {-70, -50, 0}, {540, 36, 0}, b.board);
    b.slider = &slider.add<host::Slider>();
    b.slider->interactable = true;
    b.slider->min = 0;
    b.slider->max = 1;
    b.slider->back_color = {255, 246, 226, 70};
    b.slider->fill_color = {255, 214, 102, 255};
    b.value = &kit::text_box(scene, "VolumeText", "", kit::kCentre, {320, -50, 0}, {180, 60, 0}, 40,
                             kit::kInk, 0, b.board);
    b.value->bold = true;
    b.value->wrap = false;
    // Hidden only once built; hiding the panel hides all that hangs below it.
    b.panel->set_active(false);
    return b;
}

// Parented to the board, not the veil, so the row is placed from the board's centre and is hidden
// with it.
GameObject& button(host::Scene& scene, const Board& board, const std::string& name, const std::string& text,
                   int row) {
    return kit::button(scene, name, text, kit::kCentre, {0, kFirstButtonY + row * kButtonStep, 0},
                       kButtonSize, board.board);
}

}  // namespace content::options
