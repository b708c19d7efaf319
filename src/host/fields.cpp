// fields.cpp: value forms shared by the harness, tuning files and dumps, and the type registry.
#include "host/fields.h"

#include <cstdlib>

#include "host/object.h"

namespace host {

// Without a precision argument, to_chars writes the shortest digits that read back to the same
// float, so 0.1f prints as 0.1. Such a text fits easily in 32 characters, so the error code goes
// unchecked. NaN and the infinities leave earlier, which fixes their spelling and drops the sign
// of a NaN.
std::string print_float(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool parse_int(std::string_view s, int32_t& out) {
    if (s.empty()) return false;
    // from_chars takes a minus sign but no plus. A lone "+" leaves an empty text here, which
    // from_chars then refuses.
    if (s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // Both tests matter: an overflowing number sets ec, while "12px" stops at the p. In the second
    // case out already holds 12 although the result is false, so callers should parse into a
    // temporary.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parse_float(std::string_view s, float& out) {
    if (s.empty() || s.size() > 64) return false;
    // strtof rather than from_chars: libc++ 13 (the browser build) has no float from_chars.
    std::string copy(s);
    char* end = nullptr;
    float v = std::strtof(copy.c_str(), &end);
    // The number must reach the end of the text. Text with no number leaves end at the start and
    // fails too; leading blanks pass because strtof skips them, trailing ones do not.
    if (end != copy.c_str() + copy.size()) return false;
    out = v;
    return true;
}

std::vector<std::string> split_list(std::string_view s) {
    std::vector<std::string> out;
    int depth = 0;
    std::string cur;
    auto flush = [&] {
        size_t a = cur.find_first_not_of(' '), b = cur.find_last_not_of(' ');
        out.push_back(a == std::string::npos ? "" : cur.substr(a, b - a + 1));
        cur.clear();
    };
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {  // a quoted text is one piece, commas and brackets in it included
            size_t end = quoted_end(s, i, Escapes::quotes);
            // An unclosed quote takes the rest of the text as one piece.
            if (end == std::string_view::npos) end = s.size();
            cur += s.substr(i, end - i);
            // The loop's own ++i then lands on the first character after the closing quote.
            i = end - 1;
            continue;
        }
        // Depth keeps nested arrays whole: "[1, 2], 3" gives "[1, 2]" and "3".
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == ',' && depth == 0) {
            flush();
            continue;
        }
        cur += c;
    }
    // An empty text gives no pieces, but once a comma was seen the last piece counts even when
    // empty: "a," gives "a" and "".
    if (!cur.empty() || !out.empty()) flush();
    return out;
}

bool FieldTraits<std::string>::parse(std::string_view s, std::string& v, const ParseContext&) {
    // A quoted text reads as the scripts read it (printing writes that form); anything else is
    // taken as written.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return read_quoted(s, Escapes::quotes, v);
    v = std::string(s);
    return true;
}

bool FieldTraits<Vec3>::parse(std::string_view s, Vec3& v, const ParseContext&) {
    auto parts = split_list(s);
    if (parts.size() != 2 && parts.size() != 3) return false;
    // Parsing into a local leaves v untouched on failure. With two parts, z keeps the default of a
    // fresh Vec3, not the z that v had before.
    Vec3 r;
    if (!parse_float(parts[0], r.x) || !parse_float(parts[1], r.y)) return false;
    if (parts.size() == 3 && !parse_float(parts[2], r.z)) return false;
    v = r;
    return true;
}

std::string FieldTraits<Color>::print(Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

bool FieldTraits<Color>::parse(std::string_view s, Color& c, const ParseContext&) {
    auto parts = split_list(s);
    if (parts.size() != 3 && parts.size() != 4) return false;
    // Alpha starts at 255, so "255,0,0" reads as an opaque red. The range check below comes before
    // the narrowing to uint8_t, where 256 would wrap to 0.
    int32_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parse_int(parts[i], v[i]) || v[i] < 0 || v[i] > 255) return false;
    c = Color{static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
              static_cast<uint8_t>(v[3])};
    return true;
}

// The tables of the common field types, made here once for every class that has such fields.
const FieldOps kIntField = kFieldOps<int32_t>;
const FieldOps kFloatField = kFieldOps<float>;
const FieldOps kBoolField = kFieldOps<bool>;
const FieldOps kTextField = kFieldOps<std::string>;
const FieldOps kVec3Field = kFieldOps<Vec3>;
const FieldOps kColorField = kFieldOps<Color>;
const FieldOps kIntsField = kFieldOps<std::vector<int32_t>>;
const FieldOps kTextsField = kFieldOps<std::vector<std::string>>;

TypeRegistry& TypeRegistry::instance() {
    // Registrations run while the statics of many .cpp files are initialised, in no fixed order
    // between files; a local static is built by whichever call comes first.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::add(const TypeInfo& entry) {
    auto it = by_type_.find(entry.type);
    if (it != by_type_.end()) return *it->second;
    // Each entry lives in its own heap block, so the pointers in by_name_ and the references
    // handed out stay valid as the maps grow.
    auto info = std::make_unique<TypeInfo>(entry);
    TypeInfo& ref = *info;
    by_type_.emplace(entry.type, std::move(info));
    by_name_[ref.name] = &ref;
    return ref;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::types() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : by_name_) out.push_back(info);
    return out;
}

