// object.cpp: objects and their transforms.
#include "host/object.h"

#include <cxxabi.h>
#include <bit>
#include <cmath>
#include <mutex>
#include <ostream>

#include "host/animator.h"
#include "host/physics.h"
#include "host/scene.h"
#include "host/sound.h"

namespace host {

namespace {

// The tags' names, each kept once. Never destroyed, so that tags stay readable while the
// program's statics go, in whatever order; each name behind its own pointer, so that a name read
// stays where it is as the table grows.
struct TagNames {
    std::mutex lock;
    std::vector<std::unique_ptr<const std::string>> names;
    TagNames() { names.push_back(std::make_unique<const std::string>("Untagged")); }
};
TagNames& tag_names() {
    static auto* table = new TagNames;
    return *table;
}

}  // namespace

const std::string* Tag::untagged() {
    static const std::string* const name = tag_names().names.front().get();
    return name;
}

Tag::Tag(std::string_view name) {
    TagNames& table = tag_names();
    std::lock_guard<std::mutex> hold(table.lock);
    // A game has a handful of tags, so a look along the table is enough.
    for (const auto& known : table.names)
        if (same_text(*known, name)) {
            name_ = known.get();
            return;
        }
    table.names.push_back(std::make_unique<const std::string>(name));
    name_ = table.names.back().get();
}

std::ostream& operator<<(std::ostream& out, const Tag& tag) {
    return out << tag.str();
}

void throw_detached_component() {
    throw SetupError("component is not attached to a live object");
}

GameObject::GameObject(Scene& scene, ObjectId id, std::string name)
    : id_(id), scene_(&scene), serial_(scene.world().next_serial()), name_(std::move(name)) {}

void GameObject::set_active(bool on) {
    active_ = on;
}

// The world pose is read before the link changes, because both getters go through the parent. Null
// `p` makes the object a root. Without keep_world the local values stay and the object shifts with
// its new parent; scale is left as stored in either case. `p` must not be this object or one below
// it, since the pose methods climb until there is no parent.
void GameObject::set_parent(GameObject* p, bool keep_world) {
    Vec3 world_pos = position();
    Vec3 world_rot = rotation();
    if (GameObject* old = parent()) std::erase(old->children_, id_);
    transform_.parent = p ? p->id() : ObjectId{};
    if (p) p->children_.push_back(id_);
    if (keep_world) {
        set_position(world_pos);
        set_rotation(world_rot);
    }
}

// Stores the angles together with the matrix built from them; the two must change together.
const Mat3& GameObject::refresh_local_rotation() const {
    rotation_key_ = transform_.rotation;
    rotation_local_ = Mat3::from_euler(transform_.rotation);
    rotation_cached_ = true;
    return rotation_local_;
}

Mat3 GameObject::child_rotation_matrix() const {
    const Mat3& local = local_rotation();
    // The parent's matrix stands on the left, so the local turn is applied first.
    if (GameObject* p = parent()) return p->rotation_matrix() * local;
    return local;
}

// Multiplies scales axis by axis up the chain and ignores rotation, so a parent's x scale acts on
// the child's x even when the child is turned.
Vec3 GameObject::lossy_scale() const {
    Vec3 s = transform_.scale;
    if (GameObject* p = parent()) {
        Vec3 ps = p->lossy_scale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

GameObject::Pose GameObject::world_pose() const {
    // The same operations, in the same order, as position(), rotation_matrix() and lossy_scale().
    const GameObject* p = parent();
    if (!p) return {transform_.position, local_rotation(), transform_.scale};
    // One climb yields all three parts. Float rounding depends on the order of operations, so a
    // change to this arithmetic belongs in the separate getters too.
    const Pose up = p->world_pose();
    const Vec3& s = transform_.scale;
    const Vec3& l = transform_.position;
    Vec3 scaled{l.x * up.scale.x, l.y * up.scale.y, l.z * up.scale.z};
    return {up.position + up.rotation * scaled,
            up.rotation * local_rotation(),
            {s.x * up.scale.x, s.y * up.scale.y, s.z * up.scale.z}};
}

// Scale, then turn, then move. For an object at (10, 0, 0) with scale 2 and a 90 degree z turn,
// local (3, 0, 0) becomes (6, 0, 0), then (0, 6, 0), then (10, 6, 0).
Vec3 GameObject::to_world(Vec3 local) const {
    Vec3 s = lossy_scale();
    Vec3 scaled{local.x * s.x, local.y * s.y, local.z * s.z};
    return position() + rotation_matrix() * scaled;
}

Vec3 GameObject::child_position() const {
    if (GameObject* p = parent()) return p->to_world(transform_.position);
    return transform_.position;
}

void GameObject::set_child_position(Vec3 world) {
    GameObject* p = parent();
    if (!p) {
        transform_.position = world;
        return;
    }
    // Undoes to_world() in reverse order; a rotation's transpose is its inverse. World (10, 6, 0)
    // in that example goes back to (6, 0, 0) here and to (3, 0, 0) after the division.
    Vec3 d = p->rotation_matrix().transposed() * (world - p->position());
    Vec3 s = p->lossy_scale();
    // A zero scale flattens its axis, so no local value could reach the point; 0 avoids dividing
    // by zero.
    transform_.position = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

namespace {

// Euler angles of a rotation that is a turn about z, possibly after a half turn about y (the only
// rotations scenes use), in the order from_euler applies them.
Vec3 euler_of(const Mat3& m) {
    const float k = 180.0f / 3.14159265358979f;
    // A half turn about y turns z around; it also mirrors the z turn's first column.
    bool flipped = m.m[2][2] < 0;
    // For angles (0, 180, 30) the first column is about (-0.87, 0.5), and negating x gives 30
    // back. Other turns are lost: (0, 30, 0) comes out as all zeros.
    float z = std::atan2(m.m[1][0], flipped ? -m.m[0][0] : m.m[0][0]) * k;
    if (std::fabs(z) < 1e-4f) z = 0;
    return {0, flipped ? 180.0f : 0.0f, z};
}

}  // namespace

Vec3 GameObject::rotation() const {
    return euler_of(rotation_matrix());
}

// A root keeps the angles as given, so 370 stays 370; a child's pass through euler_of(), which
// brings z within -180 to 180.
void GameObject::set_rotation(Vec3 world_euler) {
    GameObject* p = parent();
    if (!p) {
        transform_.rotation = world_euler;
        return;
    }
    // local = parent^-1 * world; subtracting angles is only right for turns about one axis.
    transform_.rotation = euler_of(p->rotation_matrix().transposed() * Mat3::from_euler(world_euler));
}

// Moves along the object's own axes but in world units, as scale is not applied: after a half turn
// about y, (1, 0, 0) moves it by -1 in x.
void GameObject::translate_self(Vec3 delta) {
    set_position(position() + rotation_matrix() * delta);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    if (c->is_behaviour()) kinds_ |= kind_behaviour;
    if (component_cast<Animator>(c.get())) kinds_ |= kind_animator;
    if (component_cast<Area>(c.get())) kinds_ |= kind_area;
    if (component_cast<SoundSource>(c.get())) kinds_ |= kind_sound;
    components_.push_back(std::move(c));
    // A template's component is stored and flagged, but the scene is not told of it.
    if (template_) return;
    scene_->note_attached(*this, components_.size() - 1);
    // Clearing the flag first means several attachments in a row note the object once, until it is
    // settled again.
    if (settled_) {
        settled_ = false;
        scene_->note_unsettled(*this);
    }
}

// Prefers the registered name; otherwise demangles and keeps what follows the last "::", so
// game::Gate gives Gate. The demangled buffer is malloc'd, hence the free, which accepts null too.
std::string GameObject::short_type_name(const std::type_info& t) {
    if (const TypeInfo* info = TypeRegistry::instance().find(std::type_index(t))) return info->name;
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : t.name();
    std::free(d);
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

}  // namespace host
