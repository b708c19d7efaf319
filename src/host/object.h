// object.h: scene objects, their transforms and components, and checked references to them.
// Objects live in their engine's table of generation-counted slots (world.h); a Ref holds an id,
// never a pointer, so using a reference to a removed object is a detectable set-up error.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "host/arena.h"
#include "host/fields.h"
#include "host/ids.h"
#include "host/math.h"
#include "host/world.h"

namespace host {

class GameObject;
class Scene;

// Anything attached to an object: the host's own parts (area, image, text, animator...) and the
// game's behaviours. Copyable: copying a template copies its components field by field.
class Component {
public:
    Component() = default;
    Component(const Component&) : owner_(nullptr) {}
    Component& operator=(const Component&) { return *this; }
    virtual ~Component() = default;
    HOST_ARENA_ALLOCATED

    GameObject& object() const;
    ObjectId owner_id() const;
    // The class's reflection entry (null for a class no HOST_REGISTER names). Looked up once:
    // a component's class never changes.
    const TypeInfo* type_info() const {
        if (!type_looked_up_) {
            type_info_ = TypeRegistry::instance().find(typeid(*this));
            type_looked_up_ = type_info_ != nullptr;
        }
        return type_info_;
    }
    // Whether this is a game behaviour (see behaviour.h), without a dynamic_cast: the frame loop asks
    // for every component in every step.
    bool is_behaviour() const { return behaviour_; }
    // Called on a fresh copy after its declared fields were remapped: remaps references the field
    // list cannot see (an animator's clip tracks).
    virtual void on_copied(const RemapTable& /*table*/) {}
    // Tells a component which entry it is, so that it need not be looked up (a look-up by type
    // compares mangled names): its class's clone function does, and a big battle makes hundreds
    // of copies a frame.
    void set_known_type(const TypeInfo* info) const {
        type_info_ = info;
        type_looked_up_ = info != nullptr;
    }

protected:
    bool behaviour_ = false;  // set by Behaviour's constructors

private:
    friend class GameObject;
    // The object it is attached to, or null. Held as a pointer rather than an id: the object owns
    // its components, so while a component lives so does its object, and every object() call
    // would otherwise look the id up in the object table, a trip to memory of its own.
    GameObject* owner_ = nullptr;
    mutable const TypeInfo* type_info_ = nullptr;
    mutable bool type_looked_up_ = false;
};

// The reflection entry of class T, or null while it has none. Looked up once by whichever thread
// asks first (every thread finds the same entry: classes are registered before main).
template <class T>
const TypeInfo* type_info_of() {
    static std::atomic<const TypeInfo*> info{nullptr};
    const TypeInfo* found = info.load(std::memory_order_relaxed);
    if (!found) {
        found = TypeRegistry::instance().find(typeid(T));
        info.store(found, std::memory_order_relaxed);
    }
    return found;
}

// The component as a T (or a class derived from T), or null. A final class has no subclasses, so
// a component is one exactly when its class's reflection entry is T's: comparing entries is much
// cheaper than a dynamic_cast, which compares type names as strings, and the frame loop asks this
// of most components every frame.
template <class T>
T* component_cast(Component* c) {
    if constexpr (std::is_final_v<T>) {
        if (const TypeInfo* want = type_info_of<T>())
            return c && c->type_info() == want ? static_cast<T*>(c) : nullptr;
    }
    return dynamic_cast<T*>(c);
}

// Asks for `lines` cache lines from `p` on, for a frame pass that will read them a few entries
// later: a big battle's objects and components are far more than the caches hold. Never faults,
// whatever `p` points to.
inline void prefetch_lines(const void* p, int lines) {
    const char* at = static_cast<const char*>(p);
    for (int line = 0; line < lines; ++line) __builtin_prefetch(at + 64 * line);
}

// An object's tag: one of the few names a game gives its objects, each kept once for the whole
// process, so that an object holds a pointer to its name next to its transform. A battle's units
// ask for the tags of the objects their rays hit every frame, and reading the other object's own
// copy of the letters was a trip to memory of its own. Compares and converts like a text; a
// default tag reads "Untagged". The names are the one part of tags engines share: a name is the
// same tag in every engine, is kept until the program ends and never changes, so reading one needs
// no lock; making a tag from a name looks it up under one (scene builders and copies do, not the
// frame's steps).
class Tag {
public:
    Tag() : name_(untagged()) {}
    Tag(std::string_view name);                                    // NOLINT: a tag is written as its name
    Tag(const char* name) : Tag(std::string_view(name)) {}         // NOLINT
    Tag(const std::string& name) : Tag(std::string_view(name)) {}  // NOLINT

