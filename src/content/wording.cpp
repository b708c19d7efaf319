// wording.cpp: the texts of worded labels.
#include "content/wording.h"

#include "content/menu_kit.h"
#include "host/widgets.h"

namespace content {

std::string worded_text(const host::Scene& scene, const Wording& wording) {
    return kit::ui(scene, wording.key, static_cast<game::Join>(wording.join)) + wording.suffix;
}

float worded_px(const host::Scene& scene, const Wording& wording) {
    // A positive both_px is used as it stands, without going through type_px.
    if (wording.both_px > 0 && kit::language(scene) == game::kBothLanguages) return wording.both_px;
    return kit::type_px(scene, wording.px);
}

// Each text is built afresh from its key, so repeated calls never pile up suffixes.
void reword(host::Scene& scene) {
    scene.for_each_object([&](host::GameObject& o) {
        const auto* wording = o.get<Wording>();
        auto* text = o.get<host::Text>();
        if (!wording || !text) return;
        text->text = worded_text(scene, *wording);
        // With px at zero or below, the label keeps its size even when both_px is set.
        if (wording->px > 0) text->size = worded_px(scene, *wording);
    });
}

}  // namespace content

HOST_REGISTER(content::Wording);
