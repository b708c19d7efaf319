// members.cpp: naming and reaching an object's members.
#include "host/members.h"

namespace host {

namespace {

std::string in_quotes(std::string_view s) {
    std::string q;  // appended, not "\"" + text: see bracketed() in fields.h
    q += '"';
    q += s;
    q += '"';
    return q;
}

std::string qualified(std::string_view cls, std::string_view name) {
    std::string q(cls);
    q += '.';
    q += name;
    return q;
}

}  // namespace

// Sorts the pair by class name: the two fixed names first, anything else through the type
// registry, so a registered class called GameObject or Transform would not be reached here. `out`
// is reset on entry and may be left partly filled on failure; `expected` is written only on
// failure.
bool name_member(std::string_view cls, std::string_view name, MemberName& out, std::string& expected) {
    out = {};
    out.cls = std::string(cls);
    out.name = std::string(name);
    if (cls == "GameObject") {
        out.kind = MemberName::object;
        if (name == "active" || name == "name" || name == "tag") return true;
        expected =
            "GameObject.active, GameObject.name or GameObject.tag, got " + in_quotes(qualified(cls, name));
        return false;
    }
    if (cls == "Transform") {
        out.kind = MemberName::transform;
        if (name == "position" || name == "localPosition" || name == "rotation" || name == "scale")
            return true;
        expected =
            "Transform.position, Transform.localPosition, Transform.rotation or Transform.scale, got " +
            in_quotes(qualified(cls, name));
        return false;
    }
    out.kind = MemberName::component;
    out.info = TypeRegistry::instance().find(cls);
    if (!out.info) {
        expected = "a behaviour or host component class, got " + in_quotes(cls);
        return false;
    }
    // For a class with fields hp and speed, asking for hq gives: a field of Unit (hp, speed), got
    // "hq".
    out.field = out.info->field(name);
    if (!out.field) {
        std::string fields;
        for (const Field& f : out.info->fields) {
            if (!fields.empty()) fields += ", ";
            fields += f.name();
        }
        expected =
            "a field of " + out.cls + " (" + (fields.empty() ? "none" : fields) + "), got " + in_quotes(name);
        return false;
    }
    return true;
}

// Expects an `m` that name_member accepted: the last case of each kind is taken without a test, so
// an unknown object name would reach the tag. The returned functions refer to `o` or its component
// and must not be used after the object is gone.
std::optional<MemberAccess> access_member(GameObject& o, const MemberName& m, const ParseContext& ctx) {
    switch (m.kind) {
        case MemberName::object:
            // The object's own flag: it can read true while an inactive parent keeps the object
            // inactive.
            if (m.name == "active")
                return typed_member<bool>([&o] { return o.active_self(); }, [&o](bool v) { o.set_active(v); },
                                          ctx);
            if (m.name == "name")
                return typed_member<std::string>([&o] { return o.name(); },
                                                 [&o](const std::string& v) { o.set_name(v); }, ctx);
            return typed_member<std::string>([&o] { return o.tag; },
                                             [&o](const std::string& v) { o.tag = v; }, ctx);
        case MemberName::transform: {
            // World values go through the parent chain: under an unturned, unscaled parent at x =
            // 10, writing x = 12 stores a local x of 2.
            if (m.name == "position")
                return typed_member<Vec3>([&o] { return o.position(); }, [&o](Vec3 v) { o.set_position(v); },
                                          ctx);
            if (m.name == "rotation")
                return typed_member<Vec3>([&o] { return o.rotation(); }, [&o](Vec3 v) { o.set_rotation(v); },
                                          ctx);
            // Scale and localPosition are the stored local values, so they bypass the parent. `v`
            // is bound to the field inside `o`, which is why the functions may outlive this call.
            Transform& t = o.transform();
            Vec3& v = m.name == "scale" ? t.scale : t.position;
            return typed_member<Vec3>([&v] { return v; }, [&v](Vec3 x) { v = x; }, ctx);
        }
        case MemberName::component:
            break;
    }
    Component* comp = nullptr;
    // Matches the exact class, not classes derived from it; of several, the one attached first is
    // taken.
    for (auto& c : o.components())
        if (c->type_info() == m.info) {
            comp = c.get();
            break;
        }
    if (!comp) return std::nullopt;
    const Field* f = m.field;
    MemberAccess a;
    a.print = [f, comp] { return f->print(*comp); };
    a.write = [f, comp, &ctx](std::string_view s) { return f->parse(*comp, s, ctx); };
    a.equals = [f, comp, &ctx](std::string_view s) { return f->equals(*comp, s, ctx); };
    // Texts are the fields whose values print quoted.
    const std::string now = f->print(*comp);
    // The field's type is not known here, so the value it prints now decides: a leading double
    // quote means text, while 12 does not.
    a.text = !now.empty() && now.front() == '"';
    return a;
}

}  // namespace host
