// field_hint.h: the hint over an empty text field ("type your name"), shown only while the field's
// text is empty and no word is being composed in it. It sits on an object that stays shown: a hidden object
// gets no per-frame step. Depends on host/ only.
#pragma once

#include "host/behaviour.h"
#include "host/text_input.h"
#include "host/widgets.h"

namespace content {

class FieldHint final : public host::Behaviour {
public:
    host::Ref<host::Text> field;
    host::Ref<host::GameObject> hint;

    void activate() override { update(); }
    void update() override { hint->set_active(field->text.empty() && !host::composing_in(field->object())); }
};
HOST_FIELDS(FieldHint, field, hint);

}  // namespace content
