// scene.h: a scene owns its objects, its templates, its trigger world and its routines, and runs
// the steps of one frame in the host's fixed order (see Engine::step). What a builder, a behaviour
// or a test may do with a scene is public; the frame's steps and the trigger world are the
// engine's alone: a behaviour that ran a step or asked the trigger world itself would run outside
// the frame's order, where no include rule could see it. The harness and the tests reach what
// they need of those through the engine (Engine::wake, Engine::touchables_at, Engine::area_count).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/object.h"
#include "host/routine.h"

namespace host {

class Engine;
class GameApi;
class Physics;
class Behaviour;
class Animator;

// The orthographic world camera: half the visible height in world units. It looks at the position
// of the scene's camera object, which behaviours move like any object.
struct Camera {
    float half_height = 5;
    Color background{20, 24, 38, 255};
};

struct RoutineEntry {
    Routine::Handle handle;
    ObjectId owner;
    // The behaviour that started it, for error reports. Valid while `owner` lives: components
    // stay with their object until it goes.
    Behaviour* behaviour = nullptr;
    // The wait it is in, copied from its promise whenever it suspends: the routine step tells due
    // routines from the rest by these alone, without a trip to each routine's frame and owner.
    WaitClock waiting = WaitClock::none;
    double deadline = 0;
    uint64_t armed_frame = 0;
};

class Scene {
public:
    Scene(Engine& engine, std::string name, int index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    // The engine as the game may use it (game_api.h): for scene builders.
    GameApi& game() const;
    const std::string& name() const { return name_; }
    int index() const { return index_; }
    Camera camera;
    // A scene object that stands for the camera, so that behaviours can move it like any object.
    GameObject* camera_object() const { return resolve(camera_object_); }

    // ---- building ----
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // A template: kept outside the running scene (never updated, found or simulated) until copied.
    GameObject& create_template(std::string name, GameObject* parent = nullptr);
    // Deep-copies `original` and its children. References inside the copied tree point to the
    // copy's parts; references to anything else stay. The copy is a running object even when the
    // original is a template, and is active.
    GameObject& instantiate(const GameObject& original, Vec3 position, Vec3 rotation,
                            GameObject* parent = nullptr);

    // ---- look-up ----
    GameObject* find(std::string_view name) const;  // active objects only
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> all_with_tag(std::string_view tag) const;
    size_t count_with_tag(std::string_view tag) const;
    // Any object by name, inactive ones and templates included (for the harness and tuning).
    GameObject* find_any(std::string_view name) const;
    // A template (or a part of one) by name, or null: for code that builds on a scene's templates.
    GameObject* find_template(std::string_view name) const;
    // Running objects in scene order (creation order), dead ones skipped.
    std::vector<GameObject*> objects() const;
    // Every template object, the parts of templates included, in the order they were made.
    std::vector<GameObject*> templates() const;
    template <class F>
    void for_each_object(F&& f) const {
        for (GameObject* o : order_)
            if (!o->removed_) f(*o);
    }

    // ---- removal ----
    // Removes the object (and its children) at the end of this frame, or `delay` seconds of game
    // time from now.
    void remove(GameObject& object, double delay = 0);

    // ---- routines ----
    void start_routine(Behaviour& owner, Routine routine);
    size_t routine_count() const { return routines_.size(); }

private:
    friend class GameObject;  // takes its serial from the world
    friend class Engine;      // runs the frame's steps and asks the trigger world
    friend class Physics;     // reads the objects that carry an area

    // ---- the frame's steps, run by Engine::step in order ----
    void step_physics();
    void step_activation();
    void activate_now(GameObject& o);  // its behaviours not yet activated, and its sounds
    void step_update();
    void step_animation();
    void step_routines();
    void step_removals();
    // Has the activation step look at the object again, after its components were changed from
    // outside the game's own steps (a script switching a sound source's play-on-awake on).
    void wake(GameObject& object);

    Physics& physics() { return *physics_; }
    const Physics& physics() const { return *physics_; }
    // The running objects that carry an area, in scene order (removed ones may still be listed
    // until the end of the frame).
    const std::vector<GameObject*>& objects_with_area() {
        update_lists();
        return with_area_;
    }

    // The engine's objects, this scene's among them.
    World& world() const { return *world_; }
    GameObject& make(std::string name, GameObject* parent, bool is_template);
    GameObject& copy_tree(const GameObject& original, GameObject* parent, RemapTable& table,
                          std::vector<GameObject*>& made);
    void destroy_now(GameObject& object, std::vector<GameObject*>& dead);
    bool run_due(RoutineEntry& entry);  // false once the routine has ended
    // A component was attached to a running object (from GameObject::attach).
    void note_attached(const GameObject& object, size_t component) {
        attached_.push_back({object.id(), component});
    }
    // The object has something for the activation step again (from make and attach).
    void note_unsettled(GameObject& object);
    // Files the components attached since the last call into the lists below.
    void update_lists();

    Engine* engine_;
    World* world_;
    std::string name_;
    int index_;
    ObjectId camera_object_;
    std::vector<GameObject*> order_;  // running objects, creation order
    std::vector<ObjectId> templates_;
    struct PendingRemoval {
        ObjectId id;
        double at;  // game time
    };
    std::vector<PendingRemoval> removals_;
    std::vector<RoutineEntry> routines_;
    std::unique_ptr<Physics> physics_;
    bool order_dirty_ = false;
    // Who takes part in which step, in scene order, so that a step visits only the objects it has
    // work for: a big battle holds many objects with nothing to do in most steps, and visiting
    // each one costs a trip to memory. Brought up to date at the start of each step that uses
    // them; removed objects leave them at the end of the frame.
    struct BehaviourEntry {
        GameObject* object;
        Behaviour* behaviour;
    };
    // Every behaviour with a per-frame step (see TypeInfo::has_update), by object then component
    // order.
    std::vector<BehaviourEntry> behaviours_;
    std::vector<GameObject*> with_area_;
    struct AnimatorEntry {
        GameObject* object;
        Animator* animator;  // the object's first animator
    };
    std::vector<AnimatorEntry> with_animator_;
    struct Attached {
        ObjectId object;
        size_t component;
    };
    std::vector<Attached> attached_;  // not yet filed
    // Running objects the activation step still has to look at (not settled), in scene order.
    // Settled ones leave at the end of each activation step.
    std::vector<GameObject*> unsettled_;
    size_t activation_cursor_ = 0;
    bool activating_ = false;
};

}  // namespace host
