// wording.cpp: the texts of worded labels.
#include "content/kit/wording.h"

#include "content/kit/menu_kit.h"
#include "content/kit/type_size.h"
#include "host/widgets.h"

namespace content {

std::string worded_text(const host::Scene& scene, const Wording& wording) {
    // The suffix is added after the languages are joined, so it is written once even when both
    // show.
    return kit::ui(scene, wording.key, static_cast<game::Join>(wording.join)) + wording.suffix;
}

void reword(host::Scene& scene) {
    scene.for_each_object([&](host::GameObject& o) {
        const auto* wording = o.get<Wording>();
        auto* text = o.get<host::Text>();
        if (wording && text) text->text = worded_text(scene, *wording);
    });
    // A separate pass, because a text may carry a TypeSize without a Wording and would be missed
    // above.
    resize_types(scene);
}

}  // namespace content

HOST_REGISTER(content::Wording);
