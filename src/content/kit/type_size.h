// type_size.h: a text's size in one language, kept beside the text so that a change of language
// sizes it again where it stands. Both languages at once share one box between two texts, a
// learner's setting that takes four fifths of the size (kit::type_px); one language takes the
// whole size again. The menu kit's labels and text boxes carry one, worded or not (a volume's
// figure, a name, a language's own name), so that the options' language button leaves none of
// the title's or the hub's texts at the other setting's size.
// Depends on host/ and the interface's languages.
#pragma once

#include "host/object.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace content {

class TypeSize final : public host::Component {
public:
    float px = 0;       // in one language, in the text's own units
    float both_px = 0;  // with both languages, where four fifths of px is still too large; 0 for that
};
HOST_FIELDS(TypeSize, px, both_px);

// The size a TypeSize gives in the language the game shows.
float typed_px(const host::Scene& scene, const TypeSize& size);

// Gives `text` a size of `px` in one language (in its own units), kept for the next change of
// language, and sizes it for the language shown now.
host::Text& type_size(host::Text& text, float px);

// Every text of the scene, shown or not, with a TypeSize takes that language's size.
void resize_types(host::Scene& scene);

}  // namespace content
