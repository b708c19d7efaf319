// replay.cpp: the replay file's lines, the recorder and the playback loop.
#include "platform/headless/replay.h"

#include <cerrno>
#include <charconv>
#include <ostream>

#include "host/widgets.h"
#include "host/words.h"
#include "platform/headless/harness.h"
#include "platform/headless/script.h"
#include "state/saved_keys.h"
#include "story/languages.h"

#ifndef RIFTLINE_VERSION
// Stands in when the build defines no version: such a build writes "unknown" in its recordings and
// accepts only replays whose header says the same.
#define RIFTLINE_VERSION "unknown"
#endif

namespace platform_headless {

const char* game_version() {
    return RIFTLINE_VERSION;
}

namespace {

// First word of a replay's header, written by Recorder::open and demanded by parse_header, so
// changing it makes every existing recording unreadable.
constexpr std::string_view kMagic = "riftline-replay";
// A damaged file must not hold the replay for years: no session runs this long.
constexpr uint64_t kMaxFrame = 1'000'000'000;

// A text in double quotes, with the escapes split() reads back.
std::string quote(std::string_view s) {
    // parse_replay cuts the text at newlines before it looks for quotes, so a newline inside a
    // name or a typed text has to be written as an escape.
    return host::quote(s, host::Escapes::full);
}

// The words of a line: bare words end at a space; a quoted word runs to its closing quote.
bool split(std::string_view line, std::vector<Word>& out, std::string& error) {
    // The caller reuses one vector for all lines, so the previous line's words must go first.
    out.clear();
    size_t pos = 0;
    Word w;
    host::WordError problem;
    while (host::next_word(line, pos, host::Escapes::full, w, problem)) out.push_back(std::move(w));
    // next_word returns false both at the end of the line and at a malformed word; only
    // problem.kind tells the two apart. The messages name what was expected, because parse_replay
    // puts "LINE: expected " in front of them.
    switch (problem.kind) {
        case host::WordError::none:
            return true;
        case host::WordError::bad_escape:
            error = "an escape \\\" \\\\ \\n \\t or \\xHH inside the quotes, got \\" +
                    std::string(1, problem.escape);
            break;
        case host::WordError::unclosed:
            error = "a closing quote for the quote opened at column " + std::to_string(problem.column);
            break;
        case host::WordError::no_space_after:
            error = "a space after the closing quote at column " + std::to_string(problem.column);
            break;
    }
    return false;
}

// Accepts a number only when it fills the whole word and fits T: "", "12x", "+5" and a value out
// of range are refused, and so is "-1" for an unsigned T. After "12x" `out` already holds 12, so a
// caller must not use it when this returns false.
template <class T>
bool whole(std::string_view s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Refuses infinities and NaN even where the text parses as a float, so no such coordinate or
// slider value gets into an event.
bool finite_float(std::string_view s, float& out) {
    return host::parse_float(s, out) && std::isfinite(out);
}

// What each kind of line takes after its frame number and kind, and how its words are read into
// the event: one row a kind, so that a new input is one row and one reader.
struct Shape;
using ReadWords = bool (*)(const Shape& shape, const Word* arg, ReplayEvent& e, std::string& error);

// parse_event compares the line's word count with `words` before it calls `read`, so a reader may
// use arg[0] to arg[words - 1] without a check of its own. A row with too small a count would let
// its reader run past the end of the line.
struct Shape {
    const char* name;
    ReplayEvent::Kind kind;
    const char* usage;
    size_t words;  // after the kind
    ReadWords read;
};

// `"NAME" ORDINAL`: a running object by its place (press, touch, and the start of slider and call).
bool read_place(const Shape& shape, const Word* arg, ReplayEvent& e, std::string& error) {
    if (!arg[0].quoted) {
        error = std::string(shape.usage) + ", with the object's name in double quotes, got " + arg[0].text;
        return false;
    }
    e.name = arg[0].text;
    // The ordinal counts from 0 among the objects with the same name, in the order for_each_object
    // visits them: the third "Coin" is `"Coin" 2`.
    if (!whole(arg[1].text, e.ordinal)) {
        error = "an ordinal (a whole number, 0 or more) after the object's name, got " + quoted(arg[1].text);
        return false;
    }
    return true;
}

bool read_save(const Shape& shape, const Word* arg, ReplayEvent& e, std::string& error) {
    if (!arg[0].quoted) {
        error = std::string(shape.usage) + ", with the key in double quotes, got " + arg[0].text;
        return false;
    }
    e.name = arg[0].text;
    // The quotes carry the type: `5` is stored again as an integer and `"5"` as a text.
    // Recorder::open writes them by the same rule.
    e.is_text = arg[1].quoted;
    if (e.is_text) {
        e.text = arg[1].text;
    } else if (!whole(arg[1].text, e.number)) {
        error = "a 32-bit integer or a \"text\" after the key, got " + quoted(arg[1].text);
        return false;
    }
    return true;
}

// `"KEY" "VALUE"`: one of the player's settings the run started from.
bool read_setting(const Shape& shape, const Word* arg, ReplayEvent& e, std::string& error) {
    if (!arg[0].quoted || !arg[1].quoted) {
        error = std::string(shape.usage) + ", with the key and the value in double quotes";
        return false;
    }
    e.name = arg[0].text;
    e.text = arg[1].text;
    return true;
}

// One word in double quotes, kept in `Field` (the scene's name, or the typed text).
template <std::string ReplayEvent::*Field>
bool read_quoted(const Shape& shape, const Word* arg, ReplayEvent& e, std::string& error) {
    if (!arg[0].quoted) {
        error = std::string(shape.usage) + ", in double quotes, got " + arg[0].text;
        return false;
    }
    e.*Field = arg[0].text;
    return true;
}

bool read_tap(const Shape&, const Word* arg, ReplayEvent& e, std::string& error) {
    if (!finite_float(arg[0].text, e.x) || !finite_float(arg[1].text, e.y)) {
        error = "canvas coordinates X Y as numbers after tap, got " + quoted(arg[0].text) + " " +
                quoted(arg[1].text);
        return false;
    }
    return true;
}

// on or off, as 1 or 0 (hold, focus).
bool read_switch(const Shape& shape, const Word* arg, ReplayEvent& e, std::string& error) {
    if (arg[0].text != "on" && arg[0].text != "off") {
        error = std::string("on or off after ") + shape.name + ", got " + quoted(arg[0].text);
        return false;
    }
    // run_replay only tests this value against 0 when it passes it on for hold and focus.
    e.value = arg[0].text == "on" ? 1.0f : 0.0f;
    return true;
}

bool read_key(const Shape&, const Word* arg, ReplayEvent& e, std::string& error) {
    // A key is a bare word, so `"Return"` in quotes is refused just like an unknown key.
    if (auto k = host::key_from_name(arg[0].text); k && !arg[0].quoted) {
        e.pressed = *k;
        return true;
    }
    error = "a key (Return, Escape or Back) after key, got " + quoted(arg[0].text);
    return false;
}

bool read_slider(const Shape& shape, const Word* arg, ReplayEvent& e, std::string& error) {
    if (!read_place(shape, arg, e, error)) return false;
    if (!finite_float(arg[2].text, e.value)) {
        error = "a slider value (a number) after the ordinal, got " + quoted(arg[2].text);
        return false;
    }
    return true;
}

bool read_call(const Shape& shape, const Word* arg, ReplayEvent& e, std::string& error) {
    if (!read_place(shape, arg, e, error)) return false;
    const std::string& op = arg[2].text;
    // Only the first dot is looked at, and it needs text on both sides: "Door", ".Open" and
    // "Door." are refused here. Whether the object has the operation is not known until run_replay
    // calls it.
    size_t dot = op.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == op.size()) {
        error = "Class.Operation after the ordinal, got " + quoted(op);
        return false;
    }
    e.text = op;
    return true;
}

// For a kind without arguments: the word count in its row has already refused anything extra.
bool read_nothing(const Shape&, const Word*, ReplayEvent&, std::string&) {
    return true;
}

// The names must match the words that Recorder::observe and Recorder::call write, and the order of
// words each reader takes must match theirs. "end" has no row, since parse_event handles it before
// it searches the table. The order of the rows shows only in the list kinds() builds for messages.
constexpr Shape kShapes[] = {
    {"save", ReplayEvent::save, "0 save \"KEY\" VALUE", 2, read_save},
    {"setting", ReplayEvent::setting, "0 setting \"KEY\" \"VALUE\"", 2, read_setting},
    {"load", ReplayEvent::load, "FRAME load \"SCENE\"", 1, read_quoted<&ReplayEvent::name>},
    {"tap", ReplayEvent::tap, "FRAME tap X Y", 2, read_tap},
    {"press", ReplayEvent::press, "FRAME press \"NAME\" ORDINAL", 2, read_place},
    {"touch", ReplayEvent::touch, "FRAME touch \"NAME\" ORDINAL", 2, read_place},
    {"hold", ReplayEvent::hold, "FRAME hold on|off", 1, read_switch},
    {"slider", ReplayEvent::slider, "FRAME slider \"NAME\" ORDINAL VALUE", 3, read_slider},
    {"type", ReplayEvent::typing, "FRAME type \"TEXT\"", 1, read_quoted<&ReplayEvent::text>},
    {"erase", ReplayEvent::erase, "FRAME erase", 0, read_nothing},
    {"compose", ReplayEvent::compose, "FRAME compose \"TEXT\"", 1, read_quoted<&ReplayEvent::text>},
    {"call", ReplayEvent::call, "FRAME call \"NAME\" ORDINAL Class.Operation", 3, read_call},
    {"key", ReplayEvent::key, "FRAME key Return|Escape|Back", 1, read_key},
    {"focus", ReplayEvent::focus, "FRAME focus on|off", 1, read_switch},
};

std::string kinds() {
    std::string s;
    for (const Shape& k : kShapes) s += std::string(k.name) + ", ";
    return s + "end";
}

// Expects exactly five words, as in `riftline-replay version 1.2 seed 7`. A wrong first word gets
// its own message, to tell another sort of file from a damaged header. Recorder::open writes the
// version without quotes, so a version string with a space in it would make a sixth word and be
// refused.
bool parse_header(const std::vector<Word>& w, Replay& out, std::string& error) {
    const char* form = "riftline-replay version VERSION seed SEED";
    if (w.empty() || w[0].text != kMagic) {
        error = std::string("a first line \"") + form + "\" (this is not a replay file)";
        return false;
    }
    if (w.size() != 5 || w[1].text != "version" || w[3].text != "seed") {
        error = std::string("a first line \"") + form + "\"";
        return false;
    }
    out.version = w[2].text;
    if (!whole(w[4].text, out.seed)) {
        error = "a seed (a whole number, 0 or more) after \"seed\", got " + quoted(w[4].text);
        return false;
    }
    return true;
}

// The frame number that starts an input line: 0 for the save lines and only for them, then in
// order and within kMaxFrame.
bool read_frame(const std::vector<Word>& w, uint64_t last_frame, ReplayEvent& e, std::string& error) {
    // w[0] exists because parse_replay skips blank lines before it gets here.
    if (w[0].quoted || !whole(w[0].text, e.frame)) {
        error = "a frame number (1 or more) first, got " + quoted(w[0].text);
        return false;
    }
    // At 60 frames a second, 1,000,000,000 frames are about 16.7 million seconds, or 192 days,
    // hence the figure in the message.
    if (e.frame > kMaxFrame) {
        error = "a frame number of at most " + std::to_string(kMaxFrame) + " (over 190 days of play), got " +
                w[0].text;
        return false;
    }
    // Frame 0 is before the first frame: the saved game state and the settings the run started
    // from, and only those.
    const bool save_line = w.size() >= 2 && (w[1].text == "save" || w[1].text == "setting") && !w[1].quoted;
    // The two conditions must agree, so this catches both mistakes: `5 save "KEY" 1` has a late
    // save line, and `0 tap 1 2` has an input before the first frame.
    if (save_line != (e.frame == 0)) {
        error = save_line ? "frame 0 for a " + w[1].text + " line, got frame " + w[0].text
                          : "a frame number (1 or more) first, got " + quoted(w[0].text);
        return false;
    }
    // Equal numbers pass, since one frame can hold several inputs and they keep their order in the
    // file. run_replay relies on this order: it walks the events once, forwards.
    if (e.frame < last_frame) {
        error =
            "frame numbers in order, got frame " + w[0].text + " after frame " + std::to_string(last_frame);
        return false;
    }
    return true;
}

// One input line (not the header), or the end line.
bool parse_event(const std::vector<Word>& w, uint64_t last_frame, Replay& out, ReplayEvent& e,
                 std::string& error) {
    if (!read_frame(w, last_frame, e, error)) return false;
    if (w.size() < 2) {
        error = "an input after the frame number (" + kinds() + ")";
        return false;
    }
    const Word& kind = w[1];
    // The end line fills `out` and leaves the event's kind unset; parse_replay sees has_end and
    // does not add the event to the list.
    if (kind.text == "end" && !kind.quoted) {
        if (w.size() != 2) {
            error = "nothing after \"FRAME end\"";
            return false;
        }
        out.has_end = true;
        out.end_frame = e.frame;
        return true;
    }
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
        if (kind.text == s.name && !kind.quoted) shape = &s;
    if (!shape) {
        error = "an input (" + kinds() + ") after the frame number, got " + quoted(kind.text);
        return false;
    }
    // The frame number and the kind are not counted: `12 slider "Volume" 0 0.5` has five words, of
    // which three are arguments.
    const size_t words = w.size() - 2;
    if (words != shape->words) {
        error = std::string(shape->usage) + " (" + std::to_string(words) + " word" + (words == 1 ? "" : "s") +
                " after " + shape->name + ")";
        return false;
    }
    e.kind = shape->kind;
    return shape->read(*shape, w.data() + 2, e, error);
}

}  // namespace

// Stops at the first bad line, with a message that starts with its number, counted from 1. When it
// returns false, `out` may hold the header and the events read so far and is not to be played.
bool parse_replay(std::string_view text, Replay& out, std::string& error) {
    out = Replay{};
    int number = 0;
    bool header = false;
    uint64_t last_frame = 0;
    std::vector<Word> words;
    while (!text.empty()) {
        // Without a further newline `nl` is npos and substr takes all that remains, so a last line
        // with no newline at its end is still read.
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++number;
        auto fail = [&](const std::string& what) {
            error = std::to_string(number) + ": expected " + what;
            return false;
        };
        std::string problem;
        if (!split(line, words, problem)) return fail(problem);
        if (!header) {
            if (!parse_header(words, out, problem)) return fail(problem);
            header = true;
            continue;
        }
        if (words.empty()) continue;
        // Blank lines may follow the end line, which is why the message can only place it on the
        // line before or earlier.
        if (out.has_end)
            return fail("nothing after the end line (line " + std::to_string(number - 1) + " or before)");
        ReplayEvent e;
        e.line = number;
        if (!parse_event(words, last_frame, out, e, problem)) return fail(problem);
        last_frame = e.frame;
        if (!out.has_end) out.events.push_back(std::move(e));
    }
    if (!header) {
        error = "1: expected a first line \"riftline-replay version VERSION seed SEED\" (the file is empty)";
        return false;
    }
    // A recording that was cut short has no end line; its replay stops after the frame of its last
    // input.
    if (!out.has_end) out.end_frame = last_frame;
    return true;
}

// Compares the version strings exactly, with no notion of older or compatible versions.
bool check_replay_version(const Replay& replay, std::string& error) {
    if (replay.version == game_version()) return true;
    error = "it was recorded by Riftline " + replay.version + " and this is Riftline " + game_version() +
            "; a replay only repeats on the version that recorded it";
    return false;
}

// ---- recording ---------------------------------------------------------------------------------

bool object_place(host::Engine& engine, const host::GameObject& object, std::string& out) {
    if (!engine.has_current_scene()) return false;
    // Counts the objects of the same name visited before this one. `find` in run_replay does the
    // reverse with the same traversal, so the two must change together or recorded places will
    // point at other objects. `out` is left alone when the object is not found.
    uint32_t ordinal = 0;
    bool found = false;
    engine.scene().for_each_object([&](host::GameObject& o) {
        if (found || o.name() != object.name()) return;
        if (&o == &object)
            found = true;
        else
            ++ordinal;
    });
    if (found) out = quote(object.name()) + " " + std::to_string(ordinal);
    return found;
}

// Writes the end line if finish() was not called before. finish() uses the engine, so an attached
// recorder must be finished or destroyed while the engine still exists.
Recorder::~Recorder() {
    finish();
}

// Writes the header and the starting state, so it has to be called before the run changes the
// save. An existing file at `path` is emptied.
bool Recorder::open(const std::string& path, uint64_t seed, host::Storage& save,
                    const std::string& language) {
    out_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out_) return false;
    out_ << kMagic << " version " << game_version() << " seed " << seed << '\n';
    // Only the keys in kSavedKeys are recorded. One without a value gets no line, and the replay,
    // which clears the storage first, then starts without it too.
    for (std::string_view key : game::kSavedKeys) {
        auto value = save.lookup(std::string(key));
        if (!value) continue;
        out_ << "0 save " << quote(key) << ' ';
        if (auto* i = std::get_if<int32_t>(&*value))
            out_ << *i << '\n';
        else
            out_ << quote(std::get<std::string>(*value)) << '\n';
    }
    out_ << "0 setting " << quote(game::kLanguageSetting) << ' ' << quote(language) << '\n';
    // Pushes the buffered lines out now, so that a failed write shows in the result rather than
    // later in the run.
    out_.flush();
    return static_cast<bool>(out_);
}

