// command_line.h: the desktop program's options, shared by its window and its headless runs.
// Depends on the standard library; the usage text lists the harness's script commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The random seed of a headless run without --seed.
constexpr uint64_t kHeadlessSeed = 1;

struct Options {
    bool headless = false;  // also implied by --script and --frames
    bool help = false;
    std::optional<std::string> scene;     // index or name; absent: scene 0, or "LaneTest" until it exists
    std::optional<std::string> save;      // absent: default_save_path()
    std::optional<std::string> language;  // the interface's language to choose (th, en, both)
    std::optional<uint64_t> seed;         // absent: kHeadlessSeed headless, else seeded from the clock
    std::optional<std::string> log;       // where the game's log lines go (stderr when absent)
    std::optional<std::string> script;    // "-" for standard input
    std::optional<long long> frames;
    std::optional<std::string> record;  // write every input of the run to this replay file
    std::optional<std::string> replay;  // play a replay file back headless (its seed, its scenes)
    bool hash = false;                  // print the final state hash when the run ends
    // A save the player carries: write a copy of the save to this file, or put this file's values
    // in its place (the save before kept aside); either, and the program ends.
    std::optional<std::string> export_save;
    std::optional<std::string> import_save;
    // The balance tool: play every stage with each kind of player and report the curve.
    bool balance = false;
    std::optional<int> runs;                     // battles per stage and player (default 20)
    std::optional<std::string> out;              // the folder of balance.svg (default .)
    std::optional<std::vector<int32_t>> stages;  // which stages (default all six)
    std::optional<int> jobs;                     // worker threads (default one per core)
    std::optional<std::vector<uint64_t>> seeds;  // several seeds, each played apart (default --seed)
};

// Reads the arguments after the program's name. False with a message naming the argument and what
// was expected. Options take their value as the next argument or after '=' (--seed=3).
bool parse_command_line(const std::vector<std::string>& args, Options& out, std::string& error);

// The text --help prints.
std::string usage();

// The save file in the per-user data folder: $XDG_DATA_HOME/riftline/riftline.save, or
// ~/.local/share/riftline/riftline.save. Empty when neither variable gives a folder.
std::string default_save_path();

}  // namespace app
