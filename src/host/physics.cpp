// physics.cpp: trigger areas and rays, with a broadphase of our own and Box2D's shape tests.
//
// Why not Box2D's world: a big lane battle moves tens of thousands of areas every frame, and the
// world spent most of its step on bookkeeping that areas do not need: re-inserting moved proxies
// into its tree (and re-balancing it), buffering moves, making and filtering pairs for boxes that
// only came near, a contact object per pair. Areas are sensors that never push, so all we need is
// "which pairs of boxes overlap now that did not before, and which stopped", and the lane is a
// long, thin strip, so columns across it (see AreaGrid) find an area's neighbours in one or two
// look-ups, in memory laid out along the lane.
//
// How it works. Each frame every area is placed at its object (its half sizes and a b2Transform,
// exactly as a Box2D body would hold them). Its bounds and the ray tests are worked out from the
// half sizes with Box2D's own arithmetic (box_shape.h); a b2PolygonShape is built only for the
// rarer tests that need one. Only the areas that moved, changed shape or just became ready are
// looked at: in scene order, each re-tests the pairs it is in and looks in its columns for new
// ones. A pair of two areas that both stood still cannot change (the
// overlap is a function of the two shapes and their places), so it is not tested at all. Pairs
// that touch are kept on both areas (a short list each); a pair of two moved areas is settled by
// the one earlier in scene order. The overlap answer is Box2D's own b2TestOverlap on the same
// shapes (skin radius included), with a shortcut for boxes that are plainly apart or plainly
// overlapping by more than a rounding margin (see overlaps()), so every answer is the one the
// Box2D world gave.
//
// Events come out in scene order of the area that moved, and for one area in scene order of the
// other: the same frames give the same order, whatever the memory layout.
//
// Rays and point queries use the same columns. A ray looks at the areas whose boxes meet its
// segment's box and keeps the closest hit; of hits at the same fraction it keeps the area made
// first.
//
// Rejected: keeping Box2D's world and cutting its cost (bodies asleep unless moved, a zero-time
// step, a grid for rays in front of its tree). That is where this began, and it left the tree updates and
// the pair bookkeeping, which grow with every moving area. Also rejected: sort-and-sweep on x.
// Most areas move a little every frame, so the sorted list would need an insertion pass and the
// pair set kept by swaps along it; a sweep also sees every area in the same x span whatever its
// height, as columns do, but needs the ordering kept besides. Also tried: a hashed grid of square
// cells over x and y; every look-up was a trip to a random slot, where columns next to each other
// along the lane are next to each other in memory.
//
// Traps kept in mind from the Box2D version: an area whose object's behaviours are not all
// activated meets nothing (its pairs are found once it is ready, in that step); hidden and
// removed objects leave without reports; zero-length rays ask nothing.
#include "host/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <span>
#include <unordered_map>

#include "host/behaviour.h"
#include "host/box_shape.h"
#include "host/scene.h"

namespace host {

namespace {

bool same_bits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// The fields in three groups of one cache line each, by who reads them: a ray or an overlap
// test reads only the first; a pair search passing a neighbour, and placing an area that has not
// moved, the first two; the third is read only for areas that moved. A big battle's bodies are
// far more than the caches hold.
struct BodyData {
    // Read by rays and overlap tests.
    ObjectId object;
    uint64_t serial = 0;   // the object's, for scene order
    b2Transform xf;        // where it was placed last
    b2AABB box{};          // the shape's exact box, skin included
    float hw = 0, hh = 0;  // the shape's half sizes (see shape_of)
    float tilt = 0;        // how far its box's corners may stand off the axes
    // The step in which it moved (and was looked at), and its place among the areas that did.
    uint32_t move_rank = 0;
    uint64_t moved_tick = 0;

    // Read for every neighbour a pair search passes, and whenever it is placed.
    const Area* area = nullptr;  // the object's first area, which this body stands for
    uint64_t partner_of = 0;     // the last pair search that found it already paired (see settle)
    // Its object's root, as found in step root_tick (see Impl::root).
    ObjectId root;
    uint64_t root_tick = 0;
    uint64_t seen = 0;
    // The angle of the last rotation seen (its matrix's sine and cosine entries), so that
    // unturned areas skip the atan2.
    float turn_sin = 0, turn_cos = 0, turn_angle = 0;
    // Whether the object's behaviours have all been activated: until then the area meets nothing
    // (see ready() below), though rays and taps find it.
    bool ready = false;
    bool placed = false;
    bool turn_known = false;
    bool wide = false;  // filed with the areas too wide for columns (see AreaGrid)

