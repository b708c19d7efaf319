// battle_bench.cpp: the cost of a whole battle in the battle scene (scene 3), headless, from its
// first frame to its time-out three minutes of game time later, with a bot playing: every card
// pressed as soon as the mana allows and each gift whenever it is ready, against the waves of the
// stage. Both castles are given hit points that outlast the battle, so that it always runs its
// full three minutes with both sides fighting at the gates: the frames of a battle that ends early
// stand still and would flatter the figure. Everything of the scene runs: dialogue skipped, card
// bar, mana, spawners, units, sensors, damage numbers, effects, timer, widgets (not drawn).
//
//   build/bench/riftline-bench --benchmark_filter=Battle
// The counter "x_realtime" is how many times faster than real time the battle runs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/flow/mana_regen.h"
#include "battle/flow/spawn_character.h"
#include "battle/flow/take_gift.h"
#include "battle/lane/castle.h"
#include "battle/lane/my_castle.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/storage.h"
#include "platform/headless/balance_player.h"

namespace {

constexpr int32_t kEndlessHp = 2'000'000'000;
constexpr double kBattleSeconds = 180;

// Plays one battle of `stage` to its time-out; returns the frames run.
int play_battle(int32_t stage) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    content::register_scenes(engine);
    storage.set_int("NumberOfStage", stage);
    const int32_t team[] = {1, 2, 3, 4, 4};
    for (int k = 0; k < 5; ++k) storage.set_int("No" + std::to_string(k + 1), team[k]);
    storage.set_int("GiftNo1", 1);
    storage.set_int("GiftNo2", 2);
    if (!engine.load_scene_now(3)) return 0;
    engine.step();
    host::Scene& scene = engine.scene();
    if (host::GameObject* d = scene.find("Dialogue")) engine.call_operation(*d, "Dialogue.SkipStory");
    scene.find_with_tag("Castle")->require<game::Castle>().hp = kEndlessHp;
    scene.find_with_tag("MyCastle")->require<game::MyCastle>().hp = kEndlessHp;
    auto& pool = scene.find("ManaGroup")->require<game::ManaRegen>();
    std::vector<host::GameObject*> cards, gifts;
    for (int k = 1; k <= 5; ++k) cards.push_back(scene.find("CardSlot" + std::to_string(k)));
    for (int g = 1; g <= 2; ++g) gifts.push_back(scene.find("GiftSlot" + std::to_string(g)));

    size_t next = 0;
    int frames = 1;
    const double start = engine.clock().game_time;
    while (engine.clock().game_time - start < kBattleSeconds && engine.time_scale() > 0) {
        auto& card = cards[next]->require<game::SpawnCharacter>();
        if (!card.IsCooldown && !card.CanSummon && pool.mana >= card.manacost) {
            engine.queue_press(*cards[next]);
            next = (next + 1) % cards.size();
        }
        for (host::GameObject* g : gifts) {
            auto& gift = g->require<game::TakeGift>();
            if (!gift.IsCooldown && !gift.Canusegift) engine.queue_press(*g);
        }
        engine.step();
        ++frames;
    }
    return frames;
}

void BM_BattleThreeMinutes(benchmark::State& state) {
    const auto stage = static_cast<int32_t>(state.range(0));
    int frames = 0;
    for (auto _ : state) {
        frames = play_battle(stage);
        benchmark::DoNotOptimize(frames);
    }
    // The time-out comes half a second before the three minutes are out.
    if (frames < (kBattleSeconds - 1) * 60) state.SkipWithError("the battle did not run its three minutes");
    state.counters["frames"] = frames;
    state.counters["x_realtime"] = benchmark::Counter(
        kBattleSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleThreeMinutes)->Arg(1)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// One battle of the balance tool (riftline --balance) as it plays it: the counter-picker, who
// looks along the lane for the Void unit in front every frame, from the team it works out (one
// battle scene built for that) to the end of the battle. The tool plays 720 of these; "game_s" is
// the battle's length, and the tool's full run costs about 720 times this over the cores.
void BM_BalanceBattle(benchmark::State& state) {
    const auto stage = static_cast<int32_t>(state.range(0));
    platform_headless::BattleOutcome outcome;
    for (auto _ : state) {
        outcome =
            platform_headless::play_balance_battle(stage, platform_headless::BalancePlayer::counter, 0, 1);
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["game_s"] = outcome.seconds;
    state.counters["x_realtime"] = benchmark::Counter(
        outcome.seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BalanceBattle)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
