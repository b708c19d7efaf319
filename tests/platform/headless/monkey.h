// monkey.h: a player who presses, touches, taps, holds, drags and types at random (from a seed),
// for the soak test and the replay tests. It favours what is on screen: most taps land on a
// widget or a touchable object of the running scene, a few anywhere. Every few simulated minutes
// it also jumps to another scene of the list it visits, so that every scene gets its share. In a
// battle it can also play as a player does (see `battle_play`), so that the battle runs.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "battle/flow/pause_menu.h"
#include "content/class_values.h"
#include "content/scenes/scenes.h"
#include "host/behaviour.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/widgets.h"
#include "state/scene_ids.h"

namespace monkey {

inline std::string battle_scene() {
    for (const content::SceneRow& row : content::scene_catalogue())
        if (row.index == game::scenes::kBattle) return row.name;
    return {};
}

// The scenes the monkey visits, by name: every scene of the catalogue in turn, and the battle,
// where most of the game happens, again after every fourth.
inline std::vector<std::string> visit_order() {
    std::vector<std::string> order;
    for (const content::SceneRow& row : content::scene_catalogue()) {
        order.push_back(row.name);
        if (order.size() % 5 == 4) order.push_back(battle_scene());
    }
    return order;
}
inline const std::vector<std::string> kScenes = visit_order();

// Every scene of the catalogue in turn, each followed by `battles` visits to the battle: for a run
// that is to spend most of its time in battles and still reach every scene.
inline std::vector<std::string> battle_visit_order(int battles) {
    std::vector<std::string> order;
    for (const content::SceneRow& row : content::scene_catalogue()) {
        order.push_back(row.name);
        for (int i = 0; i < battles; ++i) order.push_back(battle_scene());
    }
    return order;
}

inline bool load(host::Engine& engine, const std::string& scene) {
    bool numeric = !scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos;
    return numeric ? engine.load_scene_now(std::stoi(scene)) : engine.load_scene_now(scene);
}

struct Counts {
    uint64_t inputs = 0, presses = 0, touches = 0, widget_taps = 0, random_taps = 0, holds = 0, slides = 0,
             typing = 0, keys = 0, focus_changes = 0, forced_loads = 0, quits = 0;
    // Of the presses, those of a battle played as a player plays it.
    uint64_t battle_goes_on = 0, cards = 0, gifts = 0;
};

class Monkey {
public:
    // `forced_load_frames`: how often the monkey jumps to another scene itself (0: never).
    Monkey(host::Engine& engine, uint64_t seed, uint64_t forced_load_frames = 3 * 60 * 60)
        : engine_(engine), rng_(seed), forced_every_(forced_load_frames) {}

    // The scenes it jumps to, in turn.
    std::vector<std::string> visits = kScenes;
    // In a battle, the share of inputs that play it as a player does: the dialogue skipped, a stop
    // (the pause menu and its panels, an end panel) ended by its own button, else a card or a gift
    // pressed. The rest stay random, so that the pause, the menus and leaving the window still come
    // up. 0: a battle gets random inputs like any scene.
    double battle_play = 0;

    // What to call for a forced scene change. By default it loads at once with the time scale at 1:
    // a player leaves a battle only through its menus, which set it back to 1, and a jump out of a
    // paused battle must do the same, or game time would stand still.
    std::function<void(const std::string&)> force_load = [this](const std::string& s) {
        engine_.set_time_scale(1);
        load(engine_, s);
    };

    // One frame: maybe an input, then the frame's step. For the first half of each period between
    // forced scene changes the monkey keeps to the scene it jumped to (going back to it when a
    // button takes it away), so that every scene has its time; for the second half it wanders.
    void step() {
        ++frame_;
        if (forced_every_ && frame_ % forced_every_ == 0) {
            ++counts.forced_loads;
            force_load(visits[next_scene_++ % visits.size()]);
            target_ = engine_.has_current_scene() ? engine_.scene().name() : "";
            keep_until_ = frame_ + forced_every_ / 2;
        } else if (frame_ < keep_until_ && engine_.has_current_scene() && engine_.scene().name() != target_ &&
                   !engine_.scene_load_requested()) {
            ++counts.forced_loads;
            force_load(target_);
        }
        if (chance(0.1)) act();
        if (engine_.quit_requested() && !quit_seen_) {
            quit_seen_ = true;
            ++counts.quits;
        }
        engine_.step();
    }

    Counts counts;

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    // The running scene's pressable widgets and touchable objects, in scene order.
    void survey(std::vector<host::GameObject*>& widgets, std::vector<host::GameObject*>& touchables,
                std::vector<host::GameObject*>& sliders) {
        engine_.scene().for_each_object([&](host::GameObject& o) {
            if (!o.active()) return;
            if (o.get<host::Widget>()) {
                bool pressable = o.get<host::Button>() || o.get<host::Slider>();
                if (const host::Image* img = o.get<host::Image>(); img && img->raycast_target)
                    pressable = true;
                for (auto& c : o.components())
                    if (host::as_behaviour(c.get())) pressable = true;
                if (pressable) widgets.push_back(&o);
                if (o.get<host::Slider>()) sliders.push_back(&o);
            }
            if (const host::Area* a = o.get<host::Area>(); a && a->touchable) touchables.push_back(&o);
        });
    }

