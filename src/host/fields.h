// fields.h: the one reflection declaration of each component class.
// HOST_FIELDS(Class, a, b, c), below the class in its header, lists a class's public fields once.
// That list serves copying templates (references into the copied tree are remapped), the scenario
// harness (get, set, expect, dump) and loading tuning values by name. HOST_OPERATIONS(Class, Op, ...)
// lists the public operations without arguments that buttons and scripts may call.
// HOST_REGISTER(ns::Class), at the end of the class's own .cpp, makes the class's entry from those
// lists: rows of plain data (see "fields and types" below). The lists in the header are function
// templates that only HOST_REGISTER instantiates, so the rows are compiled in that one file and
// not again in every file that includes the header. The programs link the engine and the game
// whole (src/game.cmake), since an object file that holds only a registration is one nothing else
// refers to.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "host/ids.h"
#include "host/math.h"
#include "host/words.h"

namespace host {

class Behaviour;
class Component;
class GameObject;

// Maps old object ids to new ones while a tree is copied.
using RemapTable = std::map<ObjectId, ObjectId>;

// What parsing a value may need from the outside: objects and assets found by name.
struct ParseContext {
    std::function<GameObject*(std::string_view)> find_object;
};

// ---- value forms -------------------------------------------------------------------------------
// Values print as: integers; floats in shortest round-trip form; true/false; texts double-quoted
// with \" and \\ escaped (words.h, Escapes::quotes: the two escapes scripts read, and the only two
// a quoted text value reads); references by the target's name or null; vectors x,y,z; colours
// r,g,b,a; arrays [a, b]. Parsing takes the same forms.

std::string print_float(float v);
// The printed form of a text: quote(s, Escapes::quotes) of words.h, which field values read back.
inline std::string quote_text(std::string_view s) {
    return quote(s, Escapes::quotes);
}
bool parse_int(std::string_view s, int32_t& out);
bool parse_float(std::string_view s, float& out);
// Splits "a, b, c" at top-level commas (inside no brackets or quotes), trimming spaces.
std::vector<std::string> split_list(std::string_view s);

// Whether two short texts (tags, parameter names, a number's digits) read the same. Written out
// rather than left to memcmp: the frame asks this tens of thousands of times, of texts a few
// letters long, where the library call cost more than the compare.
inline bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// "[" inner "]". Texts here are built by appending: GCC 12's -Wrestrict, at -O3, takes
// `"literal" + std::string` for an overlapping copy (a false warning, fatal with -Werror).
inline std::string bracketed(std::string_view inner) {
    std::string s;
    s.reserve(inner.size() + 2);
    s += '[';
    s += inner;
    s += ']';
    return s;
}

template <class T, class = void>
struct FieldTraits;  // specialised per field type; a missing one is a compile error, on purpose

template <>
struct FieldTraits<int32_t> {
    static std::string print(int32_t v) { return std::to_string(v); }
    static bool parse(std::string_view s, int32_t& v, const ParseContext&) { return parse_int(s, v); }
    static bool equal(int32_t a, int32_t b) { return a == b; }
    static std::string json(int32_t v) { return print(v); }
};

template <>
struct FieldTraits<float> {
    static std::string print(float v) { return print_float(v); }
    static bool parse(std::string_view s, float& v, const ParseContext&) { return parse_float(s, v); }
    static bool equal(float a, float b) { return std::fabs(a - b) <= 1e-4f; }
    static std::string json(float v) { return std::isfinite(v) ? print(v) : quote_text(print(v)); }
};

template <>
struct FieldTraits<bool> {
    static std::string print(bool v) { return v ? "true" : "false"; }
    static bool parse(std::string_view s, bool& v, const ParseContext&) {
        if (s == "true") return v = true, true;
        if (s == "false") return v = false, true;
        return false;
    }
    static bool equal(bool a, bool b) { return a == b; }
    static std::string json(bool v) { return print(v); }
};

template <>
struct FieldTraits<std::string> {
    static std::string print(const std::string& v) { return quote_text(v); }
    static bool parse(std::string_view s, std::string& v, const ParseContext&);
    static bool equal(const std::string& a, const std::string& b) { return a == b; }
    static std::string json(const std::string& v) { return quote_json(v); }
};

template <>
struct FieldTraits<Vec3> {
    static std::string print(Vec3 v) {
        return print_float(v.x) + "," + print_float(v.y) + "," + print_float(v.z);
    }
    static bool parse(std::string_view s, Vec3& v, const ParseContext&);
    static bool equal(Vec3 a, Vec3 b) {
        return std::fabs(a.x - b.x) <= 1e-4f && std::fabs(a.y - b.y) <= 1e-4f &&
               std::fabs(a.z - b.z) <= 1e-4f;
    }
    static std::string json(Vec3 v) { return bracketed(print(v)); }
};

template <>
struct FieldTraits<Color> {
    static std::string print(Color c);
    static bool parse(std::string_view s, Color& c, const ParseContext&);
    static bool equal(Color a, Color b) { return a == b; }
    static std::string json(Color c) { return bracketed(print(c)); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string print(const std::vector<T>& v) { return joined(v, ", ", FieldTraits<T>::print); }
    static bool parse(std::string_view s, std::vector<T>& v, const ParseContext& ctx) {
        if (s.size() < 2 || s.front() != '[' || s.back() != ']') return false;
        std::vector<T> out;
        std::string_view inner = s.substr(1, s.size() - 2);
        if (inner.find_first_not_of(' ') == std::string_view::npos) inner = {};  // "[ ]" is empty too
        for (auto& part : split_list(inner)) {
            T item{};
            if (!FieldTraits<T>::parse(part, item, ctx)) return false;
            out.push_back(std::move(item));
        }
        v = std::move(out);
        return true;
    }
    static bool equal(const std::vector<T>& a, const std::vector<T>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!FieldTraits<T>::equal(a[i], b[i])) return false;
        return true;
    }
    static std::string json(const std::vector<T>& v) { return joined(v, ",", FieldTraits<T>::json); }
    static void remap(std::vector<T>& v, const RemapTable& table) {
        if constexpr (requires(T & t) { FieldTraits<T>::remap(t, table); })
            for (auto& item : v) FieldTraits<T>::remap(item, table);
    }

private:
    template <class Print>
    static std::string joined(const std::vector<T>& v, std::string_view separator, Print print) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) s += separator;
            s += print(v[i]);
        }
        s += ']';
        return s;
    }
};