// The observer holds `this`, so the recorder must stay at its address until finish() removes the
// observer. Until attach() is called, call() and finish() do nothing.
void Recorder::attach(host::Engine& engine) {
    engine_ = &engine;
    engine.set_input_observer(
        [this](uint64_t frame, const host::Engine::InputEvent& e) { observe(frame, e); });
}

// Flushes after each line, so a run that stops abruptly leaves a file readable up to its last
// input. errno is cleared first so that check() does not pick up an older error.
void Recorder::line(uint64_t frame, const std::string& rest) {
    errno = 0;
    out_ << frame << ' ' << rest << std::endl;
    check();
}

// Keeps the errno of the first failure only; later failures of the stream do not replace it.
void Recorder::check() {
    if (out_ || failed_) return;
    failed_ = true;
    error_ = errno;
}

// The name is qualified because this member hides the free function. engine_ is set here, since
// observe() is called through the observer, which is in place only between attach() and finish().
bool Recorder::object_place(host::ObjectId id, std::string& out) {
    host::GameObject* o = host::resolve(id);
    return o && platform_headless::object_place(*engine_, *o, out);
}

// Writes each input as the line parse_event reads back, so a change to a word or to the order of
// arguments here needs the same change in kShapes and its readers.
void Recorder::observe(uint64_t frame, const host::Engine::InputEvent& e) {
    using E = host::Engine::InputEvent;
    std::string place;
    switch (e.kind) {
        case E::load:
            line(frame, "load " + quote(e.typed));
            break;
        case E::tap:
            line(frame, "tap " + host::print_float(e.point.x) + " " + host::print_float(e.point.y));
            break;
        case E::press:
        case E::touch:
            // An input for an object that is gone or not running does nothing; it has no place.
            if (object_place(e.object, place))
                line(frame, std::string(e.kind == E::press ? "press " : "touch ") + place);
            break;
        case E::slider:
            if (object_place(e.object, place))
                line(frame, "slider " + place + " " + host::print_float(e.value));
            break;
        case E::held:
            line(frame, e.value != 0 ? "hold on" : "hold off");
            break;
        case E::text:
            line(frame, "type " + quote(e.typed));
            break;
        case E::erase:
            line(frame, "erase");
            break;
        case E::compose:
            line(frame, "compose " + quote(e.typed));
            break;
        case E::key:
            line(frame, std::string("key ") + host::key_name(e.pressed));
            break;
        case E::focus:
            line(frame, e.value != 0 ? "focus on" : "focus off");
            break;
    }
}

