// The box tests that areas use in place of Box2D's polygon shape give Box2D's answers to the
// bit: bounding boxes, and rays (hit or miss, and where they enter), for boxes of every size and
// turn, far from the origin and near it, and rays from inside, along the sides and from far off.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include <box2d/box2d.h>

#include "host/box_shape.h"

namespace {

struct Lcg {
    uint32_t seed;
    float unit() {  // 0..1
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }
};

bool same_bits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// A box as the physics places one: half sizes, a centre anywhere along a long lane, and a turn
// that is often exactly none or a half turn (a unit facing the other way).
struct Placed {
    float hw, hh;
    b2Transform xf;
};

Placed random_box(Lcg& r, int round) {
    const float turns[] = {0, 3.14159274f, 1.57079637f, -1.57079637f, 0.001f, 2.5f};
    Placed b{0.005f + 3 * r.unit(), 0.005f + 3 * r.unit(), {}};
    const float angle = round % 3 == 0 ? r.unit() * 6.2832f : turns[round % 6];
    const float far = round % 5 == 0 ? 1e5f : 2000;
    b.xf.Set(b2Vec2((r.unit() - 0.5f) * far, (r.unit() - 0.5f) * 4), angle);
    return b;
}

TEST(BoxShapeTest, BoundsAreBox2dsToTheBit) {
    Lcg r{99};
    for (int round = 0; round < 2000; ++round) {
        const Placed b = random_box(r, round);
        b2PolygonShape shape;
        shape.SetAsBox(b.hw, b.hh);
        b2AABB want;
        shape.ComputeAABB(&want, b.xf, 0);
        const b2AABB got = host::box::bounds(b.hw, b.hh, b.xf);
        EXPECT_TRUE(same_bits(got.lowerBound.x, want.lowerBound.x) &&
                    same_bits(got.lowerBound.y, want.lowerBound.y) &&
                    same_bits(got.upperBound.x, want.upperBound.x) &&
                    same_bits(got.upperBound.y, want.upperBound.y))
            << "round " << round;
    }
}

TEST(BoxShapeTest, RaysHitWhereBox2dSaysToTheBit) {
    Lcg r{4242};
    int hits = 0, misses = 0;
    for (int round = 0; round < 400; ++round) {
        const Placed b = random_box(r, round);
        b2PolygonShape shape;
        shape.SetAsBox(b.hw, b.hh);
        for (int k = 0; k < 40; ++k) {
            // From inside to well outside, along a random way; every fourth ray runs exactly
            // along the box's own axis (as a unit's look-ahead does), some exactly along a side.
            const float reach = (k % 10) / 4.0f;
            const float a = r.unit() * 6.2832f;
            const b2Vec2 local(std::cos(a) * reach * b.hw, std::sin(a) * reach * b.hh);
            b2Vec2 from = b2Mul(b.xf, local);
            if (k % 13 == 0) from = b2Mul(b.xf, b2Vec2(-3 * b.hw, b.hh));  // along the top side
            b2Vec2 dir(std::cos(r.unit() * 6.2832f), std::sin(r.unit() * 6.2832f));
            if (k % 4 == 0) dir = b2Mul(b.xf.q, b2Vec2(k % 8 == 0 ? 1.0f : -1.0f, 0));
            const float length = 0.1f + 6 * r.unit();
            const b2RayCastInput in{from, from + length * dir, k % 7 == 0 ? 0.5f : 1.0f};
            b2RayCastOutput out;
            const bool want = shape.RayCast(&out, in, b.xf, 0);
            float fraction = -1;
            const bool got = host::box::ray(b.hw, b.hh, b.xf, in, fraction);
            ASSERT_EQ(got, want) << "round " << round << " ray " << k;
            if (want) {
                EXPECT_TRUE(same_bits(fraction, out.fraction))
                    << "round " << round << " ray " << k << ": " << fraction << " against " << out.fraction;
                ++hits;
            } else {
                ++misses;
            }
        }
    }
    // Both answers were asked for often enough to mean something.
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 2000);
}

}  // namespace
