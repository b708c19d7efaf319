// members.h: an object's members by the names that scenario scripts and tuning files give them,
// one access layer for both (copies use the same field lists, through fields.h):
//   GameObject.active, GameObject.name, GameObject.tag
//   Transform.position and Transform.rotation (world), Transform.localPosition, Transform.scale
//   Class.field   a field of the HOST_FIELDS list of the component class Class
// Values are read and written in the value forms of fields.h. Depends on fields.h and object.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/fields.h"
#include "host/object.h"

namespace host {

// One readable and writable member of one object.
struct MemberAccess {
    std::function<std::string()> print;
    std::function<bool(std::string_view)> write;  // false when the text is not a value of its type
    std::function<std::optional<bool>(std::string_view)> equals;  // nullopt: not a value of its type
    bool text = false;                                            // the value form is a double-quoted text
};

// What "Class.name" names, checked before any object is looked at, so that a misspelt class or
// field is found whatever the game's state.
struct MemberName {
    enum Kind { object, transform, component } kind = component;
    std::string cls, name;
    const TypeInfo* info = nullptr;  // component: the class
    const Field* field = nullptr;    // component: the field
};

// False, with what was expected (a sentence to follow "expected "), when `cls`.`name` names no
// member of these kinds.
bool name_member(std::string_view cls, std::string_view name, MemberName& out, std::string& expected);

// The member `m` of `o`; nullopt when `o` carries no component of m's class. `ctx` must outlive
// the access.
std::optional<MemberAccess> access_member(GameObject& o, const MemberName& m, const ParseContext& ctx);

// A member of type T read by `get` and written by `set`.
template <class T, class Get, class Set>
MemberAccess typed_member(Get get, Set set, const ParseContext& ctx) {
    MemberAccess a;
    a.print = [get] { return FieldTraits<T>::print(get()); };
    a.write = [get, set, &ctx](std::string_view s) {
        T v = get();
        if (!FieldTraits<T>::parse(s, v, ctx)) return false;
        set(v);
        return true;
    };
    a.equals = [get, &ctx](std::string_view s) -> std::optional<bool> {
        T v = get();
        if (!FieldTraits<T>::parse(s, v, ctx)) return std::nullopt;
        return FieldTraits<T>::equal(get(), v);
    };
    a.text = std::is_same_v<T, std::string>;
    return a;
}

}  // namespace host
