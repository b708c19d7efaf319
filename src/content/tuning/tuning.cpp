// tuning.cpp: reading tuning files and applying them by field name.
#include "content/tuning/tuning.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "host/fields.h"
#include "host/members.h"
#include "host/plain_file.h"
#include "host/words.h"

namespace content {

namespace {

constexpr const char* kForm = "expected `Object.Class.field = value`";
constexpr int32_t kStages = 6;  // a line's stage names one of the battles 1 to 6
constexpr std::string_view kStageWord = "stage ";

// Takes a leading "stage N:" off `line` into `stage`. False for a "stage" prefix that does not name
// a battle (no number, no colon, or a number outside 1 to 6); a line without the prefix keeps 0.
bool take_stage(std::string_view& line, int32_t& stage) {
    stage = 0;
    if (line.substr(0, kStageWord.size()) != kStageWord) return true;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view n = host::trimmed(line.substr(kStageWord.size(), colon - kStageWord.size()));
    if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    stage = std::stoi(std::string(n));
    if (stage < 1 || stage > kStages) return false;
    line = host::trimmed(line.substr(colon + 1));
    return true;
}

// The object named by a path "Root/Child/..." below `root`, which stands for the path's first part.
host::GameObject* find_path(host::GameObject& root, std::string_view path) {
    size_t slash = path.find('/');
    host::GameObject* o = &root;
    while (o && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        host::GameObject* next = nullptr;
        for (host::ObjectId id : o->children())
            if (host::GameObject* c = host::resolve(id); c && c->name() == name) next = c;
        o = next;
    }
    return o;
}

// The object named by a path "Root/Child/...", among running objects and templates.
host::GameObject* find_path(host::Scene& scene, std::string_view path) {
    host::GameObject* root = scene.find_any(path.substr(0, path.find('/')));
    return root ? find_path(*root, path) : nullptr;
}

// What a field takes, in words, found by trying sample values without writing any.
std::string expected_form(const host::MemberAccess& member) {
    if (member.equals("true")) return "true or false";
    if (member.equals("1") && !member.equals("1.5")) return "a whole number";
    if (member.equals("1.5")) return "a number";
    return "a value like the current one";
}

bool carries(const host::GameObject& o, const host::TypeInfo* info) {
    for (auto& c : o.components())
        if (c->type_info() == info) return true;
    return false;
}

// Whether `value` holds, outside quoted texts, a number that is not finite: nan, inf, or one too
// large for a float (1e39). The value forms take these, but no tuned speed, range or size can use one.
bool has_non_finite_number(std::string_view value) {
    std::string token;
    for (size_t i = 0; i <= value.size(); ++i) {
        char c = i < value.size() ? value[i] : ' ';
        if (c == ',' || c == '[' || c == ']' || c == ' ' || c == '\t' || c == '"') {
            float v = 0;
            if (!token.empty() && host::parse_float(token, v) && !std::isfinite(v)) return true;
            token.clear();
            if (c == '"') {  // a quoted text holds no number: on past it
                i = host::quoted_end(value, i, host::Escapes::quotes);
                if (i == std::string_view::npos) return false;
                --i;
            }
        } else {
            token += c;
        }
    }
    return false;
}

// The valid range of every tuned number, in one place: a value outside it is reported and the
// scene keeps its own. The bounds are far wider than any balance would want; they keep out values
// that break a battle (a wave interval of 0 places a unit every frame and the battle never ends,
// a negative speed walks a unit away from the lane and a speed of 0 leaves it standing at its
// gate for ever, an attack period of 0 hits every frame).
struct Range {
    std::string_view cls, field;
    double lowest, highest;
};
constexpr Range kRanges[] = {
    {"Character1", "hp", 1, 1000000},
    {"Character2", "hp", 1, 1000000},
    {"Character1", "damage", 0, 1000000},
    {"Character2", "damage", 0, 1000000},
    {"Character1", "manaCost", 0, 100},
    {"Character1", "speedtrue", 0.01, 100},
    {"Character2", "speedtrue", 0.01, 100},
    {"Character1", "RayRange", 0, 20},
    {"Character2", "RayRange", 0, 20},
    {"SpawnCharacter2", "TimeToSpawn", 1, 3600},
    {"SpawnBoss", "TimeToSpawn", 1, 3600},
    {"Motion", "attack_period", 0.05, 60},
    {"Motion", "reach", 0, 20},
    {"Castle", "hp", 1, 1000000},
    {"MyCastle", "hp", 1, 1000000},
};

const Range* range_of(std::string_view cls, std::string_view field) {
    for (const Range& r : kRanges)
        if (r.cls == cls && r.field == field) return &r;
    return nullptr;
}

std::string range_text(const Range& r) {
    auto one = [](double v) {
        return v == std::floor(v) ? std::to_string(static_cast<long long>(v))
                                  : host::print_float(static_cast<float>(v));
    };
    return one(r.lowest) + " to " + one(r.highest);
}

}  // namespace

std::vector<std::string> missing_assets(const host::Assets& assets) {
    return assets.missing(host::AssetKind::tuning, {std::string(kBattleTuning), std::string(kLaneTuning),
                                                    std::string(kLayoutTuning), std::string(kLevelTuning)});
}

Tuning Tuning::load(const host::Assets& assets, std::string_view name, host::Log& log) {
    // Read by the resolver: a plain file only, with a bound, so a FIFO at the name cannot hold the
    // start.
    std::string text;
    const host::AssetFile file = assets.read(host::AssetKind::tuning, name, text);
    if (file.ok()) return parse(text, file.path, log);
    Tuning t;
    t.file_ = file.path;
    t.log_ = &log;
    t.report(0, "cannot read the tuning file (" + file.why + ")");
    return t;
}

Tuning Tuning::parse(std::string_view text, std::string file_name, host::Log& log) {
    Tuning t;
    t.file_ = std::move(file_name);
    t.log_ = &log;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark from some editors
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        std::string_view key, value;
        const host::Setting setting = host::read_setting(raw, key, value);
        if (setting == host::Setting::none) continue;
        int32_t stage = 0;
        if (!take_stage(key, stage)) {
            t.report(number, "expected `stage N: Object.Class.field = value` with N from 1 to " +
                                 std::to_string(kStages));
            continue;
        }
        if (setting == host::Setting::no_equals) {
            t.report(number, kForm);
            continue;
        }
        // The class and field are the last two dotted parts; the object path is the rest.
        size_t dot2 = key.rfind('.');
        size_t dot1 =
            dot2 == std::string_view::npos || dot2 == 0 ? std::string_view::npos : key.rfind('.', dot2 - 1);
        if (dot1 == std::string_view::npos || dot1 == 0 || dot2 == dot1 + 1 || dot2 + 1 == key.size() ||
            value.empty()) {
            t.report(number, kForm);
            continue;
        }
        t.lines_.push_back({number, std::string(key.substr(0, dot1)),
                            std::string(key.substr(dot1 + 1, dot2 - dot1 - 1)),
                            std::string(key.substr(dot2 + 1)), std::string(value), false, stage});
    }
    t.choose_stage(0);
    return t;
}

