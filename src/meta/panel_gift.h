// panel_gift.h: one gift in the gift panel. Touching it puts the gift into the slot that last
// opened the panel, hides it from the panel and closes the panel. Depends on host/ and
// meta/choose_gift.h.
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class PanelGift final : public host::Behaviour {
public:
    host::Ref<host::GameObject> Panel;
    host::Ref<host::GameObject> GiftSlot1;  // carries a ChooseGift
    host::Ref<host::GameObject> GiftSlot2;
    // Slot pictures of gifts 1 to 10.
    host::Picture Gift1;
    host::Picture Gift2;
    host::Picture Gift3;
    host::Picture Gift4;
    host::Picture Gift5;
    host::Picture Gift6;
    host::Picture Gift7;
    host::Picture Gift8;
    host::Picture Gift9;
    host::Picture Gift10;
    // The panel's gift objects for gifts 1 to 10.
    host::Ref<host::GameObject> Gift1Obj;
    host::Ref<host::GameObject> Gift2Obj;
    host::Ref<host::GameObject> Gift3Obj;
    host::Ref<host::GameObject> Gift4Obj;
    host::Ref<host::GameObject> Gift5Obj;
    host::Ref<host::GameObject> Gift6Obj;
    host::Ref<host::GameObject> Gift7Obj;
    host::Ref<host::GameObject> Gift8Obj;
    host::Ref<host::GameObject> Gift9Obj;
    host::Ref<host::GameObject> Gift10Obj;
    int32_t GiftNumber = 0;  // this panel gift's number
    bool FromSlot1 = false;  // the panel was last opened from gift slot 1
    bool FromSlot2 = false;  // ... from gift slot 2

    void touched() override;
};
HOST_FIELDS(PanelGift, Panel, GiftSlot1, GiftSlot2, Gift1, Gift2, Gift3, Gift4, Gift5, Gift6, Gift7, Gift8,
            Gift9, Gift10, Gift1Obj, Gift2Obj, Gift3Obj, Gift4Obj, Gift5Obj, Gift6Obj, Gift7Obj, Gift8Obj,
            Gift9Obj, Gift10Obj, GiftNumber, FromSlot1, FromSlot2);

}  // namespace game
