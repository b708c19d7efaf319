// card_look.cpp: the press handlers of a slot run in the order of its components, so this one,
// added after the SpawnCharacter, sees the press the card has just taken or refused.
#include "content/presentation/card_look.h"

#include <cmath>
#include <string>

#include "battle/flow/mana_regen.h"
#include "battle/flow/spawn_character.h"
#include "host/clock.h"
#include "host/scene.h"
#include "host/sound.h"

namespace content {

namespace {
constexpr host::Color kReady{255, 255, 255, 255};
constexpr host::Color kShort{105, 105, 125, 255};
constexpr host::Color kResting{70, 66, 92, 255};
}  // namespace

int32_t CardLook::missing() const {
    const auto& card = object().require<game::SpawnCharacter>();
    host::GameObject* pool = scene().find("ManaGroup");
    if (!pool) return 0;
    const int32_t mana = pool->require<game::ManaRegen>().mana;
    return mana < card.manacost ? card.manacost - mana : 0;
}

void CardLook::activate() {
    base_x_ = object().transform().position.x;
    update();
}

void CardLook::update() {
    const auto& card = object().require<game::SpawnCharacter>();
    const int32_t lack = missing();
    auto& image = object().require<host::Image>();
    image.color = card.IsCooldown ? kResting : lack > 0 ? kShort : kReady;
    const bool show_short = lack > 0 && !card.IsCooldown;
    if (Short->active_self() != show_short) Short->set_active(show_short);
    if (show_short && lack != shown_missing_) {
        shown_missing_ = lack;
        ShortText->text = std::to_string(-lack);  // "-3"; lack is above 0 here
    }
    // The shake: a quick side-to-side that dies away, in real time.
    float dx = 0;
    const double now = time().real_time;
    if (now < shake_until_) {
        const float left = static_cast<float>((shake_until_ - now) / shake_seconds);
        dx = shake_px * left * std::sin(static_cast<float>(now) * 70);
    }
    object().transform().position.x = base_x_ + dx;
}

void CardLook::pressed() {
    const auto& card = object().require<game::SpawnCharacter>();
    if (!card.IsCooldown && missing() == 0) return;
    ++lost_presses;
    shake_until_ = time().real_time + shake_seconds;
    DeniedSound->require<host::SoundSource>().play_once({"denied"});
}

}  // namespace content

HOST_REGISTER(content::CardLook);
