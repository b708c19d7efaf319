// startup.cpp: the shared start-up of every build.
#include "app/startup.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>
#include <vector>

#include "content/scenes/scenes.h"
#include "content/tuning/tuning.h"
#include "host/engine.h"
#include "host/storage.h"

namespace app {

Game::Game() = default;

// The engine was built on a reference to the save, so it goes while `storage_` still exists. The
// members then go in reverse order of declaration: the save, then the log it points to.
Game::~Game() {
    close_engine();
}

// Calling this twice does no harm, since resetting an empty pointer does nothing. Afterwards
// is_open() is false and engine() must not be used.
void Game::close_engine() {
    engine_.reset();
}

bool Game::open(const std::string& save_path, std::ostream& err) {
    boot_log_.add_sink([&err](const std::string& line) { err << line << '\n'; });
    std::error_code ec;
    const bool first_run = save_path == ":memory:" || !std::filesystem::exists(save_path, ec);
    storage_ = host::open_storage(save_path, boot_log_);
    engine_ = std::make_unique<host::Engine>(*storage_);
    // The player's settings beside the save (none for a save in memory).
    engine_->settings().open(host::settings_path_for(save_path), boot_log_, !first_run);
    engine_->set_assets(host::Assets::from_environment());
    if (const std::vector<std::string> missing = content::missing_assets(engine_->assets());
        !missing.empty()) {
        err << "riftline: the game cannot start without " << missing.front() << " (the assets folder is "
            << engine_->assets().root() << "; RIFTLINE_ASSETS names another)\n";
        return false;
    }
    content::register_scenes(*engine_);
    return true;
}

void Game::route_log(std::ostream& game_out, std::ostream& warnings,
                     std::function<void(std::ostream&)> after_game_line) {
    // One sink sees both kinds of line; Log::game counts a line before it reaches the sinks, so a
    // line that moved the count is the game's own, and anything else is a host warning.
    host::Log& log = engine_->log();
    // `seen` lives inside the sink and carries the last count from line to line: with 4 seen, a
    // line arriving at count 5 is the game's, and a following line still at 5 is a warning. Both
    // streams are held by reference and must outlive the sink.
    log.add_sink([&log, &game_out, &warnings, after = std::move(after_game_line),
                  seen = uint64_t{0}](const std::string& line) mutable {
        if (log.game_line_count() != seen) {
            seen = log.game_line_count();
            errno = 0;
            game_out << line << std::endl;  // flushed: the last lines before a crash matter most
            if (after) after(game_out);
        } else {
            warnings << line << '\n';
        }
    });
}

bool Game::load_start_scene(const std::optional<std::string>& scene, std::ostream& err) {
    host::Engine& engine = *engine_;
    if (scene) {
        const std::string& s = *scene;
        int32_t index;
        auto r = std::from_chars(s.data(), s.data() + s.size(), index);
        // The whole text must be a number: "12" is an index, while "12a", an empty text or a
        // number too large for int32_t is looked up as a name. `index` is read only when the parse
        // succeeded.
        bool numeric = r.ec == std::errc() && r.ptr == s.data() + s.size();
        if (numeric ? engine.load_scene_now(index) : engine.load_scene_now(s)) return true;
        err << "riftline: --scene expects a scene index or name of the catalogue, got \"" << s << "\"\n";
        return false;
    }
    // The fallback to "LaneTest" is only for a start without a named scene; a wrong --scene has
    // already returned false.
    if (engine.load_scene_now(0)) return true;
    err << "riftline: scene 0 (the title menu) is not in the catalogue yet; starting \"LaneTest\"\n";
    if (engine.load_scene_now("LaneTest")) return true;
    err << "riftline: expected a scene \"LaneTest\" in the catalogue; there is none\n";
    return false;
}

uint64_t seed_from_clock() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           std::random_device{}();
}

}  // namespace app