std::vector<size_t> unlisted_references(const TypeInfo& info) {
    if (!info.create) return {};
    // The census has to exist before the object is created, since it is read for the references
    // made during that construction.
    RefCensus census;
    const std::unique_ptr<Component> c = info.create();
    const auto* begin = reinterpret_cast<const unsigned char*>(c.get());
    std::vector<size_t> out;
    for (const void* seen : census.seen()) {
        const auto* p = static_cast<const unsigned char*>(seen);
        if (p < begin || p >= begin + info.size) continue;  // made elsewhere, not a member
        bool listed = false;
        for (const Field& f : info.fields) {
            const auto* at = static_cast<const unsigned char*>(f.address(*c));
            // Any address within the field's bytes counts as listed, not just its start: a field
            // at offset 48 of size 16 covers a reference at 56 but not one at 64.
            listed = listed || (p >= at && p < at + f.size());
        }
        if (!listed) out.push_back(static_cast<size_t>(p - begin));
    }
    return out;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

std::string print_object_ref(ObjectId id) {
    GameObject* o = resolve(id);
    return o ? o->name() : "null";
}

bool parse_object_ref(std::string_view s, ObjectId& out, const ParseContext& ctx) {
    // Tested before the lookup, so the word always clears the reference, even if an object bears
    // that name.
    if (s == "null") {
        out = {};
        return true;
    }
    // An empty std::function would throw when called; a context without a lookup can read only
    // "null".
    if (!ctx.find_object) return false;
    GameObject* o = ctx.find_object(s);
    if (!o) return false;
    out = o->id();
    return true;
}

namespace {

// A reference field's RefBase part, at the field's address.
const RefBase& ref_at(const void* at) {
    return *static_cast<const RefBase*>(at);
}
RefBase& ref_at(void* at) {
    return *static_cast<RefBase*>(at);
}

}  // namespace

// One table serves reference fields whatever they point to, because it touches only their RefBase
// part. In the second form a name is quoted and a missing target is a bare null, so an object
// named "null" stays distinct from none.
const FieldOps kRefField{
    [](const void* at) { return print_object_ref(ref_at(at).id()); },
    [](const void* at) {
        GameObject* o = ref_at(at).object();
        return o ? quote_text(o->name()) : std::string("null");
    },
    [](void* at, std::string_view text, const ParseContext& ctx) {
        ObjectId id;
        if (!parse_object_ref(text, id, ctx)) return false;
        ref_at(at).set_id(id);
        return true;
    },
    [](const void* at, std::string_view text, const ParseContext& ctx) -> std::optional<bool> {
        ObjectId id;
        if (!parse_object_ref(text, id, ctx)) return std::nullopt;
        // Compares the objects found rather than the ids, so "null" matches any reference that
        // currently yields no object.
        return resolve(id) == ref_at(at).object();
    },
    [](void* at, const RemapTable& table) { ref_at(at).remap(table); },
    sizeof(RefBase),
};

}  // namespace host