    // Read when it moved.
    // The areas it overlaps now; each pair is on both lists.
    std::vector<BodyData*> touching;
    // Its place in the grid: the columns it is filed in (none while c1 < c0).
    int64_t c0 = 0, c1 = -1;
};

// The body's shape, made afresh from its half sizes, for the tests box_shape.h does not cover
// (overlaps near touching, points): keeping the shape in the body made every body three cache
// lines longer, and every ray that reached one read them.
b2PolygonShape shape_of(const BodyData& d) {
    b2PolygonShape shape;
    shape.SetAsBox(d.hw, d.hh);
    return shape;
}

void drop(std::vector<BodyData*>& list, BodyData* d) {
    auto it = std::find(list.begin(), list.end(), d);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

// Written so that a box that is not finite meets nothing.
bool boxes_meet(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x &&
           a.lowerBound.y <= b.upperBound.y && b.lowerBound.y <= a.upperBound.y;
}

// Whether two areas overlap: Box2D's b2TestOverlap, which a sensor contact in a world uses, on
// the same shapes and transforms. The shapes are boxes with a skin of b2_polygonRadius, so they
// touch when their cores are nearer than two skins. From their exact boxes the core distance is
// known to within the tilt of each (how far a turned box's corners may stand inside its exact
// box) and float rounding: when the answer is plain by more than that margin it is given without
// b2Distance; only pairs near the edge of touching pay for it.
bool overlaps(const BodyData& a, const BodyData& b) {
    const b2AABB &p = a.box, &q = b.box;
    const float gx = std::max(p.lowerBound.x - q.upperBound.x, q.lowerBound.x - p.upperBound.x);
    const float gy = std::max(p.lowerBound.y - q.upperBound.y, q.lowerBound.y - p.upperBound.y);
    // Rounding in b2Distance grows with the size of the coordinates.
    const float far = std::max({std::fabs(p.lowerBound.x), std::fabs(p.upperBound.x),
                                std::fabs(p.lowerBound.y), std::fabs(p.upperBound.y)});
    const float margin = 1e-4f + 16 * FLT_EPSILON * far;
    if (!(gx <= margin && gy <= margin)) return false;  // apart, or not finite
    constexpr float kSkins = 2 * b2_polygonRadius;
    // The gap between the cores' exact boxes on each axis (negative where they overlap).
    const float cx = std::max(gx + kSkins, 0.0f), cy = std::max(gy + kSkins, 0.0f);
    const float box_distance = std::sqrt(cx * cx + cy * cy);
    if (box_distance > kSkins + margin) return false;
    if (box_distance + a.tilt + b.tilt < kSkins - margin) return true;
    const b2PolygonShape sa = shape_of(a), sb = shape_of(b);
    return b2TestOverlap(&sa, 0, &sb, 0, a.xf, b.xf);
}

// Whether the point lies inside the area's core by more than rounding could blur, told from its
// exact box and tilt alone. A ray from there never hits the area (Box2D's ray test reports no hit
// for a ray that starts inside the shape), so the shape need not be read: every unit's look-ahead
// ray starts inside the unit's own area.
//
// Why the box and tilt suffice: the parts of a turned box's bounding box outside the box itself
// are four corner triangles, and no point of them lies further than tilt from the bounding box's
// sides; the core is the exact box less the skin.
bool deep_inside(const BodyData& d, b2Vec2 p) {
    const b2AABB& b = d.box;
    const float far = std::max({std::fabs(b.lowerBound.x), std::fabs(b.upperBound.x),
                                std::fabs(b.lowerBound.y), std::fabs(b.upperBound.y)});
    const float in = b2_polygonRadius + d.tilt + 1e-4f + 16 * FLT_EPSILON * far;
    return p.x > b.lowerBound.x + in && p.x < b.upperBound.x - in && p.y > b.lowerBound.y + in &&
           p.y < b.upperBound.y - in;
}

// Areas filed by the columns of the lane their exact boxes cover: a column is a strip kColumn
// wide across the whole height, kept in one array from the leftmost column in use to the
// rightmost, so that neighbours along the lane are neighbours in memory. Each column keeps a
// copy of its areas' boxes, so a search passes over the areas it does not meet without reading
// them. Areas wider than a few columns (or too far out for the array) are kept on one list that
// every search looks at.
class AreaGrid {
public:
    void file(BodyData& d) {
        int64_t c0 = 0, c1 = -1;
        const bool fits = columns_of(d.box, c0, c1) && c1 - c0 < kMaxAreaSpan && cover(c0, c1);
        if (!fits) {
            if (!d.wide) {
                remove(d);
                d.wide = true;
                wide_.push_back(&d);
            }
            return;
        }
        if (!d.wide && c0 == d.c0 && c1 == d.c1) {
            // In the same columns: only the copies of its box change.
            for (int64_t c = c0; c <= c1; ++c)
                for (Entry& e : column(c).entries())
                    if (e.body == &d) {
                        e.box = d.box;
                        break;
                    }
            return;
        }
        remove(d);
        d.c0 = c0, d.c1 = c1;
        for (int64_t c = c0; c <= c1; ++c) column(c).push_back({d.box, &d});
    }

    void remove(BodyData& d) {
        if (d.wide) {
            drop(wide_, &d);
            d.wide = false;
        }
        for (int64_t c = d.c0; c <= d.c1; ++c) {
            Column& list = column(c);
            const std::span<Entry> entries = list.entries();
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].body == &d) {
                    list.erase(i);
                    break;
                }
        }
        d.c1 = d.c0 - 1;
    }