void Tuning::choose_stage(int32_t stage) {
    auto same_key = [](const Line& a, const Line& b) {
        return a.object == b.object && a.cls == b.cls && a.field == b.field;
    };
    for (Line& l : lines_) {
        if (l.stage != 0) {
            l.off = l.stage != stage;
            continue;
        }
        l.off = std::any_of(lines_.begin(), lines_.end(),
                            [&](const Line& o) { return stage != 0 && o.stage == stage && same_key(o, l); });
    }
}

float Tuning::number(std::string_view object, std::string_view group, std::string_view name, float fallback,
                     float at_least, float at_most) {
    const Line* found = nullptr;
    for (Line& l : lines_)
        if (!l.off && l.object == object && l.cls == group && l.field == name) {
            l.taken = true;
            found = &l;  // the last line for a key decides, as in apply()
        }
    std::string key = std::string(object) + "." + std::string(group) + "." + std::string(name);
    if (!found) {
        report(0, "missing `" + key + " = number`; using " + host::print_float(fallback));
        return fallback;
    }
    float v = 0;
    if (!host::parse_float(found->value, v) || !std::isfinite(v)) {
        report(found->number, "expected a number for " + key + ", got `" + found->value + "`");
        return fallback;
    }
    if (v < at_least) {
        report(found->number, "expected a number of at least " + host::print_float(at_least) + " for " + key +
                                  ", got `" + found->value + "`; using " + host::print_float(fallback));
        return fallback;
    }
    if (v > at_most) {
        report(found->number, "expected a number of at most " + host::print_float(at_most) + " for " + key +
                                  ", got `" + found->value + "`; using " + host::print_float(fallback));
        return fallback;
    }
    if (const Range* r = range_of(group, name); r && (v < r->lowest || v > r->highest)) {
        report(found->number, "`" + found->value + "` is out of range for " + key + ": expected " +
                                  range_text(*r) + "; using " + host::print_float(fallback));
        return fallback;
    }
    return v;
}

