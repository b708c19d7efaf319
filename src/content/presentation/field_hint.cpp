// field_hint.cpp: the reflection entry of the text field's hint (its steps are in field_hint.h).
#include "content/presentation/field_hint.h"

HOST_REGISTER(content::FieldHint);
