// tint_from_image.cpp: objects of the tag come and go (scenery strips), so they are found anew
// each frame.
#include "content/presentation/tint_from_image.h"

#include "host/scene.h"

namespace content {

void TintFromImage::update() {
    const host::Color tint = object().require<host::Image>().color;
    object().require<host::Sprite>().color = tint;
    if (tag.empty()) return;
    for (host::GameObject* o : scene().all_with_tag(tag))
        if (auto* sprite = o->get<host::Sprite>()) sprite->color = tint;
}

}  // namespace content

HOST_REGISTER(content::TintFromImage);
