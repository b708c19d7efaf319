// scene.cpp: building, copying, finding and removing objects, and the frame's steps.
#include "host/scene.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "host/animator.h"
#include "host/behaviour.h"
#include "host/engine.h"
#include "host/physics.h"

namespace host {

namespace {
// How many entries ahead the update step asks for the objects it will visit.
constexpr size_t kLookAhead = 16;
}  // namespace

Scene::Scene(Engine& engine, std::string name, int index)
    : engine_(&engine),
      world_(&engine.world()),
      name_(std::move(name)),
      index_(index),
      physics_(std::make_unique<Physics>()) {
    GameObject& cam = make("Main Camera", nullptr, false);
    cam.tag = "MainCamera";
    camera_object_ = cam.id();
}

GameApi& Scene::game() const {
    return engine_->game();
}

Scene::~Scene() {
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    physics_.reset();
    for (GameObject* o : order_) world_->objects().release(o->id());
    for (ObjectId id : templates_) world_->objects().release(id);
}

GameObject& Scene::make(std::string name, GameObject* parent, bool is_template) {
    ObjectId id = world_->objects().allocate(*this, std::move(name));
    GameObject& o = *resolve(id);
    o.template_ = is_template;
    if (parent) {
        o.transform_.parent = parent->id();
        parent->children_.push_back(id);
    }
    if (is_template) {
        templates_.push_back(id);
    } else {
        order_.push_back(&o);
        unsettled_.push_back(&o);  // the newest object: scene order is kept
    }
    return o;
}

void Scene::wake(GameObject& o) {
    if (o.removed_ || o.template_ || !o.settled_) return;
    o.settled_ = false;
    note_unsettled(o);
}

void Scene::note_unsettled(GameObject& o) {
    const uint64_t serial = o.serial();
    auto it = std::lower_bound(unsettled_.begin(), unsettled_.end(), serial,
                               [](const GameObject* x, uint64_t s) { return x->serial() < s; });
    if (it != unsettled_.end() && *it == &o) return;  // still listed (settled earlier in this step)
    const size_t at = static_cast<size_t>(it - unsettled_.begin());
    unsettled_.insert(it, &o);
    // Inserted before the object the activation step is at: the step keeps its place, and looks at
    // it when it starts again from the top (see step_activation).
    if (activating_ && at <= activation_cursor_) ++activation_cursor_;
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    return make(std::move(name), parent, parent && parent->template_);
}

GameObject& Scene::create_template(std::string name, GameObject* parent) {
    return make(std::move(name), parent, true);
}

GameObject& Scene::copy_tree(const GameObject& original, GameObject* parent, RemapTable& table,
                             std::vector<GameObject*>& made) {
    // The children as they are before the copy: the copy may be placed under the original itself.
    const std::vector<ObjectId> children = original.children_;
    GameObject& copy = make(original.name(), parent, false);
    table[original.id()] = copy.id();
    made.push_back(&copy);
    copy.tag = original.tag;
    copy.active_ = original.active_;
    copy.transform_.position = original.transform_.position;
    copy.transform_.rotation = original.transform_.rotation;
    copy.transform_.scale = original.transform_.scale;
    for (auto& c : original.components_) {
        const TypeInfo* info = c->type_info();
        if (!info || !info->clone) {
            const Component& component = *c;
            std::string type = GameObject::short_type_name(typeid(component));
            engine_->log().warn_once(
                "clone:" + type,
                "component " + type + " is not registered (HOST_FIELDS, HOST_REGISTER) and cannot be copied");
            continue;
        }
        // The copy is told its entry, which is this one: it is of the original's class.
        std::unique_ptr<Component> made_copy = info->clone(*c);
        made_copy->set_known_type(info);
        copy.attach(std::move(made_copy));
    }
    for (ObjectId child_id : children)
        if (GameObject* child = resolve(child_id)) copy_tree(*child, &copy, table, made);
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, Vec3 position, Vec3 rotation, GameObject* parent) {
    RemapTable table;
    std::vector<GameObject*> made;
    GameObject& root = copy_tree(original, parent, table, made);
    root.active_ = true;
    // References inside the copied tree now point into the copy.
    for (GameObject* o : made)
        for (auto& c : o->components_) {
            if (const TypeInfo* info = c->type_info())
                for (const Field& f : info->fields) f.remap(*c, table);
            c->on_copied(table);
        }
    root.set_position(position);
    root.set_rotation(rotation);
    return root;
}

GameObject* Scene::find(std::string_view name) const {
    for (GameObject* o : order_)
        if (!o->removed_ && o->name() == name && o->active()) return o;
    return nullptr;
}

GameObject* Scene::find_any(std::string_view name) const {
    for (GameObject* o : order_)
        if (!o->removed_ && o->name() == name) return o;
    for (ObjectId id : templates_)
        if (GameObject* o = resolve(id); o && o->name() == name) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::templates() const {
    std::vector<GameObject*> out;
    for (ObjectId id : templates_)
        if (GameObject* o = resolve(id)) out.push_back(o);
    return out;
}

GameObject* Scene::find_template(std::string_view name) const {
    for (ObjectId id : templates_)
        if (GameObject* o = resolve(id); o && o->name() == name) return o;
    return nullptr;
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
    for (GameObject* o : order_)
        if (!o->removed_ && o->tag == tag && o->active()) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : order_)
        if (!o->removed_ && o->tag == tag && o->active()) out.push_back(o);
    return out;
}

size_t Scene::count_with_tag(std::string_view tag) const {
    size_t n = 0;
    for (GameObject* o : order_)
        if (!o->removed_ && o->tag == tag && o->active()) ++n;
    return n;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : order_)
        if (!o->removed_) out.push_back(o);
    return out;
}

