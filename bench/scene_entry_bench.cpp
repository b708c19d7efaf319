// scene_entry_bench.cpp: the first frame of a scene as the player meets it: the scene is built,
// its first step runs and it is drawn. Drawn at 1688x780, a 844x390 phone at twice its CSS pixels
// (the page's cap on a 3x phone), with the software renderer.
//
//   build/bench/riftline-bench --benchmark_filter=SceneEntry
//
// The second argument is how the frame meets its pictures:
//   0  as screenshots do: every picture rasterised in the frame itself;
//   1  smooth entry with nothing made ahead: the frame makes rasters for a few milliseconds and
//      draws the rest from quarter-size stand-ins (a scene entered straight from another);
//   2  smooth entry after the scene before has shown for four seconds naming this scene as the
//      next one (as the loading scene names the battle and the hub, the title the story and the
//      story the name entry): its pictures and texts were made while that scene showed.
// Counters: build_ms (the scene built and stepped), draw_ms, rasters (made in the frame),
// sharp_after (the frames after it until every picture is drawn from its own raster) and
// worst_after_ms (the costliest of those frames, stepped and drawn).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "platform/sdl/renderer.h"

namespace {

constexpr int kWidth = 1688, kHeight = 780;
constexpr int kLoadingScene = 5;

void prepare_save(host::Storage& save) {
    save.set_int("NumberOfStage", 1);
    for (int k = 1; k <= 4; ++k) save.set_int("No" + std::to_string(k), k);
    save.set_int("GiftNo1", 1);
    save.set_int("GiftNo2", 2);
}

double ms_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

void BM_SceneEntry(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    double build = 0, draw = 0, rasters = 0, sharp_after = 0, worst_after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            host::MemoryStorage storage;
            prepare_save(storage);
            host::Engine engine(storage);
            content::register_scenes(engine);
            platform_sdl::Renderer renderer(sdl, engine.assets());
            renderer.set_software_target(surface);
            renderer.set_smooth_entry(mode != 0);
            engine.load_scene_now(kLoadingScene);
            engine.step();
            if (mode == 2) engine.expect_scene(scene);
            // Four seconds of the scene before (the loading scene stands in for any).
            for (int f = 0; f < 240; ++f) renderer.draw(engine);
            uint64_t before = renderer.pictures().rasterisations();
            state.ResumeTiming();
            auto t0 = std::chrono::steady_clock::now();
            engine.load_scene_now(scene);
            engine.step();
            build += ms_since(t0);
            auto t1 = std::chrono::steady_clock::now();
            renderer.draw(engine);
            SDL_RenderFlush(sdl);
            draw += ms_since(t1);
            state.PauseTiming();
            rasters += static_cast<double>(renderer.pictures().rasterisations() - before);
            // Frames until one spends no time on rasters: every picture then has its own.
            int frames = 0;
            double worst = 0;
            for (bool busy = true; busy && frames < 60; ++frames) {
                double before_frame = renderer.pictures().raster_seconds();
                auto t = std::chrono::steady_clock::now();
                engine.step();
                renderer.draw(engine);
                SDL_RenderFlush(sdl);
                worst = std::max(worst, ms_since(t));
                busy = renderer.pictures().raster_seconds() > before_frame;
            }
            sharp_after += frames - 1;
            worst_after += worst;
        }
        state.ResumeTiming();
    }
    using C = benchmark::Counter;
    state.counters["build_ms"] = C(build, C::kAvgIterations);
    state.counters["draw_ms"] = C(draw, C::kAvgIterations);
    state.counters["rasters"] = C(rasters, C::kAvgIterations);
    state.counters["sharp_after"] = C(sharp_after, C::kAvgIterations);
    state.counters["worst_after_ms"] = C(worst_after, C::kAvgIterations);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
// The battle and the hub are entered through the loading scene; the story and the name entry
// straight from the scene before, which names them; the title is the first scene, which nothing
// comes before.
BENCHMARK(BM_SceneEntry)
    ->ArgsProduct({{3, 1, 4, 9, 10}, {0, 1, 2}})
    ->ArgsProduct({{0}, {0, 1}})
    ->ArgNames({"scene", "mode"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
