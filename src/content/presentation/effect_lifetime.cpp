// effect_lifetime.cpp: the effect asks for its own removal once, when it appears.
#include "content/presentation/effect_lifetime.h"

#include "host/scene.h"

namespace content {

void EffectLifetime::activate() {
    scene().remove(object(), seconds);
}

}  // namespace content

HOST_REGISTER(content::EffectLifetime);
