// render_bench.cpp: drawing one busy battle frame (60 units, 20 floating numbers, the whole battle
// interface) at 1920x1080, with the software renderer and, where the machine has one, an
// accelerated renderer on a hidden window; and the cost of the first frame, when every picture
// is rasterised for the first time.
//
//   build/bench/riftline-bench --benchmark_filter='BattleFrame|FirstFrame'
//   RIFTLINE_BENCH_PNG=/tmp/frame.png build/bench/riftline-bench --benchmark_filter=BattleFrameSoftware
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/spawn_character.h"
#include "battle/lane/castle.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/my_castle.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "content/scenes/scenes.h"
#include "host/behaviour.h"
#include "host/engine.h"
#include "meta/stage_management.h"
#include "platform/sdl/renderer.h"

namespace {

constexpr int32_t kSturdy = 1'000'000;  // hit points no unit loses within the set-up
constexpr size_t kNumbers = 20;         // floating damage numbers in the frame

// Whether the object is a floating damage number still shown.
bool shown_number(const host::GameObject& o) {
    return o.active() && (o.get<game::ShowDamage>() || o.get<game::ShowDamage2>());
}

// A battle with its dialogue skipped and both sides' units spread along the lane.
struct BusyBattle {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    BusyBattle() {
        storage.set_int("NumberOfStage", 1);
        for (int k = 1; k <= 4; ++k) storage.set_int("No" + std::to_string(k), k);
        storage.set_int("GiftNo1", 1);
        storage.set_int("GiftNo2", 2);
        content::register_scenes(engine);
        engine.load_scene_now(3);
        engine.step();
        host::Scene& s = engine.scene();
        s.for_each_object([&](host::GameObject& o) {
            if (o.get<host::Behaviour>() && engine.call_operation(o, "Dialogue.SkipStory")) return;
        });
        auto* cards = s.find("CardSlot1") ? s.find("CardSlot1")->get<game::SpawnCharacter>() : nullptr;
        auto* stage = s.find("StageManager") ? s.find("StageManager")->get<game::StageManagement>() : nullptr;
        if (!cards || !stage || stage->ListEnemy.empty()) return;
        // Thirty Guardians bring the enemy castle down within the set-up frames, and the frame
        // would then be the victory panel over a stopped battle: both castles hold out here.
        if (auto* castle = s.find("EnemyCastle") ? s.find("EnemyCastle")->get<game::Castle>() : nullptr)
            castle->hp = 1000000;
        if (auto* castle = s.find("PlayerCastle") ? s.find("PlayerCastle")->get<game::MyCastle>() : nullptr)
            castle->hp = 1000000;
        host::GameObject* guardians[] = {cards->Skull.object(), cards->Zet.object(), cards->Novil.object(),
                                         cards->Alexis.object()};
        // Sixty units, none of which falls while the frame is set up.
        for (int i = 0; i < 30; ++i) {
            if (host::GameObject* g = guardians[i % 4]) {
                host::GameObject& unit = s.instantiate(*g, {-6.0f + 0.4f * i, -1.6f, 0}, {0, 180, 0});
                if (auto* c = unit.get<game::Character1>()) c->hp = kSturdy;
            }
            if (host::GameObject* v = stage->ListEnemy[i % 4].object()) {
                host::GameObject& unit = s.instantiate(*v, {-7.0f + 0.4f * i, -1.6f, 0}, {0, 0, 0});
                if (auto* c = unit.get<game::Character2>()) c->hp = kSturdy;
            }
        }
        // Let them meet and strike so that damage numbers float; then keep the newest twenty.
        // Packed this close, each strike of a unit lands on several others, and after a second
        // and a half some two hundred numbers are afloat, ten times as many as a battle shows.
        for (int f = 0; f < 90; ++f) engine.step();
        std::vector<host::GameObject*> numbers;
        s.for_each_object([&](host::GameObject& o) {
            if (shown_number(o)) numbers.push_back(&o);
        });
        for (size_t i = 0; i + kNumbers < numbers.size(); ++i) numbers[i]->set_active(false);
    }
};

void draw_frames(benchmark::State& state, SDL_Renderer* sdl, SDL_Surface* software_target = nullptr) {
    BusyBattle battle;
    platform_sdl::Renderer renderer(sdl, battle.engine.assets());
    renderer.set_software_target(software_target);
    renderer.draw(battle.engine);  // the first draw rasterises every picture
    uint64_t before = renderer.pictures().rasterisations();
    uint64_t texts_before = renderer.text().stats().renders;
    for (auto _ : state) {
        renderer.draw(battle.engine);
        SDL_RenderFlush(sdl);
    }
    state.counters["rasters_per_frame"] =
        benchmark::Counter(static_cast<double>(renderer.pictures().rasterisations() - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["text_renders_per_frame"] =
        benchmark::Counter(static_cast<double>(renderer.text().stats().renders - texts_before),
                           benchmark::Counter::kAvgIterations);
    // 1 while the battle runs (not stopped by a panel or the end of the battle).
    state.counters["running"] = battle.engine.time_scale() > 0 ? 1 : 0;
    state.counters["guardians"] = static_cast<double>(battle.engine.scene().count_with_tag("Guardian"));
    state.counters["voids"] = static_cast<double>(battle.engine.scene().count_with_tag("Void"));
    size_t numbers = 0;
    battle.engine.scene().for_each_object([&](host::GameObject& o) {
        if (shown_number(o)) ++numbers;
    });
    state.counters["numbers"] = static_cast<double>(numbers);
}

void BM_BattleFrameSoftware(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    draw_frames(state, sdl, surface);
    // RIFTLINE_BENCH_PNG=PATH keeps the measured frame, to look at.
    if (const char* path = std::getenv("RIFTLINE_BENCH_PNG")) IMG_SavePNG(surface, path);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BattleFrameSoftware)->Unit(benchmark::kMillisecond);

// An accelerated renderer needs a display or an offscreen GL (Mesa's EGL with llvmpipe, a GL
// drawn by the processor, serves headless); without either it is skipped. The software cases
// start video on the dummy driver, which has no GL: video starts anew on the default driver.
void BM_BattleFrameAccelerated(benchmark::State& state) {
    while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl) {
        state.SkipWithError("no accelerated renderer here");
        if (window) SDL_DestroyWindow(window);
        for (auto _ : state) {
        }
        return;
    }
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1920, 1080);
    SDL_SetRenderTarget(sdl, target);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    state.SetLabel(std::string(info.name) + " on " + SDL_GetCurrentVideoDriver());
    draw_frames(state, sdl);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_BattleFrameAccelerated)->Unit(benchmark::kMillisecond);

// From nothing to the first frame the player sees (the title menu): building the scene, opening the
// fonts and rasterising every picture.
void BM_FirstFrame(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        {
            host::MemoryStorage storage;
            host::Engine engine(storage);
            content::register_scenes(engine);
            engine.load_scene_now(0);
            engine.step();
            platform_sdl::Renderer renderer(sdl, engine.assets());
            renderer.set_software_target(surface);
            renderer.draw(engine);
        }
        SDL_DestroyRenderer(sdl);
    }
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