void Scene::remove(GameObject& object, double delay) {
    if (object.template_) return;  // templates are never part of the running scene
    removals_.push_back({object.id(), engine_->clock().game_time + delay});
}

void Scene::start_routine(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().clock = &engine_->clock();
    routines_.push_back({h, owner.owner_id(), &owner});
    // Run now up to the first wait, as the behaviour that started it expects. The vector may
    // grow while it runs (routines starting routines), so work on a copy of the entry; those
    // started inside go after it, so it keeps its place.
    const size_t at = routines_.size() - 1;
    RoutineEntry entry = routines_.back();
    if (run_due(entry)) {
        routines_[at] = entry;
        ++owner.object().routines_;
    } else {
        auto it = std::find_if(routines_.begin(), routines_.end(),
                               [&](const RoutineEntry& r) { return r.handle == entry.handle; });
        if (it != routines_.end()) routines_.erase(it);
        entry.handle.destroy();
    }
}

bool Scene::run_due(RoutineEntry& entry) {
    auto& p = entry.handle.promise();
    p.waiting = WaitClock::none;
    entry.handle.resume();
    if (p.error) {
        auto error = std::exchange(p.error, nullptr);
        // Report through the guard so the message names the object, class and field, like any
        // other step.
        if (resolve(entry.owner) && entry.behaviour)
            engine_->guarded(*entry.behaviour, "routine", [&] { std::rethrow_exception(error); });
        return false;
    }
    if (entry.handle.done()) return false;
    entry.waiting = p.waiting, entry.deadline = p.deadline, entry.armed_frame = p.armed_frame;
    return true;
}

void Scene::step_physics() {
    std::vector<AreaEvent> events;
    physics_->step(*this, events);
    for (const AreaEvent& e : events) {
        // Each side hears of the other, the area of lower order first. A hidden or removed object
        // takes no part: contacts that end because it went are not reported, and one hidden earlier
        // in this step hears nothing more.
        const int first = e.b_first ? 1 : 0;
        for (int turn = 0; turn < 2; ++turn) {
            const int side = turn ^ first;
            GameObject* self = resolve(side == 0 ? e.a : e.b);
            GameObject* other = resolve(side == 0 ? e.b : e.a);
            if (!self || !other || !self->active() || !other->active()) continue;
            // Index loop: a handler may add components.
            for (size_t i = 0; i < self->components_.size(); ++i) {
                auto* b = as_behaviour(self->components_[i].get());
                if (!b || !b->activated_) continue;
                GameObject* o = resolve(side == 0 ? e.b : e.a);
                if (!o || !self->active() || !o->active()) break;
                engine_->guarded(*b, e.begin ? "trigger enter" : "trigger leave",
                                 [&] { e.begin ? b->trigger_enter(*o) : b->trigger_leave(*o); });
            }
        }
    }
}

