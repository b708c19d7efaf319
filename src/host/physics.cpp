// physics.cpp: trigger areas and rays on Box2D 2.4.
// Every area is a sensor fixture on its own dynamic body with gravity 0, moved by SetTransform each
// frame. Box2D's own sleeping is off: a body it put to sleep and then moved by SetTransform would
// keep its contacts and never report their end. Instead, bodies sleep exactly in the frames they
// stand still (see Impl::set_awake). The world is locked inside Step and inside callbacks, so begin and end
// events are collected in the listener and handed to behaviours only after Step returns.
#include "host/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "host/behaviour.h"
#include "host/scene.h"

namespace host {

namespace {

bool same_bits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

struct BodyData {
    ObjectId object;
    const Area* area = nullptr;  // the object's first area, which this body stands for
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    float hw = 0, hh = 0, ox = 0, oy = 0;  // the fixture's shape, to rebuild it when it changes
    float x = 0, y = 0, angle = 0;         // where it was placed last
    bool placed = false;
    // The angle of the last rotation seen (its matrix's sine and cosine entries), so that
    // unturned areas skip the atan2.
    float turn_sin = 0, turn_cos = 0, turn_angle = 0;
    bool turn_known = false;
    // Whether the body was left awake for this step: only bodies moved in this frame are (see
    // Physics::step).
    bool awake = true;
    // Whether the object's behaviours have all been activated: until then the area meets nothing
    // (see ready() below), though rays and taps find it.
    bool ready = false;
    uint64_t seen = 0;
    // Its place in the ray grid (see RayGrid): its exact box when last placed, and the cells it
    // is filed in (none while x1 < x0; `wide` when filed with the areas too big for cells).
    b2AABB box{};
    int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool wide = false;
    uint64_t ray_stamp = 0;  // the last ray that looked at it, so that each ray tests it once
};

// Closest-hit rays without Box2D's tree. Every unit casts a ray every frame, and walking the tree
// was the largest single cost of a big battle's frame: here a ray looks only at the areas filed
// in the few grid cells its segment's box covers, and tests each with the same shape test Box2D
// uses, so it finds the same fractions. Box2D reports hits in the order of its tree and keeps the
// first of equal fractions; when two areas tie for the closest hit, or the segment covers too
// many cells, the grid gives no answer and the ray goes to Box2D, so the result is always the
// one Box2D gives.
class RayGrid {
public:
    // Files the body under the cells its exact box covers, after it was placed.
    void file(BodyData& d) {
        d.box = d.fixture->GetAABB(0);
        int32_t x0, y0, x1, y1;
        const bool wide = !cells_of(d.box.lowerBound, d.box.upperBound, kMaxAreaSpan, x0, y0, x1, y1);
        if (wide == d.wide && (wide || (x0 == d.x0 && y0 == d.y0 && x1 == d.x1 && y1 == d.y1))) return;
        remove(d);
        d.wide = wide;
        if (wide) {
            wide_.push_back(&d);
            return;
        }
        d.x0 = x0, d.y0 = y0, d.x1 = x1, d.y1 = y1;
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t y = y0; y <= y1; ++y) cells_.get(key(x, y)).push_back(&d);
    }

    void remove(BodyData& d) {
        auto drop = [&](std::vector<BodyData*>& list) {
            auto it = std::find(list.begin(), list.end(), &d);
            if (it == list.end()) return;
            *it = list.back();
            list.pop_back();
        };
        if (d.wide) {
            drop(wide_);
            d.wide = false;
        }
        for (int32_t x = d.x0; x <= d.x1; ++x)
            for (int32_t y = d.y0; y <= d.y1; ++y)
                if (std::vector<BodyData*>* list = cells_.find(key(x, y))) {
                    drop(*list);
                    if (list->empty()) cells_.erase(key(x, y));
                }
        d.x1 = d.x0 - 1;
    }

