// type_size.cpp: texts sized by the language shown.
#include "content/kit/type_size.h"

#include "content/kit/menu_kit.h"
#include "story/languages.h"

namespace content {

float typed_px(const host::Scene& scene, const TypeSize& size) {
    // A both_px above 0 is used as it stands, without kit::type_px; 0, or one language alone,
    // falls through to the scaled px.
    if (size.both_px > 0 && kit::language(scene) == game::kBothLanguages) return size.both_px;
    return kit::type_px(scene, size.px);
}

host::Text& type_size(host::Text& text, float px) {
    host::GameObject& o = text.object();
    auto* existing = o.get<TypeSize>();
    // A second call reuses the component: px is replaced, while a both_px set earlier stays and
    // still counts below.
    TypeSize& size = existing ? *existing : o.add<TypeSize>();
    size.px = px;
    text.size = typed_px(o.scene(), size);
    return text;
}

void resize_types(host::Scene& scene) {
    scene.for_each_object([&](host::GameObject& o) {
        const auto* size = o.get<TypeSize>();
        auto* text = o.get<host::Text>();
        // A px still at its default 0 leaves the text's own size alone.
        if (size && text && size->px > 0) text->size = typed_px(scene, *size);
    });
}

}  // namespace content

HOST_REGISTER(content::TypeSize);