    // Calls fn once for every area whose exact box meets the query box.
    template <class Fn>
    void visit(const b2AABB& q, Fn&& fn) const {
        for (BodyData* d : wide_)
            if (boxes_meet(d->box, q)) fn(d);
        int64_t c0, c1;
        if (!columns_of(q, c0, c1) || columns_.empty()) return;
        c0 = std::max(c0, origin_);
        c1 = std::min(c1, origin_ + static_cast<int64_t>(columns_.size()) - 1);
        for (int64_t c = c0; c <= c1; ++c)
            for (const Entry& e : columns_[static_cast<size_t>(c - origin_)].entries()) {
                if (!boxes_meet(e.box, q)) continue;
                // An area filed in several columns is reported from the first the query covers.
                if (c != c0 && column_of(e.box.lowerBound.x) != c) continue;
                fn(e.body);
            }
    }

private:
    struct Entry {
        b2AABB box;
        BodyData* body;
    };
    // One column's areas. The first few are kept in the column itself, so that columns next to
    // each other along the lane lie next to each other in memory with their areas: a list of
    // their own was a trip to memory for every column a ray or a pair search looked in. The
    // order of the entries does not matter (every search sorts or keeps the closest).
    class Column {
    public:
        std::span<Entry> entries() { return {count_ <= kInline ? inline_.data() : more_.data(), count_}; }
        std::span<const Entry> entries() const {
            return {count_ <= kInline ? inline_.data() : more_.data(), count_};
        }
        void push_back(const Entry& e) {
            if (count_ < kInline) {
                inline_[count_++] = e;
                return;
            }
            // Outgrown: all of them move to the list, until few enough are left again.
            if (count_ == kInline) more_.assign(inline_.begin(), inline_.end());
            more_.push_back(e);
            ++count_;
        }
        // Takes out entry i; the last one takes its place.
        void erase(size_t i) {
            Entry* e = entries().data();
            e[i] = e[count_ - 1];
            --count_;
            if (count_ == kInline) {
                std::copy(more_.begin(), more_.begin() + kInline, inline_.begin());
                more_.clear();
            } else if (count_ > kInline) {
                more_.pop_back();
            }
        }

