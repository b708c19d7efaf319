// engine.h: the host's frame loop, clocks, scene catalogue and loading, input routing, and the
// services (storage, sound, random source, log, the asset folders). For the platforms, the
// harness and the tests; the game's behaviours see only the part in game_api.h (Engine::game()).
//
// One frame, in order:
//   input events (touches on objects, presses on widgets)
//   -> physics step (areas follow their objects; enter and leave to both objects)
//   -> activation steps of objects that became active
//   -> per-frame steps -> animation clips
//   -> routines that are due -> removals -> a requested scene load.
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/assets.h"
#include "host/clock.h"
#include "host/game_api.h"
#include "host/log.h"
#include "host/random.h"
#include "host/scene.h"
#include "host/settings.h"
#include "host/sound.h"
#include "host/storage.h"

namespace host {

class Behaviour;

class Engine {
public:
    // The canvas's reference resolution: widgets are laid out for it and scaled to the screen.
    static constexpr float kCanvasWidth = GameApi::kCanvasWidth;
    static constexpr float kCanvasHeight = GameApi::kCanvasHeight;

    explicit Engine(Storage& storage);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The part of the engine the game's behaviours use (game_api.h).
    GameApi& game() { return game_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    float time_scale() const { return clock_.time_scale; }
    void set_time_scale(float s) { clock_.time_scale = s; }
    Log& log() { return log_; }
    // Where every loader finds its files; the platform sets it once at start-up.
    const Assets& assets() const { return assets_; }
    void set_assets(Assets assets) { assets_ = std::move(assets); }
    Random& random() { return random_; }
    // The engine's objects: its object table and creation serials (world.h).
    World& world() { return world_; }
    const World& world() const { return world_; }
    // The object `id` names in this engine's world: null for an empty or dead id, and for an id
    // taken in another engine.
    GameObject* object(ObjectId id) const { return world_.objects().resolve(id); }
    // The game's class-level values (class_values.h): this engine's own, at their defaults at first.
    ClassValues& class_values() { return class_values_; }
    Storage& storage() { return *storage_; }
    // The player's settings, apart from the save (in memory until the platform opens its file).
    Settings& settings() { return settings_; }
    // The languages the device prefers, most preferred first ("th-TH", "en_US.UTF-8"), as the
    // platform reads them at start-up; none until it does.
    const std::vector<std::string>& device_languages() const { return device_languages_; }
    void set_device_languages(std::vector<std::string> tags) { device_languages_ = std::move(tags); }
    AudioBackend& audio() { return *audio_; }
    void set_audio(AudioBackend* audio) { audio_ = audio ? audio : &silent_; }
    float master_volume() const { return master_volume_; }
    void set_master_volume(float v);

    // Whether ray queries report areas that contain the ray's start. Global for the whole game.
    bool queries_hit_start_inside = true;
    GameObject* raycast(Vec3 origin, Vec3 direction, float length);
    // The running scene's objects whose touchable areas contain the world point, topmost (last
    // made) first: what a tap there touches when no widget takes it. And how many areas the
    // scene's trigger world holds. For the harness, the tests and the benchmarks.
    std::vector<GameObject*> touchables_at(Vec3 world) const;
    size_t area_count() const;
    // Has the activation step look at the object again, after its components were changed from
    // outside the game's own steps (the harness's `set` switching a sound's play-on-awake on).
    void wake(GameObject& object);

    // ---- scenes ----
    using SceneBuilder = std::function<void(Scene&)>;
    // A scene of the catalogue: index -1 for one reached by name only.
    void add_scene(int index, std::string name, SceneBuilder build);
    bool has_scene(int index) const;
    bool has_scene(std::string_view name) const;
    std::optional<int> scene_index(std::string_view name) const;
    // Asks for a scene load; it takes effect at the end of the frame, after the current step.
    void load_scene(int index);
    void load_scene(std::string_view name);
    // Whether a scene load was asked for and waits for the end of the frame.
    bool scene_load_requested() const { return pending_load_ != nullptr; }
    // Replaces the scene at once: for start-up and between frames (the harness). False if unknown.
    // Asked for during a frame, it waits for the end of the frame like load_scene, because the
    // running step still stands on the current scene.
    bool load_scene_now(int index);
    bool load_scene_now(std::string_view name);
    Scene& scene() { return *scene_; }
    bool has_current_scene() const { return scene_ != nullptr; }
    // A scene of one's own, outside the catalogue (tests).
    Scene& replace_scene(std::string name = "Test", int index = -1);
    // How many scenes were built as the running one so far: tells one visit of a scene from the next.
    uint64_t scene_loads() const { return scene_loads_; }
    // The scene the running one says it will load next (the loading scene names its destination;
    // a screen names where the player most likely goes from it), so that the platform can make
    // that scene's pictures ready while this one shows. Forgotten at every scene load. A scene
    // not in the catalogue is not expected (its load reports it).
    void expect_scene(int index) { expected_ = entry(index); }
    void expect_scene(std::string_view name) { expected_ = entry(name); }
    // Its index (-1 for a scene reached by name only), or none.
    std::optional<int> expected_scene() const {
        return expected_ ? std::optional<int>(expected_->index) : std::nullopt;
    }
    // Its name, or empty.
    std::string_view expected_scene_name() const { return expected_ ? expected_->name : std::string_view(); }
    // A scene of the catalogue built as a load would build it, outside the game: none of its
    // steps ever run (only each active behaviour's preview()), and the running scene and the save
    // are not touched (builders only read the save). For the platform to see what that scene
    // will draw. Null for an unknown index.
    std::unique_ptr<Scene> build_preview(int index);
    std::unique_ptr<Scene> build_preview(std::string_view name);

    // ---- the frame ----
    void step();
    // A shown frame, as the platform runs one: frames_per_shown_frame() fixed frames in a row
    // (the count is read again after each, so a frame that ends the speed-up, loads a scene or
    // quits runs the last of them). Input queued before it goes to its first frame.
    void step_shown_frame();
    // 2 while a battle plays at double speed, else 1; every scene load sets it back to 1.
    int frames_per_shown_frame() const { return frames_per_shown_frame_; }
    void set_frames_per_shown_frame(int n) { frames_per_shown_frame_ = n < 1 ? 1 : n; }
    // Seconds spent in each of the frame's steps, summed over the frames stepped while it is set
    // (see set_step_times): for benchmarks that show where a frame goes. Input delivery counts
    // with physics.
    struct StepTimes {
        double physics = 0, activation = 0, update = 0, animation = 0, routines = 0, removals = 0;
        uint64_t frames = 0;
    };
    void set_step_times(StepTimes* times) { step_times_ = times; }

    // ---- input, queued by the platform or the harness, delivered in the next frame's input phase ----
    void queue_touch(GameObject& object);
    void queue_press(GameObject& object);
    // A touch at canvas coordinates (reference pixels, y down): the topmost widget under it takes
    // it as a press; failing that, the topmost touchable object under it takes it as a touch.
    void queue_tap(Vec2 canvas_point);
    void set_primary_touch_held(bool held) { held_next_ = held; }
    bool primary_touch_held() const { return held_; }
    // Drags of interactive sliders: the platform reports the slider under the finger and the value.
    void queue_slider(GameObject& object, float value);
    // Typing (UTF-8 text, and backspace as an erase), for the focused text field (text_input.h).
    void queue_text(std::string utf8);
    void queue_erase();
    // The word an input method is composing, as it grows ("": the method dropped it). It shows in
    // the focused field and ends with the next text typed, or by the input phase's own rule: a tap,
    // a press, a touch, a slider or Return commits it first; Escape or Back drops it and does
    // nothing else; a backspace while it shows is the input method's (text_input.h).
    void queue_composition(std::string utf8);
    // How many composed words the input phase ended by that rule, not by the input method's own
    // commit: a platform whose input method still holds the word tells it to let go when this moves.
    uint64_t compositions_ended() const { return compositions_ended_; }
    // A key press. The input phase offers it to the running behaviours from the topmost (the last
    // in scene order) down, until one takes it (Behaviour::key_pressed): one press, one effect.
    void queue_key(Key key);
    // The window or page gaining or losing the player's attention (focus lost, minimised, hidden,
    // a phone switching apps). Every running behaviour hears it (Behaviour::focus_changed).
    void queue_focus(bool focused);
    // One input as the input phase takes it (and, for an observer, a held-flag change or a scene
    // loaded between frames).
    struct InputEvent {
        enum Kind { touch, press, tap, slider, text, erase, compose, held, load, key, focus } kind;
        ObjectId object;
        Vec2 point;
        float value = 0;            // a slider's value; held and focus: 1 or 0
        std::string typed{};        // text: the UTF-8 typed; compose: the word; load: the scene's name
        Key pressed = Key::Return;  // key: which
    };
    // Sees every input with the number of the frame that takes it, for recording a session: each
    // frame's queued events in order before any of them is delivered, a change of the held flag,
    // and a scene loaded at once between frames (load_scene_now), numbered as the next frame.
    using InputObserver = std::function<void(uint64_t frame, const InputEvent&)>;
    void set_input_observer(InputObserver observer) { input_observer_ = std::move(observer); }
    // Whether the running scene shows a text field, so the platform turns its text input (and the
    // on-screen keyboard) on or off.
    bool wants_text_input() const;

    // Widget layout, for the platform's drawing and for taps.
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    Rect widget_rect(const GameObject& object) const;
    // The canvas the widgets are laid out on, in reference pixels: 1920x1080 on a 16:9 screen; on
    // a wider or taller screen the platform widens or heightens it to the screen's shape, so that
    // widgets anchored to an edge or a corner sit at the screen's own. The camera's centre is the
    // canvas's centre, and a world unit keeps its size in reference pixels.
    Vec2 canvas_size() const { return canvas_; }
    void set_canvas_size(Vec2 size);
    // What the screen shows, in reference pixels: the canvas, and on a screen taller than the
    // canvas also the world above and below it (the platform draws the world there). Never
    // smaller than the canvas; the canvas's size unless the platform says otherwise.
    Vec2 view_size() const { return {std::max(view_.x, canvas_.x), std::max(view_.y, canvas_.y)}; }
    void set_view_size(Vec2 size) { view_ = size; }
    // Canvas point to world point through the scene's camera.
    Vec3 canvas_to_world(Vec2 canvas_point) const;
    Vec2 world_to_canvas(Vec3 world) const { return world_to_canvas(*scene_, world); }
    // Through the camera of any scene (a preview) on this engine's canvas.
    Vec2 world_to_canvas(const Scene& scene, Vec3 world) const;
    // The part of the canvas the screen shows: the canvas, and the world above and below it on a
    // taller screen (see view_size).
    Rect shown_rect() const;
    // The widget that would take a press at this point, or null.
    GameObject* widget_at(Vec2 canvas_point) const;
    // Whether a widget is a control: a button, a slider, or a widget a behaviour answers presses on.
    static bool is_control(const GameObject& object);
    // Whether a world object answers touches: active, with a touchable area, and a running
    // behaviour whose class has a touch handler of its own.
    static bool takes_touches(const GameObject& object);
    // The smallest a control or an object that answers touches is for a fingertip, in reference
    // pixels: a smaller one takes presses in a margin around it (the platform sets it from the
    // size the screen shows the canvas at; 0, the default, for none).
    void set_min_touch_size(float reference_px) { min_touch_ = reference_px > 0 ? reference_px : 0; }
    float min_touch_size() const { return min_touch_; }
    // The rectangle on the canvas that takes the object's presses or touches: a widget's own, or
    // the box of a world object's area (its bounds, when it is turned), each grown to the
    // fingertip's size about its centre where it is smaller; a margin that would reach past an
    // edge of the shown screen lies inside it instead.
    Rect touch_rect(const GameObject& object) const;
    // What a press at a canvas point reaches: a widget (pressed) or a world object (touched), or
    // nothing. In order: the topmost widget under the point (a picture that stops presses covers
    // the world, and every control drawn before it, but not the margin of a control drawn over
    // it); the topmost area under it, when its object answers touches; the margin of a control;
    // the margin of an object that answers touches and lies above whatever area the point is on;
    // that area itself. A margin never takes a press from a thing the point lies on.
    struct Target {
        GameObject* object = nullptr;
        bool press = false;  // a widget's press, else a world object's touch
    };
    Target target_at(Vec2 canvas_point) const;
    // Every control and every object that answers touches whose press rectangle meets the shown
    // part of the canvas, in scene order, with that rectangle: what a player can reach now (a
    // panel's veil may still cover some of them).
    struct Pressable {
        GameObject* object;
        Rect rect;
    };
    std::vector<Pressable> pressables() const;

    void quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }

