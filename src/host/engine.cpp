// engine.cpp: the frame loop, scene loading, input routing and the set-up-error guard (where
// widgets stand and what a press reaches: engine_layout.cpp).
#include "host/engine.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "host/behaviour.h"
#include "host/physics.h"
#include "host/text_input.h"
#include "host/widgets.h"

namespace host {

// Runs the engine's frames and the life of its one running scene. Input queued between frames
// waits in input_ until step() delivers it; then the scene's own steps run in a fixed order, and a
// load asked for on the way waits in pending_load_ until they are done. The stepping_ flag makes
// load_now() wait in the same way, so that the scene is not torn down under a running step. Queued
// events name their objects by id and are resolved at their turn, because an earlier handler may
// have changed the scene. Calls into behaviours go through guarded(), so an error in one does not
// stop the frame.
Engine::Engine(Storage& storage) : storage_(&storage) {}

// The scene goes while every member is still alive; left to member order, game_ and the input
// queue would be gone before the scene's objects.
Engine::~Engine() {
    scene_.reset();
}

void Engine::set_master_volume(float v) {
    master_volume_ = v;
    audio_->set_master_volume(v);
}

GameObject* Engine::raycast(Vec3 origin, Vec3 direction, float length) {
    return scene_ ? scene_->physics().raycast(origin, direction, length, queries_hit_start_inside) : nullptr;
}

std::vector<GameObject*> Engine::touchables_at(Vec3 world) const {
    return scene_ ? scene_->physics().query_point(world) : std::vector<GameObject*>{};
}

size_t Engine::area_count() const {
    return scene_ ? scene_->physics().body_count() : 0;
}

// Goes to the object's own scene, which for an object of a preview is not the running one.
void Engine::wake(GameObject& object) {
    object.scene().wake(object);
}

// ---- scenes ------------------------------------------------------------------------------------

void Engine::add_scene(int index, std::string name, SceneBuilder build) {
    // pending_load_ and expected_ point into this vector and growing it can move its entries, so
    // add the scenes before any load is asked for or expected.
    catalogue_.push_back({index, std::move(name), std::move(build)});
}

const Engine::SceneEntry* Engine::entry(int index) const {
    // Several entries may carry -1 (reached by name only), so a negative index must not match the
    // first of them.
    if (index < 0) return nullptr;
    for (auto& e : catalogue_)
        if (e.index == index) return &e;
    return nullptr;
}

const Engine::SceneEntry* Engine::entry(std::string_view name) const {
    for (auto& e : catalogue_)
        if (e.name == name) return &e;
    return nullptr;
}

bool Engine::has_scene(int index) const {
    return entry(index) != nullptr;
}
bool Engine::has_scene(std::string_view name) const {
    return entry(name) != nullptr;
}
std::optional<int> Engine::scene_index(std::string_view name) const {
    if (auto* e = entry(name)) return e->index;
    return std::nullopt;
}

// The last known scene asked for in a frame wins; an unknown index only warns and leaves an
// earlier request standing.
void Engine::load_scene(int index) {
    if (const SceneEntry* e = entry(index))
        pending_load_ = e;
    else
        log_.warn("no scene with index " + std::to_string(index) + " in the catalogue");
}

void Engine::load_scene(std::string_view name) {
    if (const SceneEntry* e = entry(name))
        pending_load_ = e;
    else
        log_.warn("no scene named \"" + std::string(name) + "\" in the catalogue");
}

void Engine::build(const SceneEntry& e) {
    // Events still queued were meant for the old scene's objects and screen.
    input_.clear();
    frames_per_shown_frame_ = 1;  // a speed-up belongs to the scene that asked for it
    // The old scene goes first, with its objects and routines; then the new one is built.
    scene_.reset();
    ++scene_loads_;
    // Cleared before the builder runs, so that an expectation the new scene states while it is
    // built is kept.
    expected_ = nullptr;
    // scene_ is set before the builder is called, so code that asks the engine for its scene
    // during the build gets the new one.
    scene_ = std::make_unique<Scene>(*this, e.name, e.index);
    e.build(*scene_);
}

std::unique_ptr<Scene> Engine::build_preview(int index) {
    const SceneEntry* e = entry(index);
    return e ? build_preview(*e) : nullptr;
}

std::unique_ptr<Scene> Engine::build_preview(std::string_view name) {
    const SceneEntry* e = entry(name);
    return e ? build_preview(*e) : nullptr;
}

// Leaves scene_, the load count and the input queue alone. The caller owns the result and must
// drop it before the engine, since the preview's objects live in world_.
std::unique_ptr<Scene> Engine::build_preview(const SceneEntry& e) {
    auto preview = std::make_unique<Scene>(*this, e.name, e.index);
    e.build(*preview);
    preview->for_each_object([&](GameObject& o) {
        if (!o.active()) return;
        for (auto& c : o.components())
            if (Behaviour* b = as_behaviour(c.get())) guarded(*b, "preview", [&] { b->preview(); });
    });
    return preview;
}

// True means the scene is known, not that it is already running: during a frame the load is still
// to come.
bool Engine::load_scene_now(int index) {
    const SceneEntry* e = entry(index);
    if (!e) return false;
    load_now(*e);
    return true;
}

bool Engine::load_scene_now(std::string_view name) {
    const SceneEntry* e = entry(name);
    if (!e) return false;
    load_now(*e);
    return true;
}

void Engine::load_now(const SceneEntry& e) {
    if (stepping_) {
        pending_load_ = &e;
        return;
    }
    // Drops an older request, which would otherwise replace this scene at the end of the next
    // frame.
    pending_load_ = nullptr;
    // The next step() advances the clock before it reports its input, so frame + 1 puts the load
    // with the frame that first runs the scene: after 10 frames it is reported as 11.
    if (input_observer_) input_observer_(clock_.frame + 1, {InputEvent::load, {}, {}, 0, e.name});
    build(e);
}

// Has no stepping_ check, so it must be called between frames. A load already asked for stays
// pending and takes this scene's place at the end of the next frame.
Scene& Engine::replace_scene(std::string name, int index) {
    input_.clear();
    frames_per_shown_frame_ = 1;
    scene_.reset();
    ++scene_loads_;
    expected_ = nullptr;
    scene_ = std::make_unique<Scene>(*this, std::move(name), index);
    return *scene_;
}

void Engine::finish_scene_load() {
    if (!pending_load_) return;
    // Emptied before the build, so that a load the builder itself asks for survives and is carried
    // out at the end of the next frame.
    const SceneEntry* e = std::exchange(pending_load_, nullptr);
    build(*e);
}

// ---- the frame ---------------------------------------------------------------------------------

void Engine::step() {
    // With no scene yet, an empty one stands in, so the steps below always have a scene; a load
    // asked for before the first frame then replaces it at the end.
    if (!scene_) replace_scene("Empty");
    // Lowers the flag even when a step throws; left up, it would make load_scene_now() between
    // frames wait as if a frame were running.
    struct Stepping {
        bool& flag;
        explicit Stepping(bool& f) : flag(f) { flag = true; }
        ~Stepping() { flag = false; }
    } stepping(stepping_);
    // Before anything else, so that input and handlers see this frame's number and times; the
    // first frame is number 1.
    clock_.advance();
    // Compared before held_ takes the new value: only a change is reported, and a press and
    // release between two frames leaves no trace.
    if (input_observer_ && held_next_ != held_)
        input_observer_(clock_.frame, {InputEvent::held, {}, {}, held_next_ ? 1.0f : 0.0f});
    held_ = held_next_;
    // Stays valid through all the steps, because loads asked for meanwhile are only noted.
    Scene& s = *scene_;
    // With step times set, each step's time is added to its own sum (see set_step_times).
    using Timer = std::chrono::steady_clock;
    Timer::time_point t;
    if (step_times_) t = Timer::now();
    // Each lap runs from the end of the one before, and the first from before deliver_input(),
    // which is why input is counted with physics.
    auto lap = [&](double StepTimes::*sum) {
        if (!step_times_) return;
        const auto now = Timer::now();
        step_times_->*sum += std::chrono::duration<double>(now - t).count();
        t = now;
    };
    deliver_input();
    s.step_physics();
    lap(&StepTimes::physics);
    s.step_activation();
    lap(&StepTimes::activation);
    s.step_update();
    lap(&StepTimes::update);
    s.step_animation();
    lap(&StepTimes::animation);
    s.step_routines();
    lap(&StepTimes::routines);
    s.step_removals();
    lap(&StepTimes::removals);
    if (step_times_) ++step_times_->frames;
    // From here on s must not be used: the load below may destroy the scene it refers to.
    stepping_ = false;
    finish_scene_load();
}

void Engine::step_shown_frame() {
    // Both conditions are read again after each frame. At a count of 2, a first frame that loads a
    // scene sets the count to 1, and the loop ends with i at 1.
    for (int i = 0; i < frames_per_shown_frame_ && !quit_; ++i) step();
}

void Engine::report_setup_error(Component& component, const char* step, const std::string& what,
                                const void* where) {
    std::string object = "?";
    // The owner may no longer exist; the report then shows "?" for its name.
    if (GameObject* o = resolve(component.owner_id())) object = o->name();
    std::string cls = GameObject::short_type_name(typeid(component));
    std::string field;
    // The field is found by address: `where` is compared with the place of each described field in
    // this very component. Without type information or a match, the report names the class alone.
    if (where)
        if (const TypeInfo* info = component.type_info())
            for (const Field& f : info->fields)
                if (f.address(component) == where) field = f.name();
    std::string place = "\"" + object + "\" " + cls + (field.empty() ? "" : "." + field) + " (" + step + ")";
    // The key holds the message as well as the place, so a second, different error in the same
    // place is still reported.
    log_.warn_once(place + what, "set-up error in " + place + ": " + what);
}

// ---- input -------------------------------------------------------------------------------------

void Engine::queue_touch(GameObject& o) {
    // Keeps the id, not the pointer: an object that is gone by the next frame resolves to null and
    // its event is dropped.
    input_.push_back({InputEvent::touch, o.id(), {}});
}
void Engine::queue_press(GameObject& o) {
    input_.push_back({InputEvent::press, o.id(), {}});
}
void Engine::queue_tap(Vec2 p) {
    input_.push_back({InputEvent::tap, {}, p});
}
void Engine::queue_slider(GameObject& o, float value) {
    input_.push_back({InputEvent::slider, o.id(), {}, value});
}
void Engine::queue_text(std::string utf8) {
    input_.push_back({InputEvent::text, {}, {}, 0, std::move(utf8)});
}
void Engine::queue_erase() {
    input_.push_back({InputEvent::erase, {}, {}});
}
void Engine::queue_composition(std::string utf8) {
    input_.push_back({InputEvent::compose, {}, {}, 0, std::move(utf8)});
}
void Engine::queue_key(Key key) {
    InputEvent e{InputEvent::key, {}, {}};
    e.pressed = key;
    input_.push_back(std::move(e));
}
void Engine::queue_focus(bool focused) {
    input_.push_back({InputEvent::focus, {}, {}, focused ? 1.0f : 0.0f});
}

const char* key_name(Key key) {
    switch (key) {
        case Key::Return:
            return "Return";
        case Key::Escape:
            return "Escape";
        case Key::Back:
            return "Back";
    }
    // Reached only by a value outside the enum; the switch has no default, so that compilers can
    // warn of a key left out.
    return "?";
}

std::optional<Key> key_from_name(std::string_view name) {
    // Reads back what key_name() writes. A new key needs a case there and a place in this list.
    for (Key k : {Key::Return, Key::Escape, Key::Back})
        if (name == key_name(k)) return k;
    return std::nullopt;
}

bool Engine::wants_text_input() const {
    return scene_ && focused_text_field(*scene_) != nullptr;
}

// Splits at the first dot: "Door.Open" looks for operation Open on a Door component. Only the
// first component of that class is asked; if it lacks the operation the answer is false, even if
// another follows.
bool Engine::call_operation(GameObject& object, std::string_view qualified) {
    auto dot = qualified.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view cls = qualified.substr(0, dot), op = qualified.substr(dot + 1);
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        const TypeInfo* info = c.type_info();
        if (!info || info->name != cls) continue;
        const Operation* operation = info->operation(op);
        if (!operation) return false;
        // An operation that stops on an error is reported by the guard and still counts as called.
        guarded(c, operation->name, [&] { operation->call(c); });
        return true;
    }
    return false;
}

