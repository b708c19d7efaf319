// choose_gift.h: a gift slot of the team. Touching it opens the gift panel for this slot; a gift
// it held goes back to the panel first. Depends on host/ and meta/panel_gift.h.
#pragma once

#include <cstdint>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace game {

class ChooseGift final : public host::Behaviour {
public:
    host::Ref<host::GameObject> GiftPanel;
    host::Ref<host::GameObject> Giftslot1;  // gift slot 1; its picture shows the gift
    host::Ref<host::GameObject> Giftslot2;
    int32_t SlotNumber = 0;     // which slot this is: 1 or 2
    int32_t NowGiftNumber = 0;  // gift held, 1 to 10; 0 when empty
    host::Picture OriginalPic;  // picture of an empty gift slot
    // The panel's gift objects, each carrying a PanelGift.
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

    void touched() override;

    // Gift n's panel object (n from 1 to 10).
    host::Ref<host::GameObject>& GiftObj(int n);
};
HOST_FIELDS(ChooseGift, GiftPanel, Giftslot1, Giftslot2, SlotNumber, NowGiftNumber, OriginalPic, Gift1Obj,
            Gift2Obj, Gift3Obj, Gift4Obj, Gift5Obj, Gift6Obj, Gift7Obj, Gift8Obj, Gift9Obj, Gift10Obj);

}  // namespace game