    // The body of the closest area that takes part hit by the segment from p1 to p2 (null for
    // none), or nothing when the grid cannot tell (see above).
    template <class TakesPart>
    std::optional<b2Body*> closest(b2Vec2 p1, b2Vec2 p2, TakesPart&& takes_part) {
        const b2Vec2 lo = b2Min(p1, p2), hi = b2Max(p1, p2);
        int32_t x0, y0, x1, y1;
        if (!cells_of(lo, hi, kMaxRaySpan, x0, y0, x1, y1)) return std::nullopt;
        const uint64_t stamp = ++stamp_;
        const b2RayCastInput input{p1, p2, 1.0f};
        float best = 2;
        BodyData* hit = nullptr;
        bool tie = false;
        auto test = [&](BodyData* d) {
            if (d->ray_stamp == stamp) return;
            d->ray_stamp = stamp;
            const b2AABB& b = d->box;
            if (b.upperBound.x < lo.x || b.lowerBound.x > hi.x || b.upperBound.y < lo.y ||
                b.lowerBound.y > hi.y)
                return;
            b2RayCastOutput out;
            if (!d->fixture->RayCast(&out, input, 0) || !takes_part(d->object)) return;
            if (out.fraction < best) {
                best = out.fraction, hit = d, tie = false;
            } else if (out.fraction == best) {
                tie = true;
            }
        };
        for (BodyData* d : wide_) test(d);
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t y = y0; y <= y1; ++y)
                if (const std::vector<BodyData*>* list = cells_.find(key(x, y)))
                    for (BodyData* d : *list) test(d);
        if (tie) return std::nullopt;
        return hit ? hit->body : nullptr;
    }

private:
    static constexpr float kCell = 2;           // world units: a few units' width
    static constexpr int32_t kMaxAreaSpan = 8;  // cells a side; bigger areas are looked at by every ray
    static constexpr int32_t kMaxRaySpan = 16;  // cells a side; longer rays go to Box2D
    static uint64_t key(int32_t x, int32_t y) {
        return (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(y);
    }
    // The cells the box covers, if it is finite and at most `span` cells a side.
    static bool cells_of(b2Vec2 lo, b2Vec2 hi, int32_t span, int32_t& x0, int32_t& y0, int32_t& x1,
                         int32_t& y1) {
        constexpr float kFar = 1e8f;  // keeps cell numbers well inside int32
        if (!(std::fabs(lo.x) < kFar && std::fabs(lo.y) < kFar && std::fabs(hi.x) < kFar &&
              std::fabs(hi.y) < kFar))
            return false;
        x0 = static_cast<int32_t>(std::floor(lo.x / kCell)),
        y0 = static_cast<int32_t>(std::floor(lo.y / kCell));
        x1 = static_cast<int32_t>(std::floor(hi.x / kCell)),
        y1 = static_cast<int32_t>(std::floor(hi.y / kCell));
        return x1 - x0 < span && y1 - y0 < span;
    }
    // The cells in use, by key: an open-addressing table of power-of-two size (a look-up is a
    // multiply and a probe or two, where a std::unordered_map divides by a prime and follows a
    // node for every cell a ray looks at).
    class CellTable {
    public:
        std::vector<BodyData*>* find(uint64_t key) {
            if (slots_.empty()) return nullptr;
            for (size_t i = home(key);; i = (i + 1) & mask_) {
                Slot& s = slots_[i];
                if (!s.used) return nullptr;
                if (s.key == key) return &s.bodies;
            }
        }
        std::vector<BodyData*>& get(uint64_t key) {
            if (std::vector<BodyData*>* found = find(key)) return *found;
            if ((used_ + 1) * 2 > slots_.size()) grow();
            size_t i = home(key);
            while (slots_[i].used) i = (i + 1) & mask_;
            ++used_;
            slots_[i].used = true, slots_[i].key = key;
            return slots_[i].bodies;
        }
        // Empties the cell's slot, moving later entries of its probe run back so that every
        // entry stays reachable from its home slot without tombstones.
        void erase(uint64_t key) {
            if (slots_.empty()) return;
            size_t i = home(key);
            while (slots_[i].used && slots_[i].key != key) i = (i + 1) & mask_;
            if (!slots_[i].used) return;
            for (size_t j = (i + 1) & mask_; slots_[j].used; j = (j + 1) & mask_) {
                // The entry at j may fill the hole at i unless its home lies cyclically in (i, j].
                const size_t h = home(slots_[j].key);
                const bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
                if (stays) continue;
                slots_[i].key = slots_[j].key;
                slots_[i].bodies.swap(slots_[j].bodies);
                i = j;
            }
            slots_[i].used = false;
            slots_[i].bodies.clear();
            --used_;
        }

    private:
        struct Slot {
            uint64_t key = 0;
            bool used = false;
            std::vector<BodyData*> bodies;
        };
        // The top bits of a multiplicative hash: they depend on every bit of the key (the low
        // bits of a product depend only on the low bits of the key, here the row).
        size_t home(uint64_t key) const {
            return static_cast<size_t>((key * 0x9e3779b97f4a7c15ULL) >> shift_);
        }
        void grow() {
            std::vector<Slot> old = std::move(slots_);
            slots_.clear();
            slots_.resize(old.empty() ? 64 : old.size() * 2);
            mask_ = slots_.size() - 1;
            shift_ = 64 - std::countr_zero(slots_.size());
            used_ = 0;
            for (Slot& s : old)
                if (s.used) {
                    size_t i = home(s.key);
                    while (slots_[i].used) i = (i + 1) & mask_;
                    slots_[i].used = true, slots_[i].key = s.key, slots_[i].bodies = std::move(s.bodies);
                    ++used_;
                }
        }
        std::vector<Slot> slots_;
        size_t mask_ = 0;
        int shift_ = 63;
        size_t used_ = 0;
    };
    CellTable cells_;
    std::vector<BodyData*> wide_;
    uint64_t stamp_ = 0;
};

class Listener final : public b2ContactListener {
public:
    std::vector<AreaEvent>* out = nullptr;
    void BeginContact(b2Contact* c) override { push(c, true); }
    void EndContact(b2Contact* c) override { push(c, false); }

private:
    void push(b2Contact* c, bool begin) {
        if (!out) return;
        auto a = reinterpret_cast<BodyData*>(c->GetFixtureA()->GetBody()->GetUserData().pointer);
        auto b = reinterpret_cast<BodyData*>(c->GetFixtureB()->GetBody()->GetUserData().pointer);
        if (a && b) out->push_back({a->object, b->object, begin});
    }
};

// Parts of one object tree (a unit and its own sensor) never meet: nothing in the game reacts to
// it, and skipping those pairs keeps the contact count down in big battles. An area whose
// behaviours are not yet activated meets nothing either (see BodyData::ready).
class Filter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        auto a = reinterpret_cast<BodyData*>(fa->GetBody()->GetUserData().pointer);
        auto b = reinterpret_cast<BodyData*>(fb->GetBody()->GetUserData().pointer);
        if (!a || !b) return true;
        return a->ready && b->ready && root_of(a->object) != root_of(b->object);
    }
    static ObjectId root_of(ObjectId id) {
        GameObject* o = resolve(id);
        if (!o) return id;
        while (GameObject* p = o->parent()) o = p;
        return o->id();
    }
};

}  // namespace

