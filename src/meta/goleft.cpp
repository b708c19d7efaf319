// goleft.cpp: the arrows do not check the position; hiding the arrow at an end page is what keeps
// the camera on the map.
#include "meta/goleft.h"

namespace game {

namespace {
constexpr host::Vec3 kFirstPage{-0.47f, 0, -10};
constexpr host::Vec3 kMiddlePage{-9.53f, 0, -10};
constexpr host::Vec3 kLastPage{-18.59f, 0, -10};
constexpr float kPageStep = 9.06f;

// Absorbs the rounding of repeated page steps.
bool same_place(host::Vec3 a, host::Vec3 b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return dx * dx + dy * dy + dz * dz < 1e-10;
}
}  // namespace

void Goleft::activate() {
    cam->set_position(kFirstPage);
}

void Goleft::update() {
    const host::Vec3 at = cam->position();
    if (same_place(at, kFirstPage)) {
        leftbutton->set_active(true);
        rightbutton->set_active(false);
    } else if (same_place(at, kMiddlePage)) {
        leftbutton->set_active(true);
        rightbutton->set_active(true);
    } else if (same_place(at, kLastPage)) {
        leftbutton->set_active(false);
        rightbutton->set_active(true);
    }
}

void Goleft::left() {
    cam->translate_self({-kPageStep, 0, 0});
}

void Goleft::right() {
    cam->translate_self({kPageStep, 0, 0});
}

}  // namespace game

HOST_REGISTER(game::Goleft);
