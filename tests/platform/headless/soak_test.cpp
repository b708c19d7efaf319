// The soak test: the monkey plays every scene for hours of simulated time (two by default; set
// RIFTLINE_SOAK_HOURS to change it) and the game must neither fail nor grow. Most of that time it
// plays battles as a player does, on every stage in turn, so that units are made, fight and die
// by the thousand: a leak in what a battle does over and over shows there, where the other scenes
// mostly stand still. After a warm-up, the objects alive in the object table stay under a bound,
// and the heap in use and the process's resident memory stay within a margin of the most they
// reached during the warm-up. Every key the game writes to its save is one of those the save's
// list (state/saved_keys.h) names: the recordings keep the save by that list.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "content/scenes/scenes.h"
#include "host/asan.h"
#include "host/engine.h"
#include "host/object.h"
#include "host/storage.h"
#include "monkey.h"
#include "state/saved_keys.h"
#include "state/scene_ids.h"

#if defined(RIFTLINE_ASAN)
// From the sanitizer runtime (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(RIFTLINE_MIMALLOC)
#include <mimalloc.h>
#else
#include <malloc.h>
#endif

namespace {

double soak_hours() {
    if (const char* v = std::getenv("RIFTLINE_SOAK_HOURS")) {
        char* end = nullptr;
        double h = std::strtod(v, &end);
        if (end != v && *end == '\0' && h > 0) return h;
        ADD_FAILURE() << "RIFTLINE_SOAK_HOURS expects a number of hours above 0, got \"" << v << "\"";
    }
    return 2.0;
}

// Resident memory of this process, in bytes.
size_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Heap bytes in use (freed blocks not counted, also those an address sanitizer keeps aside), asked
// of the allocator the program runs on: the C library's mallinfo2 sees nothing of mimalloc's heap.
// Under mimalloc the blocks in use are counted page by page in this thread's heap, where the game
// allocates (it runs on one thread).
size_t heap_bytes() {
#if defined(RIFTLINE_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(RIFTLINE_MIMALLOC)
    size_t used = 0;
    mi_heap_visit_blocks(
        mi_heap_get_default(), false,
        [](const mi_heap_t*, const mi_heap_area_t* area, void* block, size_t, void* sum) {
            if (!block) *static_cast<size_t*>(sum) += area->used * area->full_block_size;
            return true;
        },
        &used);
    return used;
#else
    return mallinfo2().uordblks;
#endif
}

constexpr double kMiB = 1024.0 * 1024.0;

// A save in memory that notes every key written to it.
class WatchedSave final : public host::Storage {
public:
    std::set<std::string> written;

