// game_api.h: the engine as the game's behaviours see it. The whole of what a behaviour (or a
// scene builder in content/) may ask of the engine is here: the clocks and time scale, the save,
// the player's settings, the log, the random source, the asset folders, rays, scene loading, the
// battle's speed-up, quitting, a few input facts (the device's languages among them), pressing a
// widget on the player's behalf, and where the world shows on the canvas. host::Engine, which also runs the
// frame, routes input, keeps the catalogue and talks to the platform, stays with the platforms, the harness
// and the tests: game code never includes host/engine.h, and a build check keeps it so.
//
// Depends on the host's small value headers only (clock, storage, settings, log, random, assets,
// math, class values).
//
// A behaviour reaches it through Behaviour::engine(), a scene builder through Scene::game():
//
//     // A gate that pays the player and sends them on when touched.
//     void Gate::touched() {
//         host::Storage& save = engine().storage();
//         save.set_int("Gold", save.get_int("Gold") + Reward);  // written through at once
//         engine().load_scene(kSceneHub);                        // after this frame's removals
//     }
//
//     host::GameObject* hit = engine().raycast(self.position(), self.right(), RayRange);
//
// The rules, all of which follow from the frame's fixed order (input, physics, activation,
// per-frame steps and clips, routines, removals, a scene load):
//  - Anything here may be called from any entry point of a running behaviour (activation, the
//    per-frame step, trigger enter and leave, touches, presses, keys, focus, routine steps) and
//    from a scene builder while its scene is built.
//  - load_scene() only asks: the current step, and the rest of the frame, still run on the current
//    scene; the new scene replaces it after the removals. A later request in the same frame wins.
//    scene_load_requested() tells whether one is waiting.
//  - set_time_scale() takes effect from the next frame: frame time is 1/60 s times the scale, and
//    0 stops game time (wait_game routines wait, wait_real ones go on). The scale belongs to the
//    engine, so a scene load leaves it as it was.
//  - set_frames_per_shown_frame() (2 while a battle plays at double speed) is read again after each
//    fixed frame; every scene load sets it back to 1.
//  - raycast() sees the trigger areas where this frame's physics step put them: an object moved
//    later in the frame is found at its new place from the next frame on.
//  - press_now(), touch_now() and call_operation() run the press, touch or operation at once,
//    inside the calling step, each inside the set-up-error guard.
//  - quit() lets the current frame finish; the platform's loop then runs no more frames.
//  - storage() writes through on every change; log().game() lines are part of the game's state
//    (replays and determinism checks compare them); random() is the run's one seeded source, so
//    draw from it in an order that does not depend on timing.
//  - Every reference returned lives as long as the engine; the GameApi itself too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/assets.h"
#include "host/class_values.h"
#include "host/clock.h"
#include "host/log.h"
#include "host/math.h"
#include "host/random.h"
#include "host/settings.h"
#include "host/storage.h"

namespace host {

class Engine;
class GameObject;

// Keys the game answers, whatever the device: Return submits, Escape goes back. Back is a phone's
// back button, which the game takes as Escape; it is kept apart so a recording shows what was
// pressed.
enum class Key { Return, Escape, Back };
const char* key_name(Key key);
std::optional<Key> key_from_name(std::string_view name);  // "Return", "Escape", "Back"
// Escape and a phone's back button mean the same to the game.
inline bool is_back_key(Key key) {
    return key == Key::Escape || key == Key::Back;
}

class GameApi {
public:
    // The canvas's reference resolution: widgets are laid out for it and scaled to the screen.
    static constexpr float kCanvasWidth = 1920;
    static constexpr float kCanvasHeight = 1080;

    explicit GameApi(Engine& engine) : engine_(engine) {}
    GameApi(const GameApi&) = delete;
    GameApi& operator=(const GameApi&) = delete;

    // ---- time ----
    const Clock& clock() const;
    float time_scale() const;
    void set_time_scale(float scale);
    // Fixed frames run per shown frame: 2 for a battle's double speed, 1 otherwise.
    void set_frames_per_shown_frame(int n);

    // ---- services ----
    Storage& storage();
    // The player's settings, kept apart from the saved game (the interface's language).
    Settings& settings();
    // The languages the device prefers, most preferred first ("th-TH", "en_US.UTF-8").
    const std::vector<std::string>& device_languages() const;
    Log& log();
    Random& random();
    const Assets& assets() const;
    // This engine's class-level values of type T (class_values.h): at their defaults in a new
    // engine, kept across every scene load.
    template <class T>
    T& class_values() {
        return class_value_store().get<T>();
    }

    // ---- rays ----
    // The first object whose trigger area the ray from `origin` along `direction` for `length`
    // world units hits (a negative length points the other way), or null.
    GameObject* raycast(Vec3 origin, Vec3 direction, float length);
    // Whether rays report an area that contains their start. One setting for the whole game.
    void set_queries_hit_start_inside(bool hit);

    // ---- scenes and the run ----
    void load_scene(int index);
    void load_scene(std::string_view name);
    bool scene_load_requested() const;
    // Names the scene this one will load next (the loading scene's destination), or the one the
    // player most likely goes to from here, so that the platform can make its pictures while this
    // one shows. Forgotten at every scene load.
    void expect_scene(int index);
    void expect_scene(std::string_view name);
    void quit();

    // ---- input ----
    // Whether the primary touch (or the mouse button) is down during this frame.
    bool primary_touch_held() const;
    // Presses a widget, or touches an object, as the player's finger would, now.
    void press_now(GameObject& object);
    void touch_now(GameObject& object);
    // Calls "Class.Operation" on the object; false if it has no such behaviour or operation.
    bool call_operation(GameObject& object, std::string_view qualified);

    // ---- the screen ----
    // What the screen shows, in reference pixels (never smaller than the canvas).
    Vec2 view_size() const;
    // A world point through the scene's camera to canvas pixels (y down).
    Vec2 world_to_canvas(Vec3 world) const;

private:
    ClassValues& class_value_store();
    Engine& engine_;
};

}  // namespace host