struct Physics::Impl {
    b2World world{b2Vec2(0, 0)};
    Listener listener;
    Filter filter;
    RayGrid grid;
    std::unordered_map<uint32_t, std::unique_ptr<BodyData>> bodies;  // by object index
    // The same bodies by object index, for a look-up without hashing: every area looks its body
    // up every frame.
    std::vector<BodyData*> by_slot;
    uint64_t tick = 0;
    size_t seen_this_tick = 0;

    BodyData* body_at(uint32_t index) const { return index < by_slot.size() ? by_slot[index] : nullptr; }
    void forget(uint32_t index) {
        if (index < by_slot.size()) by_slot[index] = nullptr;
    }
    void remember(uint32_t index, BodyData* d) {
        if (index >= by_slot.size()) by_slot.resize(index + 1, nullptr);
        by_slot[index] = d;
    }

    Impl() {
        world.SetAllowSleeping(false);
        // No force is ever applied: clearing them after each step is a pass over every body for
        // nothing.
        world.SetAutoClearForces(false);
        world.SetContactListener(&listener);
        world.SetContactFilter(&filter);
    }

    // Places the body at its object's area; true if it was moved (or reshaped).
    bool place(BodyData& d, GameObject& o, const Area& area) {
        const GameObject::Pose pose = o.world_pose();
        const Vec3 s = pose.scale;
        float hw = std::max(std::fabs(area.size.x * s.x) * 0.5f, 0.005f);
        float hh = std::max(std::fabs(area.size.y * s.y) * 0.5f, 0.005f);
        // o.to_world(area.offset), from the pose.
        const Vec3 scaled{area.offset.x * s.x, area.offset.y * s.y, area.offset.z * s.z};
        Vec3 centre = pose.position + pose.rotation * scaled;
        const Mat3& m = pose.rotation;
        // atan2 only when the turn changed: most areas keep theirs from frame to frame.
        if (!d.turn_known || !same_bits(m.m[1][0], d.turn_sin) || !same_bits(m.m[0][0], d.turn_cos)) {
            d.turn_sin = m.m[1][0], d.turn_cos = m.m[0][0], d.turn_known = true;
            d.turn_angle = std::atan2(m.m[1][0], m.m[0][0]);
        }
        const float angle = d.turn_angle;
        if (!d.fixture) {
            b2PolygonShape box;
            box.SetAsBox(hw, hh);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.isSensor = true;
            d.fixture = d.body->CreateFixture(&fd);
        } else if (hw != d.hw || hh != d.hh) {
            // Reshape in place: a new fixture would end the area's contacts and begin them again,
            // a leave and an enter for an area that never left. SetTransform below refreshes the
            // broadphase box from the new shape.
            static_cast<b2PolygonShape*>(d.fixture->GetShape())->SetAsBox(hw, hh);
        }
        const bool reshaped = hw != d.hw || hh != d.hh;
        d.hw = hw, d.hh = hh;
        // Placing a body where it already stands changes nothing in the world (its broadphase box
        // still holds it), so most standing areas are left alone. Compared bit for bit.
        if (d.placed && !reshaped && same_bits(centre.x, d.x) && same_bits(centre.y, d.y) &&
            same_bits(angle, d.angle))
            return false;
        d.x = centre.x, d.y = centre.y, d.angle = angle, d.placed = true;
        d.body->SetTransform(b2Vec2(centre.x, centre.y), angle);
        return true;
    }