void Engine::press_now(GameObject& object) {
    // Taken before any operation runs, since one may remove the object.
    ObjectId id = object.id();
    if (auto* button = object.get<Button>()) {
        // Leaves the whole function, so a disabled button keeps the press from the object's
        // behaviours too.
        if (!button->interactable) return;
        // Copy: an operation may rewire or remove this very button.
        auto targets = button->targets;
        auto ops = button->operations;
        // Targets and operations pair up by position; an entry without a partner is ignored. A
        // pair that fails is reported and the later ones still run.
        for (size_t i = 0; i < targets.size() && i < ops.size(); ++i) {
            GameObject* t = targets[i].object();
            if (!t) {
                log_.warn_once("button:" + object.name() + ops[i], "set-up error in \"" + object.name() +
                                                                       "\" Button: the target of " + ops[i] +
                                                                       " is not set");
                continue;
            }
            if (!call_operation(*t, ops[i]))
                log_.warn_once("button:" + object.name() + ops[i], "set-up error in \"" + object.name() +
                                                                       "\" Button: \"" + t->name() +
                                                                       "\" has no operation " + ops[i]);
        }
    }
    GameObject* o = resolve(id);
    if (!o) return;
    // By index, with the size read again each time, because a handler may add components and so
    // move the list.
    for (size_t i = 0; i < o->components().size(); ++i)
        if (auto* b = as_behaviour(o->components()[i].get()); b && b->activated())
            guarded(*b, "press", [&] { b->pressed(); });
}