// ---- fields and types --------------------------------------------------------------------------
// A class's entry is plain data: rows of (name, offset, the field type's operations) and rows of
// (name, function) for its operations, made at compile time from its lists, and two plain
// functions that make and copy an object of the class. What a field of type T can do (print,
// parse, compare, remap) is one table per type, made once in the program for the engine's common
// types (fields.cpp, sound.cpp, widgets.cpp) and wherever a class registers a field of any
// other type: a class's registration compiles its rows and its two functions, nothing per field.
// (A field object per class and member, with virtual functions, cost each class's file about as
// much to compile as all of its own code.)

// What a field type can do, on a field's address.
struct FieldOps {
    std::string (*print)(const void* at);
    std::string (*json)(const void* at);
    bool (*parse)(void* at, std::string_view text, const ParseContext& ctx);  // false: not a value
    std::optional<bool> (*equals)(const void* at, std::string_view text, const ParseContext& ctx);
    void (*remap)(void* at, const RemapTable& table);  // null for a type that holds no references
    size_t size;
};

namespace field_ops {
template <class T>
std::string print(const void* at) {
    return FieldTraits<T>::print(*static_cast<const T*>(at));
}
template <class T>
std::string json(const void* at) {
    return FieldTraits<T>::json(*static_cast<const T*>(at));
}
template <class T>
bool parse(void* at, std::string_view text, const ParseContext& ctx) {
    T value = *static_cast<const T*>(at);
    if (!FieldTraits<T>::parse(text, value, ctx)) return false;
    *static_cast<T*>(at) = std::move(value);
    return true;
}
template <class T>
std::optional<bool> equals(const void* at, std::string_view text, const ParseContext& ctx) {
    const T& now = *static_cast<const T*>(at);
    T value = now;
    if (!FieldTraits<T>::parse(text, value, ctx)) return std::nullopt;
    return FieldTraits<T>::equal(now, value);
}
template <class T>
void remap(void* at, const RemapTable& table) {
    FieldTraits<T>::remap(*static_cast<T*>(at), table);
}
template <class T>
constexpr auto remap_of() -> void (*)(void*, const RemapTable&) {
    if constexpr (requires(T & t, const RemapTable& table) { FieldTraits<T>::remap(t, table); })
        return &remap<T>;
    else
        return nullptr;
}
}  // namespace field_ops