    // Box2D brings up to date only the contacts with an awake body on either side. A contact
    // between two areas that both stood still since its last update cannot change (the overlap
    // test is a function of the two shapes and places alone), so bodies left in place sleep and
    // those moved in this frame wake: the step then tests only contacts that may have changed,
    // with the same reports in the same order. Contacts are still filtered first (Refilter),
    // asleep or not. A body must be woken whenever it is moved: a sleeping body moved next to
    // another sleeping one would keep a stale contact.
    void set_awake(BodyData& d, bool awake) {
        if (d.awake == awake) return;
        d.awake = awake;
        d.body->SetAwake(awake);
    }
};

// An area meets others only once its object has been through an activation step: contacts are
// reported once, at their beginning, so an area that began touching before its behaviours were
// activated would never tell them. Its body exists before that, for rays and taps.
bool ready(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* b = as_behaviour(c.get()); b && !b->activated()) return false;
    return true;
}

// Whether an area's object still takes part: hidden and removed objects are out of the world
// from the moment they go, even before the next step takes their bodies away.
bool takes_part(ObjectId id) {
    GameObject* o = resolve(id);
    return o && !o->removed() && o->active();
}

Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() {
    impl_->world.SetContactListener(nullptr);  // no events while the world is torn down
}

void Physics::step(Scene& scene, std::vector<AreaEvent>& events) {
    Impl& im = *impl_;
    ++im.tick;
    im.listener.out = &events;
    im.seen_this_tick = 0;
    // Only objects that carry an area, in scene order.
    for (GameObject* obj : scene.objects_with_area()) {
        GameObject& o = *obj;
        if (o.removed()) continue;
        BodyData* d = im.body_at(o.id().index);
        // A body in this object's slot may belong to an earlier object that used the slot.
        const bool its_own = d && d->object == o.id();
        // The object's area is found once, when its body is made: components are never taken
        // off, so the first area stays the first, and searching the components for it every
        // frame was a trip to memory per area in big battles.
        const Area* area = its_own ? d->area : o.get<Area>();
        if (!area || !o.active()) continue;
        if (d && !its_own) {
            im.grid.remove(*d);
            im.world.DestroyBody(d->body);
            im.forget(o.id().index);
            im.bodies.erase(o.id().index);
            d = nullptr;
        }
        if (!d) {
            auto made = std::make_unique<BodyData>();
            made->object = o.id();
            made->area = area;
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.allowSleep = false;
            bd.gravityScale = 0;
            bd.userData.pointer = reinterpret_cast<uintptr_t>(made.get());
            made->body = im.world.CreateBody(&bd);
            d = made.get();
            im.remember(o.id().index, d);
            im.bodies.emplace(o.id().index, std::move(made));
        }
        d->seen = im.tick;
        ++im.seen_this_tick;
        const bool was_ready = d->ready;
        if (!was_ready) d->ready = ready(o);
        bool moved = im.place(*d, o, *area);
        if (d->ready && !was_ready && d->fixture) {
            moved = true;
            // Its pairs were turned down while it was not ready: have them found in this step.
            // SetTransform in place makes the world look for new contacts, which Refilter alone
            // does not.
            d->fixture->Refilter();
            d->body->SetTransform(d->body->GetPosition(), d->body->GetAngle());
        }
        im.set_awake(*d, moved);
        if (moved) im.grid.file(*d);
    }
    // Areas whose objects were removed or hidden leave the world. Their contacts end without a
    // report: a hidden or removed object has stopped taking part (see Scene::step_physics).
    // Every body seen this frame means none to take away, and no pass over them all.
    if (im.seen_this_tick != im.bodies.size()) {
        for (auto it = im.bodies.begin(); it != im.bodies.end();) {
            if (it->second->seen != im.tick) {
                im.grid.remove(*it->second);
                im.world.DestroyBody(it->second->body);
                im.forget(it->first);
                it = im.bodies.erase(it);
            } else {
                ++it;
            }
        }
    }
    // A step of zero time does all that areas need: it finds the pairs that began to overlap and
    // updates contacts (the begin and end reports). It skips solving: bodies never move by
    // themselves (no velocity, no gravity, sensors only), so solving changes nothing, yet it
    // builds one island per body and times each one, which dominated big battles.
    im.world.Step(0, 1, 1);
    im.listener.out = nullptr;
}

