// session.cpp: the run's set-up and the headless loop.
#include "app/session.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/device_languages.h"
#include "content/game_hash.h"
#include "host/state_hash.h"
#include "story/languages.h"

namespace app {

using namespace platform_headless;

namespace {

// Reads a script or replay, `-` for standard input; at most kLargestInput bytes (no real script
// or replay comes near it, and /dev/zero never ends).
bool read_file(const std::string& path, const char* what, std::string& text, std::ostream& err) {
    // Binary mode keeps the platform from translating line ends in a file. The error_code overload
    // of is_directory keeps a failed lookup from throwing.
    std::ifstream file;
    std::istream* in = &std::cin;
    if (path != "-") {
        file.open(path, std::ios::binary);
        std::error_code ec;
        if (!file || std::filesystem::is_directory(path, ec)) {  // a folder opens, and reads as nothing
            err << "riftline: " << what << ", got \"" << path << "\"\n";
            return false;
        }
        in = &file;
    }
    text.clear();
    char buf[1 << 16];
    // The last read usually comes up short and sets the fail state, yet gcount still holds the
    // tail. A file of 70,000 bytes gives 65,536, then a failed read with 4,464 that are still
    // appended, then a read of 0 that ends the loop.
    while (in->read(buf, sizeof buf) || in->gcount() > 0) {
        text.append(buf, static_cast<size_t>(in->gcount()));
        // Tested after each block, so an endless input stops at most one buffer past the limit; a
        // text of exactly 64 MB still passes.
        if (text.size() > kLargestInput) {
            err << "riftline: " << what << " of at most " << (kLargestInput >> 20) << " MB, but \""
                << (path == "-" ? "<stdin>" : path) << "\" is longer\n";
            return false;
        }
    }
    return true;
}

}  // namespace

Session::~Session() {
    // The recording ends with the frames run; the engine's scene goes before the save its
    // behaviours write to.
    recorder_.reset();
    // Members go in reverse order of declaration, so log_file_ would be destroyed before game_.
    // The engine's log sink refers to log_file_ and to this session, so the engine has to end
    // here, while both are whole.
    game_.close_engine();
}

// Only the first failure is told; later ones find the flag set and stay silent. An `error` of 0
// means the stream failed without a system reason, hence the plain "write error".
void Session::output_failed(const std::string& flag, const std::string& path, int error) {
    if (output_failed_) return;
    output_failed_ = true;
    if (err_)
        *err_ << "riftline: " << flag << " \"" << path << "\" could not be written ("
              << (error ? std::strerror(error) : "write error") << ")\n";
}

int Session::close() {
    if (recorder_) {
        // Finished before failed() is asked, so that a failure while writing the ending counts
        // too.
        recorder_->finish();
        if (recorder_->failed()) output_failed("--record", record_path_, recorder_->error());
    }
    if (log_file_.is_open()) {
        // Closing flushes what is still buffered, so a full disk may show only here; errno is
        // cleared first so that an older error is not given as the reason.
        errno = 0;
        log_file_.close();
        if (log_file_.fail()) output_failed("--log", log_path_, errno);
    }
    // The flag may also come from the log sink during the run, so the result can be kBadInput even
    // when both files close well.
    return output_failed_ ? kBadInput : kOk;
}

int Session::open(const Options& options, std::ostream& err) {
    // Kept for close() and the log sink, so the stream must outlive the session.
    err_ = &err;

    // A replay brings its own save; it goes into memory unless --save names a file for it.
    std::string save = options.save.value_or(options.replay ? ":memory:" : default_save_path());
    // Searching backwards from position 0 tests the prefix alone: "file:a" is refused, "./file:a"
    // passes.
    if (save.rfind("file:", 0) == 0) {
        err << "riftline: --save expects a plain file path, got the URI \"" << save << "\" (write ./" << save
            << " for a file of that name)\n";
        return kBadInput;
    }
    // The save and the inputs are registered before any output is claimed, and all claims come
    // before the save is opened or the log truncated, so a clash ends the run with those files
    // untouched.
    outputs_.protect_save(save);
    if (options.script) outputs_.protect_input("--script", *options.script);
    if (options.replay) outputs_.protect_input("--replay", *options.replay);
    for (auto [flag, path] : {std::pair{"--log", options.log}, {"--record", options.record}})
        if (path)
            if (std::string clash = outputs_.claim(flag, *path); !clash.empty()) {
                err << "riftline: " << clash << '\n';
                return kBadInput;
            }
    if (!game_.open(save, err)) return kMissingAssets;
    engine().set_device_languages(app::locale_languages_from_environment());
    // Checked only after game_.open, because the valid choices are read from the engine's assets.
    if (options.language) {
        const std::vector<std::string> choices = game::language_choices(engine().assets());
        if (std::find(choices.begin(), choices.end(), *options.language) == choices.end()) {
            std::string names;
            for (const std::string& c : choices) names += (names.empty() ? "" : ", ") + c;
            err << "riftline: --language expects one of " << names << ", got \"" << *options.language
                << "\"\n";
            return kBadInput;
        }
        game::choose_language(engine().game(), *options.language);
    }

    if (options.log) {
        log_path_ = *options.log;
        log_file_.open(*options.log, std::ios::out | std::ios::trunc);
        if (!log_file_) {
            err << "riftline: --log expects a writable file path, got \"" << *options.log << "\"\n";
            return kBadInput;
        }
    }
    std::ostream& game_out = log_file_.is_open() ? static_cast<std::ostream&>(log_file_) : err;
    // Called after each game line, with errno still from that write. The address test leaves out
    // `err`, which takes the game's lines when there is no --log and is not an output to report.
    game_.route_log(game_out, err, [this](std::ostream& out) {
        if (!out && &out == &log_file_) output_failed("--log", log_path_, errno);
    });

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
        // From here replay() is non-null, which settles the seed, skips the start scene and steers
        // run_headless.
        replay_ = std::move(replay);
    }
    // A window's game draws differently each time; a headless run repeats unless told otherwise,
    // so that the same script gives the same game. A recording keeps the seed either way.
    uint64_t seed = replay_            ? replay_->seed
                    : options.seed     ? *options.seed
                    : options.headless ? kHeadlessSeed
                                       : seed_from_clock();
    // Seeded before the start scene loads, so that whatever its loading draws comes from this
    // seed. A replay's own seed wins even over --seed.
    engine().random().seed(seed);
    if (options.record) {
        record_path_ = *options.record;
        recorder_ = std::make_unique<Recorder>();
        // The recorder is given the seed, the save and the shown language, so all three must be
        // settled by now.
        if (!recorder_->open(*options.record, seed, game_.storage(), game::shown_language(engine().game()))) {
            err << "riftline: --record expects a writable file path, got \"" << *options.record << "\"\n";
            return kBadInput;
        }
        // Before the start scene, so that its load is the recording's first input.
        recorder_->attach(engine());
    }
    // A replay loads its scenes itself, on their frames.
    if (replay_) return kOk;
    return game_.load_start_scene(options.scene, err) ? kOk : kBadInput;
}