    // Runs an entry point inside the set-up-error guard: an error stops that step, is reported
    // once per place naming the object, class, step and (when known) the field, and the rest of
    // the frame goes on. Returns false when the step stopped on an error.
    // A template rather than a std::function: the frame loop runs every behaviour through it.
    template <class F>
    bool guarded(Component& component, const char* step, F&& body) {
        try {
            body();
            return true;
        } catch (const SetupError& e) {
            report_setup_error(component, step, e.what(), e.where());
        } catch (const std::exception& e) {
            report_setup_error(component, step, std::string("unexpected error: ") + e.what(), nullptr);
        }
        return false;
    }

    // Presses a widget now: bound operations, then press handlers (used by the input phase and
    // by the harness's `call`).
    void press_now(GameObject& object);
    void touch_now(GameObject& object);
    // Calls "Class.Operation" on the object; false if it has no such behaviour or operation.
    bool call_operation(GameObject& object, std::string_view qualified);

private:
    void report_setup_error(Component& component, const char* step, const std::string& what,
                            const void* where);
    void deliver_input();
    // What an input does first to a word being composed (see queue_composition); false when that
    // was all it does.
    bool end_composition_before(const InputEvent& e);
    void deliver_key(Key key);
    void deliver_focus(bool focused);
    void finish_scene_load();
    struct SceneEntry {
        int index;
        std::string name;
        SceneBuilder build;
    };
    // The topmost widget under a point, and the topmost control whose margin holds it above that.
    struct WidgetHit {
        GameObject* exact = nullptr;
        bool exact_control = false;
        GameObject* near = nullptr;
    };
    WidgetHit widgets_at(Vec2 canvas_point) const;
    const SceneEntry* entry(int index) const;
    const SceneEntry* entry(std::string_view name) const;
    void build(const SceneEntry& e);
    std::unique_ptr<Scene> build_preview(const SceneEntry& e);
    void load_now(const SceneEntry& e);

    // First, so that it goes last: every scene's objects live in it.
    World world_;
    Clock clock_;
    Log log_;
    Assets assets_;
    Random random_;
    ClassValues class_values_;
    Storage* storage_;
    Settings settings_;
    std::vector<std::string> device_languages_;
    SilentAudio silent_;
    AudioBackend* audio_ = &silent_;
    float master_volume_ = 1;
    std::vector<SceneEntry> catalogue_;
    std::unique_ptr<Scene> scene_;
    const SceneEntry* pending_load_ = nullptr;
    bool quit_ = false;
    StepTimes* step_times_ = nullptr;
    bool stepping_ = false;  // inside step(): the scene must not be replaced under the running step
    bool held_ = false, held_next_ = false;
    int frames_per_shown_frame_ = 1;
    Vec2 canvas_{kCanvasWidth, kCanvasHeight};
    Vec2 view_{kCanvasWidth, kCanvasHeight};
    float min_touch_ = 0;
    uint64_t scene_loads_ = 0;
    uint64_t compositions_ended_ = 0;
    const SceneEntry* expected_ = nullptr;

    std::vector<InputEvent> input_;
    InputObserver input_observer_;
    GameApi game_{*this};
};

}  // namespace host