void Engine::touch_now(GameObject& object) {
    for (size_t i = 0; i < object.components().size(); ++i)
        if (auto* b = as_behaviour(object.components()[i].get()); b && b->activated())
            guarded(*b, "touch", [&] { b->touched(); });
}

void Engine::deliver_input() {
    // The queue is taken whole, so input queued by a handler below waits for the next frame
    // instead of lengthening this loop.
    auto events = std::move(input_);
    input_.clear();
    if (input_observer_)
        for (const InputEvent& e : events) input_observer_(clock_.frame, e);
    for (const InputEvent& e : events) {
        if (!end_composition_before(e)) continue;
        switch (e.kind) {
            case InputEvent::touch:
                // Checked at the event's own turn: an earlier event of this frame may have hidden
                // or removed the object.
                if (GameObject* o = resolve(e.object); o && o->active()) touch_now(*o);
                break;
            case InputEvent::press:
                if (GameObject* o = resolve(e.object); o && o->active()) press_now(*o);
                break;
            case InputEvent::slider:
                if (GameObject* o = resolve(e.object); o && o->active())
                    if (auto* s = o->get<Slider>()) s->set_value(e.value);
                break;
            case InputEvent::text:
            case InputEvent::erase:
                // Looked up per event: a press earlier in the queue may have shown or hidden a field.
                if (GameObject* f = focused_text_field(*scene_)) {
                    Text& t = f->require<Text>();
                    if (e.kind == InputEvent::text) {
                        append_typed(t, e.typed);
                        f->require<TextField>().composing.clear();  // a commit ends the composed word
                    } else {
                        erase_last_character(t.text);
                    }
                }
                break;
            case InputEvent::compose:
                show_composition(*scene_, e.typed);
                break;
            case InputEvent::key:
                deliver_key(e.pressed);
                break;
            case InputEvent::focus:
                deliver_focus(e.value != 0);
                break;
            case InputEvent::held:
            case InputEvent::load:
                break;  // never queued: they are only shown to the observer
            case InputEvent::tap: {
                const Target t = target_at(e.point);
                if (t.object && t.press) press_now(*t.object);
                if (t.object && !t.press) touch_now(*t.object);
                break;
            }
        }
    }
}

