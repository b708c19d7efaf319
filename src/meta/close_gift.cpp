// close_gift.cpp: hides the panel.
#include "meta/close_gift.h"

namespace game {

void CloseGift::touched() {
    PanelGift->set_active(false);
}

}  // namespace game

HOST_REGISTER(game::CloseGift);
