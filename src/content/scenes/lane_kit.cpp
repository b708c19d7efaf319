// lane_kit.cpp: the lane test scene, stripped to its templates. Building through the lane test
// scene's own builder keeps one description of a unit: whatever the lane test's units are, the
// kit's are too.
#include "content/scenes/lane_kit.h"

#include "content/scenes/scenes.h"

namespace content {

LaneTemplates build_lane_templates(host::Scene& scene) {
    build_lane_test(scene);
    // The starting units and the ground go at once: hidden now, so they never take part, and
    // removed at the end of the first frame.
    for (host::GameObject* o : scene.objects()) {
        if (o == scene.camera_object() || o->parent()) continue;
        o->set_active(false);
        scene.remove(*o);
    }
    return {scene.find_template("Guardian"), scene.find_template("Void")};
}

}  // namespace content