    private:
        static constexpr uint32_t kInline = 3;
        uint32_t count_ = 0;
        std::array<Entry, kInline> inline_{};
        std::vector<Entry> more_;  // all of them, while there are more than kInline
    };
    static constexpr float kColumn = 2;              // world units: a few units' width
    static constexpr int64_t kMaxAreaSpan = 8;       // columns; wider areas are on wide_
    static constexpr int64_t kMaxColumns = 1 << 18;  // half a million world units of lane

    static int64_t column_of(float x) {
        constexpr double kFar = 1e12;  // infinities become far columns, not undefined casts
        return static_cast<int64_t>(std::floor(std::clamp(static_cast<double>(x), -kFar, kFar) / kColumn));
    }
    // The columns the box covers; false when it is not a box (not finite).
    static bool columns_of(const b2AABB& b, int64_t& c0, int64_t& c1) {
        if (!(b.lowerBound.x <= b.upperBound.x && b.lowerBound.y <= b.upperBound.y)) return false;
        c0 = column_of(b.lowerBound.x), c1 = column_of(b.upperBound.x);
        return true;
    }
    Column& column(int64_t c) { return columns_[static_cast<size_t>(c - origin_)]; }
    // Grows the array to hold columns c0 to c1, with room to spare on the side it grew; false
    // when it would grow past kMaxColumns.
    bool cover(int64_t c0, int64_t c1) {
        const int64_t size = static_cast<int64_t>(columns_.size());
        if (size > 0 && c0 >= origin_ && c1 < origin_ + size) return true;
        const int64_t room = std::max<int64_t>(64, size / 2);
        int64_t lo = size > 0 ? origin_ : c0, hi = size > 0 ? origin_ + size - 1 : c1;
        if (c0 < lo) lo = c0 - room;
        if (c1 > hi) hi = c1 + room;
        if (hi - lo + 1 > kMaxColumns) return false;
        std::vector<Column> grown(static_cast<size_t>(hi - lo + 1));
        for (int64_t c = 0; c < size; ++c)
            grown[static_cast<size_t>(origin_ - lo + c)] = std::move(columns_[static_cast<size_t>(c)]);
        columns_ = std::move(grown);
        origin_ = lo;
        return true;
    }
    std::vector<Column> columns_;
    int64_t origin_ = 0;
    std::vector<BodyData*> wide_;
};

// Parts of one object tree (a unit and its own sensor) never meet: nothing in the game reacts to
// it, and skipping those pairs keeps the pair count down in big battles.
ObjectId root_of(const GameObject& o) {
    const GameObject* top = &o;
    while (const GameObject* p = top->parent()) top = p;
    return top->id();
}
ObjectId root_of(ObjectId id) {
    const GameObject* o = resolve(id);
    return o ? root_of(*o) : id;
}

// An area meets others only once its object has been through an activation step: overlaps are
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

}  // namespace

struct Physics::Impl {
    AreaGrid grid;
    std::unordered_map<uint32_t, std::unique_ptr<BodyData>> bodies;  // by object index
    // The same bodies by object index, for a look-up without hashing: every area looks its body
    // up every frame.
    std::vector<BodyData*> by_slot;
    uint64_t tick = 0;
    size_t seen_this_tick = 0;
    std::vector<BodyData*> moved;  // this step's, in scene order
    // One moved area's events with the other's serial, sorted before they are handed out.
    std::vector<std::pair<uint64_t, AreaEvent>> batch;
    uint64_t marks = 0;

    BodyData* body_at(uint32_t index) const { return index < by_slot.size() ? by_slot[index] : nullptr; }

    void remember(uint32_t index, BodyData* d) {
        if (index >= by_slot.size()) by_slot.resize(index + 1, nullptr);
        by_slot[index] = d;
    }

