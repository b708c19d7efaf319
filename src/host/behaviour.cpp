// behaviour.cpp: a behaviour's ways into its scene and engine.
#include "host/behaviour.h"

#include "host/engine.h"
#include "host/scene.h"

namespace host {

// The routine is moved into the scene with this behaviour as its owner, so the object must already
// be in a scene.
void Behaviour::start(Routine routine) {
    object().scene().start_routine(*this, std::move(routine));
}

Scene& Behaviour::scene() const {
    return object().scene();
}
GameApi& Behaviour::engine() const {
    return object().scene().engine().game();
}
const Clock& Behaviour::time() const {
    return object().scene().engine().clock();
}

// Throws rather than returning null, so callers need no check; inside an entry point,
// Engine::guarded catches the error and reports it.
GameObject& Behaviour::find(std::string_view name) const {
    if (GameObject* o = scene().find(name)) return *o;
    throw SetupError("no active object named \"" + std::string(name) + "\"");
}

GameObject* Behaviour::find_tag(std::string_view tag) const {
    return scene().find_with_tag(tag);
}

}  // namespace host
