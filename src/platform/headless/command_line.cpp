// command_line.cpp: option parsing and the usage text.
#include "platform/headless/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/headless/script.h"

namespace platform_headless {

namespace {

// Turns the argument list into an Options value, works out the default save path and builds the
// usage text. The parser walks the arguments once, and each branch takes its flag or value through
// two local helpers. Combinations are checked after the loop, so the order of the options does not
// matter to them. A failure returns false with a message in error, and out may then hold the
// options read so far. Whole numbers pass through one strict helper, which wants from_chars to use
// up the entire string: "12x", an empty piece and an overflowing number are refused.
template <class T>
bool parse_whole(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

bool parse_command_line(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Clears what the caller's object held before. Within one command line a repeated option
    // overwrites the earlier one: --seed 1 --seed 2 leaves 2.
    out = Options{};
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inline_value;
        // Splits at the first '=' and only when the argument starts with two dashes, so --save=a=b
        // gives the option --save and the value a=b.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        auto flag = [&] {
            // Tests whether a value is present, not whether it has text: --help= is refused too.
            if (!inline_value) return true;
            error = arg + " takes no value, got \"" + *inline_value + "\"";
            return false;
        };
        // The option's value: after '=' or the next argument.
        auto value = [&](const char* what, std::string& v) {
            if (inline_value) {
                v = *inline_value;
            } else if (i + 1 < args.size()) {
                // Moves the loop's own index on, so the value is not read again as an option. It
                // is taken whatever it looks like: --save --hash makes "--hash" the path.
                v = args[++i];
            } else {
                error = arg + " expects " + what;
                return false;
            }
            // Covers both forms, --save= and an empty argument after --save.
            if (v.empty()) {
                error = arg + " expects " + what + ", got an empty value";
                return false;
            }
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            if (!flag()) return false;
            out.help = true;
        } else if (arg == "--headless") {
            if (!flag()) return false;
            out.headless = true;
        } else if (arg == "--scene") {
            if (!value("a scene index or name", v)) return false;
            out.scene = v;
        } else if (arg == "--save") {
            if (!value("a save file path or :memory:", v)) return false;
            out.save = v;
        } else if (arg == "--seed") {
            if (!value("a seed (a whole number, 0 or more)", v)) return false;
            uint64_t seed;
            // from_chars takes no minus sign for an unsigned type, so "-1" fails here without a
            // range test, as does 18446744073709551616, one above the largest uint64_t.
            if (!parse_whole(v, seed)) {
                error = "--seed expects a whole number, 0 or more, got \"" + v + "\"";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--log") {
            if (!value("a log file path", v)) return false;
            out.log = v;
        } else if (arg == "--script") {
            if (!value("a script file path or - for standard input", v)) return false;
            out.script = v;
            out.headless = true;
        } else if (arg == "--frames") {
            if (!value("a number of frames", v)) return false;
            long long n;
            // The type is signed, so "-1" does parse and the range test has to refuse it. 0 is
            // accepted and still counts as given in the checks after the loop.
            if (!parse_whole(v, n) || n < 0) {
                error = "--frames expects a whole number of frames, 0 or more, got \"" + v + "\"";
                return false;
            }
            out.frames = n;
            out.headless = true;
        } else if (arg == "--record") {
            if (!value("a replay file path to write", v)) return false;
            out.record = v;
        } else if (arg == "--replay") {
            if (!value("a replay file path", v)) return false;
            out.replay = v;
            out.headless = true;
        } else if (arg == "--hash") {
            if (!flag()) return false;
            out.hash = true;
        } else if (arg == "--balance") {
            if (!flag()) return false;
            out.balance = true;
        } else if (arg == "--runs" || arg == "--jobs") {
            if (!value("a whole number, 1 or more", v)) return false;
            int n;
            // One branch serves both options, so the limits are shared and the message takes the
            // option's name from arg, already cut at '='.
            if (!parse_whole(v, n) || n < 1 || n > 10000) {
                error = arg + " expects a whole number from 1 to 10000, got \"" + v + "\"";
                return false;
            }
            (arg == "--runs" ? out.runs : out.jobs) = n;
        } else if (arg == "--out") {
            if (!value("a folder path", v)) return false;
            out.out = v;
        } else if (arg == "--stages") {
            if (!value("stage numbers from 1 to 6, separated by commas", v)) return false;
            std::vector<int32_t> stages;
            // Running while at equals the size makes a trailing comma an error. With "1,6" the
            // pieces start at 0 and 2, and at becomes 4, past the size 3, which ends the loop.
            // With "1," at becomes 2, equal to the size, and the empty last piece is refused.
            for (size_t at = 0; at <= v.size();) {
                size_t comma = std::min(v.find(',', at), v.size());
                int32_t n;
                if (!parse_whole(v.substr(at, comma - at), n) || n < 1 || n > 6) {
                    error = "--stages expects stage numbers from 1 to 6 separated by commas (1,6), got \"" +
                            v + "\"";
                    return false;
                }
                // Order and repeats are kept: 6,1,1 gives three entries.
                stages.push_back(n);
                at = comma + 1;
            }
            out.stages = stages;
        } else {
            // Quotes args[i] rather than arg, so the user sees the argument whole, with its '='
            // part. The index has not moved, because no value was taken in this branch.
            error =
                "unknown argument \"" + args[i] +
                "\"; expected one of --headless, --scene, --save, --seed, "
                "--log, --script, --frames, --record, --replay, --hash, --balance, --runs, --out, --stages, "
                "--jobs, --help";
            return false;
        }
    }
    // Both are tested for presence, so --frames 0 clashes with a script as well.
    if (out.script && out.frames) {
        error =
            "--frames cannot be combined with --script; expected one of them (a script runs its own frames)";
        return false;
    }
    // The balance tool builds its own battles, each with its own engine and an empty save.
    if (out.balance) {
        // The pairs are tried in order and the first one given is named in the message. --seed is
        // missing from the list because the tool uses it to pick reaction times.
        for (auto [given, name] : {std::pair{out.script.has_value(), "--script"},
                                   {out.frames.has_value(), "--frames"},
                                   {out.replay.has_value(), "--replay"},
                                   {out.record.has_value(), "--record"},
                                   {out.scene.has_value(), "--scene"}})
            if (given) {
                error =
                    std::string(name) +
                    " cannot be combined with --balance; expected --balance with --runs, --out, --stages, "
                    "--jobs or --seed";
                return false;
            }
    } else {
        // Without --balance these would have no effect, so they are refused instead of being
        // dropped in silence. A new option of the tool belongs in this list and in the message
        // above.
        for (auto [given, name] : {std::pair{out.runs.has_value(), "--runs"},
                                   {out.out.has_value(), "--out"},
                                   {out.stages.has_value(), "--stages"},
                                   {out.jobs.has_value(), "--jobs"}})
            if (given) {
                error = std::string(name) + " belongs to the balance tool; expected it with --balance";
                return false;
            }
    }
    // A replay carries its own seed and scenes and runs its own frames.
    if (out.replay)
        for (auto [given, name] : {std::pair{out.script.has_value(), "--script"},
                                   {out.frames.has_value(), "--frames"},
                                   {out.seed.has_value(), "--seed"},
                                   {out.scene.has_value(), "--scene"}})
            if (given) {
                // --save and --record are not in the list, so this check lets either stand beside
                // --replay.
                error = std::string(name) +
                        " cannot be combined with --replay; expected one of them (a replay file carries its "
                        "seed, "
                        "scenes and frames)";
                return false;
            }
    return true;
}

// XDG_DATA_HOME counts only as an absolute path; unset, empty or relative, it gives way to HOME,
// which just has to be non-empty. XDG_DATA_HOME=/d gives /d/riftline/riftline.save, while
// XDG_DATA_HOME=d with HOME=/h gives /h/.local/share/riftline/riftline.save. With neither usable
// the result is empty, which carry_main reports as having no save to carry.
std::string default_save_path() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/riftline/riftline.save";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/riftline/riftline.save";
    return {};
}

// The raw string is printed as laid out here, line breaks and indents included, and the script
// commands' help is added behind it. Limits and implied options are written out by hand, so a
// change in parse_command_line, such as the stage range or which options imply --headless, has to
// be repeated in this text.
std::string usage() {
    return std::string(R"(Usage: riftline [options]

Runs Riftline in a window, or headless with --headless.

Options:
  --headless          run without a window: fixed 1/60 s frames as fast as the machine allows
  --scene N|NAME      start in this scene, by index or name (default 0, the title menu)
  --save PATH         the save file (default $XDG_DATA_HOME/riftline/riftline.save, or
                      ~/.local/share/riftline/riftline.save); :memory: keeps nothing
  --seed N            seed of the game's random source (default: from the clock in a window; 1
                      headless, so that headless runs repeat)
  --log PATH          write the game's log lines there, one a line (default: standard error);
                      host warnings always go to standard error
  --script PATH|-     run a scenario script (- reads standard input); implies --headless
  --frames N          without a script: stop after N shown frames (default: when the game quits);
                      implies --headless
  --record PATH       write every input of the run (taps, presses, touches, holds, typing, keys,
                      focus changes, scene loads), each with its frame, to a replay file
  --replay PATH       play a replay file back headless, on the frames it was recorded on, with
                      its seed and the saved game as it was when the recording began (in memory
                      unless --save names a file); only the version that recorded it replays it
  --hash              print the final state hash ("hash = HEX") when the run ends
  --balance           the balance tool: play every stage headless with six kinds of player
                      (eager, eager with gifts, counter-picker, hesitant, one-card, idle), print
                      wins, median battle length and median castle hit points left per stage and
                      player, and draw them in DIR/balance.svg; --seed picks the reaction times
  --runs N            with --balance: battles per stage and player (default 20)
  --out DIR           with --balance: the folder for balance.svg (default: the current folder)
  --stages LIST       with --balance: the stages to play, as 1,2,6 (default all six)
  --jobs N            with --balance: worker processes (default one per core)
  --help              print this text

Environment: RIFTLINE_ASSETS names the folder of the art, texts and tuning (default: the assets/
the program was built from); RIFTLINE_SOUNDS the folder of the sound clips (default: the build's);
RIFTLINE_SCREENSHOT_SIZE (such as 2400x1080) the screen a headless run plays on from its first
frame and its screenshots are drawn at (default 1920x1080).

Exit status: 0 success; 1 a script expectation failed, or a replay met a game other than the one
recorded; 2 a bad argument, script line or replay file; 3 the assets folder lacks a tuning file.

)") + script_commands_help();
}

}  // namespace platform_headless