// The operations table of field type T, from its FieldTraits.
template <class T>
inline constexpr FieldOps kFieldOps{&field_ops::print<T>,  &field_ops::json<T>,      &field_ops::parse<T>,
                                    &field_ops::equals<T>, field_ops::remap_of<T>(), sizeof(T)};

// Which table a field of type T uses. HOST_FIELD_TYPE(T, name) declares that the table of T is made
// once, as the object `name` defined (`const FieldOps name = kFieldOps<T>;`) in one .cpp.
template <class T>
struct FieldOpsOf {
    static constexpr const FieldOps* ops = &kFieldOps<T>;
};
#define HOST_FIELD_TYPE(T, name)                      \
    extern const ::host::FieldOps name;               \
    template <>                                       \
    struct FieldOpsOf<T> {                            \
        static constexpr const FieldOps* ops = &name; \
    }
HOST_FIELD_TYPE(int32_t, kIntField);
HOST_FIELD_TYPE(float, kFloatField);
HOST_FIELD_TYPE(bool, kBoolField);
HOST_FIELD_TYPE(std::string, kTextField);
HOST_FIELD_TYPE(Vec3, kVec3Field);
HOST_FIELD_TYPE(Color, kColorField);
HOST_FIELD_TYPE(std::vector<int32_t>, kIntsField);
HOST_FIELD_TYPE(std::vector<std::string>, kTextsField);

// One field of a class: its name, where it lies in an object of the class (from the start of the
// object, where its Component part is: every component class derives from Component alone, its
// first and only dynamic base) and its type's table.
struct Field {
    const char* name_;
    size_t offset;
    const FieldOps* ops;

    std::string_view name() const { return name_; }
    std::string print(const Component& c) const { return ops->print(address(c)); }
    std::string json(const Component& c) const { return ops->json(address(c)); }
    bool parse(Component& c, std::string_view text, const ParseContext& ctx) const {
        return ops->parse(address(c), text, ctx);
    }
    // nullopt when `text` is not a value of this field's type.
    std::optional<bool> equals(const Component& c, std::string_view text, const ParseContext& ctx) const {
        return ops->equals(address(c), text, ctx);
    }
    void remap(Component& c, const RemapTable& table) const {
        if (ops->remap) ops->remap(address(c), table);
    }
    // The address of the member inside `c`, so that a failing reference can be named, and its size.
    const void* address(const Component& c) const { return reinterpret_cast<const char*>(&c) + offset; }
    void* address(Component& c) const { return reinterpret_cast<char*>(&c) + offset; }
    size_t size() const { return ops->size; }
};

// An operation without arguments that buttons and scripts may call.
struct Operation {
    const char* name;
    void (*call)(Component&);
};

// What a class's HOST_FIELDS and HOST_OPERATIONS lists give its entry.
struct ClassRows {
    std::string_view name;
    std::span<const Field> fields;
    std::span<const Operation> operations;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::span<const Field> fields;
    std::span<const Operation> operations;
    // A copy of a component of the class (the caller tells it its entry), and a fresh object of the
    // class (null for a class without a default constructor) with its size, for the check of its
    // reference members.
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    size_t size = 0;
    // False for a behaviour class that declares no per-frame step of its own (none of its bases
    // but Behaviour does either): the frame's per-frame pass leaves such behaviours out, where a
    // big battle's hit effects each cost a visit for an empty call.
    bool has_update = true;
    // Likewise for the touch handler: false for a behaviour class that answers no touches, whose
    // object's area gets no fingertip margin (see Engine::takes_touches).
    bool has_touched = true;

