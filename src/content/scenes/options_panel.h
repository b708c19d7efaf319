// options_panel.h: the options board shared by the title menu and the hub: a dark board with a
// heading, the music volume slider ("VolumeSlider", the player drags it) and its value label
// ("VolumeText"), the language button ("LanguageButton", content/controls/language_button.h), a column
// for the board's own buttons, and under them the save's own row: Export save and Import save
// ("ExportSaveButton", "ImportSaveButton", content/controls/save_carry.h), with the panel that says what
// they did ("SaveCarryPanel": "SaveCarryText" and "SaveCarryOk"). Built hidden; its texts follow a
// change of language where they stand. Depends on host/ and content/kit/menu_kit.h.
#pragma once

#include <string>

#include "content/kit/menu_kit.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace content::options {

struct Board {
    host::GameObject* panel = nullptr;  // "OptionMenu": shown and hidden as a whole
    host::GameObject* board = nullptr;  // the board picture: the panel itself, or on the veil
    host::Slider* slider = nullptr;
    host::Text* value = nullptr;
};

// The board's own look: the panel picture darkened to a translucent black, the tint the title
// menu's options give it when they open.
inline constexpr host::Color kBoardTint{0, 0, 0, 160};

// `veiled`: the panel is a veil over the whole screen that dims the scene and takes every tap,
// with the board on it; otherwise the panel is the board itself.
Board board(host::Scene& scene, bool veiled);

// The board's Export save and Import save, bound to the SaveCarry behaviour they put on `manager`.
void save_row(host::Scene& scene, const Board& board, host::GameObject& manager);

// A button in the board's column, `row` 0 first (rows 0 and 1), bound to nothing yet.
host::GameObject& button(host::Scene& scene, const Board& board, const std::string& name,
                         const kit::Words& words, int row);

}  // namespace content::options
