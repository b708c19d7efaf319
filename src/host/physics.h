// physics.h: trigger areas and ray queries. Behaviours see only Area and Physics::raycast; the
// broadphase (columns along the lane) and Box2D's shape tests stay inside physics.cpp.
#pragma once

#include <memory>
#include <vector>

#include "host/object.h"

namespace host {

// A box-shaped trigger area on an object, centred at `offset` in the object's own space, sized
// in its own units (both scaled with the object). Every area is a sensor: areas report when they
// meet and part, never push.
class Area final : public Component {
public:
    Vec3 size{1, 1, 0};
    Vec3 offset;
    // Whether taps on this area count as touches on the object.
    bool touchable = true;
    // Of the two areas of one contact, the one with the lower order hears of it first (its enter or
    // leave runs before the other's); equal orders keep the order of the event (see Physics::step).
    int32_t order = 0;
};
HOST_FIELDS(Area, size, offset, touchable, order);

struct AreaEvent {
    ObjectId a, b;
    bool begin;
    // Whether b's area hears of the contact first: its order is lower than a's. Worked out from
    // the areas the physics step already holds, so that handing out events reads no components.
    bool b_first = false;
};

class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Moves every area to its object and steps the world; fills `events` with the pairs that
    // began or ended touching: by scene order of the area that moved (`a`), then of the other.
    void step(Scene& scene, std::vector<AreaEvent>& events);

    // The first object whose area the ray from `origin` along `direction` (normalised here) for
    // `length` world units hits. A negative length points the ray the other way; a zero length
    // asks nothing. Areas containing the start are reported only with `hit_start_inside`.
    GameObject* raycast(Vec3 origin, Vec3 direction, float length, bool hit_start_inside) const;

    // Objects whose touchable areas contain the world point, topmost (last created) first. With a
    // `min_size` (world units), an area narrower or lower than that counts as that wide or high,
    // about its centre: a fingertip's reach.
    std::vector<GameObject*> query_point(Vec3 point, float min_size = 0) const;

    size_t body_count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
