// script.cpp: splitting script lines into words and checking each command's shape before a run.
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "host/engine.h"
#include "host/words.h"

namespace platform_headless {

namespace {

// Decides what trim strips and which leading characters parse_number refuses. '\n' is left out
// because ScriptReader::next has already cut the text at it; '\r' counts, so a value at the end of
// a CRLF line loses its carriage return in trim.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Three outcomes, not two, so that callers can tell a line that ran out of words (normal) from a
// word that could not be read.
enum class Next { word, end, error };

// Reads the word starting at or after `pos`; leaves `pos` just past it.
Next next_word(std::string_view line, size_t& pos, Word& w, std::string& error) {
    // host::next_word returns false both at the end of the line and on a bad word; problem.kind
    // tells them apart, and kind none means only that no word was left.
    host::WordError problem;
    if (host::next_word(line, pos, host::Escapes::quotes, w, problem)) return Next::word;
    switch (problem.kind) {
        case host::WordError::none:
            return Next::end;
        case host::WordError::no_space_after:
            // w is filled even on this failure: its raw spelling goes into the message. Like the
            // other error texts here, it is worded as what was expected, for the caller to put in
            // a ScriptError.
            error = "a space after the closing quote of " + w.raw;
            break;
        default:  // a script's quoted word knows no escape it could not read
            error = "a closing quote for the quote opened at column " + std::to_string(problem.column);
            break;
    }
    return Next::error;
}

std::string trim(std::string_view s) {
    // Text of nothing but blanks moves a up to b, so the second loop does not run and the result
    // is empty; read_value relies on this to notice a missing value.
    size_t a = 0, b = s.size();
    while (a < b && is_space(s[a])) ++a;
    while (b > a && is_space(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

// The value of `set` and `expect`: one word, or an array form [a, b, ...] with spaces in it.
bool read_value(std::string_view rest, Word& value, std::string& error) {
    std::string text = trim(rest);
    if (text.empty()) {
        error = "a value after the field";
        return false;
    }
    // An array is taken whole, so [1, 2] stays one value although it holds a space. The closing
    // bracket and the elements are not looked at here, and it is marked unquoted, as if typed as a
    // bare word.
    if (text.front() == '[') {
        value = Word{text, text, false};
        return true;
    }
    size_t pos = 0;
    std::string inner;
    Next n = next_word(text, pos, value, inner);
    Word extra;
    if (n == Next::error) {
        error = inner;
        return false;
    }
    // Anything but the end is refused, whether a second word or an unreadable one: for the rest
    // `two words` the first call takes `two`, the second finds `words`, and the message suggests
    // quotes.
    if (next_word(text, pos, extra, inner) != Next::end) {
        error = "one value after the field (quote a value that holds spaces)";
        return false;
    }
    return true;
}

// One row of the command table: the reader takes the word count from it and shows its usage text
// when that count is wrong.
struct Spec {
    const char* name;
    const char* usage;
    int args;  // words after the command name (a value of set/expect not counted)
    // True when the rest of the line after args words is one value, read by read_value; such a
    // command fails if that rest is blank.
    bool value;
};

// Each name a script may use must stand here, as find_spec and the unknown-command message both
// read this table. An args of -1, used by pref, means that the count depends on the first argument
// and check_pref does the checking.
constexpr Spec kSpecs[] = {
    {"frames", "frames N", 1, false},
    {"load", "load N|NAME", 1, false},
    {"wait", "wait SECONDS", 1, false},
    {"press", "press OBJ", 1, false},
    {"touch", "touch OBJ", 1, false},
    {"hold", "hold on|off", 1, false},
    {"tap", "tap X Y", 2, false},
    {"type", "type TEXT", 1, false},
    {"erase", "erase", 0, false},
    {"compose", "compose TEXT", 1, false},
    {"key", "key Return|Escape|Back", 1, false},
    {"focus", "focus on|off", 1, false},
    {"call", "call OBJ Class.Operation", 2, false},
    {"get", "get OBJ Class.field", 2, false},
    {"set", "set OBJ Class.field VALUE", 2, true},
    {"expect", "expect OBJ Class.field VALUE", 2, true},
    {"dump", "dump OBJ", 1, false},
    {"count", "count TAG", 1, false},
    {"expect-count", "expect-count TAG N", 2, false},
    {"pref", "pref get KEY | pref set-int KEY V | pref set-text KEY V | pref delete KEY", -1, false},
    {"expect-pref", "expect-pref KEY VALUE", 2, false},
    {"expect-scene", "expect-scene N|NAME", 1, false},
    {"expect-timescale", "expect-timescale V", 1, false},
    {"language", "language th|en|both", 1, false},
    {"screenshot", "screenshot PATH", 1, false},
    {"hash", "hash", 0, false},
    {"expect-hash", "expect-hash HEX", 1, false},
};

// Exact, case-sensitive match; null for an unknown name. The pointer goes into the static table,
// so it stays valid for the whole run.
const Spec* find_spec(std::string_view name) {
    for (const Spec& s : kSpecs)
        if (name == s.name) return &s;
    return nullptr;
}

std::string command_names() {
    std::string s;
    // The separator goes before each name but the first, giving "frames, load, wait, ...".
    for (const Spec& spec : kSpecs) s += (s.empty() ? "" : ", ") + std::string(spec.name);
    return s;
}

// The checks that need no game: empty string when the command is well formed.
std::string check_forms(const Spec& spec, const Command& c) {
    // The arguments are indexed without bounds checks below, so the caller must have matched their
    // number to spec.args first, as ScriptReader::next does. A command with no branch here, such
    // as load or screenshot, passes on its word count alone.
    const std::string name = spec.name;
    auto arg = [&](size_t i) -> const std::string& { return c.args[i].text; };
    auto check_object = [&](size_t i) -> std::string {
        const std::string& o = arg(i);
        if (o.empty()) return "an object name, @TAG or +Class, got an empty word";
        // A bare @ or + lacks the tag or class it introduces. In quotes the same single character
        // is let through as an object's name.
        if ((o[0] == '@' || o[0] == '+') && o.size() == 1 && !c.args[i].quoted)
            return std::string(o[0] == '@' ? "a tag after @" : "a class name after +");
        return {};
    };
    auto check_member = [&](size_t i, const char* what) -> std::string {
        std::string cls, member;
        if (!split_member(arg(i), cls, member)) return std::string(what) + ", got " + quoted(arg(i));
        return {};
    };
    // The parsed numbers are thrown away; only whether they parse matters here, and the command
    // keeps its words as text.
    long long n;
    double d;
    if (name == "frames" && !parse_count(arg(0), n))
        return "a whole number of frames (0 or more), got " + quoted(arg(0));
    // parse_number has already refused infinities and NaN, so the comparison with 0 is enough to
    // bound the value.
    if (name == "wait" && (!parse_number(arg(0), d) || d < 0))
        return "a number of seconds (0 or more), got " + quoted(arg(0));
    if ((name == "hold" || name == "focus") && arg(0) != "on" && arg(0) != "off")
        return "on or off, got " + quoted(arg(0));
    // A key must be a bare word: "Escape" in quotes is refused even though its text is a known key
    // name.
    if (name == "key" && (c.args[0].quoted || !host::key_from_name(arg(0))))
        return "a key (Return, Escape or Back), got " + quoted(arg(0));
    if (name == "tap")
        for (size_t i = 0; i < 2; ++i)
            if (!parse_number(arg(i), d)) return "canvas coordinates X Y as numbers, got " + quoted(arg(i));
    // The object is checked before the member, so a line with both wrong reports the object.
    if (name == "press" || name == "touch" || name == "call" || name == "get" || name == "set" ||
        name == "expect" || name == "dump")
        if (auto e = check_object(0); !e.empty()) return e;
    if (name == "call") return check_member(1, "Class.Operation");
    if (name == "get" || name == "set" || name == "expect") return check_member(1, "Class.field");
    if (name == "expect-count" && !parse_count(arg(1), n))
        return "a count (0 or more), got " + quoted(arg(1));
    // The length and the alphabet are both fixed, so upper-case digits, a 0x prefix or a hash with
    // its leading zeros dropped fail before the run, not as a mismatch during it.
    if (name == "expect-hash" &&
        (arg(0).size() != 16 || arg(0).find_first_not_of("0123456789abcdef") != std::string::npos))
        return "a state hash of 16 lower-case hex digits (as hash prints it), got " + quoted(arg(0));
    if (name == "expect-timescale" && !parse_number(arg(0), d))
        return "a time scale number, got " + quoted(arg(0));
    return {};
}

std::string check_pref(const Command& c) {
    const char* usage = "pref get KEY | pref set-int KEY V | pref set-text KEY V | pref delete KEY";
    if (c.args.empty()) return std::string(usage);
    const std::string& sub = c.args[0].text;
    // The count includes the subcommand itself: `pref get KEY` is 2 words, `pref set-int KEY 5` is
    // 3. Zero marks an unknown subcommand.
    size_t want = sub == "get" || sub == "delete" ? 2 : sub == "set-int" || sub == "set-text" ? 3 : 0;
    if (want == 0) return "get, set-int, set-text or delete after pref, got " + quoted(sub);
    if (c.args.size() != want)
        return std::string(usage) + " (" + std::to_string(c.args.size()) + " words given)";
    if (sub == "set-int") {
        long long v;
        auto& t = c.args[2].text;
        auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        // Parsed as long long and then narrowed, so 2147483648 is read in full and refused by
        // range; 12x is refused because parsing stops before the end of the word.
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v < INT32_MIN || v > INT32_MAX)
            return "a 32-bit integer after pref set-int KEY, got " + quoted(t);
    }
    return {};
}

}  // namespace

// Quotes and backslashes inside s are copied as they are, not escaped.
std::string quoted(std::string_view s) {
    std::string q;  // appended, not "\"" + text: see host::bracketed on -Wrestrict
    q.reserve(s.size() + 2);
    q += '"';
    q += s;
    q += '"';
    return q;
}

// Clears out first. On failure it returns false with the expected form in error, and out keeps the
// words read before the bad one. An empty or blank line gives true and no words.
bool split_words(std::string_view line, std::vector<Word>& out, std::string& error) {
    out.clear();
    size_t pos = 0;
    Word w;
    for (;;) {
        switch (next_word(line, pos, w, error)) {
            case Next::word:
                // Moving w out is fine because the next pass has next_word fill it again before
                // anything reads it.
                out.push_back(std::move(w));
                break;
            case Next::end:
                return true;
            case Next::error:
                return false;
        }
    }
}

// The whole text must be a decimal number: "", "+5", " 5" and "5x" all fail. out may be changed
// even when the result is false: for "-3" it already holds -3 when the sign test refuses it.
bool parse_count(std::string_view s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

bool parse_number(std::string_view s, double& out) {
    // strtod skips leading blanks, so a quoted " 5" would pass without the is_space test. The
    // length limit bounds the copy, which is needed because strtod wants a terminated string and a
    // view has no such promise.
    if (s.empty() || s.size() > 64 || is_space(s.front())) return false;
    std::string copy(s);
    char* end = nullptr;
    double v = std::strtod(copy.c_str(), &end);
    // The end test refuses trailing characters, as in 1.5s; isfinite refuses inf, nan and
    // overflowing input such as 1e999. out is written only on success.
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Splits at the first dot, so A.b.c gives class A and member b.c. A missing dot, .b and A. are
// refused, leaving cls and member as they were.
bool split_member(std::string_view s, std::string& cls, std::string& member) {
    size_t dot = s.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == s.size()) return false;
    cls = std::string(s.substr(0, dot));
    member = std::string(s.substr(dot + 1));
    return true;
}

// Only a view is kept, so the script's text must outlive the reader. The mark has to go before the
// first line is read, or it would become part of the first command's name.
ScriptReader::ScriptReader(std::string_view text) : rest_(text) {
    if (rest_.substr(0, 3) == "\xEF\xBB\xBF") rest_.remove_prefix(3);  // a byte-order mark from some editors
}

// Returns one checked command a call and skips blank and comment lines. False means either the end
// or a bad line; error.line is 0 only for the end. Each call clears error, so read it before
// calling again.
bool ScriptReader::next(Command& out, ScriptError& error) {
    error = {};
    // References, not copies: cutting lines off text and counting in number moves the reader
    // itself on, and the next call goes on from there.
    std::string_view& text = rest_;
    int& number = number_;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A newline that ends the text leaves nothing behind it, so "hash\n" is one line, not two.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++number;
        auto fail = [&](std::string message) {
            error = {number, std::move(message)};
            // Dropping the remaining text makes the first bad line final: any later call finds
            // nothing to read and returns false.
            text = {};
            return false;
        };
        // Tested before the line is split, so an overlong comment line fails as well.
        if (line.size() > kLongestScriptLine)
            return fail("a line of at most " + std::to_string(kLongestScriptLine >> 10) + " KB, got one of " +
                        std::to_string(line.size()) + " bytes");

        size_t pos = 0;
        Word w;
        std::string problem;
        Next n = next_word(line, pos, w, problem);
        // The first word decides: an unquoted word starting with # makes the whole line a comment.
        // A # further along is an ordinary argument, and a quoted "#" in front is taken as a
        // command name, which fails below.
        if (n == Next::end || (n == Next::word && !w.quoted && w.text[0] == '#')) continue;
        if (n == Next::error) return fail(problem);
        Command c;
        c.line = number;
        c.name = w.text;
        // A quoted first word is never a command, so "hash" in quotes is reported as unknown.
        const Spec* spec = w.quoted ? nullptr : find_spec(w.text);
        if (!spec) return fail("a command (" + command_names() + "), got " + quoted(w.text));

        // set and expect: the object and the field are words, the value is the rest of the line.
        size_t words = spec->value ? static_cast<size_t>(spec->args) : SIZE_MAX;
        // A set or expect stops after its object and field, leaving pos where the value begins.
        // For the others the limit is out of reach, so surplus words are collected too and the
        // message can count them: `press A B` gives "press OBJ (2 arguments given)".
        while (c.args.size() < words) {
            n = next_word(line, pos, w, problem);
            if (n == Next::end) break;
            if (n == Next::error) return fail(problem);
            c.args.push_back(std::move(w));
        }
        std::string usage = std::string(spec->usage);
        if (spec->value) {
            if (c.args.size() != static_cast<size_t>(spec->args)) return fail(usage);
            Word value;
            // With `set Door Gate.open` nothing is left after pos, and the message reads "a value
            // after the field: set OBJ Class.field VALUE".
            if (!read_value(line.substr(pos), value, problem)) return fail(problem + ": " + usage);
            c.value = std::move(value);
        } else if (spec->args >= 0 && c.args.size() != static_cast<size_t>(spec->args)) {
            return fail(usage + " (" + std::to_string(c.args.size()) + " argument" +
                        (c.args.size() == 1 ? "" : "s") + " given)");
        }
        // Runs after the count test because check_forms indexes the arguments directly; pref
        // skipped that test, so check_pref counts for itself.
        std::string bad = spec->args < 0 ? check_pref(c) : check_forms(*spec, c);
        if (!bad.empty()) return fail(bad);
        // out is assigned only once every check has passed; on false it still holds what the
        // caller had there.
        out = std::move(c);
        return true;
    }
    return false;
}

// Reading is the check: each command is parsed and overwritten by the next, so a long script is
// verified without holding all its commands. Names of scenes, objects and fields are not looked
// up, as no engine is involved.
bool check_script(std::string_view text, ScriptError& error) {
    ScriptReader reader(text);
    Command c;
    while (reader.next(c, error)) {
    }
    return error.line == 0;
}

// Stops at the first bad line, with out holding the commands before it; use them only when the
// result is true. An empty script succeeds with no commands.
bool parse_script(std::string_view text, std::vector<Command>& out, ScriptError& error) {
    out.clear();
    ScriptReader reader(text);
    Command c;
    while (reader.next(c, error)) out.push_back(std::move(c));
    return error.line == 0;
}

// This text is kept by hand, separately from kSpecs: a new command needs a row there, any shape
// check in check_forms, and its lines here. It is a raw string, so the backslashes and quotes in
// it print as they stand.
const char* script_commands_help() {
    return R"(Script commands (one a line; blank lines and lines starting with # are skipped):
  frames N                        run N shown frames (each runs two game frames while a battle's
                                  speed-up is on)
  load N|NAME                     load a scene by index or name, then run one frame
  wait SECONDS                    run ceil(SECONDS*60) shown frames
  press OBJ                       press OBJ's widget in one new (shown) frame
  touch OBJ                       touch OBJ in one new frame
  hold on|off                     hold the primary touch, or not, from the next frame on
  tap X Y                         a touch at canvas coordinates (1920x1080, y down) in one new frame
  type TEXT                       type TEXT into the focused text field, as a keyboard does, in one new frame
  erase                           one backspace in the focused text field, in one new frame
  compose TEXT                    an input method composes TEXT in the focused text field: shown, not
                                  yet typed ("" drops it; type commits it), in one new frame
  key Return|Escape|Back          a key press in one new frame (Back: a phone's back button, as Escape)
  focus off|on                    the window or page loses (off) or regains (on) the player's
                                  attention (minimised, hidden, another app), in one new frame
  call OBJ Class.Operation        call a public operation between frames
  get OBJ Class.field             print "OBJ Class.field = VALUE"
  set OBJ Class.field VALUE       write a field
  expect OBJ Class.field VALUE    stop with status 1 unless the field equals VALUE (floats within 1e-4)
  dump OBJ                        print the object as one line of JSON
  count TAG                       print "count TAG = N": active objects with the tag
  expect-count TAG N              stop with status 1 unless N active objects carry the tag
  pref get KEY                    print "pref KEY = VALUE" (absent keys print as absent)
  pref set-int KEY V | pref set-text KEY V | pref delete KEY
  expect-pref KEY VALUE           VALUE is absent, an integer or a text ("quoted" to force a text)
  expect-scene N|NAME             the current scene's index or name
  expect-timescale V              the global time scale, within 1e-4
  language th|en|both             choose the interface's language, as the options' button does (kept
                                  in the settings); scenes loaded from then on show it
  screenshot PATH                 write the current frame as PNG (a warning when there is no renderer)
  hash                            print "hash = HEX": the state hash of every object, the clocks, the log
                                  and the saved game
  expect-hash HEX                 stop with status 1 unless the state hash is HEX

OBJ is a NAME (the active object with that name; get, set, expect and dump fall back to an
inactive one when no active object has it), @TAG (the active object with that tag) or +Class (the
first active object, in scene order, carrying a component of that class). A word in double quotes
may hold spaces ("two words", with \" and \\ inside). Class.field: a behaviour's field, a host
component's field (Image.sprite, Image.color, Image.fill, Text.text, Slider.value, Slider.max ...),
GameObject.active (the object's own flag)|name|tag, Transform.position (world),
Transform.localPosition, Transform.rotation (world, degrees), Transform.scale (local), or
Animator.PARAM (a float or bool parameter). Values: integers, floats, true/false, "texts",
references by object name or null, vectors x,y,z, colours r,g,b,a, arrays [a, b].
Exit status: 0 all ran and held; 1 an expectation failed (including an expect on an object or
component that is not there); 2 a bad argument or script line (unknown command, wrong arguments,
unknown object, class or field, a value that does not parse).
)";
}

}  // namespace platform_headless
