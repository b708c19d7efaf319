// game_api.cpp: the game's door to the engine, each call handed to the engine as it is.
#include "host/game_api.h"

#include "host/engine.h"

namespace host {

// Forwards the game's calls to the one Engine bound at construction, and keeps no state beyond
// that reference, so whatever is set through here is held by the engine. The bodies live apart
// from the header because it only forward-declares Engine, which keeps the engine's full
// definition away from game code that includes it.
const Clock& GameApi::clock() const {
    return engine_.clock();
}
float GameApi::time_scale() const {
    return engine_.time_scale();
}
void GameApi::set_time_scale(float scale) {
    engine_.set_time_scale(scale);
}
void GameApi::set_frames_per_shown_frame(int n) {
    engine_.set_frames_per_shown_frame(n);
}

Storage& GameApi::storage() {
    return engine_.storage();
}
Settings& GameApi::settings() {
    return engine_.settings();
}
const std::vector<std::string>& GameApi::device_languages() const {
    return engine_.device_languages();
}
Log& GameApi::log() {
    return engine_.log();
}
Random& GameApi::random() {
    return engine_.random();
}
const Assets& GameApi::assets() const {
    return engine_.assets();
}
// The non-template step behind class_values<T>(): that template must sit in the header, where
// Engine is incomplete, so it reaches the engine's store through this call and picks the type
// there with get<T>().
ClassValues& GameApi::class_value_store() {
    return engine_.class_values();
}

GameObject* GameApi::raycast(Vec3 origin, Vec3 direction, float length) {
    return engine_.raycast(origin, direction, length);
}
void GameApi::set_queries_hit_start_inside(bool hit) {
    // Assigned straight to an engine field, so the value stays for later rays until something sets
    // it again.
    engine_.queries_hit_start_inside = hit;
}

void GameApi::load_scene(int index) {
    engine_.load_scene(index);
}
// A string literal picks this overload and an integer the index one. The view is passed on without
// a copy, so its characters must stay alive during the call.
void GameApi::load_scene(std::string_view name) {
    engine_.load_scene(name);
}
void GameApi::expect_scene(int index) {
    engine_.expect_scene(index);
}
void GameApi::expect_scene(std::string_view name) {
    engine_.expect_scene(name);
}
bool GameApi::scene_load_requested() const {
    return engine_.scene_load_requested();
}
void GameApi::quit() {
    engine_.quit();
}

bool GameApi::primary_touch_held() const {
    return engine_.primary_touch_held();
}
void GameApi::press_now(GameObject& object) {
    engine_.press_now(object);
}
void GameApi::touch_now(GameObject& object) {
    engine_.touch_now(object);
}
// The engine's result comes back unchanged, so a caller that needs the operation to have been
// found must check it.
bool GameApi::call_operation(GameObject& object, std::string_view qualified) {
    return engine_.call_operation(object, qualified);
}

Vec2 GameApi::view_size() const {
    return engine_.view_size();
}
Vec2 GameApi::world_to_canvas(Vec3 world) const {
    return engine_.world_to_canvas(world);
}

}  // namespace host
