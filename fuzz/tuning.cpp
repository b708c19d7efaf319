// tuning.cpp: libFuzzer target for the tuning-file loader. The input is the text of a tuning file,
// applied to a small scene whose template carries a field of every value form (numbers, flags,
// texts, vectors, colours, references, pictures, lists), and read for content numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/tuning/tuning.h"
#include "host/behaviour.h"
#include "host/engine.h"
#include "host/widgets.h"

namespace {

class FuzzUnit final : public host::Behaviour {
public:
    int32_t hp = 100;
    float speed = 1.5f;
    bool Fire = false;
    std::string label = "unit";
    host::Vec3 offset{1, 2, 3};
    host::Color tint;
    host::Ref<host::GameObject> target;
    std::vector<std::string> names;
    std::vector<int32_t> counts;
    std::vector<host::Ref<host::GameObject>> targets;
};
HOST_FIELDS(FuzzUnit, hp, speed, Fire, label, offset, tint, target, names, counts, targets);
HOST_REGISTER(FuzzUnit);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene& scene = engine.replace_scene();
    host::GameObject& unit = scene.create_template("Guardian");
    auto& fields = unit.add<FuzzUnit>();
    host::GameObject& bar = scene.create("HealthBar", &unit);
    bar.add<host::Slider>();
    bar.add<host::Image>();
    scene.create("Castle").add<FuzzUnit>();

    auto tuning = content::Tuning::parse(text, "fuzz.txt", engine.log());
    tuning.number("Guardian", "Motion", "attack_period", 0.6f, 0.05f);
    tuning.number("Guardian", "Motion", "reach", 1);
    tuning.apply(scene);
    tuning.complain("Guardian", "FuzzUnit", {"hp", "speed"}, "checked together");
    // Every problem was reported, each as one message.
    if (tuning.problems() != static_cast<int>(engine.log().warnings().size())) __builtin_trap();
    // A number that is not finite is refused, alone or inside a vector.
    if (!std::isfinite(fields.speed) || !std::isfinite(fields.offset.x) || !std::isfinite(fields.offset.y) ||
        !std::isfinite(fields.offset.z))
        __builtin_trap();
    engine.step();
    return 0;
}
