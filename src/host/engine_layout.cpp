// engine_layout.cpp: where widgets stand on the canvas, how canvas and world points meet, and what
// a press at a point reaches: widgets and world objects, each with a fingertip's margin.
// Depends on the engine, its scene's physics and the widget components.
#include <algorithm>
#include <cmath>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/widgets.h"

namespace host {

void Engine::set_canvas_size(Vec2 size) {
    // A canvas narrower or shorter than the reference would push widgets laid out for it off
    // the screen; it only ever grows.
    canvas_ = {std::max(size.x, kCanvasWidth), std::max(size.y, kCanvasHeight)};
}

Engine::Rect Engine::shown_rect() const {
    const Vec2 v = view_size();
    return {(canvas_.x - v.x) / 2, (canvas_.y - v.y) / 2, v.x, v.y};
}

Engine::Rect Engine::widget_rect(const GameObject& object) const {
    Rect parent{0, 0, canvas_.x, canvas_.y};
    if (GameObject* p = object.parent(); p && p->get<Widget>()) parent = widget_rect(*p);
    const Widget* w = object.get<Widget>();
    if (!w) return parent;
    if (w->stretch) return parent;
    Vec3 s = object.transform().scale;
    float width = w->size.x * s.x, height = w->size.y * s.y;
    float ax = parent.x + parent.w * w->anchor.x + object.transform().position.x;
    float ay = parent.y + parent.h * w->anchor.y + object.transform().position.y;
    return {ax - width * w->pivot.x, ay - height * w->pivot.y, width, height};
}

Vec3 Engine::canvas_to_world(Vec2 p) const {
    const Camera& cam = scene_->camera;
    float units_per_px = cam.half_height * 2 / kCanvasHeight;
    Vec3 c;
    if (GameObject* co = scene_->camera_object()) c = co->position();
    return {c.x + (p.x - canvas_.x / 2) * units_per_px, c.y - (p.y - canvas_.y / 2) * units_per_px, 0};
}

Vec2 Engine::world_to_canvas(const Scene& scene, Vec3 w) const {
    const Camera& cam = scene.camera;
    float px_per_unit = kCanvasHeight / (cam.half_height * 2);
    Vec3 c;
    if (GameObject* co = scene.camera_object()) c = co->position();
    return {canvas_.x / 2 + (w.x - c.x) * px_per_unit, canvas_.y / 2 - (w.y - c.y) * px_per_unit};
}

namespace {

// The area's box on the canvas, placed as the physics places it (physics.cpp): its size and
// offset scaled with the object, the offset turned with it; a turned box gives its bounds.
Engine::Rect area_rect(const Engine& engine, const GameObject& o, const Area& area, float px_per_unit) {
    const GameObject::Pose pose = o.world_pose();
    const Vec3 s = pose.scale;
    const float hw = std::fabs(area.size.x * s.x) * 0.5f, hh = std::fabs(area.size.y * s.y) * 0.5f;
    const Vec3 centre = pose.position + pose.rotation * Vec3{area.offset.x * s.x, area.offset.y * s.y, 0};
    const Mat3& m = pose.rotation;
    const float bw = std::fabs(m.m[0][0]) * hw + std::fabs(m.m[0][1]) * hh;
    const float bh = std::fabs(m.m[1][0]) * hw + std::fabs(m.m[1][1]) * hh;
    const Vec2 c = engine.world_to_canvas(centre);
    return {c.x - bw * px_per_unit, c.y - bh * px_per_unit, 2 * bw * px_per_unit, 2 * bh * px_per_unit};
}

// Grows [start, start + size) to at least `least` about its centre; a margin that would reach past
// the screen's edge [lo, hi) goes inside instead, as far as it can while it still holds the
// thing itself: a finger at the edge of the screen presses nothing beyond it.
void grow(float& start, float& size, float least, float lo, float hi) {
    if (size >= least) return;
    const float own_start = start, own_end = start + size;
    start -= (least - size) / 2;
    size = least;
    start = std::min(start, hi - size);
    start = std::max(start, lo);
    start = std::clamp(start, own_end - size, own_start);
}

bool meets(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

Engine::Rect Engine::touch_rect(const GameObject& object) const {
    Rect r = widget_rect(object);
    if (!object.get<Widget>())
        if (const Area* a = object.get<Area>(); a && scene_)
            r = area_rect(*this, object, *a, kCanvasHeight / (scene_->camera.half_height * 2));
    const Rect shown = shown_rect();
    grow(r.x, r.w, min_touch_, shown.x, shown.x + shown.w);
    grow(r.y, r.h, min_touch_, shown.y, shown.y + shown.h);
    return r;
}

bool Engine::is_control(const GameObject& o) {
    if (!o.get<Widget>()) return false;
    if (o.get<Button>() || o.get<Slider>()) return true;
    for (auto& c : o.components())
        if (as_behaviour(c.get())) return true;
    return false;
}

bool Engine::takes_touches(const GameObject& o) {
    if (!o.active() || o.get<Widget>()) return false;
    const Area* area = o.get<Area>();
    if (!area || !area->touchable) return false;
    for (auto& c : o.components())
        if (const Behaviour* b = as_behaviour(c.get()); b && b->activated())
            // A class the registry does not know may answer touches: counted as one that does.
            if (const TypeInfo* info = b->type_info(); !info || info->has_touched) return true;
    return false;
}

Engine::WidgetHit Engine::widgets_at(Vec2 p) const {
    // The topmost widget is the last one drawn: later in scene order, children after parents.
    // A control smaller than a fingertip takes a press in a margin around it, unless the press
    // lands on another control itself: the margin never takes a press from a neighbour. A picture
    // that only stops presses (a veil) is no control.
    WidgetHit hit;
    scene_->for_each_object([&](GameObject& o) {
        if (!o.active() || !o.get<Widget>()) return;
        bool control = is_control(o);
        const Image* img = o.get<Image>();
        if (!control && !(img && img->raycast_target)) return;
        if (widget_rect(o).contains(p)) {
            hit = {&o, control, nullptr};
        } else if (control && min_touch_ > 0 && !hit.exact_control && touch_rect(o).contains(p)) {
            hit.near = &o;
        }
    });
    return hit;
}

GameObject* Engine::widget_at(Vec2 p) const {
    const WidgetHit hit = widgets_at(p);
    return hit.near ? hit.near : hit.exact;
}

Engine::Target Engine::target_at(Vec2 p) const {
    const WidgetHit widget = widgets_at(p);
    if (widget.exact) return {widget.near ? widget.near : widget.exact, true};
    const Vec3 w = canvas_to_world(p);
    const Physics& physics = scene_->physics();
    GameObject* under = nullptr;  // the topmost area under the point
    for (GameObject* o : physics.query_point(w))
        if (o->active()) {
            under = o;
            break;
        }
    if (under && takes_touches(*under)) return {under, false};
    if (widget.near) return {widget.near, true};
    if (min_touch_ > 0) {
        // Every area whose margin may hold the point (one grown twice over holds every margin,
        // moved inside the screen or not), then the margin itself.
        const float units = 2 * min_touch_ * scene_->camera.half_height * 2 / kCanvasHeight;
        for (GameObject* o : physics.query_point(w, units)) {
            if (under && o->serial() <= under->serial()) break;  // under the area the point is on
            if (takes_touches(*o) && touch_rect(*o).contains(p)) return {o, false};
        }
    }
    return {under, false};
}

std::vector<Engine::Pressable> Engine::pressables() const {
    std::vector<Pressable> out;
    if (!scene_) return out;
    const Rect shown = shown_rect();
    scene_->for_each_object([&](GameObject& o) {
        if (!o.active() || !(is_control(o) || takes_touches(o))) return;
        const Rect r = touch_rect(o);
        if (meets(r, shown)) out.push_back({&o, r});
    });
    return out;
}

}  // namespace host