void Scene::update_lists() {
    if (attached_.empty()) return;
    const std::vector<Attached> attached = std::move(attached_);
    attached_.clear();
    for (const Attached& a : attached) {
        GameObject* o = resolve(a.object);
        if (!o || o->removed_ || a.component >= o->components_.size()) continue;
        Component* c = o->components_[a.component].get();
        const uint64_t serial = o->serial();
        // Lists are in creation order, which is scene order: new objects go at the end.
        auto file = [&](std::vector<GameObject*>& list) {
            auto it = std::lower_bound(list.begin(), list.end(), serial,
                                       [](const GameObject* x, uint64_t s) { return x->serial() < s; });
            if (it == list.end() || *it != o) list.insert(it, o);
        };
        if (component_cast<Area>(c)) file(with_area_);
        if (auto* animator = component_cast<Animator>(c)) {
            auto it =
                std::lower_bound(with_animator_.begin(), with_animator_.end(), serial,
                                 [](const AnimatorEntry& e, uint64_t s) { return e.object->serial() < s; });
            if (it == with_animator_.end() || it->object != o) with_animator_.insert(it, {o, animator});
        }
        // A behaviour with no per-frame step of its own has nothing for the per-frame pass.
        if (Behaviour* b = as_behaviour(c); b && (!b->type_info() || b->type_info()->has_update)) {
            // After the object's earlier behaviours: components are attached in order.
            auto it =
                std::upper_bound(behaviours_.begin(), behaviours_.end(), serial,
                                 [](uint64_t s, const BehaviourEntry& e) { return s < e.object->serial(); });
            behaviours_.insert(it, {o, b});
        }
    }
}

void Scene::step_activation() {
    // Only objects that are not settled: for any other, this step would do nothing. Objects made
    // during the step are listed at the end and are looked at in this same step. An object that an
    // activation switches on, or gives a new behaviour, after the pass has gone by it is activated
    // in this step too: the pass starts again from the top, in scene order, until nothing is left
    // waiting, so that the rest of the frame already sees it active (a stage's set-up switching on
    // its spawners makes their first wave come in the battle's first frame).
    activating_ = true;
    bool waiting = true;
    while (waiting) {
        for (activation_cursor_ = 0; activation_cursor_ < unsettled_.size(); ++activation_cursor_) {
            GameObject* o = unsettled_[activation_cursor_];
            if (o->removed_ || o->settled_ || !o->active()) continue;
            activate_now(*o);
        }
        waiting = std::any_of(unsettled_.begin(), unsettled_.end(), [](const GameObject* o) {
            return !o->removed_ && !o->settled_ && o->active();
        });
    }
    activating_ = false;
    std::erase_if(unsettled_, [](const GameObject* o) { return o->removed_ || o->settled_; });
}

void Scene::activate_now(GameObject& o) {
    for (size_t k = 0; k < o.components_.size(); ++k) {
        auto* b = as_behaviour(o.components_[k].get());
        if (!b || b->activated_) continue;
        b->activated_ = true;
        engine_->guarded(*b, "activation", [&] { b->activate(); });
    }
    // Sound sources that play on awake start with their object.
    for (auto& c : o.components_)
        if (auto* s = component_cast<SoundSource>(c.get());
            s && s->play_on_awake && !s->playing && s->plays == 0)
            s->play();
    // Once every behaviour has been activated, this step has nothing more to do for the object
    // (its sound sources have just started, or have nothing to start) until a component is added
    // or a script writes to it (see wake).
    bool pending = false;
    for (size_t k = 0; k < o.components_.size() && !pending; ++k)
        if (auto* b = as_behaviour(o.components_[k].get()); b && !b->activated_) pending = true;
    o.settled_ = !pending;
}

void Scene::step_update() {
    update_lists();
    // Objects and behaviours created during this step wait for the next frame (after their
    // activation step): they are filed only at the next step's start. An object hidden by one of
    // its behaviours skips the rest of them.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        // A big battle's objects and behaviours are far more than the caches hold, and each
        // visit would wait on memory in turn: those a few entries ahead are asked for while
        // this one runs, so that their trips to memory overlap.
        if (i + kLookAhead < n) {
            prefetch_lines(behaviours_[i + kLookAhead].object, 1);
            prefetch_lines(behaviours_[i + kLookAhead].behaviour, 2);
        }
        // Nearer, the behaviour (asked for above) asks for what its own step will read.
        if (i + kLookAhead / 2 < n) behaviours_[i + kLookAhead / 2].behaviour->look_ahead();
        const BehaviourEntry e = behaviours_[i];
        if (e.object->removed_ || !e.behaviour->activated_ || !e.object->active()) continue;
        engine_->guarded(*e.behaviour, "update", [&] { e.behaviour->update(); });
    }
}

void Scene::step_animation() {
    update_lists();
    const float dt = engine_->clock().frame_time;
    const size_t n = with_animator_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kLookAhead < n) {
            prefetch_lines(with_animator_[i + kLookAhead].object, 1);
            prefetch_lines(with_animator_[i + kLookAhead].animator, 4);
        }
        // Nearer, the animator (asked for above) asks for its list of parts, and nearer still
        // for their slots.
        if (i + kLookAhead / 2 < n) with_animator_[i + kLookAhead / 2].animator->look_ahead_parts();
        if (i + kLookAhead / 4 < n) with_animator_[i + kLookAhead / 4].animator->look_ahead_slots();
        const AnimatorEntry e = with_animator_[i];
        if (e.object->removed_ || !e.object->active()) continue;
        e.animator->advance(dt);
    }
}

