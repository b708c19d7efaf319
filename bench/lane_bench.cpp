// lane_bench.cpp: the cost of one frame of a lane battle, the whole host included (physics, rays,
// behaviours, animation clips, routines, removals). N Guardian and N Void units, made from the lane
// test scene's templates, stand in pairs along one long lane: each pair walks together and
// fights, and no pair is within ray or sensor reach of another, so every area meets only a handful
// of others and the cost should grow with N, not N².
//
// The units are given hit points that last far beyond any run, so every pair keeps fighting for
// as long as it is measured: each strike still runs the sensors' trigger handlers, the element
// rule, the hit effect, the damage number with its drift and fade routine, and their removal.
//
//   build/bench/riftline-bench --benchmark_filter=LaneFrame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/hp_slider.h"
#include "content/scenes/lane_kit.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/sound.h"
#include "host/storage.h"

namespace {

using host::GameObject;
using host::Vec3;

constexpr int32_t kEndlessHp = 2'000'000'000;  // tens of millions of hits
constexpr float kPairSpacing = 8;              // world units between pair centres: well past every reach
// Each unit starts between kStartGap and kStartGap + kGapSpread from its pair's centre, so that
// the pairs meet at different times and strike out of step, as in a real battle, rather than all
// in the same frame.
constexpr float kStartGap = 1.5f;
constexpr float kGapSpread = 0.9f;  // at the units' closing speed, about one attack period
// Four seconds: every pair has met, and the damage numbers (two seconds each) have reached their
// steady count.
constexpr int kWarmupFrames = 240;

GameObject* child_named(GameObject& root, std::string_view name) {
    for (host::ObjectId id : root.children())
        if (GameObject* c = host::resolve(id); c && c->name() == name) return c;
    return nullptr;
}

// One lane battle, built once per N and stepped on across the benchmark's runs: it is in its
// steady state from the warm-up on.
struct LaneBattle {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    int pairs = 0;
    std::string problem;  // set when the scene did not come out as the benchmark needs

    explicit LaneBattle(int n) : pairs(n) {
        host::Scene& scene = engine.replace_scene("LaneBench");
        content::LaneTemplates t = content::build_lane_templates(scene);
        if (!t.guardian || !t.void_unit) {
            problem = "the lane test scene has no Guardian or Void template";
            return;
        }
        t.guardian->require<game::Character1>().hp = kEndlessHp;
        t.void_unit->require<game::Character2>().hp = kEndlessHp;
        for (GameObject* unit : {t.guardian, t.void_unit})
            if (GameObject* bar = child_named(*unit, "HealthBar"))
                if (auto* hp = bar->get<game::HpSlider>()) hp->health = kEndlessHp;

        for (int i = 0; i < n; ++i) {
            const float centre = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * kPairSpacing;
            const float gap = kStartGap + kGapSpread * static_cast<float>(i % 17) / 16;
            scene.instantiate(*t.void_unit, {centre - gap, 0, 0}, {0, 0, 0});
            scene.instantiate(*t.guardian, {centre + gap, 0, 0}, {0, 180, 0});
        }
        for (int f = 0; f < kWarmupFrames; ++f) engine.step();
        if (!engine.log().warnings().empty()) problem = engine.log().warnings().front();
    }

    // Strikes so far: every sensor's sound source plays once per hit.
    int64_t strikes() {
        int64_t n = 0;
        engine.scene().for_each_object([&](GameObject& o) {
            if (o.tag == "SensorAttack" || o.tag == "SensorAttackvoid")
                if (auto* s = o.get<host::SoundSource>()) n += s->plays;
        });
        return n;
    }
};

// The battle being measured, one at a time. Kept alive until bench_main.cpp lets it go, after the
// last run and while everything its engine uses still stands.
std::unique_ptr<LaneBattle> current_battle;

LaneBattle& battle_of(int pairs) {
    if (!current_battle || current_battle->pairs != pairs) {
        current_battle.reset();
        current_battle = std::make_unique<LaneBattle>(pairs);
    }
    return *current_battle;
}

void BM_LaneFrame(benchmark::State& state) {
    const int pairs = static_cast<int>(state.range(0));
    LaneBattle& b = battle_of(pairs);
    if (!b.problem.empty()) {
        state.SkipWithError(b.problem.c_str());
        return;
    }
    const int64_t strikes_before = b.strikes();
    host::Engine::StepTimes steps;
    b.engine.set_step_times(&steps);
    for (auto _ : state) b.engine.step();
    b.engine.set_step_times(nullptr);
    const int64_t strikes = b.strikes() - strikes_before;

    const double units = 2.0 * pairs;
    state.SetComplexityN(pairs);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2 * pairs);
    state.counters["units"] = units;
    state.counters["objects"] = static_cast<double>(b.engine.scene().objects().size());
    state.counters["areas"] = static_cast<double>(b.engine.area_count());
    // Strikes per unit per second of game time: about 1 / attack period while every pair fights.
    state.counters["strikes/unit/s"] = static_cast<double>(strikes) / units /
                                       (static_cast<double>(state.iterations()) * host::Clock::kFixedStep);
    // Where a frame goes, in microseconds a frame.
    auto per_frame = [&](double seconds) {
        return seconds * 1e6 / static_cast<double>(std::max<uint64_t>(steps.frames, 1));
    };
    state.counters["physics_us"] = per_frame(steps.physics);
    state.counters["update_us"] = per_frame(steps.update);
    state.counters["anim_us"] = per_frame(steps.animation);
    state.counters["other_us"] = per_frame(steps.activation + steps.routines + steps.removals);
    if (!b.engine.log().warnings().empty()) state.SkipWithError(b.engine.log().warnings().front().c_str());
}

// 30 a side is a typical battle; the rest show the growth.
BENCHMARK(BM_LaneFrame)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

// The same frame a fixed number of times, for scripts/frame-misses: two runs that differ only in
// their count of frames tell what those frames cost, apart from building the battle.
BENCHMARK(BM_LaneFrame)->Name("LaneFrameCounted")->Arg(1000)->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaneFrame)->Name("LaneFrameCounted")->Arg(1000)->Iterations(65)->Unit(benchmark::kMicrosecond);

}  // namespace

void release_lane_battle() {
    current_battle.reset();
}
