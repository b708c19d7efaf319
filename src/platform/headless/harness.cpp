// harness.cpp: the scenario commands. Each one reads or drives the engine between frames, exactly
// as the platform would (input is queued and delivered in the next frame's input phase).
#include "platform/headless/harness.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <type_traits>

#include "content/game_hash.h"
#include "host/animator.h"
#include "host/behaviour.h"
#include "host/members.h"
#include "host/state_hash.h"
#include "platform/headless/script.h"
#include "story/languages.h"

namespace platform_headless {

namespace {

using host::Component;
using host::FieldTraits;
using host::GameObject;
using host::TypeInfo;
using host::TypeRegistry;

// Runs a scenario script against an engine and turns the outcome into an exit status. run_script
// checks the whole text first; a Harness then reads the commands again one by one, and execute
// picks the handler by the command's name. Handlers queue input and step frames, or read and write
// members, prefs and scene state as text. One that cannot go on throws a Stop, which run catches
// to print file and line and return the status, leaving the rest of the script unrun. Handlers
// index their arguments without counting them, so they depend on that first check.
bool parse_int32(std::string_view s, int32_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One readable and writable member of an object: a field, a transform value, an animator parameter.
using Access = host::MemberAccess;

// A stop of the run: the status and the message (without the file and line).
struct Stop {
    // kBadInput for a line that cannot run, kExpectationFailed for an expectation that does not
    // hold; run returns it unchanged.
    int status;
    std::string message;
};

// What a Class.member names, checked before the object is looked up, so that a misspelt class or
// field is a bad line whatever the game's state: an animator's parameter (the harness's own), or
// a member the host names (host/members.h).
struct Member {
    // When true, named is left unfilled, because an animator's parameters are known only from the
    // object itself. access must look at this flag before it uses named.
    bool animator = false;
    std::string cls, name;
    host::MemberName named;
};

// Joins names for a message: a and b give "a, b". An empty list gives "none", so the brackets
// around it are not left blank.
std::string names_of(const std::vector<std::string>& names) {
    std::string s;
    for (auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

class Harness {
public:
    // The engine, both streams and the hooks are held by reference and must outlive the object;
    // the file name is copied.
    Harness(host::Engine& engine, std::ostream& out, std::ostream& err, const HarnessHooks& hooks,
            const std::string& file)
        : engine_(engine), out_(out), err_(err), hooks_(hooks), file_(file) {
        // Finds objects named inside values that the host's accessors parse. It returns null when
        // no scene runs, instead of throwing a Stop as scene() does. The callback holds this, so a
        // copied or moved Harness would still look through the old one.
        ctx_.find_object = [this](std::string_view name) -> GameObject* {
            if (!engine_.has_current_scene()) return nullptr;
            if (GameObject* o = engine_.scene().find(name)) return o;
            return engine_.scene().find_any(name);
        };
    }

    // Runs the commands of a script already checked whole, read again one at a time.
    int run(ScriptReader commands) {
        Command c;
        // An error from next would end the loop like the end of the script. run_script has already
        // put the same text through check_script, so none is expected here.
        ScriptError unused;
        while (commands.next(c, unused)) {
            try {
                execute(c);
            } catch (const Stop& stop) {
                err_ << where(c) << stop.message << std::endl;
                return stop.status;
            } catch (const std::exception& e) {
                // Stop does not derive from std::exception and needs its own handler above. Other
                // exceptions thrown while a command runs end the script here, with the line that
                // set them off.
                err_ << where(c) << "unexpected error while running \"" << c.name << "\": " << e.what()
                     << std::endl;
                return kExpectationFailed;
            }
        }
        return kOk;
    }

private:
    std::string where(const Command& c) const { return file_ + ":" + std::to_string(c.line) + ": "; }
    [[noreturn]] static void bad(std::string message) {
        // The prefix is added here, so callers pass what was wanted, not a whole sentence: "a
        // known command, got ..." is printed as "expected a known command, got ...".
        throw Stop{kBadInput, "expected " + std::move(message)};
    }
    [[noreturn]] static void failed(std::string message) {
        throw Stop{kExpectationFailed, "expect failed: " + std::move(message)};
    }
    // A thing that is not there: a failed expectation for expect, a line that cannot run otherwise.
    [[noreturn]] static void missing(bool expectation, std::string message) {
        // failed does not return, so the message is moved from once at most.
        if (expectation) failed(std::move(message));
        bad(std::move(message));
    }

    // Makes a missing scene a bad line. Code that needs another outcome, such as expect_scene,
    // asks has_current_scene itself before touching engine_.scene().
    host::Scene& scene() {
        if (!engine_.has_current_scene()) bad("a scene to be loaded (no scene is running)");
        return engine_.scene();
    }

    // Shown frames, as a window shows them: each runs two fixed frames while a battle's speed-up
    // is on.
    void frames(long long n) {
        for (long long i = 0; i < n; ++i) engine_.step_shown_frame();
    }

    // ---- objects -------------------------------------------------------------------------------

    // NAME, @TAG or +Class. `or_inactive`: a NAME that no active object has may name an inactive one.
    GameObject& object(const Word& w, bool or_inactive, bool expectation) {
        host::Scene& s = scene();
        const std::string& t = w.text;
        // Quotes switch the prefixes off: "@door" in quotes is an object with that very name,
        // while a bare @door is a tag. A lone @ or + is a name too.
        if (!w.quoted && t.size() > 1 && t[0] == '@') {
            if (GameObject* o = s.find_with_tag(t.substr(1))) return *o;
            missing(expectation, "an active object tagged " + quoted(t.substr(1)) + "; there is none");
        }
        if (!w.quoted && t.size() > 1 && t[0] == '+') {
            const TypeInfo* info = TypeRegistry::instance().find(std::string_view(t).substr(1));
            // An unknown class is a bad line even under expect, since it is a slip in the script
            // and not a state of the game. As bad does not return, info is not null below. The
            // search compares type_info pointers, so the component's registered type must be this
            // exact one, and the first active match in the scene's order wins.
            if (!info) bad("a behaviour or host component class after +, got " + quoted(t.substr(1)));
            for (GameObject* o : s.objects())
                if (o->active())
                    for (auto& c : o->components())
                        if (c->type_info() == info) return *o;
            missing(expectation, "an active object carrying a " + info->name + "; there is none");
        }
        if (GameObject* o = s.find(t)) return *o;
        if (or_inactive)
            for (GameObject* o : s.objects())
                if (o->name() == t) return *o;
        missing(expectation, std::string(or_inactive ? "an object" : "an active object") + " named " +
                                 quoted(t) + "; there is none");
    }

    // ---- members -------------------------------------------------------------------------------

    static Member member(const std::string& qualified) {
        Member m;
        split_member(qualified, m.cls, m.name);  // the parser checked the form
        m.animator = m.cls == "Animator";
        std::string expected;
        // name_member either fills m.named or says in expected what would have been accepted.
        if (!m.animator && !host::name_member(m.cls, m.name, m.named, expected)) bad(expected);
        return m;
    }

    Access access(GameObject& o, const Member& m, const std::string& shown, bool expectation) {
        if (m.animator) return animator_param(o, m, shown, expectation);
        // An empty result means that the object does not carry the class. That depends on the
        // game's state, so it goes through missing and fails an expect rather than spoiling the
        // line.
        std::optional<Access> a = host::access_member(o, m.named, ctx_);
        if (!a) missing(expectation, shown + " to carry a " + m.cls + "; it does not");
        return *a;
    }

    Access animator_param(GameObject& o, const Member& m, const std::string& shown, bool expectation) {
        auto* anim = o.get<host::Animator>();
        if (!anim) missing(expectation, shown + " to carry an Animator; it does not");
        const std::string name = m.name;
        // Both accessors keep their own copy of the name and the bare Animator pointer. They may
        // outlive this call but not the Animator; field_command uses them at once.
        Access as_bool = host::typed_member<bool>([anim, name] { return anim->get_bool(name); },
                                                  [anim, name](bool v) { anim->set_bool(name, v); }, ctx_);
        Access as_float =
            host::typed_member<float>([anim, name] { return anim->get_float(name); },
                                      [anim, name](float v) { anim->set_float(name, v); }, ctx_);
        // count looks without inserting, so asking for a parameter does not create it. A name
        // found in both maps is taken as a bool.
        if (anim->bools().count(name)) return as_bool;
        if (anim->floats().count(name)) return as_float;
        if (creating_) {
            // A parameter the game has not set yet: `set` creates it with the value's type.
            Access a = as_float;
            // The value's spelling picks the type of the new parameter: true or false makes a
            // bool, 2.5 a float, and so does 1. Other text is left to the float's write to refuse.
            a.write = [as_float, as_bool](std::string_view s) {
                return s == "true" || s == "false" ? as_bool.write(s) : as_float.write(s);
            };
            // There is no current value to show yet, so the "like ..." part of an error message
            // gets this example instead.
            a.print = [] { return std::string("1.5 or true"); };
            return a;
        }
        // Collected for the message alone, floats before bools.
        std::vector<std::string> params;
        for (auto& [k, v] : anim->floats()) params.push_back(k);
        for (auto& [k, v] : anim->bools()) params.push_back(k);
        missing(expectation, "the Animator on " + shown + " to have a parameter " + quoted(name) +
                                 " (it has " + names_of(params) + ")");
    }

    static std::string value_text(const Word& v, const Access& a) {
        // A text field takes the word's text as a text; other forms take it as written.
        return a.text ? host::quote_text(v.text) : v.text;
    }

    // ---- commands ------------------------------------------------------------------------------

    void execute(const Command& c) {
        const std::string& n = c.name;
        auto arg = [&](size_t i) -> const std::string& { return c.args[i].text; };
        if (n == "frames") {
            long long count = 0;
            parse_count(arg(0), count);
            frames(count);
        } else if (n == "load") {
            int32_t index;
            // Text that is wholly a 32-bit integer is taken as an index, quoted or not; other text
            // is a scene name.
            bool ok =
                parse_int32(arg(0), index) ? engine_.load_scene_now(index) : engine_.load_scene_now(arg(0));
            if (!ok) bad("a scene of the catalogue, got " + quoted(arg(0)));
            // Runs a plain step and not a shown frame, so a battle's speed-up cannot make it two.
            engine_.step();
        } else if (n == "wait") {
            double s = 0;
            parse_number(arg(0), s);
            // wait 0.5 is 30 shown frames. While the speed-up is on, those are 60 fixed frames.
            frames(frames_for_seconds(s));
        } else if (n == "press" || n == "touch") {
            GameObject& o = object(c.args[0], false, false);
            // The input is only queued here; the shown frame that follows delivers it, so the next
            // command already sees its effect. Without that step two presses in a row would land
            // in the same frame.
            n == "press" ? engine_.queue_press(o) : engine_.queue_touch(o);
            engine_.step_shown_frame();
        } else if (n == "hold") {
            // Unlike the input commands around it, this runs no frame. The new state meets the
            // game in the next frame that a later command runs.
            engine_.set_primary_touch_held(arg(0) == "on");
        } else if (n == "tap") {
            double x = 0, y = 0;
            parse_number(arg(0), x);
            parse_number(arg(1), y);
            engine_.queue_tap({static_cast<float>(x), static_cast<float>(y)});
            engine_.step_shown_frame();
        } else if (n == "type" || n == "erase") {
            n == "type" ? engine_.queue_text(arg(0)) : engine_.queue_erase();
            engine_.step_shown_frame();
        } else if (n == "compose") {
            engine_.queue_composition(arg(0));
            engine_.step_shown_frame();
        } else if (n == "key") {
            engine_.queue_key(*host::key_from_name(arg(0)));  // the parser checked the name
            engine_.step_shown_frame();
        } else if (n == "focus") {
            engine_.queue_focus(arg(0) == "on");
            engine_.step_shown_frame();
        } else if (n == "call") {
            call(c);
        } else if (n == "get" || n == "set" || n == "expect") {
            if (n == "set") warn_unrecorded(c);
            field_command(c);
        } else if (n == "dump") {
            dump(object(c.args[0], true, false));
        } else if (n == "count") {
            out_ << "count " << c.args[0].raw << " = " << scene().count_with_tag(arg(0)) << std::endl;
        } else if (n == "expect-count") {
            long long want = 0;
            parse_count(arg(1), want);
            size_t have = scene().count_with_tag(arg(0));
            if (have != static_cast<size_t>(want))
                failed("expected " + std::to_string(want) + " active objects tagged " + quoted(arg(0)) +
                       ", found " + std::to_string(have));
        } else if (n == "pref") {
            // Every form except get counts as a write, deleting included.
            if (arg(0) != "get") warn_unrecorded(c);
            pref(c);
        } else if (n == "expect-pref") {
            expect_pref(c);
        } else if (n == "expect-scene") {
            expect_scene(c);
        } else if (n == "expect-timescale") {
            double want = 0;
            parse_number(arg(0), want);
            // The tolerance lets a decimal in the script match a scale held as a float: 0.1 as a
            // float is about 1.5e-9 away from 0.1 as a double.
            if (std::fabs(engine_.time_scale() - want) > 1e-4)
                failed("expected time scale " + arg(0) + ", found " +
                       host::print_float(engine_.time_scale()));
        } else if (n == "language") {
            warn_unrecorded(c);
            const std::vector<std::string> choices = game::language_choices(engine_.assets());
            // An unknown language stops the script here, before choose_language is reached, and
            // the message lists the choices found in the assets.
            if (std::find(choices.begin(), choices.end(), arg(0)) == choices.end())
                bad("a language of the game (" + names_of(choices) + "), got " + quoted(arg(0)));
            game::choose_language(engine_.game(), arg(0));
        } else if (n == "screenshot") {
            screenshot(arg(0));
        } else if (n == "hash" || n == "expect-hash") {
            // The hash is compared as text, so expect-hash needs it spelled just as hash prints
            // it.
            std::string have = host::hash_text(content::game_state_hash(engine_));
            if (n == "hash")
                out_ << "hash = " << have << std::endl;
            else if (have != arg(0))
                failed("expected hash " + arg(0) + ", found " + have);
        } else {
            bad("a known command, got " + quoted(n));  // the parser lets none through; kept for safety
        }
    }

    // A write from outside the game's input: a recording of the run cannot hold it.
    void warn_unrecorded(const Command& c) {
        // One warning a run is enough, because its text speaks for the later writes as well.
        if (!hooks_.recording || warned_unrecorded_) return;
        warned_unrecorded_ = true;
        err_ << where(c) << "warning: --record keeps the game's input only; this " << c.name
             << " (and any later set or pref write) is not in the recording, so its replay may differ"
             << std::endl;
    }

    void call(const Command& c) {
        std::string cls, op;
        split_member(c.args[1].text, cls, op);
        const TypeInfo* info = TypeRegistry::instance().find(cls);
        if (!info) bad("a behaviour class, got " + quoted(cls));
        // Checked against the class before the object is looked up, so a misspelt operation is a
        // bad line whatever the scene holds.
        if (!info->operation(op)) {
            std::vector<std::string> ops;
            for (const host::Operation& o : info->operations) ops.push_back(o.name);
            // Sorting keeps the message the same whatever order the operations are registered in.
            std::sort(ops.begin(), ops.end());
            bad("an operation of " + cls + " (" + names_of(ops) + "), got " + quoted(op));
        }
        GameObject& o = object(c.args[0], false, false);
        // The hook runs before the operation and so sees the object as it was. It has also run
        // when call_operation then returns false and the script stops.
        if (hooks_.on_call) hooks_.on_call(o, c.args[1].text);
        if (!engine_.call_operation(o, c.args[1].text))
            bad(c.args[0].raw + " to carry a " + cls + "; it does not");
    }

    void field_command(const Command& c) {
        bool expectation = c.name == "expect";
        Member m = member(c.args[1].text);
        const std::string& shown = c.args[0].raw;
        GameObject& o = object(c.args[0], true, expectation);
        // Must come before access, because animator_param reads it to decide whether an unknown
        // parameter may be created. Assigning it on every call keeps an earlier set from affecting
        // a later get or expect.
        creating_ = c.name == "set";
        Access a = access(o, m, shown, expectation);
        std::string label = shown + " " + c.args[1].raw;
        if (c.name == "get") {
            out_ << label << " = " << a.print() << std::endl;
            return;
        }
        // get has returned by now, so c.value is read only for set and expect.
        std::string text = value_text(*c.value, a);
        if (c.name == "set") {
            if (!a.write(text))
                bad("a value of " + c.args[1].raw + " (like " + a.print() + "), got " + c.value->raw);
            // Reached only when the write was accepted; a refused value has thrown by then.
            engine_.wake(o);
            return;
        }
        // There are three outcomes: no result when the text is no value of this type, which is a
        // bad line; false for a proper value that differs, which fails the expectation; true,
        // which passes quietly.
        std::optional<bool> same = a.equals(text);
        if (!same) bad("a value of " + c.args[1].raw + " (like " + a.print() + "), got " + c.value->raw);
        if (!*same) failed("expected " + label + " = " + c.value->raw + ", found " + a.print());
    }

    void dump(GameObject& o) {
        using Text = FieldTraits<std::string>;
        // The JSON is put together by hand and printed as one line. "active" comes from
        // active_self, whereas the lookups above go by active().
        std::string s = "{\"name\":" + Text::json(o.name()) + ",\"tag\":" + Text::json(o.tag) +
                        ",\"active\":" + (o.active_self() ? "true" : "false") +
                        ",\"position\":" + FieldTraits<host::Vec3>::json(o.position()) + ",\"components\":[";
        bool first = true;
        for (auto& owned : o.components()) {
            const Component* c = owned.get();
            // typeid on a reference to a polymorphic object gives its runtime class, which names a
            // component without a TypeInfo. Such a component is still listed, with no registered
            // fields.
            const Component& comp = *c;
            const TypeInfo* info = c->type_info();
            s += first ? "" : ",";
            first = false;
            s += "{\"type\":" + Text::json(info ? info->name : GameObject::short_type_name(typeid(comp))) +
                 ",\"fields\":{";
            bool first_field = true;
            // Places the commas for registered fields and animator parameters alike, so an
            // Animator with no fields still begins its list correctly.
            auto add = [&](const std::string& name, const std::string& json) {
                if (!first_field) s += ',';
                s += Text::json(name) + ":" + json;
                first_field = false;
            };
            if (info)
                for (const host::Field& f : info->fields) add(std::string(f.name()), f.json(*c));
            // An animator's parameters are what scripts read and write as Animator.PARAM.
            if (auto* anim = dynamic_cast<const host::Animator*>(c)) {
                for (auto& [k, v] : anim->floats()) add(k, FieldTraits<float>::json(v));
                for (auto& [k, v] : anim->bools()) add(k, v ? "true" : "false");
            }
            s += "}}";
        }
        out_ << s << "]}" << std::endl;
    }

    // Quotes keep the kinds apart: the number 5 prints as 5, the text 5 as "5", and a missing key
    // as a bare absent.
    static std::string pref_text(const std::optional<host::Storage::Value>& v) {
        if (!v) return "absent";
        if (auto* i = std::get_if<int32_t>(&*v)) return std::to_string(*i);
        return host::quote_text(std::get<std::string>(*v));
    }

    void pref(const Command& c) {
        const std::string& sub = c.args[0].text;
        const std::string& key = c.args[1].text;
        host::Storage& st = engine_.storage();
        if (sub == "get") {
            out_ << "pref " << c.args[1].raw << " = " << pref_text(st.lookup(key)) << std::endl;
        } else if (sub == "set-int") {
            int32_t v = 0;
            parse_int32(c.args[2].text, v);
            st.set_int(key, v);
        } else if (sub == "set-text") {
            st.set_text(key, c.args[2].text);
        } else {
            // Takes every subcommand not named above, so a new one needs its own branch before
            // this point or it would delete the key.
            st.delete_key(key);
        }
    }

    void expect_pref(const Command& c) {
        const Word& want = c.args[1];
        // The spelling of the wanted value also fixes its type. A quoted word is a text, a bare
        // absent means no such key, a bare 32-bit integer is a number, and other words are texts.
        // The comparison includes the type, so 5 does not match a stored text "5". A bare
        // 3000000000 does not fit int32_t and is compared as a text.
        std::optional<host::Storage::Value> expected;
        int32_t i = 0;
        if (want.quoted)
            expected = want.text;
        else if (want.text == "absent")
            expected = std::nullopt;
        else if (parse_int32(want.text, i))
            expected = i;
        else
            expected = want.text;
        auto found = engine_.storage().lookup(c.args[0].text);
        if (found != expected)
            failed("expected pref " + c.args[0].raw + " = " + pref_text(expected) + ", found " +
                   pref_text(found));
    }

    void expect_scene(const Command& c) {
        const std::string& want = c.args[0].text;
        // Asks the engine directly because scene() would report a bad line, while here the missing
        // scene is a failed expectation.
        if (!engine_.has_current_scene()) failed("expected scene " + want + ", found no scene");
        host::Scene& s = engine_.scene();
        int32_t index;
        // A bare 3 is compared with the index, a quoted "3" with the name. index is read only
        // after parse_int32 has succeeded and set it.
        bool same = !c.args[0].quoted && parse_int32(want, index) ? s.index() == index : s.name() == want;
        if (!same)
            failed("expected scene " + c.args[0].raw + ", found scene " + quoted(s.name()) + " (index " +
                   std::to_string(s.index()) + ")");
    }

    void screenshot(const std::string& path) {
        // Without a renderer the command warns and the script goes on, so its other lines still
        // count.
        if (!hooks_.screenshot) {
            err_ << file_ << ": warning: screenshot " << path << " skipped: this build has no renderer"
                 << std::endl;
            return;
        }
        // The path is claimed before drawing, so a refused one is not written to. The refusal is
        // thrown as it stands, without the "expected" that bad would put in front.
        if (hooks_.claim_output)
            if (std::string refused = hooks_.claim_output("screenshot", path); !refused.empty())
                throw Stop{kBadInput, std::move(refused)};
        std::string error;
        if (!hooks_.screenshot(engine_, path, error))
            bad("a writable PNG path for screenshot, but " + quoted(path) + " failed: " + error);
    }

    host::Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    const HarnessHooks& hooks_;
    std::string file_;
    host::ParseContext ctx_;
    bool creating_ = false;  // the member is being written by `set`
    bool warned_unrecorded_ = false;
};

}  // namespace

// The negated test also catches NaN, which gives 0 frames like zero and negative times. Part of a
// frame counts as a whole one: 0.51 s is 30.6 frames and gives 31. A product a hair above 30
// through rounding still gives 30. Waits below about 1.7e-8 s fall under the epsilon and give 0.
long long frames_for_seconds(double seconds) {
    if (!(seconds > 0)) return 0;
    // The epsilon is far below one frame and far above the error of a product of two doubles.
    const double frames = std::ceil(seconds * 60.0 - 1e-6);
    // A wait longer than any count of frames (wait 1e300) is as many as there can be.
    if (!(frames < 9.2e18)) return std::numeric_limits<long long>::max();
    // The limit tested above lies just under 2^63, about 9.22e18. Converting a larger double to
    // long long would be undefined behaviour.
    return static_cast<long long>(frames);
}

int run_script(host::Engine& engine, std::string_view text, const std::string& file_name, std::ostream& out,
               std::ostream& err, const HarnessHooks& hooks) {
    ScriptError error;
    // Checking everything first means that a bad line near the end is reported before the first
    // command has touched the engine.
    if (!check_script(text, error)) {
        err << file_name << ":" << error.line << ": expected " << error.message << std::endl;
        return kBadInput;
    }
    return Harness(engine, out, err, hooks, file_name).run(ScriptReader(text));
}

}  // namespace platform_headless
