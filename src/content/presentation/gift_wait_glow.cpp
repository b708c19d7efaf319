// gift_wait_glow.cpp: the pulse runs on real time, so it goes on while the battle is paused.
#include "content/presentation/gift_wait_glow.h"

#include <cmath>

#include "battle/flow/take_gift.h"
#include "content/kit/card_pictures.h"
#include "host/clock.h"
#include "host/object.h"

namespace content {

// Lights a glow while the gift on the same object is armed and off cooldown. It starts hidden, and
// each update works out `waiting` afresh from the slot's picture and its TakeGift, so the glow
// follows the gift without being told of a press.
void GiftWaitGlow::activate() {
    glow->object().set_active(false);
}

void GiftWaitGlow::update() {
    const auto& gift = object().require<game::TakeGift>();
    const std::string& picture = object().require<host::Image>().sprite.name;
    const bool acts = picture == kBurstGift || picture == kHealGift;
    waiting = acts && gift.Canusegift && !gift.IsCooldown;
    host::GameObject& g = glow->object();
    if (g.active() != waiting) g.set_active(waiting);
    if (!waiting) return;
    const double phase = time().real_time * pulses_per_second * 2 * 3.14159265358979;
    // Swings between 0.2 and 1.0, so alpha runs from 51 to 255 and a waiting glow never goes fully
    // dark.
    const float a = 0.6f + 0.4f * static_cast<float>(std::sin(phase));
    glow->color.a = static_cast<uint8_t>(std::lround(255 * a));
}

}  // namespace content

HOST_REGISTER(content::GiftWaitGlow);