    void set_int(const std::string& key, int32_t value) override {
        written.insert(key);
        save_.set_int(key, value);
    }
    int32_t get_int(const std::string& key) override { return save_.get_int(key); }
    void set_text(const std::string& key, const std::string& value) override {
        written.insert(key);
        save_.set_text(key, value);
    }
    std::string get_text(const std::string& key) override { return save_.get_text(key); }
    void delete_key(const std::string& key) override { save_.delete_key(key); }
    void delete_all() override { save_.delete_all(); }
    std::optional<Value> lookup(const std::string& key) override { return save_.lookup(key); }

private:
    host::MemoryStorage save_;
};

// Before each battle the save holds what the team scene leaves there: the next stage of six in
// turn, all four cards and two gifts (a battle's way out clears them again).
void choose_team(host::Storage& save, int32_t stage) {
    constexpr int32_t kGifts[][2] = {{1, 2}, {3, 4}, {7, 8}, {9, 10}};
    save.set_int("NumberOfStage", stage);
    for (int32_t k = 1; k <= 4; ++k) save.set_int("No" + std::to_string(k), k);
    save.set_int("GiftNo1", kGifts[stage % 4][0]);
    save.set_int("GiftNo2", kGifts[stage % 4][1]);
}

// How far resident memory may grow after the warm-up. Under the address sanitizer freed blocks
// wait in its quarantine (256 MiB unless ASAN_OPTIONS says otherwise) and stay resident, and once
// out of it they are kept for blocks of their own size only: resident memory climbs for the first
// hour and levels off at up to about twice the quarantine above the start, with the heap in use
// flat all along. The margin there holds that; the heap in use is the sharp measure in that build.
#ifdef RIFTLINE_ASAN
constexpr size_t kResidentMargin = static_cast<size_t>((2 * 256 + 96) * kMiB);
#else
constexpr size_t kResidentMargin = static_cast<size_t>(64 * kMiB);
#endif

TEST(Soak, TheMonkeyPlaysEverySceneForHoursWithoutGrowing) {
    const double hours = soak_hours();
    const uint64_t frames = static_cast<uint64_t>(hours * 3600 * 60);
    const uint64_t warm_up = std::max<uint64_t>(frames / 10, 10 * 60 * 60);  // at least 10 minutes
    const uint64_t sample_every = 60 * 60;                                   // a simulated minute
    const uint64_t show_every = 5 * 60 * 60;  // the timeline printed shows every fifth sample

    WatchedSave storage;
    host::Engine engine(storage);
    content::register_scenes(engine);
    engine.random().seed(20261223);
    ASSERT_TRUE(engine.load_scene_now(0));
    // Three battles after every other scene: the battle has three quarters of the visits and,
    // played through, holds on to much of the rest of their time. A jump every 3 simulated
    // minutes, or more often in a short run, so that every scene comes round at least twice.
    const std::vector<std::string> visits = monkey::battle_visit_order(3);
    const uint64_t jump_every = std::min<uint64_t>(3 * 60 * 60, frames / (2 * visits.size() + 1));
    monkey::Monkey player(engine, 7, jump_every);
    player.visits = visits;
    player.battle_play = 0.9;
    int32_t stage = 0;
    player.force_load = [&](const std::string& scene) {
        engine.set_time_scale(1);
        if (scene == monkey::battle_scene()) choose_team(storage, stage++ % 6 + 1);
        monkey::load(engine, scene);
    };
    // The units made: the Guardian and Void units on the lane that were not there the frame before
    // (a unit lives for seconds). Only the two frames' lists are kept, so that the count itself
    // does not grow the heap it watches.
    const host::Tag guardian("Guardian"), void_unit("Void");
    uint64_t units = 0;
    std::vector<host::ObjectId> on_lane, before;
    uint64_t running_battle = 0;  // frames of a battle with its time running

    const auto started = std::chrono::steady_clock::now();
    size_t base_objects = 0, base_heap = 0, base_rss = 0;
    size_t peak_objects = 0, peak_heap = 0, peak_rss = 0;
    std::map<std::string, uint64_t> frames_in;  // frames spent in each scene
    std::string timeline;
    for (uint64_t f = 1; f <= frames; ++f) {
        player.step();
        frames_in[engine.scene().name()]++;
        if (engine.scene().index() == game::scenes::kBattle && engine.time_scale() > 0) {
            ++running_battle;
            before.swap(on_lane);
            on_lane.clear();
            engine.scene().for_each_object([&](host::GameObject& o) {
                if (o.tag == guardian || o.tag == void_unit) on_lane.push_back(o.id());
            });
            std::sort(on_lane.begin(), on_lane.end());
            for (host::ObjectId id : on_lane) units += !std::binary_search(before.begin(), before.end(), id);
        }
        if (std::getenv("SOAK_TRACE")) {
            static std::string last;
            std::string now = engine.scene().name() + " ts " + std::to_string(engine.time_scale());
            if (now != last) std::printf("%llu %s\n", (unsigned long long)f, now.c_str()), last = now;
        }
        if (f % sample_every && f != warm_up) continue;
        size_t objects = engine.world().objects().live_count(), heap = heap_bytes(), rss = resident_bytes();
        if (f % show_every == 0 || f == warm_up) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "  %6.1f min  %-12s  %5zu objects  heap %7.2f MiB  rss %7.2f MiB\n", f / 3600.0,
                          engine.scene().name().c_str(), objects, heap / kMiB, rss / kMiB);
            timeline += line;
        }
        // What the warm-up reached at its most, battles included, is the base.
        if (f <= warm_up) {
            base_objects = std::max(base_objects, objects);
            base_heap = std::max(base_heap, heap);
            base_rss = std::max(base_rss, rss);
            continue;
        }
        peak_objects = std::max(peak_objects, objects);
        peak_heap = std::max(peak_heap, heap);
        peak_rss = std::max(peak_rss, rss);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const monkey::Counts& c = player.counts;
    std::string scenes;
    for (auto& [name, n] : frames_in) scenes += " " + name + " " + std::to_string(n * 100 / frames) + "%";
    std::printf(
        "soak: %.2f simulated hours (%llu frames) in %.1f s of wall time\n"
        "soak: %llu inputs: %llu presses, %llu touches, %llu taps on widgets and objects, %llu taps "
        "anywhere, %llu hold changes, %llu slider drags, %llu typed, %llu keys, %llu focus changes, %llu "
        "forced scene "
        "changes, %llu quits asked\n"
        "soak: time per scene:%s; in a running battle %llu%%\n"
        "soak: the battles: %llu presses that got one going again, %llu cards, %llu gifts pressed, %llu "
        "units made\n"
        "soak: the warm-up's peak, then the rest's: objects %zu -> %zu, heap %.2f -> %.2f MiB, rss %.2f -> "
        "%.2f MiB\n%s",
        hours, static_cast<unsigned long long>(frames), wall, (unsigned long long)c.inputs,
        (unsigned long long)c.presses, (unsigned long long)c.touches, (unsigned long long)c.widget_taps,
        (unsigned long long)c.random_taps, (unsigned long long)c.holds, (unsigned long long)c.slides,
        (unsigned long long)c.typing, (unsigned long long)c.keys, (unsigned long long)c.focus_changes,
        (unsigned long long)c.forced_loads, (unsigned long long)c.quits, scenes.c_str(),
        (unsigned long long)(running_battle * 100 / frames), (unsigned long long)c.battle_goes_on,
        (unsigned long long)c.cards, (unsigned long long)c.gifts, (unsigned long long)units, base_objects,
        peak_objects, base_heap / kMiB, peak_heap / kMiB, base_rss / kMiB, peak_rss / kMiB, timeline.c_str());