    const Field* field(std::string_view n) const {
        for (const Field& f : fields)
            if (f.name() == n) return &f;
        return nullptr;
    }
    const Operation* operation(std::string_view n) const {
        for (const Operation& op : operations)
            if (op.name == n) return &op;
        return nullptr;
    }
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    // Adds a class's entry; a class that has one already keeps it.
    const TypeInfo& add(const TypeInfo& entry);
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo* find(std::string_view name) const;
    // Every registered class, by name.
    std::vector<const TypeInfo*> types() const;

private:
    std::map<std::type_index, std::unique_ptr<TypeInfo>> by_type_;
    std::map<std::string, TypeInfo*, std::less<>> by_name_;
};

// Stands for a class in the declaration functions' overloads: found by argument-dependent look-up
// in the class's own namespace, and never converted to a base class's tag, so that a class gets
// only the lists written for it.
template <class C>
struct ClassTag {};

// The byte offsets, inside a fresh object of the class, of the reference members (host::Ref) that
// no listed field holds. A template's copy remaps only the listed references, so such a member of
// a copy would still point into the template. Empty for a class whose list is whole; references
// kept in containers are not seen (they are empty in a fresh object).
std::vector<size_t> unlisted_references(const TypeInfo& info);

template <class C>
std::unique_ptr<Component> copy_component(const Component& c) {
    return std::make_unique<C>(static_cast<const C&>(c));
}
template <class C>
std::unique_ptr<Component> make_component() {
    return std::make_unique<C>();
}

// What HOST_REGISTER runs: the class's entry from its HOST_FIELDS list and, where it has one, its
// HOST_OPERATIONS list. A second registration of the same class changes nothing.
template <class C>
bool register_class() {
    ClassRows rows;
    host_fields(ClassTag<C>{}, rows);
    if constexpr (requires(ClassRows & r) { host_operations(ClassTag<C>{}, r); })
        host_operations(ClassTag<C>{}, rows);
    TypeInfo entry;
    entry.name = std::string(rows.name);
    entry.type = typeid(C);
    entry.fields = rows.fields;
    entry.operations = rows.operations;
    entry.clone = &copy_component<C>;
    if constexpr (std::is_default_constructible_v<C>) entry.create = &make_component<C>;
    entry.size = sizeof(C);
    // A class that does not override update() names Behaviour's own through &C::update.
    if constexpr (requires { &C::update; })
        entry.has_update = !std::is_same_v<decltype(&C::update), void (Behaviour::*)()>;
    if constexpr (requires { &C::touched; })
        entry.has_touched = !std::is_same_v<decltype(&C::touched), void (Behaviour::*)()>;
    TypeRegistry::instance().add(entry);
    return true;
}

template <class... C>
bool register_classes() {
    return (register_class<C>() && ...);
}

}  // namespace host