    const std::string& str() const { return *name_; }
    operator const std::string&() const { return str(); }  // NOLINT: reads as its name
    bool empty() const { return str().empty(); }

    friend bool operator==(const Tag& a, const Tag& b) { return a.name_ == b.name_; }
    friend bool operator==(const Tag& a, std::string_view b) { return same_text(a.str(), b); }
    friend bool operator==(const Tag& a, const char* b) { return a == std::string_view(b); }
    friend bool operator==(const Tag& a, const std::string& b) { return a == std::string_view(b); }

private:
    static const std::string* untagged();
    const std::string* name_;  // kept by the names' table, never freed
};
std::ostream& operator<<(std::ostream& out, const Tag& tag);

struct Transform {
    ObjectId parent;
    Vec3 position;  // local, relative to the parent
    Vec3 rotation;  // local Euler angles in degrees
    Vec3 scale{1, 1, 1};
};

// Aligned to a cache line. What the frame's steps read of most objects is in its first line:
// flags, transform, id and scene. A big battle holds far more objects than the caches, and each
// step passes over them again, so each line an object needs is a trip to memory. The second line
// holds what fewer steps read: the local rotation's matrix (objects facing one of the two ways of
// a side-view game need none of their own, see local_rotation()), the tag and the serial. The
// components, names and children come after.
class alignas(64) GameObject {
    uint8_t kinds_ = 0;
    bool active_ : 1 = true;
    bool template_ : 1 = false;
    bool removed_ : 1 = false;
    // Set by the activation step once nothing on the object is left to start (see
    // Scene::step_activation); attach() clears it.
    bool settled_ : 1 = false;
    mutable bool rotation_cached_ : 1 = false;
    Transform transform_;
    ObjectId id_;
    Scene* scene_;
    // The local rotation's matrix, for the Euler angles it was made from (compared bit for bit):
    // rotations rarely change, and the sines and cosines were a large part of every frame.
    mutable Vec3 rotation_key_;
    mutable Mat3 rotation_local_;

public:
    // Here, among what many steps read, rather than with the names further down: rays and
    // contacts ask for the tag of the object they meet.
    Tag tag;

private:
    uint64_t serial_;
    std::vector<std::unique_ptr<Component>> components_;

public:
    GameObject(Scene& scene, ObjectId id, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    HOST_ARENA_ALLOCATED

    Scene& scene() const { return *scene_; }
    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    // Creation order in its world: later objects have larger serials (slot indices are reused,
    // so ids do not tell which object is newer).
    uint64_t serial() const { return serial_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // The active flag of this object alone, and whether it and all its parents are active.
    bool active_self() const { return active_; }
    bool active() const;
    void set_active(bool on);
    bool is_template() const { return template_; }
    bool removed() const { return removed_; }

    // ---- transform ----
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    void set_parent(GameObject* p, bool keep_world = true);
    const std::vector<ObjectId>& children() const { return children_; }
    Vec3 position() const;  // world
    void set_position(Vec3 world);
    Mat3 rotation_matrix() const;  // world rotation
    Vec3 rotation() const;         // world Euler angles (exact for the z-turns and y-flips scenes use)
    void set_rotation(Vec3 world_euler);
    Vec3 lossy_scale() const;
    // Moves along the object's own (rotated) axes, like a walker stepping forward.
    void translate_self(Vec3 delta);
    // World direction of the object's own +x axis.
    Vec3 right() const { return rotation_matrix() * Vec3{1, 0, 0}; }
    Vec3 to_world(Vec3 local_point) const;
    // position(), rotation_matrix() and lossy_scale() at once, in one walk up the parents, with
    // results equal to theirs bit for bit.
    struct Pose {
        Vec3 position;
        Mat3 rotation;
        Vec3 scale;
    };
    Pose world_pose() const;

    // ---- components ----
    template <class T, class... A>
    T& add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // The first component of type T (or derived from it), or null.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = component_cast<T>(c.get())) return t;
        return nullptr;
    }
    // As get(), but a missing component is a set-up error.
    template <class T>
    T& require() const {
        if (auto* t = get<T>()) return *t;
        throw SetupError("object \"" + name_ + "\" has no " + short_type_name(typeid(T)));
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void attach(std::unique_ptr<Component> c);
    // What kinds of component the object carries, kept up to date by attach() (components are
    // never taken off), so that the frame's steps pass over objects with nothing for them at the
    // cost of one flag.
    bool has_behaviours() const { return kinds_ & kind_behaviour; }
    bool has_animator() const { return kinds_ & kind_animator; }
    bool has_area() const { return kinds_ & kind_area; }
    bool has_sound_source() const { return kinds_ & kind_sound; }

    static std::string short_type_name(const std::type_info& t);

private:
    friend class Scene;
    Vec3 parent_position() const;
    // position(), rotation_matrix() and set_position() for an object with a parent (see the
    // inline versions below).
    Vec3 child_position() const;
    Mat3 child_rotation_matrix() const;
    void set_child_position(Vec3 world);
    const Mat3& local_rotation() const;
    const Mat3& refresh_local_rotation() const;
    enum Kind : uint8_t { kind_behaviour = 1, kind_animator = 2, kind_area = 4, kind_sound = 8 };
    std::string name_;
    std::vector<ObjectId> children_;
    // How many of the scene's routines this object owns (see Scene::step_removals).
    uint32_t routines_ = 0;
};

inline GameObject* GameObject::parent() const {
    return transform_.parent.empty() ? nullptr : resolve(transform_.parent);
}

// Roots answer without a call: their world transform is their own, and walkers, damage numbers
// and areas ask for it several times a frame each. Same results, bit for bit, as the full
// versions: those too return the object's own values when it has no (living) parent.
// The matrices of the two ways a side-view game's objects face: unturned, and turned half about
// y. Made by from_euler like any other, once for all objects.
inline const Mat3& facing_rotation(bool turned) {
    static const Mat3 facings[2] = {Mat3::from_euler({0, 0, 0}), Mat3::from_euler({0, 180, 0})};
    return facings[turned ? 1 : 0];
}

inline const Mat3& GameObject::local_rotation() const {
    const Vec3& r = transform_.rotation;
    // An object facing either way needs nothing of its own cache, which is a second cache line.
    const uint32_t x = std::bit_cast<uint32_t>(r.x), y = std::bit_cast<uint32_t>(r.y);
    const uint32_t z = std::bit_cast<uint32_t>(r.z);
    constexpr uint32_t kHalfTurn = std::bit_cast<uint32_t>(180.0f);
    if ((x | z) == 0 && (y == 0 || y == kHalfTurn)) return facing_rotation(y != 0);
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    if (rotation_cached_ && same(rotation_key_.x, r.x) && same(rotation_key_.y, r.y) &&
        same(rotation_key_.z, r.z))
        return rotation_local_;
    return refresh_local_rotation();
}

inline Vec3 GameObject::position() const {
    return transform_.parent.empty() ? transform_.position : child_position();
}
inline Mat3 GameObject::rotation_matrix() const {
    return transform_.parent.empty() ? local_rotation() : child_rotation_matrix();
}
inline void GameObject::set_position(Vec3 world) {
    if (transform_.parent.empty())
        transform_.position = world;
    else
        set_child_position(world);
}

inline bool GameObject::active() const {
    for (const GameObject* o = this; o; o = o->parent())
        if (!o->active_) return false;
    return true;
}

[[noreturn]] void throw_detached_component();

inline GameObject& Component::object() const {
    if (!owner_) throw_detached_component();
    return *owner_;
}
inline ObjectId Component::owner_id() const {
    return owner_ ? owner_->id() : ObjectId{};
}

// Notes where references are made while one is taken: the check that a component class lists
// every reference member in its fields makes a fresh object of the class under a census and looks
// for references that no field covers (unlisted_references in fields.h). One at a time on each
// thread, and it sees that thread's references only; outside a census a reference's
// construction pays one test of a pointer.
class RefCensus {
public:
    RefCensus() : outer_(current_) { current_ = this; }
    ~RefCensus() { current_ = outer_; }
    RefCensus(const RefCensus&) = delete;
    RefCensus& operator=(const RefCensus&) = delete;
    static void note(const void* ref) {
        if (current_) current_->seen_.push_back(ref);
    }
    const std::vector<const void*>& seen() const { return seen_; }

private:
    static inline thread_local RefCensus* current_ = nullptr;
    RefCensus* outer_;
    std::vector<const void*> seen_;
};

// What every checked reference holds, whatever its T: the object's id and the component found on
// it last time. A field of any reference type is printed, parsed, compared and remapped through
// this part alone, by one table for them all (kRefField).
class RefBase {
public:
    ObjectId id() const { return id_; }
    GameObject* object() const { return resolve(id_); }
    explicit operator bool() const { return object() != nullptr; }
    // Points to the object `id` names (or nowhere), forgetting the component found before.
    void set_id(ObjectId id) {
        id_ = id;
        component_ = nullptr;
    }
    void remap(const RemapTable& table) {
        auto it = table.find(id_);
        if (it != table.end()) set_id(it->second);
    }

protected:
    RefBase() = default;
    explicit RefBase(ObjectId id) : id_(id) {}

    ObjectId id_;
    // The component get() found on the object `id_` names, valid while that object lives.
    mutable void* component_ = nullptr;
};

// A checked reference to an object, or to the component of type T on it. Empty and dead
// references are set-up errors when used through get() or ->; object() and try_get() do not throw.
template <class T = GameObject>
class Ref : public RefBase {
public:
    Ref() { RefCensus::note(this); }
    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;
    // NOLINTNEXTLINE: a Ref is naturally made from an object
    Ref(GameObject* o) : RefBase(o ? o->id() : ObjectId{}) { RefCensus::note(this); }
    Ref(GameObject& o) : RefBase(o.id()) { RefCensus::note(this); }             // NOLINT
    Ref(const Component& c) : RefBase(c.owner_id()) { RefCensus::note(this); }  // NOLINT

    T* try_get() const {
        GameObject* o = object();
        if (!o) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return o;
        else
            return o->get<T>();
    }
    T& get() const {
        GameObject* o = object();
        if (!o)
            throw SetupError(id_.empty() ? "reference is not set" : "reference points to a removed object",
                             this);
        if constexpr (std::is_same_v<T, GameObject>) {
            return *o;
        } else {
            // The component found last time stays right while its object lives: components are
            // never taken off an object, and new ones go after the old.
            if (component_) return *static_cast<T*>(component_);
            if (T* t = o->get<T>()) return *static_cast<T*>(component_ = t);
            throw SetupError("object \"" + o->name() + "\" has no " + GameObject::short_type_name(typeid(T)),
                             this);
        }
    }
    // Asks for what get() will read: the object's slot and the component found last time. Reads
    // nothing itself and never fails, so it may run ahead of a frame step (Behaviour::look_ahead).
    // `lines`: how many cache lines of the component, from its start.
    void prefetch(int lines = 1) const {
        prefetch_object(id_);
        if constexpr (!std::is_same_v<T, GameObject>)
            if (component_) prefetch_lines(component_, lines);
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
};

std::string print_object_ref(ObjectId id);
bool parse_object_ref(std::string_view s, ObjectId& out, const ParseContext& ctx);

template <class T>
struct FieldTraits<Ref<T>> {
    static std::string print(const Ref<T>& r) { return print_object_ref(r.id()); }
    static bool parse(std::string_view s, Ref<T>& r, const ParseContext& ctx) {
        ObjectId id;
        if (!parse_object_ref(s, id, ctx)) return false;
        r.set_id(id);
        return true;
    }
    static bool equal(const Ref<T>& a, const Ref<T>& b) { return a.object() == b.object(); }
    static std::string json(const Ref<T>& r) {
        return r.object() ? quote_text(r.object()->name()) : std::string("null");
    }
    static void remap(Ref<T>& r, const RemapTable& table) { r.remap(table); }
};

// Every reference field, whatever its T, through its RefBase part (which starts where the Ref does:
// a Ref adds no data of its own).
extern const FieldOps kRefField;
template <class T>
struct FieldOpsOf<Ref<T>> {
    static_assert(sizeof(Ref<T>) == sizeof(RefBase));
    static constexpr const FieldOps* ops = &kRefField;
};

}  // namespace host
