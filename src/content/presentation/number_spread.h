// number_spread.h: lays out the damage numbers so that their plates stay apart, however many hits
// land on one spot. Each number, as it appears, takes the place nearest its starting point (at it,
// above it or to its sides; below, over the health bars, only when nothing else is free) where its plate, for
// the whole second it is seen, shares at most `overlap` of the smaller plate with any other number still seen
// (or with any of the `obstacles`, the castles' hit points). The numbers' drift and growth are their own and
// known ahead (both steady), so each place is checked along the two numbers' courses, not only where they
// start; a number never moves again after it appears. One counter per scene (a NumberSpread without `places`,
// on a scene object the number templates point at) keeps the numbers still seen, so every run places them
// alike. Depends on host/ and the lane's damage numbers.
#pragma once

#include <map>
#include <vector>

#include "host/behaviour.h"
#include "host/math.h"

namespace content {

class NumberSpread final : public host::Behaviour {
public:
    host::Ref<NumberSpread> places;    // the scene's counter; empty on the counter itself
    host::Vec3 plate{0.78f, 0.5f, 0};  // a number's plate at scale 1, when its look gives none
    float overlap = 0.04f;             // the share of the smaller plate two plates may share
    float ceiling = 1e9f;              // world height no plate is raised above (the top bar's edge)
    float lift = 0;                    // how far above its start point a number's plate stands
    // Pictures that stand still and that no plate may cover either (the castles' hit points).
    std::vector<host::Ref<host::GameObject>> obstacles;
    int32_t shown = 0;    // on the counter: the numbers laid out so far
    int32_t crowded = 0;  // on the counter: those that found no place free enough

    void activate() override;

private:
    // A number still seen, on its course: at `born` it stood at `at`, with `half` its plate's half
    // size at scale 1, grown to `scale`.
    struct Course {
        host::Vec3 at;
        host::Vec3 velocity;
        host::Vec3 half;
        float scale = 1;
        double born = 0;
    };
    // On the counter: the numbers still seen, by the stretch of lane they start in (a big battle
    // has thousands at once, and a place is checked only against those near it).
    std::map<int32_t, std::vector<Course>> seen_;
    float reach_ = 0;   // the farthest any of them reaches from its start, along the lane
    double swept_ = 0;  // when those no longer seen were last taken out of every cell

    void place(Course& number, double now);
    float worst_overlap(const Course& number, double now, float enough);
    static float reach(const Course& c);
    static int32_t cell(float x);
};
HOST_FIELDS(NumberSpread, places, plate, overlap, ceiling, lift, obstacles, shown, crowded);

}  // namespace content
