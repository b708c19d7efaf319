// castle_hp_text.cpp: the text is rewritten only when the number changes.
#include "content/presentation/castle_hp_text.h"

#include <algorithm>
#include <string>

#include "host/widgets.h"

namespace content {

void CastleHpText::update() {
    const int32_t hp = bar ? std::max<int32_t>(0, bar->health) : 0;
    if (hp == shown_) return;
    shown_ = hp;
    object().require<host::Text>().text = std::to_string(hp);
}

}  // namespace content

HOST_REGISTER(content::CastleHpText);
