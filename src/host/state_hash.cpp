// state_hash.cpp: the state hash of a scene and of an engine.
#include "host/state_hash.h"

#include <cstdio>
#include <cstring>

#include "host/animator.h"
#include "host/behaviour.h"
#include "host/engine.h"

namespace host {

// XOR comes before the multiplication, which wraps modulo 2^64. From the starting value, the
// single byte "a" gives af63dc4c8601ec8c. No length is added here, so callers feeding variable
// sizes must add it.
void StateHasher::bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h_ ^= p[i];
        h_ *= 0x100000001b3ull;
    }
}

// An empty text still changes the hash, through the eight bytes of its zero length.
void StateHasher::text(std::string_view s) {
    u64(s.size());
    bytes(s.data(), s.size());
}

// Hashing bits means 0.0f and -0.0f differ although they compare equal.
void StateHasher::f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bytes(&bits, sizeof bits);
}

void StateHasher::f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u64(bits);
}

namespace {

void vec(StateHasher& h, Vec3 v) {
    h.f32(v.x);
    h.f32(v.y);
    h.f32(v.z);
}

void component(StateHasher& h, const Component& c) {
    const TypeInfo* info = c.type_info();
    // A component without type info adds its class name but no field values, so changes inside it
    // do not show here.
    h.text(info ? info->name : GameObject::short_type_name(typeid(c)));
    if (info) {
        h.u64(info->fields.size());
        for (const Field& f : info->fields) {
            h.text(f.name());
            h.text(f.print(c));
        }
    }
    if (const Behaviour* b = as_behaviour(&c)) h.u64(b->activated());
    if (const auto* anim = dynamic_cast<const Animator*>(&c)) {
        // Ordered maps: the same parameters always come in the same order.
        h.u64(anim->floats().size());
        for (auto& [k, v] : anim->floats()) h.text(k), h.f32(v);
        h.u64(anim->bools().size());
        for (auto& [k, v] : anim->bools()) h.text(k), h.u64(v);
        h.f32(anim->clip_time());
    }
}

}  // namespace

uint64_t state_hash(const Scene& scene) {
    StateHasher h;
    h.text(scene.name());
    // An index of -1 is fed as 0xffffffffffffffff.
    h.u64(static_cast<uint64_t>(static_cast<int64_t>(scene.index())));
    h.u64(scene.routine_count());
    size_t count = 0;
    scene.for_each_object([&](const GameObject& o) {
        ++count;
        h.text(o.name());
        // The 0 and 1 enclose a list whose length is not fed: parent "B" under root "A" gives 0,
        // "B", "A", 1, and a root object gives 0, 1.
        h.u64(0);  // the parents' names follow, up to the root
        for (const GameObject* p = o.parent(); p; p = p->parent()) h.text(p->name());
        h.u64(1);
        h.text(o.tag.str());
        h.u64(o.active_self());
        const Transform& t = o.transform();
        vec(h, t.position);
        vec(h, t.rotation);
        vec(h, t.scale);
        h.u64(o.components().size());
        for (auto& c : o.components()) component(h, *c);
    });
    // Fed last because the number is known only after the walk.
    h.u64(count);
    return h.value();
}

uint64_t state_hash(Engine& engine) {
    StateHasher h;
    // With no current scene, 0 stands in, so the pieces after it keep their places.
    h.u64(engine.has_current_scene() ? state_hash(engine.scene()) : 0);
    const Clock& clock = engine.clock();
    h.u64(clock.frame);
    h.f64(clock.game_time);
    // Runs match only if their real_time matches to the bit too.
    h.f64(clock.real_time);
    h.f32(clock.time_scale);
    h.u64(engine.primary_touch_held());
    // Every game line of the run, also those the log no longer keeps in memory.
    h.u64(engine.log().game_line_count());
    h.u64(engine.log().game_lines_digest());
    return h.value();
}

std::string hash_text(uint64_t hash) {
    // Sixteen digits and the terminating null. Leading zeros are kept: 255 gives
    // "00000000000000ff".
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

}  // namespace host
