// castle_collapse.cpp: the castle reference turns dead when the castle's removal takes effect; the
// collapse starts before that, at the fall.
#include "content/presentation/castle_collapse.h"

#include <algorithm>
#include <cmath>

#include "battle/lane/castle.h"
#include "battle/lane/my_castle.h"
#include "host/clock.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace content {

namespace {
void set_alpha(host::GameObject& o, float a) {
    if (auto* s = o.get<host::Sprite>()) s->color.a = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255);
}
}  // namespace

void CastleCollapse::activate() {
    base_ = object().transform().position;
    set_alpha(object(), 0);
    for (host::ObjectId c : object().children())
        if (host::GameObject* d = host::resolve(c)) set_alpha(*d, 0);
}

// The castle falls in the frame its hit points run out (the blow lands in the physics step,
// before this step); it is removed only at the end of that frame, and that frame already shows
// the stand-in in its place.
bool CastleCollapse::fallen() const {
    const host::GameObject* c = castle.object();
    if (!c) return true;
    if (const auto* enemy = c->get<game::Castle>()) return enemy->hp <= 0;
    if (const auto* mine = c->get<game::MyCastle>()) return mine->hp <= 0;
    return false;
}

void CastleCollapse::update() {
    if (!falling_) {
        if (!fallen()) return;
        falling_ = true;
        start_ = time().real_time;
    }
    const float p = std::min(1.0f, static_cast<float>((time().real_time - start_) / seconds));
    host::Transform& t = object().transform();
    const float shake = (1 - p) * 0.08f * std::sin(static_cast<float>(time().real_time) * 60);
    t.position = {base_.x + shake, base_.y - sink * p * p, base_.z};
    t.scale.y = 1 - 0.35f * p;
    set_alpha(object(), 1 - p * p);
    int i = 0;
    for (host::ObjectId c : object().children()) {
        host::GameObject* d = host::resolve(c);
        if (!d) continue;
        const float grow = 0.6f + 1.4f * p + 0.2f * static_cast<float>(i++);
        d->transform().scale = {grow, grow, 1};
        set_alpha(*d, p < 0.15f ? p / 0.15f : 1 - (p - 0.15f) / 0.85f);
    }
}

}  // namespace content

HOST_REGISTER(content::CastleCollapse);
