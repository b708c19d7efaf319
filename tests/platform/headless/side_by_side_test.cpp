// Engines side by side in one process: two battles played a frame of one, then a frame of the
// other, and a few battles each on a thread of its own, end exactly as each ends played alone,
// result, length and state hash alike. Each engine keeps its own objects, ids, class-level values,
// clocks and random source; anything two of them shared would show here as a battle that ends
// elsewhere (or, under ThreadSanitizer, as a race).
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "battle/flow/mana_regen.h"
#include "battle/flow/pause_menu.h"
#include "battle/flow/spawn_character.h"
#include "battle/flow/take_gift.h"
#include "battle/flow/timer.h"
#include "content/game_hash.h"
#include "host/engine.h"
#include "host/storage.h"

namespace {

struct Outcome {
    bool won = false;
    int frames = 0;
    uint64_t hash = 0;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << (o.won ? "won" : "lost") << " after " << o.frames << " frames, hash " << std::hex << o.hash
               << std::dec;
}

// A battle of `stage` as the team page leaves it (all four cards, the burst and the heal), past
// its opening dialogue, played by a player who presses the leftmost card the pool pays and each
// gift as soon as it is ready.
class Battle {
public:
    Battle(int32_t stage, uint64_t seed) {
        if (!program_.open(":memory:", problems_)) return;
        host::Engine& e = program_.engine();
        e.random().seed(seed);
        host::Storage& save = program_.storage();
        save.set_int("NumberOfStage", stage);
        const int32_t team[] = {4, 3, 1, 2};
        for (int k = 0; k < 4; ++k) save.set_int("No" + std::to_string(k + 1), team[k]);
        save.set_int("GiftNo1", 1);
        save.set_int("GiftNo2", 2);
        if (!e.load_scene_now("Battle")) return;
        e.step();
        host::Scene& scene = e.scene();
        if (host::GameObject* d = scene.find("Dialogue")) e.call_operation(*d, "Dialogue.SkipStory");
        menu_ = scene.find("PauseButton")->get<game::PauseMenu>();
        pool_ = scene.find("ManaGroup")->get<game::ManaRegen>();
        timer_ = scene.find_any("Timer")->get<game::Timer>();
        for (int k = 1; k <= 4; ++k) cards_.push_back(scene.find("CardSlot" + std::to_string(k)));
        for (int g = 1; g <= 2; ++g) gifts_.push_back(scene.find("GiftSlot" + std::to_string(g)));
    }
    bool ready() const { return menu_ && pool_ && timer_; }
    host::Engine& engine() { return program_.engine(); }

    bool over() const {
        return won() || menu_->BadEndMenuUI->active_self() || timer_->Lose->active_self() ||
               frames_ >= kMaxFrames;
    }
    void frame() {
        for (host::GameObject* card : cards_) {
            auto& slot = card->require<game::SpawnCharacter>();
            if (!slot.IsCooldown && !slot.CanSummon && pool_->mana >= slot.manacost) {
                engine().queue_press(*card);
                break;
            }
        }
        for (host::GameObject* gift : gifts_) {
            auto& g = gift->require<game::TakeGift>();
            if (!g.IsCooldown && !g.Canusegift) engine().queue_press(*gift);
        }
        engine().step();
        ++frames_;
    }
    Outcome outcome() { return {won(), frames_, content::game_state_hash(engine())}; }

private:
    static constexpr int kMaxFrames = 60 * 190;  // the level timer ends a battle at 180 s
    bool won() const { return menu_->EndmenuUI->active_self(); }

    std::ostringstream problems_;
    app::Game program_;
    game::PauseMenu* menu_ = nullptr;
    game::ManaRegen* pool_ = nullptr;
    game::Timer* timer_ = nullptr;
    std::vector<host::GameObject*> cards_, gifts_;
    int frames_ = 0;
};

Outcome alone(int32_t stage, uint64_t seed) {
    Battle b(stage, seed);
    EXPECT_TRUE(b.ready());
    if (!b.ready()) return {};
    while (!b.over()) b.frame();
    return b.outcome();
}

TEST(SideBySide, TwoBattlesPlayedFrameByFrameEndAsEachEndsAlone) {
    struct Side {
        int32_t stage;
        uint64_t seed;
    };
    // The first stage and the boss: one ends long before the other, which plays on alone.
    const Side sides[2] = {{1, 11}, {6, 12}};
    const Outcome single[2] = {alone(sides[0].stage, sides[0].seed), alone(sides[1].stage, sides[1].seed)};
    ASSERT_NE(single[0].hash, single[1].hash);
    EXPECT_NE(single[0].frames, single[1].frames);

    auto a = std::make_unique<Battle>(sides[0].stage, sides[0].seed);
    auto b = std::make_unique<Battle>(sides[1].stage, sides[1].seed);
    ASSERT_TRUE(a->ready() && b->ready());
    ASSERT_NE(a->engine().world().number(), b->engine().world().number());
    while (!a->over() || !b->over()) {
        if (!a->over()) a->frame();
        if (!b->over()) b->frame();
    }
    EXPECT_EQ(a->outcome(), single[0]) << "played alone it " << single[0];
    EXPECT_EQ(b->outcome(), single[1]) << "played alone it " << single[1];
}

// The same on threads, as the balance tool plays: each thread makes, plays and ends its own
// battle, all at the same time. The threads go first, so that they also meet at what the process
// makes once and shares (the tags' names, the interface texts, each class's registry entry).
TEST(SideBySide, BattlesOnThreadsEndAsEachEndsAlone) {
    const int32_t stages[] = {1, 3, 6, 1, 6, 2};
    std::vector<Outcome> threaded(std::size(stages));
    std::vector<std::thread> threads;
    for (size_t k = 0; k < std::size(stages); ++k)
        threads.emplace_back([&, k] { threaded[k] = alone(stages[k], 100 + k); });
    for (std::thread& t : threads) t.join();
    for (size_t k = 0; k < std::size(stages); ++k) {
        const Outcome single = alone(stages[k], 100 + k);
        EXPECT_EQ(threaded[k], single) << "stage " << stages[k] << ": played alone it " << single;
    }
}

}  // namespace