    // Takes the body out of the world: out of the grid and out of its pairs, with no reports.
    void destroy(uint32_t index) {
        auto it = bodies.find(index);
        if (it == bodies.end()) return;
        BodyData& d = *it->second;
        for (BodyData* other : d.touching) drop(other->touching, &d);
        grid.remove(d);
        if (index < by_slot.size()) by_slot[index] = nullptr;
        bodies.erase(it);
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
        // The last placing used the angle kept here, so a turn to another angle is a move.
        bool turned = false;
        if (!d.turn_known || !same_bits(m.m[1][0], d.turn_sin) || !same_bits(m.m[0][0], d.turn_cos)) {
            const float angle = std::atan2(m.m[1][0], m.m[0][0]);
            turned = !same_bits(angle, d.turn_angle);
            d.turn_sin = m.m[1][0], d.turn_cos = m.m[0][0], d.turn_angle = angle, d.turn_known = true;
        }
        // Reshaped in place: the area keeps its pairs, so a resize is no leave and enter.
        const bool reshaped = !d.placed || hw != d.hw || hh != d.hh;
        d.hw = hw, d.hh = hh;
        // Compared bit for bit with where the last placing put it: an area placed where it
        // already stands has not moved.
        if (!reshaped && !turned && same_bits(centre.x, d.xf.p.x) && same_bits(centre.y, d.xf.p.y))
            return false;
        d.placed = true;
        d.xf.Set(b2Vec2(centre.x, centre.y), d.turn_angle);
        d.box = box::bounds(hw, hh, d.xf);
        // A box turned by a small angle (or close to a quarter turn) differs from its exact box
        // by about the angle times its size; every other turn is left to b2Distance.
        d.tilt = 2 * std::min(std::fabs(d.xf.q.s), std::fabs(d.xf.q.c)) * (hw + hh);
        return true;
    }

    // The root of the body's object, found once a step: parts of one tree never meet.
    ObjectId root(BodyData& d) const {
        if (d.root_tick != tick) d.root = root_of(d.object), d.root_tick = tick;
        return d.root;
    }

    // The pairs of one moved area: those it is in are tested again (leave), and the areas in
    // its columns it does not yet meet are tested (enter). Pairs with an area that moved earlier
    // in this step were settled by that one.
    void settle(BodyData& a, std::vector<AreaEvent>& events) {
        batch.clear();
        auto settled = [&](const BodyData& b) { return b.moved_tick == tick && b.move_rank < a.move_rank; };
        for (size_t i = 0; i < a.touching.size();) {
            BodyData& b = *a.touching[i];
            if (settled(b) || overlaps(a, b)) {
                ++i;
                continue;
            }
            batch.push_back({b.serial, {a.object, b.object, false, b.area->order < a.area->order}});
            drop(b.touching, &a);
            a.touching[i] = a.touching.back();
            a.touching.pop_back();
        }
        // Marked so that the search below passes over them.
        const uint64_t mark = ++marks;
        for (BodyData* b : a.touching) b->partner_of = mark;
        grid.visit(a.box, [&](BodyData* b) {
            if (b == &a || b->partner_of == mark || !b->ready || settled(*b) || root(*b) == root(a)) return;
            if (!overlaps(a, *b)) return;
            batch.push_back({b->serial, {a.object, b->object, true, b->area->order < a.area->order}});
            a.touching.push_back(b);
            b->touching.push_back(&a);
        });
        std::sort(batch.begin(), batch.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& e : batch) events.push_back(e.second);
    }
};

Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;

void Physics::step(Scene& scene, std::vector<AreaEvent>& events) {
    Impl& im = *impl_;
    ++im.tick;
    im.seen_this_tick = 0;
    im.moved.clear();
    // Only objects that carry an area, in scene order. In a big battle they lie all over memory
    // and the pass waits on each in turn: asking for the next few ahead of time lets those
    // reads overlap.
    const std::vector<GameObject*>& with_area = scene.objects_with_area();
    constexpr size_t kAhead = 6;
    for (size_t i = 0; i < with_area.size(); ++i) {
        if (i + kAhead < with_area.size()) prefetch_lines(with_area[i + kAhead], 1);
        GameObject& o = *with_area[i];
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
            im.destroy(o.id().index);
            d = nullptr;
        }
        if (!d) {
            auto made = std::make_unique<BodyData>();
            made->object = o.id();
            made->serial = o.serial();
            made->area = area;
            d = made.get();
            im.remember(o.id().index, d);
            im.bodies.emplace(o.id().index, std::move(made));
        }
        d->seen = im.tick;
        ++im.seen_this_tick;
        const bool was_ready = d->ready;
        if (!was_ready) d->ready = ready(o);
        const bool moved = im.place(*d, o, *area);
        if (moved) im.grid.file(*d);
        // One that just became ready is looked at as if it had moved: its pairs were turned down
        // until now, and are found in this step.
        if (d->ready && (moved || !was_ready)) {
            // Its root, while its tree is at hand (world_pose has just walked it).
            d->root = root_of(o), d->root_tick = im.tick;
            d->moved_tick = im.tick;
            d->move_rank = static_cast<uint32_t>(im.moved.size());
            im.moved.push_back(d);
        }
    }
    // Areas whose objects were removed or hidden leave the world. Their pairs end without a
    // report: a hidden or removed object has stopped taking part (see Scene::step_physics).
    // Every body seen this frame means none to take away, and no pass over them all.
    if (im.seen_this_tick != im.bodies.size()) {
        std::vector<uint32_t> gone;
        for (const auto& [index, d] : im.bodies)
            if (d->seen != im.tick) gone.push_back(index);
        for (uint32_t index : gone) im.destroy(index);
    }
    for (size_t i = 0; i < im.moved.size(); ++i) {
        if (i + kAhead < im.moved.size()) __builtin_prefetch(im.moved[i + kAhead]);
        im.settle(*im.moved[i], events);
    }
}