    // The buttons that get a stopped battle going again, in the order a player would look for them:
    // the dialogue's skip, the pause menu's resume and its panels' way back, a defeat's retry and a
    // victory's collect (which leaves for the stage map).
    static constexpr const char* kGoingOn[] = {"SkipButton",         "ResumeButton", "OptionsBackButton",
                                               "TutorialBackButton", "RetryButton",  "CollectButton"};

    // One input of a battle played as a player plays it.
    void play_battle() {
        ++counts.inputs;
        ++counts.presses;
        host::Scene& scene = engine_.scene();
        for (const char* name : kGoingOn)
            if (host::GameObject* button = scene.find(name)) {
                ++counts.battle_goes_on;
                engine_.queue_press(*button);
                return;
            }
        // Five card slots and two gifts; a press the slot cannot take now (too little mana, an
        // empty slot, a cooldown) is lost, as a player's is.
        const size_t k = pick(7);
        const std::string name =
            k < 5 ? "CardSlot" + std::to_string(k + 1) : "GiftSlot" + std::to_string(k - 4);
        if (host::GameObject* slot = scene.find(name)) {
            ++(k < 5 ? counts.cards : counts.gifts);
            engine_.queue_press(*slot);
        }
    }

    void act() {
        if (!engine_.has_current_scene()) return;
        if (battle_play > 0 && engine_.scene().index() == game::scenes::kBattle && chance(battle_play))
            return play_battle();
        ++counts.inputs;
        std::vector<host::GameObject*> widgets, touchables, sliders;
        survey(widgets, touchables, sliders);
        double r = std::uniform_real_distribution<double>(0, 1)(rng_);
        if (r < 0.30 && !widgets.empty()) {
            ++counts.presses;
            engine_.queue_press(*widgets[pick(widgets.size())]);
        } else if (r < 0.45 && !touchables.empty()) {
            ++counts.touches;
            engine_.queue_touch(*touchables[pick(touchables.size())]);
        } else if (r < 0.70 && !widgets.empty()) {
            // A tap somewhere on a widget, as a finger lands on a button.
            ++counts.widget_taps;
            host::Engine::Rect box = engine_.widget_rect(*widgets[pick(widgets.size())]);
            engine_.queue_tap({box.x + between(0, 1) * box.w, box.y + between(0, 1) * box.h});
        } else if (r < 0.75 && !touchables.empty()) {
            ++counts.widget_taps;
            engine_.queue_tap(engine_.world_to_canvas(touchables[pick(touchables.size())]->position()));
        } else if (r < 0.85) {
            ++counts.random_taps;
            engine_.queue_tap({between(-50, host::Engine::kCanvasWidth + 50),
                               between(-50, host::Engine::kCanvasHeight + 50)});
        } else if (r < 0.90) {
            ++counts.holds;
            held_ = !held_;
            engine_.set_primary_touch_held(held_);
        } else if (r < 0.93 && !sliders.empty()) {
            ++counts.slides;
            host::GameObject* o = sliders[pick(sliders.size())];
            const host::Slider& s = *o->get<host::Slider>();
            engine_.queue_slider(*o, between(s.min - 1, s.max + 1));
        } else if (r < 0.97) {
            ++counts.typing;
            static const char* const kTyped[] = {
                "a", "Zet", "ก", "ไทย", "้", " ", "名", "\xF0\x9F\x90\x92", "1234567890"};
            // A backspace, a word an input method composes (or drops: ""), or a commit.
            const double how = std::uniform_real_distribution<double>(0, 1)(rng_);
            if (how < 0.3)
                engine_.queue_erase();
            else if (how < 0.45)
                engine_.queue_composition(chance(0.2) ? "" : kTyped[pick(std::size(kTyped))]);
            else
                engine_.queue_text(kTyped[pick(std::size(kTyped))]);
        } else if (r < 0.99) {
            ++counts.keys;
            static const host::Key kKeys[] = {host::Key::Escape, host::Key::Back, host::Key::Return};
            engine_.queue_key(kKeys[pick(std::size(kKeys))]);
        } else {
            ++counts.focus_changes;
            engine_.queue_focus(chance(0.5));
        }
    }

    host::Engine& engine_;
    std::mt19937_64 rng_;
    uint64_t forced_every_;
    uint64_t frame_ = 0;
    size_t next_scene_ = 0;
    std::string target_;  // the scene jumped to last
    uint64_t keep_until_ = 0;
    bool held_ = false;
    bool quit_seen_ = false;
};

}  // namespace monkey