namespace {
ObjectId body_object(const b2Body* b) {
    return reinterpret_cast<BodyData*>(const_cast<b2Body*>(b)->GetUserData().pointer)->object;
}

class ClosestRay final : public b2RayCastCallback {
public:
    const b2Body* hit = nullptr;
    float best = 2;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (!takes_part(body_object(f->GetBody()))) return -1;  // skip it, go on
        // Box2D reports in no particular order: clip the ray to the closest so far.
        if (fraction < best) best = fraction, hit = f->GetBody();
        return fraction;
    }
};

class PointQuery final : public b2QueryCallback {
public:
    b2Vec2 point;
    std::vector<const b2Body*> hits;
    bool ReportFixture(b2Fixture* f) override {
        if (f->TestPoint(point) && takes_part(body_object(f->GetBody()))) hits.push_back(f->GetBody());
        return true;
    }
};
}  // namespace

GameObject* Physics::raycast(Vec3 origin, Vec3 direction, float length, bool hit_start_inside) const {
    float n = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (n == 0 || length == 0 || !std::isfinite(length))
        return nullptr;  // Box2D asserts on a zero-length ray
    b2Vec2 p1(origin.x, origin.y);
    b2Vec2 p2(origin.x + direction.x / n * length, origin.y + direction.y / n * length);
    // The same test Box2D asserts on: a ray too short for floats (or not finite) asks nothing.
    if (!((p2 - p1).LengthSquared() > 0)) return nullptr;
    if (hit_start_inside) {
        // Box2D never reports a shape the ray starts in; such a shape is the closest hit of all.
        PointQuery q;
        q.point = p1;
        b2AABB box;
        box.lowerBound = p1 - b2Vec2(1e-4f, 1e-4f);
        box.upperBound = p1 + b2Vec2(1e-4f, 1e-4f);
        impl_->world.QueryAABB(&q, box);
        if (!q.hits.empty()) {
            // Several may contain the start: take the oldest object, a stable choice.
            auto it = std::min_element(q.hits.begin(), q.hits.end(), [](const b2Body* a, const b2Body* b) {
                return resolve(body_object(a))->serial() < resolve(body_object(b))->serial();
            });
            return resolve(body_object(*it));
        }
    }
    if (std::optional<b2Body*> hit = impl_->grid.closest(p1, p2, takes_part))
        return *hit ? resolve(body_object(*hit)) : nullptr;
    ClosestRay cb;
    impl_->world.RayCast(&cb, p1, p2);
    return cb.hit ? resolve(body_object(cb.hit)) : nullptr;
}

std::vector<GameObject*> Physics::query_point(Vec3 point) const {
    PointQuery q;
    q.point = b2Vec2(point.x, point.y);
    b2AABB box;
    box.lowerBound = q.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.point + b2Vec2(1e-4f, 1e-4f);
    impl_->world.QueryAABB(&q, box);
    std::vector<GameObject*> out;
    for (const b2Body* b : q.hits)
        if (GameObject* o = resolve(body_object(b)); o && o->get<Area>() && o->get<Area>()->touchable)
            out.push_back(o);
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->serial() > b->serial(); });
    return out;
}

size_t Physics::body_count() const {
    return impl_->bodies.size();
}

}  // namespace host
