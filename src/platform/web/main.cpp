// main.cpp (web): the game in a browser page. main() hands over to the page (index.html), which
// makes sure this tab owns the save, mounts the browser's persistent storage at /save and reads it
// back (asynchronously: IndexedDB answers later), or plays from memory where the browser refuses
// storage; then riftline_web_start() starts the game as every build does (app/startup.h: the
// save, the engine, its assets and scenes, the log, the seed, the first scene) and hands the
// frames to the browser.
//
// A few functions are exported for the page and its tests: the running scene's name, the
// language shown, a saved text, where an object shows, how many objects carry a tag, the frame
// cost, how much of a sound clip has reached the speakers, typed and composed text from the page's
// own text box and the field it goes to, whether the save changed since it was last stored (when
// the page is hidden or closed), keys and the back button, the page's focus, and whether the game
// shows a text field; for the tests, what a press at a point would reach and a call of an
// operation. The device's languages are the browser's (navigator.languages).
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/text_input.h"
#include "platform/web/loop.h"
#include "platform/web/old_save.h"
#include "platform/web/save_sync.h"
#include "story/languages.h"

namespace {

constexpr const char* kSavePath = "/save/riftline.save";

// The game lives as long as the page.
app::Game* g_game = nullptr;

// The languages the browser prefers (navigator.languages, else navigator.language), most
// preferred first, one a line, written into `buf` (`size` bytes) when it is given; the text's
// length in bytes.
EM_JS(int, browser_languages, (char* buf, int size), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
               : navigator.language                              ? [navigator.language]
                                                                 : [];
    var text = list.join('\n');
    if (buf) stringToUTF8(text, buf, size);
    return lengthBytesUTF8(text);
});

