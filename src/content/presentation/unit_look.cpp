// unit_look.cpp: a unit's look is read from its "Body" child and that child's "Weapon", the parts
// the unit templates name so.
#include "content/presentation/unit_look.h"

#include <string_view>

#include "host/widgets.h"

namespace content {

namespace {

// The pictures' feet stand 6/128 above their bottom edge.
constexpr float kFeetInPicture = kUnitPictureSize * (0.5f - 6.0f / 128.0f);

}  // namespace

UnitLook look_of(const host::GameObject& unit) {
    auto child = [](const host::GameObject& parent, std::string_view name) -> const host::GameObject* {
        for (host::ObjectId id : parent.children())
            if (const host::GameObject* c = host::resolve(id); c && c->name() == name) return c;
        return nullptr;
    };
    UnitLook look;
    const host::GameObject* body = child(unit, "Body");
    const auto* body_sprite = body ? body->get<host::Sprite>() : nullptr;
    if (!body_sprite) return look;
    look.body = body_sprite->sprite.name;
    look.scale = body_sprite->size.x / kUnitPictureSize;
    const host::GameObject* weapon = child(*body, "Weapon");
    if (const auto* arm = weapon ? weapon->get<host::Sprite>() : nullptr) look.weapon = arm->sprite.name;
    return look;
}

float centre_above_feet(float scale) {
    return kFeetInPicture * scale;
}

}  // namespace content
