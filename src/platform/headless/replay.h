// replay.h: recording a session's input to a file and playing it back on the same frames.
//
// A replay file is text. Its first line names the game's version and the random seed:
//   riftline-replay version 0.1.0 seed 42
// then the saved game state as it stood when the recording began, one key a line at frame 0
// (integers bare, texts quoted):
//   0 save "UnlockedStage" 3
//   0 save "Playernames" "Mira"
// and the player's settings the run showed its texts by (the language), one a line:
//   0 setting "language" "en"
// and then one input a line, in the order the session took them, each after the number of the
// frame that took it:
//   1 load "TitleMenu"          a scene loaded between frames (the start scene, a script's load)
//   12 tap 960 540.5            a touch at canvas coordinates
//   13 press "PauseButton" 0    a press of a widget / a touch of an object, named with its place
//   14 touch "Slot1" 2          among the running objects of that name (0 the first, scene order)
//   15 hold on                  the primary touch held from this frame on (or off)
//   16 slider "Volume" 0 0.5    a slider dragged to a value
//   17 type "abc"               text typed (\" \\ \n \t and \xHH escapes inside the quotes)
//   18 erase                    one backspace
//   18 compose "ชาย"             the word an input method is composing ("" when it drops it)
//   19 key Escape               a key pressed (Return, Escape, Back)
//   19 focus off                the window or page lost the player's attention (or on: regained)
//   20 call "Dialogue" 0 Dialogue.SkipStory   an operation a script called between frames
//   900 end                     the number of frames the session ran
// Depends on the host.
#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "host/engine.h"

namespace platform_headless {

// The game's version (the build's project version).
const char* game_version();

struct ReplayEvent {
    enum Kind {
        save,
        setting,
        load,
        tap,
        press,
        touch,
        hold,
        slider,
        typing,
        erase,
        compose,
        call,
        key,
        focus
    } kind = tap;
    uint64_t frame = 0;
    int line = 0;          // in the file, for messages
    std::string name;      // the object's name; load: the scene's name; save, setting: the key
    uint32_t ordinal = 0;  // among running objects of that name
    float x = 0, y = 0;    // tap
    float value = 0;       // slider; hold and focus: 1 or 0
    host::Key pressed = host::Key::Return;  // key
    std::string text;      // type: the text; compose: the word; call: Class.Operation; save: a text value;
                           // setting: the value
    int32_t number = 0;    // save: an integer value
    bool is_text = false;  // save: the value is a text
};

struct Replay {
    std::string version;
    uint64_t seed = 0;
    std::vector<ReplayEvent> events;
    uint64_t end_frame = 0;
    bool has_end = false;  // false for a session that never finished (a crash): replay to the last input
};

// Parses a replay file. False with "LINE: expected ..." (1-based) on the first bad line. The version
// is not checked here (see check_replay_version).
bool parse_replay(std::string_view text, Replay& out, std::string& error);

// False with a message when the file was recorded by another version of the game, whose frames
// would not repeat.
bool check_replay_version(const Replay& replay, std::string& error);

// Writes every input the engine takes to a file as it comes (flushed at each frame, so that the
// input leading up to a crash is kept), and the end line when it goes.
class Recorder {
public:
    Recorder() = default;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder();

    // Opens the file and writes the first line, the save lines of `save` as it stands and the
    // language the run shows. False when it cannot be written.
    bool open(const std::string& path, uint64_t seed, host::Storage& save, const std::string& language);
    // Starts watching the engine's input; from now on every input goes to the file.
    void attach(host::Engine& engine);
    // An operation called on an object between frames (the harness's `call`).
    void call(host::GameObject& object, const std::string& qualified);
    // Writes the end line with the frames run so far and stops recording.
    void finish();
    // Whether a write or the close failed, and the system's error number then (0 when unknown).
    bool failed() const { return failed_; }
    int error() const { return error_; }

private:
    void check();
    bool failed_ = false;
    int error_ = 0;
    void observe(uint64_t frame, const host::Engine::InputEvent& e);
    void line(uint64_t frame, const std::string& rest);
    bool object_place(host::ObjectId id, std::string& out);
    std::ofstream out_;
    host::Engine* engine_ = nullptr;
    uint64_t flushed_frame_ = 0;
};

// The place of a running object as a replay file names it: the quoted name and the ordinal.
// False when the object is not a running object of the current scene.
bool object_place(host::Engine& engine, const host::GameObject& object, std::string& out);

// Plays the replay on the engine (seeded and without a scene: the file loads it): the saved game
// state and the settings are set to the recorded ones, then the input goes in frame by frame up to its end.
// Returns kOk, or kExpectationFailed after a message on `err` when an input names an object the game no
// longer has (the game went another way than when it was recorded). `recorder`, when the replay is itself
// recorded, is told of calls, which do not pass through the engine's input.
int run_replay(host::Engine& engine, const Replay& replay, const std::string& file_name, std::ostream& err,
               Recorder* recorder = nullptr);

}  // namespace platform_headless
