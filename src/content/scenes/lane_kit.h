// lane_kit.h: the lane test scene's Guardian and Void templates, for code that places its own
// units on a lane (the lane benchmark). Depends on the lane test scene's builder (lane_test.cpp).
#pragma once

#include "host/scene.h"

namespace content {

struct LaneTemplates {
    host::GameObject* guardian = nullptr;   // tag "Guardian", faces +x; turn it {0, 180, 0} to face left
    host::GameObject* void_unit = nullptr;  // tag "Void", faces +x
};

// Builds the lane test scene's templates (units, damage numbers, markers, effects, tuned from the
// lane tuning file) into `scene`, without its starting units or ground: the running scene keeps
// only its camera. Returns the two unit templates; null ones mean the lane test scene changed
// shape.
LaneTemplates build_lane_templates(host::Scene& scene);

}  // namespace content