void Tuning::report_unused(std::string_view object) {
    for (Line& l : lines_)
        if (!l.taken && l.object == object) {
            l.taken = true;
            report(l.number, "no value named `" + l.object + "." + l.cls + "." + l.field + "`");
        }
}

void Tuning::complain(std::string_view object, std::string_view cls, std::string_view field,
                      const std::string& what) {
    complain(object, cls, std::initializer_list<std::string_view>{field}, what);
}

void Tuning::complain(std::string_view object, std::string_view cls,
                      std::initializer_list<std::string_view> fields, const std::string& what) {
    int at = 0;
    for (const Line& l : lines_)
        for (std::string_view field : fields)
            if (!l.off && l.object == object && l.cls == cls && l.field == field) at = std::max(at, l.number);
    report(at, what);
}

void Tuning::apply(host::Scene& scene) {
    apply_lines(scene, nullptr);
}

void Tuning::apply(host::Scene& scene, const std::vector<host::GameObject*>& objects) {
    apply_lines(scene, &objects);
}

void Tuning::apply_lines(host::Scene& scene, const std::vector<host::GameObject*>* objects) {
    host::ParseContext ctx;
    ctx.find_object = [&scene](std::string_view name) { return find_path(scene, name); };
    for (Line& l : lines_) {
        if (l.taken || l.off) continue;
        host::GameObject* root = nullptr;
        if (objects) {
            const std::string_view first = std::string_view(l.object).substr(0, l.object.find('/'));
            const auto it = std::find_if(objects->begin(), objects->end(),
                                         [&](const host::GameObject* o) { return o && o->name() == first; });
            if (it == objects->end()) continue;
            root = *it;
        }
        l.taken = true;
        host::GameObject* o = root ? find_path(*root, l.object) : find_path(scene, l.object);
        if (!o) {
            report(l.number, "no object named \"" + l.object + "\"");
            continue;
        }
        // The members scripts reach (host/members.h): a component's fields, GameObject and Transform.
        host::MemberName name;
        std::string expected;
        const bool named = host::name_member(l.cls, l.field, name, expected);
        if (name.kind == host::MemberName::component && (!name.info || !carries(*o, name.info))) {
            report(l.number, "\"" + l.object + "\" has no " + l.cls);
            continue;
        }
        if (!named) {
            report(l.number, name.kind == host::MemberName::component
                                 ? l.cls + " has no field \"" + l.field + "\""
                                 : "expected " + expected);
            continue;
        }
        const host::MemberAccess member = *host::access_member(*o, name, ctx);
        if (has_non_finite_number(l.value) && member.equals(l.value)) {
            report(l.number,
                   "`" + l.value + "` is not a value for " + l.cls + "." + l.field + ": expected " +
                       (l.value.find(',') == std::string::npos ? "a finite number" : "finite numbers") +
                       " (now " + member.print() + ")");
            continue;
        }
        const std::string before = member.print();
        if (!member.write(l.value)) {
            report(l.number, "`" + l.value + "` is not a value for " + l.cls + "." + l.field + ": expected " +
                                 expected_form(member) + " (now " + before + ")");
            continue;
        }
        // A value of the right form outside the field's range: the field gets its own back.
        float v = 0;
        if (const Range* r = range_of(l.cls, l.field);
            r && host::parse_float(l.value, v) && (v < r->lowest || v > r->highest)) {
            member.write(before);
            report(l.number, "`" + l.value + "` is out of range for " + l.cls + "." + l.field +
                                 ": expected " + range_text(*r) + " (now " + before + ")");
        }
    }
}

void Tuning::report(int line, const std::string& what) {
    ++problems_;
    std::string where = file_;
    if (line > 0) {  // appended, not ":" + number: see host::bracketed on -Wrestrict
        where += ':';
        where += std::to_string(line);
    }
    if (log_) log_->warn(where + ": " + what);
}

}  // namespace content