void Scene::step_routines() {
    const Clock& c = engine_->clock();
    constexpr double eps = 1e-9;  // fixed frames sum 1/60 in doubles: absorb the rounding
    // Routines started or re-armed during this pass wait for a later frame.
    const size_t n = routines_.size();
    std::vector<Routine::Handle> finished;
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry entry = routines_[i];
        if (c.frame <= entry.armed_frame) continue;  // armed in this very frame
        bool due = (entry.waiting == WaitClock::game && c.game_time + eps >= entry.deadline) ||
                   (entry.waiting == WaitClock::real && c.real_time + eps >= entry.deadline) ||
                   (entry.waiting == WaitClock::frame && c.real_time + eps >= entry.deadline);
        if (!due) continue;
        GameObject* owner = resolve(entry.owner);
        if (!owner || owner->removed_) continue;
        if (run_due(entry)) {
            routines_[i] = entry;
        } else {
            finished.push_back(entry.handle);
            --owner->routines_;  // removals wait for the frame's end, so the owner is still here
        }
    }
    if (finished.empty()) return;
    // Sorted, so that a big battle's many finishing routines cost a search each, not a scan.
    auto by_address = [](Routine::Handle a, Routine::Handle b) {
        return std::less<void*>()(a.address(), b.address());
    };
    std::sort(finished.begin(), finished.end(), by_address);
    std::erase_if(routines_, [&](const RoutineEntry& r) {
        if (!std::binary_search(finished.begin(), finished.end(), r.handle, by_address)) return false;
        r.handle.destroy();
        return true;
    });
}

void Scene::destroy_now(GameObject& object, std::vector<GameObject*>& dead) {
    if (object.removed_) return;
    object.removed_ = true;
    dead.push_back(&object);
    for (ObjectId child : object.children_)
        if (GameObject* c = resolve(child)) destroy_now(*c, dead);
}

namespace {

// Takes the given removed objects' entries out of a list kept in creation order (serial order),
// finding each by a binary search rather than reading every listed object: a big battle lists
// hundreds of thousands of objects and removes a few each frame, and reading each one's flag was
// a trip to memory per listed object. `dead` is in serial order too.
template <class T, class ObjectOf>
void erase_dead(std::vector<T>& list, const std::vector<GameObject*>& dead, ObjectOf object_of) {
    auto read = list.begin(), write = list.begin();
    for (const GameObject* d : dead) {
        auto at = std::lower_bound(read, list.end(), d->serial(),
                                   [&](const T& e, uint64_t s) { return object_of(e)->serial() < s; });
        auto past = at;
        while (past != list.end() && object_of(*past) == d) ++past;
        if (past == at) continue;  // not listed here
        write = read == write ? at : std::move(read, at, write);
        read = past;
    }
    if (read != write) list.erase(std::move(read, list.end(), write), list.end());
}

GameObject* itself(GameObject* o) {
    return o;
}

}  // namespace

void Scene::step_removals() {
    const double now = engine_->clock().game_time;
    std::vector<GameObject*> dead;
    std::erase_if(removals_, [&](const PendingRemoval& r) {
        if (r.at > now + 1e-9) return false;
        if (GameObject* o = resolve(r.id)) destroy_now(*o, dead);
        return true;
    });
    if (dead.empty()) return;
    // Scene order (creation order): the order of the lists, and the order in which the objects
    // are released, which decides the order in which their slots serve new objects.
    std::sort(dead.begin(), dead.end(),
              [](const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); });
    // A removed object's routines end with it. Looked for only when the dead own some: a big
    // battle removes objects every frame (damage numbers whose routines have long ended), and a
    // pass over every routine read every routine's owner.
    size_t owned = 0;
    for (const GameObject* o : dead) owned += o->routines_;
    if (owned > 0)
        std::erase_if(routines_, [](const RoutineEntry& r) {
            GameObject* o = resolve(r.owner);
            if (o && !o->removed_) return false;
            r.handle.destroy();
            return true;
        });
    erase_dead(order_, dead, itself);
    erase_dead(behaviours_, dead, [](const BehaviourEntry& e) { return e.object; });
    erase_dead(with_area_, dead, itself);
    erase_dead(with_animator_, dead, [](const AnimatorEntry& e) { return e.object; });
    erase_dead(unsettled_, dead, itself);
    for (GameObject* o : dead) {
        const ObjectId id = o->id();
        if (GameObject* p = o->parent(); p && !p->removed_) std::erase(p->children_, id);
        world_->objects().release(id);
    }
}

}  // namespace host