// Needs a session whose open() returned kOk. It leaves closing to the caller, which joins the two
// statuses.
int run_headless(Session& session, const Options& options, const HarnessHooks& hooks, std::ostream& out,
                 std::ostream& err) {
    host::Engine& engine = session.engine();
    if (options.script) {
        std::string text;
        if (!read_file(*options.script, "--script expects a readable script file", text, err))
            return kBadInput;
        std::string name = *options.script == "-" ? "<stdin>" : *options.script;
        HarnessHooks script_hooks = hooks;
        // What a script writes is claimed as the options' outputs are: never the save or an input.
        script_hooks.claim_output = [&session, outer = hooks.claim_output](const std::string& what,
                                                                           const std::string& path) {
            // An empty string means allowed. The caller's own hook is asked first, and the
            // session's claim is made only if that hook did not refuse.
            std::string refused = outer ? outer(what, path) : std::string();
            return refused.empty() ? session.outputs().claim(what, path) : refused;
        };
        // The raw pointer is good for the whole script: the session owns the recorder, and these
        // hooks end with this function.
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
    // A replay can itself be recorded, as the session's recorder is passed along (null without
    // --record). Otherwise --frames counts shown frames: 3 steps n = 0, 1, 2, and 0 steps none;
    // without it only a quit request ends the loop.
    if (const Replay* replay = session.replay())
        status = run_replay(engine, *replay, *options.replay, err, session.recorder());
    else
        for (long long n = 0; !engine.quit_requested() && (!options.frames || n < *options.frames); ++n)
            engine.step_shown_frame();
    // Taken after the last frame and before the caller closes the session, whatever the status.
    if (options.hash) out << "hash = " << host::hash_text(content::game_state_hash(engine)) << std::endl;
    return status;
}

}  // namespace app