// ---- the declaration macros --------------------------------------------------------------------
#define HOST_PP_CAT_(a, b) a##b
#define HOST_PP_CAT(a, b) HOST_PP_CAT_(a, b)
#define HOST_PP_EXPAND(...) __VA_ARGS__
// Apply M(C, x) to each of up to 48 arguments.
#define HOST_FE_1(M, C, x) M(C, x)
#define HOST_FE_2(M, C, x, ...) M(C, x) HOST_FE_1(M, C, __VA_ARGS__)
#define HOST_FE_3(M, C, x, ...) M(C, x) HOST_FE_2(M, C, __VA_ARGS__)
#define HOST_FE_4(M, C, x, ...) M(C, x) HOST_FE_3(M, C, __VA_ARGS__)
#define HOST_FE_5(M, C, x, ...) M(C, x) HOST_FE_4(M, C, __VA_ARGS__)
#define HOST_FE_6(M, C, x, ...) M(C, x) HOST_FE_5(M, C, __VA_ARGS__)
#define HOST_FE_7(M, C, x, ...) M(C, x) HOST_FE_6(M, C, __VA_ARGS__)
#define HOST_FE_8(M, C, x, ...) M(C, x) HOST_FE_7(M, C, __VA_ARGS__)
#define HOST_FE_9(M, C, x, ...) M(C, x) HOST_FE_8(M, C, __VA_ARGS__)
#define HOST_FE_10(M, C, x, ...) M(C, x) HOST_FE_9(M, C, __VA_ARGS__)
#define HOST_FE_11(M, C, x, ...) M(C, x) HOST_FE_10(M, C, __VA_ARGS__)
#define HOST_FE_12(M, C, x, ...) M(C, x) HOST_FE_11(M, C, __VA_ARGS__)
#define HOST_FE_13(M, C, x, ...) M(C, x) HOST_FE_12(M, C, __VA_ARGS__)
#define HOST_FE_14(M, C, x, ...) M(C, x) HOST_FE_13(M, C, __VA_ARGS__)
#define HOST_FE_15(M, C, x, ...) M(C, x) HOST_FE_14(M, C, __VA_ARGS__)
#define HOST_FE_16(M, C, x, ...) M(C, x) HOST_FE_15(M, C, __VA_ARGS__)
#define HOST_FE_17(M, C, x, ...) M(C, x) HOST_FE_16(M, C, __VA_ARGS__)
#define HOST_FE_18(M, C, x, ...) M(C, x) HOST_FE_17(M, C, __VA_ARGS__)
#define HOST_FE_19(M, C, x, ...) M(C, x) HOST_FE_18(M, C, __VA_ARGS__)
#define HOST_FE_20(M, C, x, ...) M(C, x) HOST_FE_19(M, C, __VA_ARGS__)
#define HOST_FE_21(M, C, x, ...) M(C, x) HOST_FE_20(M, C, __VA_ARGS__)
#define HOST_FE_22(M, C, x, ...) M(C, x) HOST_FE_21(M, C, __VA_ARGS__)
#define HOST_FE_23(M, C, x, ...) M(C, x) HOST_FE_22(M, C, __VA_ARGS__)
#define HOST_FE_24(M, C, x, ...) M(C, x) HOST_FE_23(M, C, __VA_ARGS__)
#define HOST_FE_25(M, C, x, ...) M(C, x) HOST_FE_24(M, C, __VA_ARGS__)
#define HOST_FE_26(M, C, x, ...) M(C, x) HOST_FE_25(M, C, __VA_ARGS__)
#define HOST_FE_27(M, C, x, ...) M(C, x) HOST_FE_26(M, C, __VA_ARGS__)
#define HOST_FE_28(M, C, x, ...) M(C, x) HOST_FE_27(M, C, __VA_ARGS__)
#define HOST_FE_29(M, C, x, ...) M(C, x) HOST_FE_28(M, C, __VA_ARGS__)
#define HOST_FE_30(M, C, x, ...) M(C, x) HOST_FE_29(M, C, __VA_ARGS__)
#define HOST_FE_31(M, C, x, ...) M(C, x) HOST_FE_30(M, C, __VA_ARGS__)
#define HOST_FE_32(M, C, x, ...) M(C, x) HOST_FE_31(M, C, __VA_ARGS__)
#define HOST_FE_33(M, C, x, ...) M(C, x) HOST_FE_32(M, C, __VA_ARGS__)
#define HOST_FE_34(M, C, x, ...) M(C, x) HOST_FE_33(M, C, __VA_ARGS__)
#define HOST_FE_35(M, C, x, ...) M(C, x) HOST_FE_34(M, C, __VA_ARGS__)
#define HOST_FE_36(M, C, x, ...) M(C, x) HOST_FE_35(M, C, __VA_ARGS__)
#define HOST_FE_37(M, C, x, ...) M(C, x) HOST_FE_36(M, C, __VA_ARGS__)
#define HOST_FE_38(M, C, x, ...) M(C, x) HOST_FE_37(M, C, __VA_ARGS__)
#define HOST_FE_39(M, C, x, ...) M(C, x) HOST_FE_38(M, C, __VA_ARGS__)
#define HOST_FE_40(M, C, x, ...) M(C, x) HOST_FE_39(M, C, __VA_ARGS__)
#define HOST_FE_41(M, C, x, ...) M(C, x) HOST_FE_40(M, C, __VA_ARGS__)
#define HOST_FE_42(M, C, x, ...) M(C, x) HOST_FE_41(M, C, __VA_ARGS__)
#define HOST_FE_43(M, C, x, ...) M(C, x) HOST_FE_42(M, C, __VA_ARGS__)
#define HOST_FE_44(M, C, x, ...) M(C, x) HOST_FE_43(M, C, __VA_ARGS__)
#define HOST_FE_45(M, C, x, ...) M(C, x) HOST_FE_44(M, C, __VA_ARGS__)
#define HOST_FE_46(M, C, x, ...) M(C, x) HOST_FE_45(M, C, __VA_ARGS__)
#define HOST_FE_47(M, C, x, ...) M(C, x) HOST_FE_46(M, C, __VA_ARGS__)
#define HOST_FE_48(M, C, x, ...) M(C, x) HOST_FE_47(M, C, __VA_ARGS__)
#define HOST_PP_COUNT_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, \
                       _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36,  \
                       _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, N, ...)                   \
    N