std::vector<std::string> device_languages() {
    std::string all(static_cast<size_t>(browser_languages(nullptr, 0)) + 1, '\0');
    browser_languages(all.data(), static_cast<int>(all.size()));
    all.pop_back();  // the terminating zero
    std::vector<std::string> tags;
    for (size_t at = 0; at < all.size();) {
        const size_t end = std::min(all.find('\n', at), all.size());
        if (end > at) tags.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return tags;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void riftline_web_start() {
    if (g_game) return;
    EM_ASM(Module.riftlineStarted = performance.now(););
    auto game = std::make_unique<app::Game>();
    // A save the page kept in its earlier text format becomes the SQLite file first, once.
    host::Log boot;
    boot.add_sink([](const std::string& line) { std::cerr << line << '\n'; });
    const platform_web::Conversion old = platform_web::convert_old_save(kSavePath, boot);
    const bool convert_failed = old.result == platform_web::Conversion::failed;
    if (!game->open(convert_failed ? ":memory:" : kSavePath, std::cerr)) return;
    if (convert_failed) {
        // The old file stays for the next visit; this one plays from its values.
        for (const auto& [key, value] : old.values) {
            if (const int32_t* i = std::get_if<int32_t>(&value))
                game->storage().set_int(key, *i);
            else
                game->storage().set_text(key, std::get<std::string>(value));
        }
    }
    // What the opening changed (a converted save, a damaged one moved aside) is stored at once.
    platform_web::watch_save(kSavePath);
    platform_web::sync_save_folder();
    game->engine().set_device_languages(device_languages());
    // The game's own lines go to the console's log, host warnings to its warnings.
    game->route_log(std::cout, std::cerr);
    game->engine().random().seed(app::seed_from_clock());
    if (!game->load_start_scene(std::nullopt, std::cerr)) return;
    g_game = game.release();
    if (!platform_web::start_loop(g_game->engine()))
        std::cerr << "riftline: the game cannot start in this browser\n";
}

// The running scene's name ("" before the game started).
EMSCRIPTEN_KEEPALIVE const char* riftline_scene() {
    static std::string name;
    name = g_game && g_game->engine().has_current_scene() ? g_game->engine().scene().name() : "";
    return name.c_str();
}

// The language the interface shows ("th", "en", "both"; "" before the game started).
EMSCRIPTEN_KEEPALIVE const char* riftline_language() {
    static std::string language;
    language = g_game ? game::shown_language(g_game->engine().game()) : "";
    return language.c_str();
}

// The saved text under `key` ("" when absent).
EMSCRIPTEN_KEEPALIVE const char* riftline_saved_text(const char* key) {
    static std::string value;
    value = g_game && key ? g_game->storage().get_text(key) : "";
    return value.c_str();
}

// Where the named object shows on the page, as "x y" in CSS pixels ("" when it is not there).
EMSCRIPTEN_KEEPALIVE const char* riftline_locate(const char* name) {
    static std::string where;
    float x = 0, y = 0;
    where = g_game && platform_web::locate_on_page(g_game->engine(), name, x, y)
                ? std::to_string(x) + " " + std::to_string(y)
                : "";
    return where.c_str();
}

// The running scene's controls and where they take presses (see loop.h).
EMSCRIPTEN_KEEPALIVE const char* riftline_controls() {
    static std::string list;
    list = g_game ? platform_web::controls_on_page(g_game->engine()) : "[]";
    return list.c_str();
}

// The name of what a press at x, y (CSS pixels from the canvas's top left) would reach now ("" for
// nothing), pressing nothing: for the page's tests of the fingertip margins.
EMSCRIPTEN_KEEPALIVE const char* riftline_reach(double x, double y) {
    static std::string name;
    name = g_game
               ? platform_web::reach_on_page(g_game->engine(), static_cast<float>(x), static_cast<float>(y))
               : "";
    return name.c_str();
}

// Calls "Class.Operation" on the running scene's active object of that name, between frames, as the
// scenario harness's `call` does: 1 when it was called. For the page's tests, to open panels a
// player reaches only by winning or losing a battle.
EMSCRIPTEN_KEEPALIVE int riftline_call(const char* object, const char* operation) {
    if (!g_game || !object || !operation || !g_game->engine().has_current_scene()) return 0;
    host::GameObject* o = g_game->engine().scene().find(object);
    return o && g_game->engine().call_operation(*o, operation) ? 1 : 0;
}

// How many active objects of the running scene carry `tag`.
EMSCRIPTEN_KEEPALIVE int riftline_count_tag(const char* tag) {
    if (!g_game || !tag || !g_game->engine().has_current_scene()) return 0;
    return static_cast<int>(g_game->engine().scene().count_with_tag(tag));
}

// The cost of recent frames in milliseconds: which = 0 for the mean, 1 for the largest, 2 for the
// 95th percentile.
EMSCRIPTEN_KEEPALIVE double riftline_frame_ms(int which) {
    return platform_web::frame_ms(which == 1   ? platform_web::FrameFigure::kMax
                                  : which == 2 ? platform_web::FrameFigure::kP95
                                               : platform_web::FrameFigure::kMean);
}

// Where the costliest of the last 120 frames went (platform_web::costliest_frame).
EMSCRIPTEN_KEEPALIVE const char* riftline_costliest_frame() {
    static std::string line;
    line = platform_web::costliest_frame();
    return line.c_str();
}

// Seconds of the sound clip that have reached the page's sound output.
EMSCRIPTEN_KEEPALIVE double riftline_sound_seconds(const char* clip) {
    return platform_web::sound_seconds(clip);
}

// Text typed into the page's text box (a phone's on-screen keyboard), and its backspace.
EMSCRIPTEN_KEEPALIVE void riftline_type(const char* utf8) {
    if (g_game && utf8 && *utf8) g_game->engine().queue_text(utf8);
}
EMSCRIPTEN_KEEPALIVE void riftline_erase() {
    if (g_game) g_game->engine().queue_erase();
}

// The word the phone's keyboard is composing, shown in the focused field as it grows ("" ends it).
// Queued with the typing, so that a word committed and the next one begun in one frame arrive in
// that order.
EMSCRIPTEN_KEEPALIVE void riftline_compose(const char* utf8) {
    if (g_game && utf8) g_game->engine().queue_composition(utf8);
}

// The focused text field as {"text": ..., "composing": ...}, or "" when no field shows.
EMSCRIPTEN_KEEPALIVE const char* riftline_text_field() {
    static std::string json;
    json.clear();
    if (!g_game || !g_game->engine().has_current_scene()) return json.c_str();
    if (host::GameObject* f = host::focused_text_field(g_game->engine().scene()))
        json = "{\"text\":" + host::FieldTraits<std::string>::json(f->require<host::Text>().text) +
               ",\"composing\":" +
               host::FieldTraits<std::string>::json(f->require<host::TextField>().composing) + "}";
    return json.c_str();
}

// A key from the page: 0 Return, 1 Escape (from its text box), 2 the browser's back button.
EMSCRIPTEN_KEEPALIVE void riftline_key(int which) {
    if (!g_game || which < 0 || which > 2) return;
    constexpr host::Key keys[] = {host::Key::Return, host::Key::Escape, host::Key::Back};
    g_game->engine().queue_key(keys[which]);
}

// The page hidden or shown, or the phone turned upright or sideways: the game's focus.
EMSCRIPTEN_KEEPALIVE void riftline_focus(int focused) {
    if (g_game) g_game->engine().queue_focus(focused != 0);
}

// Whether the running scene shows a text field (the page keeps its text box focused then).
EMSCRIPTEN_KEEPALIVE int riftline_wants_text() {
    return g_game && g_game->engine().wants_text_input() ? 1 : 0;
}

// Every change is already in the save's file; the page syncs the folder after this. 1 when the
// file changed since the last sync.
EMSCRIPTEN_KEEPALIVE int riftline_flush_save() {
    return platform_web::save_changed() ? 1 : 0;
}

}  // extern "C"

int main() {
    // The page owns the save folder's set-up (see index.html); a page of another making just gets
    // a save in memory.
    EM_ASM({
        if (Module.riftlineBoot) {
            Module.riftlineBoot();
        } else {
            Module.riftlineNoStorage = true;
            FS.mkdir('/save');
            Module._riftline_web_start();
        }
    });
    return 0;
}
