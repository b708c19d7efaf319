// typing_click.cpp: a label that got longer since the last frame has been typed into; one that got
// shorter was cleared for the next sentence and makes no sound.
#include "content/presentation/typing_click.h"

#include "host/clock.h"

namespace content {

void TypingClick::activate() {
    length_ = label->text.size();
}

void TypingClick::update() {
    const size_t now = label->text.size();
    const bool grew = now > length_;
    length_ = now;
    if (!grew || time().real_time - last_click_ < interval) return;
    last_click_ = time().real_time;
    object().require<host::SoundSource>().play_once(click);
}

}  // namespace content

HOST_REGISTER(content::TypingClick);
