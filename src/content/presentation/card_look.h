// card_look.h: how a card of the battle's bar shows what it can do. It sits beside the slot's
// SpawnCharacter and only draws:
//   - a card the pool cannot pay yet is dimmed, with a badge naming the mana it still lacks;
//   - while the card rests, the card is dark and its cooldown overlay, drawn in the card's own
//     colours, grows over it: the lit part is the part charged;
//   - a press that is lost (mana short, or the card resting) shakes the card for a moment and
//     plays a soft sound.
// Depends on host/ and the mana pool and card slot classes only.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class CardLook final : public host::Behaviour {
public:
    host::Ref<host::GameObject> Short;  // the badge of the missing mana
    host::Ref<host::Text> ShortText;
    host::Ref<host::GameObject> DeniedSound;  // a sound source of its own, for the lost press
    float shake_seconds = 0.3f;
    float shake_px = 12;
    int32_t lost_presses = 0;  // for the harness

    void activate() override;
    void update() override;
    void pressed() override;

private:
    int32_t missing() const;
    float base_x_ = 0;
    double shake_until_ = -1;
    int32_t shown_missing_ = -1;
};
HOST_FIELDS(CardLook, Short, ShortText, DeniedSound, shake_seconds, shake_px, lost_presses);

}  // namespace content