// Takes the calls a script or a replay makes directly, as observe() has no case for them. They
// happen between frames and belong to the next one: after frame 7 the line says 8, and run_replay
// makes the call just before it steps to frame 8. An object without a place is left out.
void Recorder::call(host::GameObject& object, const std::string& qualified) {
    std::string place;
    if (engine_ && platform_headless::object_place(*engine_, object, place))
        line(engine_->clock().frame + 1, "call " + place + " " + qualified);
}

// Clearing engine_ makes a second call do nothing, so the destructor adds no second end line after
// an explicit finish. The end line holds the last frame run, which tells the replay how many
// frames to step after the last input. Closing can still fail on unwritten data, so the stream is
// checked once more.
void Recorder::finish() {
    if (!engine_) return;
    line(engine_->clock().frame, "end");
    engine_->set_input_observer(nullptr);
    engine_ = nullptr;
    errno = 0;
    out_.close();
    check();
}

// ---- playback ----------------------------------------------------------------------------------

int run_replay(host::Engine& engine, const Replay& replay, const std::string& file_name, std::ostream& err,
               Recorder* recorder) {
    auto diverged = [&](const ReplayEvent& e, const std::string& what) {
        err << "riftline: " << file_name << ":" << e.line << ": frame " << e.frame << ": " << what
            << "; the game has gone another way than when it was recorded" << std::endl;
        return kExpectationFailed;
    };
    // `n++` is reached only when the name matches, so it counts objects of that name alone: for
    // ordinal 2 it passes over two and takes the third.
    auto find = [&](const ReplayEvent& e) -> host::GameObject* {
        if (!engine.has_current_scene()) return nullptr;
        host::GameObject* hit = nullptr;
        uint32_t n = 0;
        engine.scene().for_each_object([&](host::GameObject& o) {
            if (!hit && o.name() == e.name && n++ == e.ordinal) hit = &o;
        });
        return hit;
    };
    size_t next = 0;
    const auto& events = replay.events;
    // The save as it stood when the recording began: exactly these keys.
    host::Storage& save = engine.storage();
    // Whatever the engine's storage held is lost here, so the caller must pass an engine whose
    // save may be overwritten.
    save.delete_all();
    for (; next < events.size() && events[next].frame == 0; ++next) {
        const ReplayEvent& e = events[next];
        if (e.kind == ReplayEvent::setting)
            engine.settings().set(e.name, e.text);
        else
            e.is_text ? save.set_text(e.name, e.text) : save.set_int(e.name, e.number);
    }
    // Each round applies the inputs of `frame` and then steps the engine into it. With a last
    // input at frame 12 and an end at 20, frames 13 to 20 run without input.
    for (uint64_t frame = engine.clock().frame + 1; frame <= replay.end_frame; ++frame) {
        // `<=` rather than `==`: if the engine's clock is already past an event's frame, the event
        // is applied in the first round instead of blocking all those behind it.
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            const ReplayEvent& e = events[next];
            host::GameObject* o = nullptr;
            if (e.kind == ReplayEvent::press || e.kind == ReplayEvent::touch ||
                e.kind == ReplayEvent::slider || e.kind == ReplayEvent::call) {
                // Looked up only now, after the earlier inputs of the same frame, because a load
                // or a call among them can change which objects there are.
                o = find(e);
                if (!o)
                    return diverged(e, "no running object " + quote(e.name) + " number " +
                                           std::to_string(e.ordinal) + " of that name");
            }
            switch (e.kind) {
                case ReplayEvent::save:
                case ReplayEvent::setting:
                    break;  // frame 0 only: set before the first frame
                case ReplayEvent::load:
                    // The scene is loaded at once, so later inputs of the same frame look for
                    // their objects in the new scene.
                    if (!engine.load_scene_now(e.name)) return diverged(e, "no scene " + quote(e.name));
                    break;
                case ReplayEvent::tap:
                    engine.queue_tap({e.x, e.y});
                    break;
                case ReplayEvent::press:
                    engine.queue_press(*o);
                    break;
                case ReplayEvent::touch:
                    engine.queue_touch(*o);
                    break;
                case ReplayEvent::slider:
                    engine.queue_slider(*o, e.value);
                    break;
                case ReplayEvent::hold:
                    engine.set_primary_touch_held(e.value != 0);
                    break;
                case ReplayEvent::typing:
                    engine.queue_text(e.text);
                    break;
                case ReplayEvent::erase:
                    engine.queue_erase();
                    break;
                case ReplayEvent::compose:
                    engine.queue_composition(e.text);
                    break;
                case ReplayEvent::key:
                    engine.queue_key(e.pressed);
                    break;
                case ReplayEvent::focus:
                    engine.queue_focus(e.value != 0);
                    break;
                case ReplayEvent::call:
                    // Recorded before the call: the operation may remove the object or others of
                    // its name, and its place would then be gone or different.
                    if (recorder) recorder->call(*o, e.text);
                    if (!engine.call_operation(*o, e.text))
                        return diverged(e, quote(e.name) + " has no operation " + e.text);
                    break;
            }
        }
        // The file decides when the run ends: a session that quit ended its recording there.
        engine.step();
    }
    // Says that every input found its object, scene or operation; the resulting game state is not
    // compared with that of the recorded run.
    return kOk;
}

}  // namespace platform_headless