    // Every scene had its time.
    for (const content::SceneRow& row : content::scene_catalogue())
        EXPECT_GT(frames_in[row.name], 0u) << "the monkey never reached " << row.name;
    EXPECT_GT(c.presses + c.widget_taps, frames / 20) << "the monkey hardly touched the game";
    // Most of the time in battles that run, and units made by the hundred each hour (about 600 are).
    EXPECT_GT(running_battle, frames / 2) << "the battles hardly ran";
    EXPECT_GT(units, static_cast<uint64_t>(hours * 400)) << "the battles made few units";
    // Bounded: a battle with both armies out holds some hundreds of objects; a leak grows past any
    // bound over hours.
    EXPECT_LT(peak_objects, 2000u);
    // Flat: after the warm-up the heap in use stays within a few tenths of a MiB of the warm-up's
    // peak. 2 MiB is several times that, and less than 128 bytes lost at each of the 18,000
    // template copies two hours of battles make, or a kilobyte at each of the thousands of scene
    // loads. Resident memory has a wider margin (see kResidentMargin).
    EXPECT_LT(peak_heap, base_heap + static_cast<size_t>(2 * kMiB));
    EXPECT_LT(peak_rss, base_rss + kResidentMargin);
    for (const std::string& key : storage.written)
        EXPECT_NE(std::find(game::kSavedKeys.begin(), game::kSavedKeys.end(), key), game::kSavedKeys.end())
            << "the game stored \"" << key << "\", which state/saved_keys.h does not list";
    EXPECT_GE(storage.written.size(), 10u) << "the game hardly wrote its save";
    for (const std::string& w : engine.log().warnings())
        EXPECT_EQ(w.find("unexpected error"), std::string::npos) << w;
}

}  // namespace
