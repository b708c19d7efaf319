// option_in_main_menu.cpp: the title options.
#include "menus/option_in_main_menu.h"

#include "menus/press_in_main_menu.h"
#include "menus/volume.h"

namespace game {

namespace {
constexpr float kStartVolume = 0.755f;
constexpr const char* kRevealObject = "แตะ script";
constexpr host::Color kBackdropOpen{255, 255, 255, 70};
constexpr host::Color kPanelOpen{0, 0, 0, 160};
constexpr host::Color kBackdropClosed{255, 255, 255, 255};
}  // namespace

void OptionInMainMenu::activate() {
    volumes->set_value(kStartVolume);
}

void OptionInMainMenu::update() {
    volume_step(volumes, BackgroundSound, volumeText);
}

void OptionInMainMenu::OpenOption() {
    OptionMenu->set_active(true);
    PanelBg->require<host::Image>().color = kBackdropOpen;
    OptionMenu->require<host::Image>().color = kPanelOpen;
    // The items are reached through the reveal object's fields, found by name for each one.
    find(kRevealObject).require<PressInMainMenu>().go2->set_active(false);
    find(kRevealObject).require<PressInMainMenu>().go3->set_active(false);
    find(kRevealObject).require<PressInMainMenu>().go4->set_active(false);
    find(kRevealObject).require<PressInMainMenu>().go5->set_active(false);
    find(kRevealObject).require<PressInMainMenu>().go6->set_active(false);
    // Hidden, its reveal stops while the options are open.
    find(kRevealObject).set_active(false);
}

void OptionInMainMenu::BackfromOption() {
    OptionMenu->set_active(false);
    PanelBg->require<host::Image>().color = kBackdropClosed;
    // A hidden object cannot be found by name: show it through the reference first.
    taescript->set_active(true);
    find(kRevealObject).require<PressInMainMenu>().go2->set_active(true);
    find(kRevealObject).require<PressInMainMenu>().go3->set_active(true);
    find(kRevealObject).require<PressInMainMenu>().go4->set_active(true);
    find(kRevealObject).require<PressInMainMenu>().go5->set_active(true);
    find(kRevealObject).require<PressInMainMenu>().go6->set_active(true);
}

}  // namespace game

HOST_REGISTER(game::OptionInMainMenu);
