// command_line.cpp: option parsing and the usage text.
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/headless/script.h"

namespace app {

namespace {

// Converts the whole string to a number with std::from_chars, which skips no spaces and accepts no
// leading plus sign. A number too large for T fails through r.ec and leaves `out` as it was, so
// callers read their variable only after a true result.
template <class T>
bool parse_whole(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end pointer check is what refuses trailing characters: for "20x" the conversion itself
    // succeeds with 20 but stops at the x, one short of the end.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Shared by the options that hold a small positive count; `arg` is passed in so that the message
// names the option the user typed. `into` is written after the range check, so a refused value
// leaves it untouched. Both 1 and 10000 are accepted.
bool take_count(const std::string& arg, const std::string& v, std::optional<int>& into, std::string& error) {
    int n;
    if (!parse_whole(v, n) || n < 1 || n > 10000) {
        error = arg + " expects a whole number from 1 to 10000, got \"" + v + "\"";
        return false;
    }
    into = n;
    return true;
}

// The unsigned type does the range check here: from_chars takes no minus sign for it, so "-1"
// fails to parse, and so does a value of 2^64 or more. Zero is a valid seed.
bool take_seed(const std::string&, const std::string& v, Options& out, std::string& error) {
    uint64_t seed;
    if (!parse_whole(v, seed)) {
        error = "--seed expects a whole number, 0 or more, got \"" + v + "\"";
        return false;
    }
    out.seed = seed;
    return true;
}

// The type is signed, so "-1" parses and has to be refused by the n < 0 test. Zero is kept as a
// real value, distinct from the option being absent.
bool take_frames(const std::string&, const std::string& v, Options& out, std::string& error) {
    long long n;
    if (!parse_whole(v, n) || n < 0) {
        error = "--frames expects a whole number of frames, 0 or more, got \"" + v + "\"";
        return false;
    }
    out.frames = n;
    return true;
}

// Gives take_count the signature that Option::take needs, choosing the field to fill.
bool take_runs(const std::string& arg, const std::string& v, Options& out, std::string& error) {
    return take_count(arg, v, out.runs, error);
}

bool take_jobs(const std::string& arg, const std::string& v, Options& out, std::string& error) {
    return take_count(arg, v, out.jobs, error);
}

// Builds the list in a local vector and stores it once every piece has passed, so one bad number
// refuses the whole option. Order and duplicates are kept as typed.
bool take_stages(const std::string&, const std::string& v, Options& out, std::string& error) {
    std::vector<int32_t> stages;
    // The condition is <= so that a trailing comma is noticed. "1,6" reads "1" at 0 and "6" at 2,
    // then at becomes 4 and the loop ends. "1," reads "1", then comes round with at equal to the
    // size, 2, and the empty piece there is refused.
    for (size_t at = 0; at <= v.size();) {
        // With no comma left, find gives npos; the min turns that into the end of the string, so
        // the last piece needs no case of its own and comma + 1 cannot wrap round to 0.
        size_t comma = std::min(v.find(',', at), v.size());
        int32_t n;
        if (!parse_whole(v.substr(at, comma - at), n) || n < 1 || n > 6) {
            error = "--stages expects stage numbers from 1 to 6 separated by commas (1,6), got \"" + v + "\"";
            return false;
        }
        stages.push_back(n);
        at = comma + 1;
    }
    out.stages = stages;
    return true;
}

// Splits the list the way take_stages does, including the refusal of empty pieces. Any uint64_t is
// accepted, 0 included, and a repeated seed stays in the list twice.
bool take_seeds(const std::string&, const std::string& v, Options& out, std::string& error) {
    std::vector<uint64_t> seeds;
    for (size_t at = 0; at <= v.size();) {
        size_t comma = std::min(v.find(',', at), v.size());
        uint64_t n;
        if (!parse_whole(v.substr(at, comma - at), n)) {
            error =
                "--seeds expects seeds (whole numbers, 0 or more) separated by commas (11,22,33), got \"" +
                v + "\"";
            return false;
        }
        seeds.push_back(n);
        at = comma + 1;
    }
    out.seeds = seeds;
    return true;
}

// One option. A flag (no `value`) sets `flag`; an option with a value keeps it as `text` or reads
// it with `take`, which returns false with the message to show (`arg` is the option as written,
// without "=value"). `headless` options imply --headless.
struct Option {
    // The name with its leading dashes, compared exactly by find_option. The table uses designated
    // initializers, which must follow the order of declaration, so moving a field here means
    // reordering the entries too.
    const char* name;
    // Does two jobs: non-null means the option needs a value, and the words complete the message
    // "--seed expects ...". An entry with `text` or `take` must set it, or it would be handled as
    // a flag and given an empty string.
    const char* value = nullptr;
    bool Options::*flag = nullptr;
    std::optional<std::string> Options::*text = nullptr;
    // Called after the empty-value check in parse_command_line, so a reader gets at least one
    // character. On false it must have filled `error`, which goes to the user unchanged.
    bool (*take)(const std::string& arg, const std::string& value, Options& out,
                 std::string& error) = nullptr;
    bool headless = false;
    // In the usage text: what stands for the value ("PATH"), and what the option does, a line of
    // the text to each line here ('\n' between them).
    const char* shown = nullptr;
    // Defaults to an empty string and not to null because options_help walks it up to the
    // terminating zero.
    const char* help = "";
};

// In the order the unknown-argument message lists them ("-h" is --help's short form).
const Option kOptions[] = {
    {.name = "--headless",
     .flag = &Options::headless,
     .help = "run without a window: fixed 1/60 s frames as fast as the machine allows"},
    {.name = "--scene",
     .value = "a scene index or name",
     .text = &Options::scene,
     .shown = "N|NAME",
     .help = "start in this scene, by index or name (default 0, the title menu)"},
    {.name = "--save",
     .value = "a save file path or :memory:",
     .text = &Options::save,
     .shown = "PATH",
     .help = "the save file (default $XDG_DATA_HOME/riftline/riftline.save, or\n"
             "~/.local/share/riftline/riftline.save); :memory: keeps nothing"},
    {.name = "--language",
     .value = "a language (th, en or both)",
     .text = &Options::language,
     .shown = "th|en|both",
     .help = "show the interface in Thai, in English, or in both (Thai with English\n"
             "beside it), as the options' language button does: kept in the settings\n"
             "beside the save (default: the player's last choice, else the device's\n"
             "language from LC_ALL, LC_MESSAGES, LANG and LANGUAGE: Thai for a Thai\n"
             "locale, English otherwise)"},
    {.name = "--seed",
     .value = "a seed (a whole number, 0 or more)",
     .take = take_seed,
     .shown = "N",
     .help = "seed of the game's random source (default: from the clock in a window; 1\n"
             "headless, so that headless runs repeat)"},
    {.name = "--log",
     .value = "a log file path",
     .text = &Options::log,
     .shown = "PATH",
     .help = "write the game's log lines there, one a line (default: standard error);\n"
             "host warnings always go to standard error"},
    {.name = "--script",
     .value = "a script file path or - for standard input",
     .text = &Options::script,
     .headless = true,
     .shown = "PATH|-",
     .help = "run a scenario script (- reads standard input); implies --headless"},
    {.name = "--frames",
     .value = "a number of frames",
     .take = take_frames,
     .headless = true,
     .shown = "N",
     .help = "without a script: stop after N shown frames (default: when the game quits);\n"
             "implies --headless"},
    {.name = "--record",
     .value = "a replay file path to write",
     .text = &Options::record,
     .shown = "PATH",
     .help = "write every input of the run (taps, presses, touches, holds, typing, keys,\n"
             "focus changes, scene loads), each with its frame, to a replay file"},
    {.name = "--replay",
     .value = "a replay file path",
     .text = &Options::replay,
     .headless = true,
     .shown = "PATH",
     .help = "play a replay file back headless, on the frames it was recorded on, with\n"
             "its seed and the saved game as it was when the recording began (in memory\n"
             "unless --save names a file); only the version that recorded it replays it"},
    {.name = "--hash",
     .flag = &Options::hash,
     .help = "print the final state hash (\"hash = HEX\") when the run ends"},
    {.name = "--balance",
     .flag = &Options::balance,
     .help = "the balance tool: play every stage headless with nine kinds of player\n"
             "(eager, eager with gifts, counter-picker with and without gifts, the eager\n"
             "way with the defeat tip's team and with the others, hesitant, one-card,\n"
             "idle), at level 1 and some also at the levels bought by then; print wins,\n"
             "three-star wins, median battle length and median castle hit points left\n"
             "per stage and line, check the curve's claims (status 1 when one fails), and\n"
             "draw them in DIR/balance.svg; --seed picks the reaction times"},
    {.name = "--runs",
     .value = "a whole number, 1 or more",
     .take = take_runs,
     .shown = "N",
     .help = "with --balance: battles per stage and line on each seed (default 20)"},
    {.name = "--out",
     .value = "a folder path",
     .text = &Options::out,
     .shown = "DIR",
     .help = "with --balance: the folder for balance.svg (default: the current folder)"},
    {.name = "--stages",
     .value = "stage numbers from 1 to 6, separated by commas",
     .take = take_stages,
     .shown = "LIST",
     .help = "with --balance: the stages to play, as 1,2,6 (default all six)"},
    {.name = "--jobs",
     .value = "a whole number, 1 or more",
     .take = take_jobs,
     .shown = "N",
     .help = "with --balance: worker threads (default one per core)"},
    {.name = "--seeds",
     .value = "seeds separated by commas",
     .take = take_seeds,
     .shown = "LIST",
     .help = "with --balance: several seeds, as 11,22,33, each played apart (each claim\n"
             "is checked on every seed) and the table and chart of all of them together"},
    {.name = "--export-save",
     .value = "a file path to write a copy of the save to",
     .text = &Options::export_save,
     .shown = "PATH",
     .help = "write a copy of the save (see --save) to PATH, a save file of its own that\n"
             "--import-save reads back; then end"},
    {.name = "--import-save",
     .value = "a save file path to read",
     .text = &Options::import_save,
     .shown = "PATH",
     .help = "put the values of the save file PATH in place of the save's, once it is\n"
             "known to be a Riftline save of a format this version reads that passes the\n"
             "full check; the save before is kept beside it as\n"
             "riftline.save.before-import-YYYYMMDD-HHMMSS; then end"},
    {.name = "--help", .flag = &Options::help, .help = "print this text"},
};

// Expects the name with any "=value" already cut off. The result points into the static table, so
// it stays valid for the whole run; null means no such option.
const Option* find_option(const std::string& arg) {
    const std::string name = arg == "-h" ? "--help" : arg;
    for (const Option& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

// Joins the names with ", " for the unknown-argument message, so a new table entry appears there
// by itself.
std::string option_names() {
    std::string names;
    for (const Option& option : kOptions) names += (names.empty() ? "" : ", ") + std::string(option.name);
    return names;
}

// Options that cannot stand together, with the message that says so.
bool check_combinations(const Options& out, std::string& error) {
    if (out.script && out.frames) {
        error =
            "--frames cannot be combined with --script; expected one of them (a script runs its own frames)";
        return false;
    }
    // Carrying a save is all such a run does.
    if (out.export_save || out.import_save) {
        // When both are given, --export-save is the one kept as `given`, and the first pair below
        // reports --import-save as the one that clashes with it.
        const char* given = out.export_save ? "--export-save" : "--import-save";
        // The order decides which option the message names. --script, --frames and --replay also
        // set `headless`, so --headless comes last: with --script and --export-save the user is
        // told about --script, not about a --headless they did not type. The first element is
        // spelled std::pair so that the type of the list can be deduced.
        for (auto [other, name] : {std::pair{out.export_save && out.import_save, "--import-save"},
                                   {out.script.has_value(), "--script"},
                                   {out.frames.has_value(), "--frames"},
                                   {out.replay.has_value(), "--replay"},
                                   {out.record.has_value(), "--record"},
                                   {out.scene.has_value(), "--scene"},
                                   {out.balance, "--balance"},
                                   {out.headless, "--headless"}})
            if (other) {
                error = std::string(name) + " cannot be combined with " + given + "; expected " + given +
                        " with --save alone";
                return false;
            }
    }
    // The balance tool builds its own battles, each with its own engine and an empty save.
    if (out.balance) {
        // --headless is absent from this list, so giving it along with --balance is accepted.
        for (auto [given, name] : {std::pair{out.script.has_value(), "--script"},
                                   {out.frames.has_value(), "--frames"},
                                   {out.replay.has_value(), "--replay"},
                                   {out.record.has_value(), "--record"},
                                   {out.scene.has_value(), "--scene"},
                                   {out.language.has_value(), "--language"}})
            if (given) {
                error =
                    std::string(name) +
                    " cannot be combined with --balance; expected --balance with --runs, --out, --stages, "
                    "--jobs, --seed or --seeds";
                return false;
            }
        if (out.seed && out.seeds) {
            error =
                "--seed cannot be combined with --seeds; expected one of them (--seeds 11 plays one seed "
                "too)";
            return false;
        }
    } else {
        // Refused outright so that, say, --runs without --balance is not silently ignored. --seed
        // is left out because ordinary runs use it too.
        for (auto [given, name] : {std::pair{out.runs.has_value(), "--runs"},
                                   {out.out.has_value(), "--out"},
                                   {out.stages.has_value(), "--stages"},
                                   {out.jobs.has_value(), "--jobs"},
                                   {out.seeds.has_value(), "--seeds"}})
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
                                   {out.scene.has_value(), "--scene"},
                                   {out.language.has_value(), "--language"}})
            if (given) {
                error = std::string(name) +
                        " cannot be combined with --replay; expected one of them (a replay file carries its "
                        "seed, language, scenes and frames)";
                return false;
            }
    // Reached when no rule above matched; `error` has not been touched.
    return true;
}

}  // namespace

// Reads the arguments from left to right and stops at the first bad one. Combinations are checked
// after the loop, so the order of the options does not matter to them. A repeated option keeps its
// last value. On false, `out` may hold the options read so far and should not be used.
bool parse_command_line(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Clears what an earlier call may have left, since the loop sets fields but does not unset
    // them.
    out = Options{};
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inline_value;
        // Splits at the first '=', so a value may contain more of them: "--save=a=b" gives the
        // name "--save" and the value "a=b". Without the leading "--" nothing is split, so "-h=1"
        // is looked up whole and reported as unknown.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Option* option = find_option(arg);
        if (!option) {
            // Quotes args[i] and not `arg`, which may have lost its "=value" part by now.
            error = "unknown argument \"" + args[i] + "\"; expected one of " + option_names();
            return false;
        }
        // A flag takes no value; an option takes its value after '=' or as the next argument.
        std::string v;
        if (!option->value) {
            if (inline_value) {
                error = arg + " takes no value, got \"" + *inline_value + "\"";
                return false;
            }
        } else if (inline_value) {
            v = *inline_value;
        } else if (i + 1 < args.size()) {
            // The increment consumes the value, so the loop does not read it again as an option.
            // It is taken as it stands, even with leading dashes; a lone "-" has to get through
            // for --script.
            v = args[++i];
        } else {
            error = arg + " expects " + option->value;
            return false;
        }
        // Catches both "--seed=" and an empty next argument. Flags are excluded because their `v`
        // is empty by design.
        if (option->value && v.empty()) {
            error = arg + " expects " + option->value + ", got an empty value";
            return false;
        }
        // These steps are independent and not a chain of else, because one entry can use several:
        // --script stores its text here and then turns on `headless`.
        if (option->flag) out.*option->flag = true;
        if (option->text) out.*option->text = v;
        if (option->take && !option->take(arg, v, out, error)) return false;
        if (option->headless) out.headless = true;
    }
    return check_combinations(out, error);
}

// Builds a path from the environment and does not touch the disk, so the folders may not exist
// yet.
std::string default_save_path() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over and HOME is tried instead; "/data" gives
    // "/data/riftline/riftline.save".
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/riftline/riftline.save";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/riftline/riftline.save";
    return {};
}

// The usage text's list of options, from the table: each option with what stands for its value,
// then its help from the 23rd column on, a line of it to a line.
std::string options_help() {
    // The number of characters before the help text, for the first line of an option and for the
    // lines that continue it.
    constexpr size_t kHelpColumn = 22;
    std::string out = "Options:\n";
    for (const Option& option : kOptions) {
        std::string left =
            std::string("  ") + option.name + (option.shown ? std::string(" ") + option.shown : "");
        // Pads to 22 characters but keeps at least one space after a long option. "  --seed N" is
        // 10 characters and grows to 22; "  --language th|en|both" is 23 and grows to 24, so its
        // first help line starts two columns further right than the rest.
        left.resize(std::max(left.size() + 1, kHelpColumn), ' ');
        out += left;
        // Copies the help one character at a time so that each line break is followed by the
        // indent that keeps the next line in the help column.
        for (const char* c = option.help; *c; ++c) {
            out += *c;
            if (*c == '\n') out += std::string(kHelpColumn, ' ');
        }
        out += '\n';
    }
    return out;
}

// Joins the fixed text, the options from the table and the script commands from the headless
// platform, so the two lists follow their own sources. Line breaks inside the raw strings are
// printed as they stand, which is why the text starts right after the opening parenthesis.
std::string usage() {
    return std::string(R"(Usage: riftline [options]

Runs Riftline in a window, or headless with --headless.

)") + options_help() +
           R"(
Environment: RIFTLINE_ASSETS names the folder of the art, texts and tuning, and of any fonts of its
own in fonts/, used before the system's (default: the assets/ the program was built from);
RIFTLINE_SOUNDS the folder of the sound clips (default: the build's);
RIFTLINE_SCREENSHOT_SIZE (such as 2400x1080) the screen a headless run plays on from its first
frame and its screenshots are drawn at (default 1920x1080).

Exit status: 0 success; 1 a script expectation failed, a replay met a game other than the one
recorded, or a claim of the balance tool does not hold; 2 a bad argument, script line or replay file; 3 the assets folder lacks a tuning file.

)" + platform_headless::script_commands_help();
}

}  // namespace app
