// box_shape.h: the two shape tests every area needs every frame, worked out for a box directly.
//
// An area is a box of half sizes (hw, hh) centred on its transform, as b2PolygonShape::SetAsBox
// makes it: corners (-hw,-hh), (hw,-hh), (hw,hh), (-hw,hh) and the side normals (0,-1), (1,0),
// (0,1), (-1,0), in that order. Box2D's polygon tests walk those eight vectors out of memory, and
// the shape had to be built for each test; here the corners come from the half sizes and the
// normals are constants. The arithmetic is Box2D's own, the same operations in the same order
// (a product by a normal's 0 component is kept, not dropped), so every answer, to the last bit of
// a ray's fraction, is the one b2PolygonShape gives: the physics tests compare the two.
#pragma once

#include <box2d/box2d.h>

namespace host::box {

// The box's bounding box at `xf`, grown by the polygon skin on every side
// (b2PolygonShape::ComputeAABB).
inline b2AABB bounds(float hw, float hh, const b2Transform& xf) {
    const b2Vec2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    b2Vec2 lower = b2Mul(xf, corners[0]);
    b2Vec2 upper = lower;
    for (int i = 1; i < 4; ++i) {
        const b2Vec2 v = b2Mul(xf, corners[i]);
        lower = b2Min(lower, v);
        upper = b2Max(upper, v);
    }
    const b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
    return {lower - skin, upper + skin};
}

// Whether the segment of `in` enters the box at `xf` (b2PolygonShape::RayCast): clipped against
// each side's half-plane in turn; a segment that starts inside enters nothing. On a hit,
// `fraction` is where along the segment it enters.
inline bool ray(float hw, float hh, const b2Transform& xf, const b2RayCastInput& in, float& fraction) {
    // The segment in the box's own frame.
    const b2Vec2 p1 = b2MulT(xf.q, in.p1 - xf.p);
    const b2Vec2 p2 = b2MulT(xf.q, in.p2 - xf.p);
    const b2Vec2 d = p2 - p1;
    const b2Vec2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const b2Vec2 normals[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
    float lower = 0.0f, upper = in.maxFraction;
    bool entered = false;
    for (int i = 0; i < 4; ++i) {
        // Points p1 + t d on the side's line have dot(normal, p1 - corner) + t dot(normal, d) = 0.
        const float numerator = b2Dot(normals[i], corners[i] - p1);
        const float denominator = b2Dot(normals[i], d);
        if (denominator == 0.0f) {
            // Parallel to the side: wholly outside it, or never crossing it.
            if (numerator < 0.0f) return false;
        } else if (denominator < 0.0f && numerator < lower * denominator) {
            // Entering this side's half-plane, later than any side so far.
            lower = numerator / denominator;
            entered = true;
        } else if (denominator > 0.0f && numerator < upper * denominator) {
            // Leaving it, earlier than any side so far.
            upper = numerator / denominator;
        }
        if (upper < lower) return false;
    }
    if (!entered) return false;
    fraction = lower;
    return true;
}

}  // namespace host::box
