// runner.cpp: the run's set-up and the headless loop.
#include "platform/headless/runner.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>

#include "content/game_hash.h"
#include "content/scenes.h"
#include "content/tuning.h"
#include "host/state_hash.h"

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

// The asset folders, once for the run; false with a message when the tuning files are not there.
bool set_up_assets(host::Engine& engine, std::ostream& err) {
    engine.set_assets(host::Assets::from_environment());
    const std::vector<std::string> missing = content::missing_assets(engine.assets());
    if (missing.empty()) return true;
    err << "riftline: the game cannot start without " << missing.front() << " (the assets folder is "
        << engine.assets().root() << "; RIFTLINE_ASSETS names another)\n";
    return false;
}

bool read_file(const std::string& path, const char* what, std::string& text, std::ostream& err) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    if (!in || std::filesystem::is_directory(path, ec)) {  // a folder opens, and reads as nothing
        err << "riftline: " << what << ", got \"" << path << "\"\n";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace

Session::~Session() {
    // The recording ends with the frames run; the engine's scene goes before the save its
    // behaviours write to.
    recorder_.reset();
    engine_.reset();
}

int Session::open(const Options& options, std::ostream& err) {
    boot_log_.add_sink([&err](const std::string& line) { err << line << '\n'; });

    // A replay brings its own save; it goes into memory unless --save names a file for it.
    std::string save = options.save.value_or(options.replay ? ":memory:" : default_save_path());
    if (save.empty()) {
        err << "riftline: no per-user data folder (neither XDG_DATA_HOME nor HOME is set); this run keeps "
               "its "
               "progress in memory only\n";
        save = ":memory:";
    }
    storage_ = host::open_storage(save, boot_log_);
    engine_ = std::make_unique<host::Engine>(*storage_);
    if (!set_up_assets(*engine_, err)) return kMissingAssets;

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
    if (options.replay) {
        std::string text, error;
        if (!read_file(*options.replay, "--replay expects a readable replay file", text, err))
            return kBadInput;
        Replay replay;
        if (!parse_replay(text, replay, error)) {
            err << "riftline: " << *options.replay << ":" << error << '\n';
            return kBadInput;
        }
        if (!check_replay_version(replay, error)) {
            err << "riftline: cannot replay " << *options.replay << ": " << error << '\n';
            return kBadInput;
        }
        if (!replay.has_end)
            err << "riftline: " << *options.replay
                << ": warning: no end line (the recorded run did not finish); replaying up to its last "
                   "input\n";
        replay_ = std::move(replay);
    }
    // A window's game draws differently each time; a headless run repeats unless told otherwise,
    // so that the same script gives the same game. A recording keeps the seed either way.
    uint64_t seed = replay_        ? replay_->seed
                    : options.seed ? *options.seed
                    : options.headless
                        ? kHeadlessSeed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                              std::random_device{}();
    engine_->random().seed(seed);
    if (options.record) {
        recorder_ = std::make_unique<Recorder>();
        if (!recorder_->open(*options.record, seed, *storage_)) {
            err << "riftline: --record expects a writable file path, got \"" << *options.record << "\"\n";
            return kBadInput;
        }
        // Before the start scene, so that its load is the recording's first input.
        recorder_->attach(*engine_);
    }
    // A replay loads its scenes itself, on their frames.
    if (replay_) return kOk;
    return load_start_scene(*engine_, options, err) ? kOk : kBadInput;
}

int run_headless(Session& session, const Options& options, const HarnessHooks& hooks, std::ostream& out,
                 std::ostream& err) {
    host::Engine& engine = session.engine();
    if (options.script) {
        std::string text;
        if (!read_file(*options.script, "--script expects a readable script file", text, err))
            return kBadInput;
        std::string name = *options.script == "-" ? "<stdin>" : *options.script;
        HarnessHooks script_hooks = hooks;
        if (Recorder* recorder = session.recorder()) {
            script_hooks.on_call = [recorder](host::GameObject& o, const std::string& op) {
                recorder->call(o, op);
            };
            script_hooks.recording = true;
        }
        int status = run_script(engine, text, name, out, err, script_hooks);
        if (options.hash) out << "hash = " << host::hash_text(content::game_state_hash(engine)) << std::endl;
        return status;
    }
    int status = kOk;
    if (const Replay* replay = session.replay())
        status = run_replay(engine, *replay, *options.replay, err, session.recorder());
    else
        for (long long n = 0; !engine.quit_requested() && (!options.frames || n < *options.frames); ++n)
            engine.step_shown_frame();
    if (options.hash) out << "hash = " << host::hash_text(content::game_state_hash(engine)) << std::endl;
    return status;
}

}  // namespace platform_headless
