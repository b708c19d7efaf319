// Tests of the game's state hash: besides the objects, it sees the saved game and the class-level
// values that outlive scene loads.
#include "content/game_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/class_values.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/state_hash.h"
#include "meta/coin.h"
#include "state/loading.h"

namespace {

// Checks that the game's state hash notices changes which the host's object hash cannot see. Each
// Game is a fresh storage and engine with scene 1 loaded and one frame run, so two of them start
// out equal. The test alters one value per Game and compares both hashes before and after.
struct Game {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    Game() {
        content::register_scenes(engine);
        engine.load_scene_now(1);
        engine.step();
    }
};

TEST(GameStateHash, SeesTheSaveAndTheValuesThatOutliveScenes) {
    const std::vector<std::pair<const char*, std::function<void(Game&)>>> changes = {
        {"a saved integer", [](Game& g) { g.storage.set_int("UnlockedStage", 2); }},
        {"a saved zero, which reads as absent", [](Game& g) { g.storage.set_int("No1", 0); }},
        {"a saved text", [](Game& g) { g.storage.set_text("Playernames", "Mira"); }},
        {"a loading flag", [](Game& g) { game::Loading::flags(g.engine.game()).ToGiftScene = true; }},
        {"the in-memory gold", [](Game& g) { game::Coin::totals(g.engine.game()).Gold = 1; }},
        {"the in-memory crystal", [](Game& g) { game::Coin::totals(g.engine.game()).Crystal = 1; }},
    };
    Game plain;
    const uint64_t untouched = content::game_state_hash(plain.engine);
    for (auto& [what, change] : changes) {
        Game changed;
        // A new game must first match the baseline, or a later difference would prove nothing. It
        // also shows that values set in earlier rounds did not leak into this one.
        ASSERT_EQ(content::game_state_hash(changed.engine), untouched);
        const uint64_t objects = host::state_hash(changed.engine);
        // No frame runs after the change, so no object can react to it.
        change(changed);
        EXPECT_EQ(host::state_hash(changed.engine), objects) << what << ": no object changed";
        EXPECT_NE(content::game_state_hash(changed.engine), untouched) << what;
    }
}

}  // namespace