#define HOST_PP_COUNT(...)                                                                                  \
    HOST_PP_COUNT_(__VA_ARGS__, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, \
                   29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, \
                   6, 5, 4, 3, 2, 1)
#define HOST_FOR_EACH(M, C, ...) HOST_PP_CAT(HOST_FE_, HOST_PP_COUNT(__VA_ARGS__))(M, C, __VA_ARGS__)

// A field's offset in its class: offsetof, which GCC and Clang give for any class (the standard
// promises it only for standard-layout ones, which a class with virtual functions is not).
#define HOST_FIELD_ROW_(C, f) ::host::Field{#f, offsetof(C, f), ::host::FieldOpsOf<decltype(C::f)>::ops},
#define HOST_OP_ROW_(C, f) ::host::Operation{#f, [](::host::Component& c) { static_cast<C&>(c).f(); }},
#define HOST_OFFSETOF_BEGIN_ \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
#define HOST_OFFSETOF_END_ _Pragma("GCC diagnostic pop")

// Lists Class's fields (none is fine: HOST_FIELDS(Class)), in the class's header. The function
// template is instantiated only by the class's HOST_REGISTER.
#define HOST_FIELDS(Class, ...)                                                                   \
    inline void host_fields(::host::ClassTag<Class>, auto& rows) {                                \
        rows.name = #Class;                                                                       \
        __VA_OPT__(HOST_OFFSETOF_BEGIN_ static constexpr ::host::Field fields[] = {HOST_FOR_EACH( \
                       HOST_FIELD_ROW_, Class, __VA_ARGS__)};                                     \
                   HOST_OFFSETOF_END_ rows.fields = fields;)                                      \
    }                                                                                             \
    static_assert(std::is_base_of_v<::host::Component, Class>, #Class " is not a component class")

// Lists Class's operations, in the class's header, after its HOST_FIELDS.
#define HOST_OPERATIONS(Class, ...)                                                                          \
    inline void host_operations(::host::ClassTag<Class>, auto& rows) {                                       \
        static constexpr ::host::Operation operations[] = {HOST_FOR_EACH(HOST_OP_ROW_, Class, __VA_ARGS__)}; \
        rows.operations = operations;                                                                        \
    }                                                                                                        \
    static_assert(std::is_base_of_v<::host::Component, Class>, #Class " is not a component class")

// Makes each named class's entry, once, at the end of the class's own .cpp (outside any namespace,
// each class named with its namespace, or inside the classes' namespace).
#define HOST_REGISTER(...)                                                       \
    [[maybe_unused]] static const bool HOST_PP_CAT(host_registered_, __LINE__) = \
        ::host::register_classes<__VA_ARGS__>()