GameObject* Physics::raycast(Vec3 origin, Vec3 direction, float length, bool hit_start_inside) const {
    float n = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (n == 0 || length == 0 || !std::isfinite(length)) return nullptr;
    b2Vec2 p1(origin.x, origin.y);
    b2Vec2 p2(origin.x + direction.x / n * length, origin.y + direction.y / n * length);
    // A ray too short for floats (or not finite) asks nothing.
    if (!((p2 - p1).LengthSquared() > 0)) return nullptr;
    Impl& im = *impl_;
    if (hit_start_inside) {
        // A shape the ray starts in is the closest hit of all; of several, the oldest object.
        const BodyData* inside = nullptr;
        im.grid.visit(b2AABB{p1, p1}, [&](BodyData* d) {
            if ((!inside || d->serial < inside->serial) && shape_of(*d).TestPoint(d->xf, p1) &&
                takes_part(d->object))
                inside = d;
        });
        if (inside) return resolve(inside->object);
    }
    // Areas containing the start are not hit: the shape's ray test reports no such hit.
    const b2Vec2 lo = b2Min(p1, p2), hi = b2Max(p1, p2);
    const b2RayCastInput input{p1, p2, 1.0f};
    float best = 2;
    const BodyData* hit = nullptr;
    im.grid.visit(b2AABB{lo, hi}, [&](BodyData* d) {
        if (deep_inside(*d, p1)) return;
        float fraction = 0;
        if (!box::ray(d->hw, d->hh, d->xf, input, fraction)) return;
        if (fraction > best || (fraction == best && d->serial > hit->serial)) return;
        if (!takes_part(d->object)) return;
        best = fraction, hit = d;
    });
    return hit ? resolve(hit->object) : nullptr;
}

std::vector<GameObject*> Physics::query_point(Vec3 point, float min_size) const {
    const b2Vec2 p(point.x, point.y);
    const float half = min_size > 0 ? min_size / 2 : 0;
    const b2Vec2 reach(half, half);
    std::vector<GameObject*> out;
    impl_->grid.visit(b2AABB{p - reach, p + reach}, [&](BodyData* d) {
        // Whether the object takes part first: the body of an object removed at the end of the last
        // frame stays in the grid until this frame's physics step, and its area is gone with it.
        if (!takes_part(d->object) || !d->area->touchable) return;
        if (half > 0 && (d->hw < half || d->hh < half)) {
            // A side shorter than the least size counts as that size, about the area's centre.
            b2PolygonShape grown;
            grown.SetAsBox(std::max(d->hw, half), std::max(d->hh, half));
            if (!grown.TestPoint(d->xf, p)) return;
        } else if (!shape_of(*d).TestPoint(d->xf, p)) {
            return;
        }
        if (GameObject* o = resolve(d->object)) out.push_back(o);
    });
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->serial() > b->serial(); });
    return out;
}

size_t Physics::body_count() const {
    return impl_->bodies.size();
}

}  // namespace host

HOST_REGISTER(host::Area);
