// behaviour.h: the base of every game behaviour. The host calls these entry points, each inside a
// guard that contains set-up errors (see ids.h): activation once before the first per-frame step,
// the per-frame step, trigger enter and leave, touches on the object, presses on its widget, key
// presses and the window losing or regaining focus.
#pragma once

#include <string_view>

#include "host/object.h"
#include "host/routine.h"

namespace host {

class GameApi;
struct Clock;
enum class Key;

class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = true; }
    // A copy starts fresh: not yet activated, no routines.
    Behaviour(const Behaviour& o) : Component(o) { behaviour_ = true; }
    Behaviour& operator=(const Behaviour&) { return *this; }

    virtual void activate() {}
    virtual void update() {}
    // Called a few behaviours ahead of this one's per-frame step: asks for the memory that step
    // will read (see Ref::prefetch), so that a big battle's behaviours do not each wait on memory
    // in turn. It must change nothing; most behaviours leave it empty.
    virtual void look_ahead() const {}
    // Called on a scene built as a preview (Engine::build_preview), whose steps never run: sets
    // up only how the object looks on the scene's first frame (a picture fitted to the screen's
    // shape), reading what activation would read and changing nothing outside its own object.
    // Most behaviours leave it empty.
    virtual void preview() {}
    virtual void trigger_enter(GameObject& /*other*/) {}
    virtual void trigger_leave(GameObject& /*other*/) {}
    virtual void touched() {}
    virtual void pressed() {}
    // A key press (see Engine::queue_key): true when this behaviour took it, which ends its round.
    virtual bool key_pressed(Key /*key*/) { return false; }
    // The window or page gained or lost the player's attention (see Engine::queue_focus).
    virtual void focus_changed(bool /*focused*/) {}

    // Starts a routine owned by this behaviour's object; it runs now up to its first wait.
    void start(Routine routine);

    bool activated() const { return activated_; }

protected:
    Scene& scene() const;
    // The engine as the game may use it (game_api.h).
    GameApi& engine() const;
    const Clock& time() const;
    // The active object with this name; none is a set-up error.
    GameObject& find(std::string_view name) const;
    // One active object with this tag, or null.
    GameObject* find_tag(std::string_view tag) const;

private:
    friend class Scene;
    bool activated_ = false;
};

// The component as a behaviour, or null: a dynamic_cast without its cost.
inline Behaviour* as_behaviour(Component* c) {
    return c && c->is_behaviour() ? static_cast<Behaviour*>(c) : nullptr;
}
inline const Behaviour* as_behaviour(const Component* c) {
    return c && c->is_behaviour() ? static_cast<const Behaviour*>(c) : nullptr;
}

}  // namespace host
