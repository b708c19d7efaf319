// harness.cpp: libFuzzer target for running scenario scripts. The input is a script run against a
// small scene with a field of every value form, widgets, a text field, an animator and tags: a
// line that cannot run must stop the run with a message, never crash. Scripts that ask for many
// frames are skipped (they are slow, not wrong).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

#include "host/animator.h"
#include "host/behaviour.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/sound.h"
#include "host/text_input.h"
#include "host/widgets.h"
#include "platform/headless/harness.h"
#include "platform/headless/script.h"

namespace {

using namespace host;

class FuzzProbe final : public Behaviour {
public:
    int32_t hp = 10;
    float speed = 1.5f;
    bool ready = false;
    std::string label = "say \"hi\"";
    Ref<GameObject> target;
    Vec3 offset{1, 2.5f, -3};
    Color tint{1, 2, 3, 4};
    std::vector<int32_t> list{1, 2};
    std::vector<Ref<GameObject>> targets;
    Picture face;
    int32_t touches = 0;

    void update() override {
        if (ready) target->set_active(true);  // a set-up error when the script empties the reference
        // A ray from wherever the script put the object, as far as its speed says.
        engine().raycast(object().position(), {-1, 0, 0}, speed);
    }
    void touched() override { touches = touches == std::numeric_limits<int32_t>::max() ? 0 : touches + 1; }
    void Heal() { hp = hp > std::numeric_limits<int32_t>::max() - 5 ? hp : hp + 5; }
    void Hide() { scene().remove(object()); }
};
HOST_FIELDS(FuzzProbe, hp, speed, ready, label, target, offset, tint, list, targets, face, touches);
HOST_OPERATIONS(FuzzProbe, Heal, Hide);
HOST_REGISTER(FuzzProbe);

constexpr long long kMaxFrames = 60;

// Scripts whose frames add up to more than kMaxFrames are skipped.
bool quick(std::string_view text) {
    std::vector<platform_headless::Command> commands;
    platform_headless::ScriptError error;
    if (!platform_headless::parse_script(text, commands, error)) return true;  // refused before running
    long long frames = 0;
    for (const auto& c : commands) {
        long long n = 0;
        double seconds = 0;
        if (c.name == "frames" && platform_headless::parse_count(c.args[0].text, n))
            frames += std::min(n, kMaxFrames + 1);
        else if (c.name == "wait" && platform_headless::parse_number(c.args[0].text, seconds))
            frames += std::min(platform_headless::frames_for_seconds(seconds), kMaxFrames + 1);
        else if (c.name == "press" || c.name == "touch" || c.name == "tap" || c.name == "type" ||
                 c.name == "erase" || c.name == "load")
            frames += 1;  // one frame each
        if (frames > kMaxFrames) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!quick(text)) return -1;  // not kept in the corpus
    MemoryStorage storage;
    Engine engine{storage};
    Scene& s = engine.replace_scene("Arena", 7);
    s.create("Plain");
    GameObject& hero = s.create("Hero");
    hero.tag = "Guardian";
    auto& probe = hero.add<FuzzProbe>();
    auto& anim = hero.add<Animator>();
    anim.set_float("speed", 0.5f);
    anim.set_bool("attack", false);
    s.create("Child", &hero).transform().position = {1, 1, 0};
    hero.add<Area>();
    hero.add<SoundSource>();
    GameObject& foe = s.create("Foe");
    foe.add<Area>().size = {2, 2, 0};
    foe.tag = "Void";
    foe.add<FuzzProbe>();
    probe.target = foe;
    probe.targets = {foe, hero};
    GameObject& hidden = s.create("Hidden");
    hidden.add<Text>().text = "hidden";
    hidden.set_active(false);
    GameObject& button = s.create("OkButton");
    button.add<Widget>().size = {200, 100, 0};
    button.add<Image>();
    button.add<Button>().bind(hero, "FuzzProbe.Heal");
    GameObject& field = s.create("NameBox");
    field.add<Widget>().size = {400, 80, 0};
    field.add<Text>().text = "ชื่อ";
    field.add<TextField>();
    s.create("Bar").add<Slider>();
    s.create_template("Template").add<FuzzProbe>();

    std::ostringstream out, err;
    int status = platform_headless::run_script(engine, text, "fuzz.txt", out, err);
    // RIFTLINE_FUZZ_SHOW=1 prints what a run said, for checking what a seed reaches.
    if (std::getenv("RIFTLINE_FUZZ_SHOW")) std::cerr << out.str() << err.str() << "status " << status << "\n";
    return 0;
}