// Returns false when the event was used up on the composed word and must not be delivered.
bool Engine::end_composition_before(const InputEvent& e) {
    bool ended = false, goes_on = true;
    switch (e.kind) {
        case InputEvent::touch:
        case InputEvent::press:
        case InputEvent::tap:
        case InputEvent::slider:
            ended = commit_composition(*scene_);
            break;
        case InputEvent::key:
            if (is_back_key(e.pressed))
                goes_on = !(ended = cancel_composition(*scene_));  // Escape drops the word, only that
            else
                ended = commit_composition(*scene_);  // Enter submits the whole word
            break;
        case InputEvent::erase:
            // The input method takes a backspace while it composes (it sends the shorter word);
            // one that still reaches the game must not also eat a letter already typed.
            if (GameObject* f = focused_text_field(*scene_)) goes_on = !composing_in(*f);
            break;
        default:
            break;
    }
    if (ended) ++compositions_ended_;
    return goes_on;
}

// The running behaviours in scene order, gathered first: a handler may show, hide or add objects.
static std::vector<std::pair<ObjectId, Behaviour*>> running_behaviours(Scene& scene) {
    // Each pointer travels with its owner's id, so that callers can check that the owner still
    // lives before they use the pointer.
    std::vector<std::pair<ObjectId, Behaviour*>> out;
    scene.for_each_object([&](GameObject& o) {
        if (!o.active()) return;
        for (auto& c : o.components())
            if (auto* b = as_behaviour(c.get()); b && b->activated()) out.push_back({o.id(), b});
    });
    return out;
}

void Engine::deliver_key(Key key) {
    // The topmost first, as a press goes to the topmost widget: the panel on top answers Escape.
    auto list = running_behaviours(*scene_);
    // Scene order A, B, C is asked as C, B, A.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        GameObject* o = resolve(it->first);
        // An earlier handler in this pass cannot have taken it, but it may have hidden this one.
        if (!o || !o->active()) continue;
        bool taken = false;
        // A handler that stops on an error leaves `taken` false, so the key passes on to the next
        // behaviour.
        guarded(*it->second, "key", [&] { taken = it->second->key_pressed(key); });
        if (taken) return;
    }
}

void Engine::deliver_focus(bool focused) {
    // Unlike a key, a focus change cannot be taken: the loop goes on through the whole list, in
    // scene order.
    for (auto& [id, b] : running_behaviours(*scene_)) {
        GameObject* o = resolve(id);
        if (!o || !o->active()) continue;
        // b is copied by name because a C++17 lambda cannot capture a structured binding directly.
        guarded(*b, "focus", [&, b = b] { b->focus_changed(focused); });
    }
}

}  // namespace host
