// runner.cpp: the run's set-up and the headless loop.
#include "platform/headless/runner.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>

#include "content/scenes.h"

namespace platform_headless {

namespace {

// The scene given by --scene, or the default one. False with a message when it is unknown.
bool load_start_scene(host::Engine& engine, const Options& options, std::ostream& err) {
    if (options.scene) {
        const std::string& s = *options.scene;
        int32_t index;
        auto r = std::from_chars(s.data(), s.data() + s.size(), index);
        bool numeric = r.ec == std::errc() && r.ptr == s.data() + s.size();
        if (numeric ? engine.load_scene_now(index) : engine.load_scene_now(s)) return true;
        err << "riftline: --scene expects a scene index or name of the catalogue, got \"" << s << "\"\n";
        return false;
    }
    if (engine.load_scene_now(0)) return true;
    err << "riftline: scene 0 (the title menu) is not in the catalogue yet; starting \"LaneTest\"\n";
    if (engine.load_scene_now("LaneTest")) return true;
    err << "riftline: expected a scene \"LaneTest\" in the catalogue; there is none\n";
    return false;
}

bool read_script(const std::string& path, std::string& text, std::ostream& err) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    if (!in || std::filesystem::is_directory(path, ec)) {  // a folder opens, and reads as nothing
        err << "riftline: --script expects a readable script file, got \"" << path << "\"\n";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace

Session::~Session() {
    // The engine's scene goes before the save its behaviours write to.
    engine_.reset();
}

int Session::open(const Options& options, std::ostream& err) {
    boot_log_.add_sink([&err](const std::string& line) { err << line << '\n'; });

    std::string save = options.save.value_or(default_save_path());
    if (save.empty()) {
        err << "riftline: no per-user data folder (neither XDG_DATA_HOME nor HOME is set); this run keeps "
               "its "
               "progress in memory only\n";
        save = ":memory:";
    }
    storage_ = host::open_storage(save, boot_log_);
    engine_ = std::make_unique<host::Engine>(*storage_);

    if (options.log) {
        log_file_.open(*options.log, std::ios::out | std::ios::trunc);
        if (!log_file_) {
            err << "riftline: --log expects a writable file path, got \"" << *options.log << "\"\n";
            return kBadInput;
        }
    }
    // One sink sees both kinds of line; Log::game records a line before it reaches the sinks, so a
    // line that grew the game's record is the game's own, and anything else is a host warning.
    host::Log& log = engine_->log();
    std::ostream* game_out = log_file_.is_open() ? static_cast<std::ostream*>(&log_file_) : &err;
    log.add_sink([&log, &err, game_out, seen = size_t{0}](const std::string& line) mutable {
        if (log.game_lines().size() != seen) {
            seen = log.game_lines().size();
            *game_out << line << std::endl;  // flushed: the last lines before a crash matter most
        } else {
            err << line << '\n';
        }
    });

    content::register_scenes(*engine_);
    uint64_t seed = options.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        std::random_device{}());
    engine_->random().seed(seed);
    return load_start_scene(*engine_, options, err) ? kOk : kBadInput;
}

int run_headless(Session& session, const Options& options, const HarnessHooks& hooks, std::ostream& out,
                 std::ostream& err) {
    host::Engine& engine = session.engine();
    if (options.script) {
        std::string text;
        if (!read_script(*options.script, text, err)) return kBadInput;
        std::string name = *options.script == "-" ? "<stdin>" : *options.script;
        return run_script(engine, text, name, out, err, hooks);
    }
    for (long long n = 0; !engine.quit_requested() && (!options.frames || n < *options.frames); ++n)
        engine.step();
    return kOk;
}

}  // namespace platform_headless
