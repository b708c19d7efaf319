// The layout check: every scene of the game, and every panel opened through the operation a player
// reaches it by, in each language the player can choose (Thai, English, and both), laid out and
// drawn on three screens: the 1920x1080 reference, a 740x360 phone (its canvas widened to
// 2220x1080, drawn at a third of its size), and the same phone's view within its notch and home
// bar (652x339, as the page fits the canvas there). In each of them:
//   - every shown widget lies inside the canvas;
//   - no two things a player can press that are shown at once overlap (a panel's veil that covers
//     the whole canvas hides what lies under it: only what is drawn over it counts);
//   - no text is below 38 px, and no button's label or paragraph below 44 px (12 and 14 CSS
//     pixels on a 740x360 phone within its insets; both languages at once, a learner's setting,
//     keep 28);
//   - no two texts read at once run into each other (a notice passing over the scene for a few
//     seconds hides what it covers while it shows);
//   - every button, and every world object a finger touches, is at least 110 px tall;
//   - every text fits its box, measured with the fonts and the line breaker the game draws with,
//     and a text drawn on a framed plate stays off its gold frame;
//   - every text stands out from what lies behind it by a contrast of 4.5:1 or more: the frame is
//     drawn without any text, and the pixels under each text's glyphs are compared with its colour
//     (the worst tenth of them may fall short, for the odd sparkle or edge behind a glyph);
//   - (reported, not checked: the smallest text of each state on the phone within its insets, in
//     CSS pixels, a line "smallest text ..." on the standard output)
//   - no two damage numbers' plates seen at once share more than a tenth of the smaller one (a
//     crowd of ten units on one spot is fought to check it at every frame).
// The player's name is the one text of unknown length: it is cut with "…" to fit (checked apart).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/game_speed.h"
#include "battle/flow/timer.h"
#include "battle/lane/character1.h"
#include "battle/lane/character2.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "content/presentation/pin_to_world.h"
#include "content/presentation/save_notice.h"
#include "content/presentation/subtitle.h"
#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "host/physics.h"
#include "host/utf8.h"
#include "host/widgets.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/text.h"
#include "sdl_test_kit.h"
#include "state/loading.h"
#include "story/closing_story.h"
#include "story/dialogue.h"
#include "story/languages.h"
#include "story/text_files.h"

namespace {

using host::Engine;
using host::GameObject;

// The smallest a text may be on the 1920x1080 canvas: any text, and what a player reads on a button
// or as a paragraph. The 740x360 phone shows its canvas at a third of that (0.31 within its
// safe-area insets): 38 px there is 12 CSS pixels, 44 is 14. Both languages at once ("both", for a
// learner) carry two texts in one box and are held to the sizes the game had before.
struct TextSizes {
    float any, read;
};
TextSizes text_sizes(const std::string& language) {
    if (language == game::kBothLanguages) return {28, 28};
    return {38, 44};
}
constexpr float kButtonPx = 110;  // a button's height, where the space allows it
constexpr float kSlack = 0.5f;    // rounding of the layout, in reference pixels

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool inside(float cw, float ch) const {
        return x >= -kSlack && y >= -kSlack && x + w <= cw + kSlack && y + h <= ch + kSlack;
    }
    bool overlaps(const Box& o) const {
        return x + kSlack < o.x + o.w && o.x + kSlack < x + w && y + kSlack < o.y + o.h &&
               o.y + kSlack < y + h;
    }
    std::string show() const {
        auto i = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        return host::bracketed(i(x) + "," + i(y) + " " + i(w) + "x" + i(h));
    }
};

// Relative luminance and contrast ratio, as the web's accessibility guidelines define them.
double luminance(host::Color c) {
    auto lin = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(host::Color a, host::Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

size_t characters(std::string_view text) {
    size_t n = 0;
    bool valid = true;
    for (size_t i = 0; i < text.size(); ++n) host::utf8::decode_one(text, i, valid);
    return n;
}

bool is_ancestor(const GameObject& a, const GameObject& b) {
    for (const GameObject* p = b.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

bool pinned(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->get<content::PinToWorld>()) return true;
    return false;
}

// A save whose problem, or whose moving aside at the start, the test sets: the save's notice and
// its marker are laid out like any panel.
class TroubledStorage final : public host::Storage {
public:
    std::string trouble;
    std::optional<host::SetAside> aside;
    void set_int(const std::string& k, int32_t v) override { inner.set_int(k, v); }
    int32_t get_int(const std::string& k) override { return inner.get_int(k); }
    void set_text(const std::string& k, const std::string& v) override { inner.set_text(k, v); }
    std::string get_text(const std::string& k) override { return inner.get_text(k); }
    void delete_key(const std::string& k) override { inner.delete_key(k); }
    void delete_all() override { inner.delete_all(); }
    std::optional<Value> lookup(const std::string& k) override { return inner.lookup(k); }
    std::string problem() const override { return trouble; }
    std::optional<host::SetAside> set_aside() const override { return aside; }

private:
    host::MemoryStorage inner;
};

// Where a desktop keeps a save moved aside, as long as a long user name makes it.
const std::string kKeptAt =
    "/home/somebody-with-a-long-name/.local/share/riftline/riftline.save.damaged-20270104-200548";

struct Screen {
    const char* name;
    int w, h;
};
// The phone's view within its insets is the one its CSS pixels are reported on: the page fits the
// canvas to it, one canvas pixel 0.31 of a CSS pixel there.
constexpr Screen kScreens[] = {
    {"1920x1080", 1920, 1080}, {"740x360", 740, 360}, {"740x360 within its insets", 740 - 44 - 44, 360 - 21}};
constexpr const Screen& kPhoneInsets = kScreens[2];

struct Layout : ::testing::TestWithParam<std::string> {
    TroubledStorage storage;
    Engine engine{storage};
    sdl_kit::Canvas canvas{64, 64};
    std::unique_ptr<sdl_kit::Canvas> frame;  // the screen's, for the contrast
    platform_sdl::CanvasView view;           // how the screen shows the canvas
    std::unique_ptr<platform_sdl::TextRenderer> text;
    std::string long_name = "ท่านแม่ทัพผู้ยิ่งใหญ่แห่งแผ่นดินทองคำ Longname";

    void SetUp() override {
        if (platform_sdl::font_files(host::Assets{}, platform_sdl::FontFace::latin_regular).empty())
            GTEST_SKIP() << "no fonts installed";
        text = std::make_unique<platform_sdl::TextRenderer>(canvas.renderer.get(), host::Assets{});
        use_screen(kScreens[0]);
        content::register_scenes(engine);
        engine.settings().set("language", GetParam());
        storage.set_text("Playernames", long_name);
        storage.set_int("UnlockedStage", 3);
        storage.set_int("NumberOfStage", 1);
        for (int k = 1; k <= 5; ++k) storage.set_int("No" + std::to_string(k), 1 + (k - 1) % 4);
        storage.set_int("GiftNo1", 1);
        storage.set_int("GiftNo2", 2);
        storage.set_text("LastTeam", "1,2,3,4,0;1,2");  // so that the team page offers its last-team button
    }
    void TearDown() override {
        text.reset();
        engine.set_time_scale(1);
    }

    GameObject& named(const std::string& name) {
        GameObject* o = engine.scene().find_any(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    void press(const std::string& name) {
        engine.queue_press(named(name));
        frames(2);
    }
    void touch(const std::string& name) {
        engine.queue_touch(named(name));
        frames(2);
    }
    void call(const std::string& name, const std::string& op) {
        ASSERT_TRUE(engine.call_operation(named(name), op)) << name << " " << op;
        frames(1);
    }

    // Something a player can press or touch: a widget that takes presses, or a world area that
    // takes touches.
    struct Target {
        const GameObject* object;
        Box box;
        size_t order;
    };

    Box world_box(const GameObject& o, host::Vec3 size, host::Vec3 offset = {}) {
        host::Vec3 p = o.position();
        const host::Vec2 c = engine.world_to_canvas({p.x + offset.x, p.y + offset.y, 0});
        const float k = Engine::kCanvasHeight / (engine.scene().camera.half_height * 2);
        const float w = std::fabs(size.x * o.lossy_scale().x) * k,
                    h = std::fabs(size.y * o.lossy_scale().y) * k;
        return {c.x - w / 2, c.y - h / 2, w, h};
    }

    struct Ink {
        const GameObject* object;
        Box box;
        host::Color color;
        size_t order = 0;  // scene order: a text under a later full-screen veil is not read
    };
    size_t order_ = 0;    // the scene order of the object being checked
    size_t veil_at_ = 0;  // the scene order of the last full-canvas veil
    // Plates that pass over the scene for a few seconds (the save's notice): what lies under one,
    // drawn before it, is hidden while it shows, and is read again once it has gone.
    struct Cover {
        Box box;
        size_t order;
    };
    std::vector<Cover> covers_;
    std::vector<Cover> panels_;  // the framed plates ("panel"), for the texts drawn on them
    bool covered(const Ink& ink) const {
        return std::any_of(covers_.begin(), covers_.end(),
                           [&](const Cover& c) { return ink.order < c.order && ink.box.overlaps(c.box); });
    }
    std::vector<Ink> inks;  // the glyphs of every text checked, for the contrast
    struct Smallest {
        float px = 0;
        std::string name;
    } smallest;  // the smallest text of the state checked last

    bool is_name(const host::Text& t) const { return !t.text.empty() && t.text == long_name; }

    // The damage numbers seen: no two plates share more than a tenth of the smaller one.
    template <class Fail>
    void check_number_plates(Fail& fail) {
        std::vector<std::pair<const GameObject*, Box>> plates;
        engine.scene().for_each_object([&](GameObject& o) {
            if (o.is_template() || !o.active() || (!o.get<game::ShowDamage>() && !o.get<game::ShowDamage2>()))
                return;
            if (o.require<host::Text>().color.a == 0) return;  // clear: gone for the player
            for (host::ObjectId c : o.children())
                if (const GameObject* p = host::resolve(c); p && p->active() && p->name() == "Plate")
                    plates.push_back({&o, world_box(*p, p->require<host::Sprite>().size)});
        });
        for (size_t i = 0; i < plates.size(); ++i)
            for (size_t j = i + 1; j < plates.size(); ++j) {
                const Box &a = plates[i].second, &b = plates[j].second;
                const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                if (w > 0 && h > 0 && w * h > 0.1f * std::min(a.w * a.h, b.w * b.h))
                    fail(*plates[i].first, "\"" + plates[i].first->require<host::Text>().text + "\" " +
                                               a.show() + " covers over a tenth of \"" +
                                               plates[j].first->require<host::Text>().text + "\" " +
                                               b.show());
            }
    }

    // Every rule, for the scene as it stands; `where` names the state in the messages.
    std::vector<std::string> check(const std::string& where) {
        std::vector<std::string> problems;
        inks.clear();
        smallest = {};
        auto fail = [&](const GameObject& o, const std::string& what) {
            problems.push_back(where + ": " + o.name() + " " + what);
        };
        const host::Vec2 cs = engine.canvas_size();
        std::vector<Target> targets;
        size_t order = 0;
        size_t veil_order = 0;  // the last full-canvas press catcher: it hides what comes before it
        veil_at_ = 0;
        covers_.clear();
        panels_.clear();
        engine.scene().for_each_object([&](GameObject& o) {
            order_ = ++order;
            if (!o.active()) return;
            const auto* w = o.get<host::Widget>();
            const auto* t = o.get<host::Text>();
            if (w) {
                const Engine::Rect r = engine.widget_rect(o);
                const Box b{r.x, r.y, r.w, r.h};
                const bool band = r.w > cs.x * 1.5f;  // a band made wider than any screen on purpose
                // A widget pinned to a world point of another page of the map is off the screen
                // as a whole: not shown, not pressable.
                if (pinned(o) && !b.overlaps({0, 0, cs.x, cs.y})) return;
                if (o.name() == "SaveNotice") covers_.push_back({b, order});
                if (const auto* img = o.get<host::Image>(); img && img->sprite.name == "panel")
                    panels_.push_back({b, order});
                if (!band && !b.inside(cs.x, cs.y)) fail(o, "lies outside the canvas " + b.show());
                if (o.get<host::Button>() && r.h + kSlack < kButtonPx)
                    fail(o, "is a button " + std::to_string(static_cast<int>(r.h)) + " px tall");
                bool pressable = o.get<host::Button>() || o.get<host::Slider>();
                if (const auto* img = o.get<host::Image>(); img && img->raycast_target) pressable = true;
                for (auto& c : o.components())
                    if (host::as_behaviour(c.get())) pressable = pressable || o.get<host::Image>();
                if (pressable) {
                    if (r.x <= 0 && r.y <= 0 && r.w >= cs.x && r.h >= cs.y) {
                        veil_order = targets.size() + 1;
                        veil_at_ = order;
                    }
                    targets.push_back({&o, b, order});
                }
                if (t) check_label(o, *t, b, fail);
            } else if (t && !t->text.empty() && t->color.a > 0) {
                // A world text: its size is in world units; a text at its parent's centre has the
                // parent's picture for its box (a sign's label).
                const float k = Engine::kCanvasHeight / (engine.scene().camera.half_height * 2);
                const float px = t->size * std::fabs(o.lossy_scale().y) * k;
                // A sign's label, its own text or a text at its centre, is a button's (a caption
                // beside a picture a finger touches is none).
                const host::Vec3 centre = o.transform().position;
                const bool sign =
                    Engine::takes_touches(o) ||
                    (o.parent() && Engine::takes_touches(*o.parent()) && centre.x == 0 && centre.y == 0);
                check_size(o, *t, px, sign, fail);
                const host::Vec3 at = o.transform().position;
                if (const GameObject* p = o.parent(); p && p->get<host::Sprite>() && at.x == 0 && at.y == 0) {
                    const Box b = world_box(*p, p->get<host::Sprite>()->size);
                    check_fit(o, *t, b, static_cast<int>(std::lround(px)), fail);
                } else {
                    host::Log log;
                    const auto block =
                        text->get(t->text, static_cast<int>(std::lround(px)), t->bold, 0, t->align, log);
                    const host::Vec2 c = engine.world_to_canvas(o.position());
                    inks.push_back({&o,
                                    {c.x - block.w / 2.0f + block.ink_x, c.y - block.h / 2.0f + block.ink_y,
                                     static_cast<float>(block.ink_w), static_cast<float>(block.ink_h)},
                                    t->color,
                                    order_});
                }
            }
            if (const auto* a = o.get<host::Area>(); a && a->touchable && o.get<host::Sprite>() && !w) {
                const Box b = world_box(o, a->size, a->offset);
                if (b.overlaps({0, 0, cs.x, cs.y})) targets.push_back({&o, b, order});
                if (Engine::takes_touches(o) && b.h + kSlack < kButtonPx && b.overlaps({0, 0, cs.x, cs.y}))
                    fail(o, "is touched, and " + std::to_string(static_cast<int>(b.h)) + " px tall");
            }
        });
        // Presses: everything drawn before the last full-canvas veil is out of reach.
        const size_t first = veil_order ? veil_order - 1 : 0;
        for (size_t i = first; i < targets.size(); ++i) {
            if (!targets[i].box.inside(cs.x, cs.y) && targets[i].object->get<host::Widget>() == nullptr)
                fail(*targets[i].object, "is touchable outside the canvas " + targets[i].box.show());
            for (size_t j = i + 1; j < targets.size(); ++j) {
                const Target &a = targets[i], &b = targets[j];
                if (is_ancestor(*a.object, *b.object) || is_ancestor(*b.object, *a.object)) continue;
                if (i == first && veil_order) continue;  // the veil itself lies under its panel
                if (a.box.overlaps(b.box))
                    fail(*a.object, a.box.show() + " overlaps " + b.object->name() + " " + b.box.show());
            }
        }
        check_contrast(fail);
        check_texts_apart(fail);
        check_inside_frames(fail);
        check_number_plates(fail);
        return problems;
    }

    // No two texts read at once run into each other: their glyphs' boxes do not overlap (a text
    // under a panel's veil is not read).
    template <class Fail>
    void check_texts_apart(Fail& fail) {
        for (size_t i = 0; i < inks.size(); ++i)
            for (size_t j = i + 1; j < inks.size(); ++j) {
                const Ink &a = inks[i], &b = inks[j];
                if (a.color.a < 128 || b.color.a < 128 || a.order < veil_at_ || b.order < veil_at_) continue;
                if (covered(a) || covered(b)) continue;
                if (a.object == b.object || !a.box.overlaps(b.box)) continue;
                std::string what = "\"";  // appended: GCC 12 at -O3 warns (-Wrestrict) on "\"" + text
                what += a.object->get<host::Text>()->text.substr(0, 40);
                what += "\" " + a.box.show() + " runs into " + b.object->name() + " " + b.box.show();
                fail(*a.object, what);
            }
    }

    // A text drawn on a framed plate keeps inside the frame's inner line: the picture's gold frame
    // takes 20 of its 600x420 units at every side. The plate a text is on is the
    // last one drawn before it under the middle of its glyphs.
    template <class Fail>
    void check_inside_frames(Fail& fail) {
        for (const Ink& ink : inks) {
            if (ink.color.a < 128 || ink.order < veil_at_ || covered(ink)) continue;
            if (on_button(*ink.object)) continue;  // on its button, which may sit on the frame
            const float cx = ink.box.x + ink.box.w / 2, cy = ink.box.y + ink.box.h / 2;
            const Cover* on = nullptr;
            for (const Cover& p : panels_)
                if (p.order < ink.order && cx > p.box.x && cx < p.box.x + p.box.w && cy > p.box.y &&
                    cy < p.box.y + p.box.h && (!on || p.order > on->order))
                    on = &p;
            if (!on) continue;
            const float ix = on->box.w * 20 / 600, iy = on->box.h * 20 / 420;
            const Box inner{on->box.x + ix, on->box.y + iy, on->box.w - 2 * ix, on->box.h - 2 * iy};
            if (ink.box.x < inner.x - 1 || ink.box.y < inner.y - 1 ||
                ink.box.x + ink.box.w > inner.x + inner.w + 1 ||
                ink.box.y + ink.box.h > inner.y + inner.h + 1) {
                std::string what = "\"";  // appended: GCC 12 at -O3 warns (-Wrestrict) on "\"" + text
                what += ink.object->get<host::Text>()->text.substr(0, 40);
                what += "\" " + ink.box.show() + " runs into the frame of its plate, inside " + inner.show();
                fail(*ink.object, what);
            }
        }
    }

    // Draws the frame with every text hidden, then reads what lies under each text's glyphs.
    template <class Fail>
    void check_contrast(Fail& fail) {
        std::vector<std::pair<host::Text*, uint8_t>> hidden;
        engine.scene().for_each_object([&](GameObject& o) {
            if (auto* t = o.get<host::Text>()) {
                hidden.push_back({t, t->color.a});
                t->color.a = 0;
            }
        });
        {
            platform_sdl::Renderer draw(frame->renderer.get(), engine.assets());
            draw.set_software_target(frame->surface.get());
            draw.draw(engine);
            SDL_RenderPresent(frame->renderer.get());
        }
        for (auto& [t, a] : hidden) t->color.a = a;
        for (const Ink& ink : inks) {
            if (ink.color.a < 128) continue;     // a faded hint, or a text on its way out
            if (ink.order < veil_at_) continue;  // dimmed with the rest under an open panel
            if (covered(ink)) continue;
            // The glyphs' box on the screen's pixels, read every other reference pixel (every
            // pixel on a screen that draws the canvas smaller).
            std::vector<double> ratios;
            const host::Vec2 a = view.to_screen({ink.box.x, ink.box.y});
            const host::Vec2 b = view.to_screen({ink.box.x + ink.box.w, ink.box.y + ink.box.h});
            const int x0 = std::max(0, static_cast<int>(a.x)), y0 = std::max(0, static_cast<int>(a.y));
            const int x1 = std::min(view.width - 1, static_cast<int>(b.x));
            const int y1 = std::min(view.height - 1, static_cast<int>(b.y));
            const int step = std::max(1, static_cast<int>(std::lround(2 * view.scale)));
            for (int y = y0; y <= y1; y += step)
                for (int x = x0; x <= x1; x += step)
                    ratios.push_back(contrast(ink.color, frame->pixel(x, y)));
            if (ratios.empty()) continue;
            std::sort(ratios.begin(), ratios.end());
            const double worst = ratios[ratios.size() / 10];
            if (worst < 4.5) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.2f", worst);
                std::string what = "\"";  // appended: GCC 12 at -O3 warns (-Wrestrict) on "\"" + text
                what += ink.object->get<host::Text>()->text.substr(0, 60);
                what += "\" has a contrast of " + std::string(buf) + ":1 against what lies behind it";
                fail(*ink.object, what);
            }
        }
    }

    // A button's label: a text on a button or on the label's box a button holds.
    static bool on_button(const GameObject& o) {
        return o.get<host::Button>() || (o.parent() && o.parent()->get<host::Button>());
    }
    // A paragraph: a sentence or more (32 characters and up) that its box's width breaks into
    // lines; a two-line caption under a picture is none.
    bool paragraph(const host::Text& t, const Box& b, int px) {
        if (!t.wrap || characters(t.text) < 32) return false;
        host::Log log;
        return text->get(t.text, px, t.bold, std::max(1, static_cast<int>(b.w)), t.align, log).h >
               text->get(t.text, px, t.bold, 0, t.align, log).h;
    }
    template <class Fail>
    void check_size(const GameObject& o, const host::Text& t, float px, bool read, Fail& fail) {
        const TextSizes least = text_sizes(game::shown_language(engine.game()));
        const float need = read ? least.read : least.any;
        if (smallest.name.empty() || px < smallest.px) smallest = {px, o.name()};
        if (px + kSlack < need)
            fail(o, "\"" + t.text + "\" is " + std::to_string(static_cast<int>(px)) + " px, under " +
                        std::to_string(static_cast<int>(need)) +
                        (read ? " (a button's or a paragraph)" : ""));
    }

    template <class Fail>
    void check_label(const GameObject& o, const host::Text& t, const Box& b, Fail& fail) {
        if (t.text.empty() || t.color.a == 0) return;
        const float px = t.size * std::fabs(o.transform().scale.y);
        const int whole = static_cast<int>(std::lround(px));
        check_size(o, t, px, on_button(o) || paragraph(t, b, whole), fail);
        check_fit(o, t, b, whole, fail);
    }

    template <class Fail>
    void check_fit(const GameObject& o, const host::Text& t, const Box& b, int px, Fail& fail) {
        if (is_name(t)) return;  // cut to fit: checked on its own
        host::Log log;
        const int wrap = t.wrap ? std::max(1, static_cast<int>(b.w)) : 0;
        const auto block = text->get(t.text, px, t.bold, wrap, t.align, log);
        // Placed as the renderer places it; what must fit is the ink, the glyphs as drawn.
        const float x = t.align == 0 ? b.x : t.align == 2 ? b.x + b.w - block.w : b.x + (b.w - block.w) / 2;
        const float y = t.valign == 0 ? b.y : t.valign == 2 ? b.y + b.h - block.h : b.y + (b.h - block.h) / 2;
        const Box ink{x + block.ink_x, y + block.ink_y, static_cast<float>(block.ink_w),
                      static_cast<float>(block.ink_h)};
        inks.push_back({&o, ink, t.color, order_});
        if (block.w > b.w + 1 || ink.x < b.x - 1 || ink.y < b.y - 1 || ink.x + ink.w > b.x + b.w + 1 ||
            ink.y + ink.h > b.y + b.h + 1)
            fail(o, "\"" + t.text + "\" needs " + ink.show() + " (" + std::to_string(block.w) + " wide) in " +
                        b.show());
    }

    // Lays the scenes out for a screen of this many pixels, as the renderer fits the canvas to it.
    void use_screen(const Screen& screen) {
        view = platform_sdl::CanvasView::fit(screen.w, screen.h);
        engine.set_canvas_size({view.canvas_width, view.canvas_height});
        engine.set_view_size({view.width / view.scale, view.height / view.scale});
        frame = std::make_unique<sdl_kit::Canvas>(screen.w, screen.h);
    }

    // On each screen: runs `open` on a fresh load of the scene, then checks it.
    void expect_clean(const std::string& where, const std::function<void()>& open) {
        for (const Screen& screen : kScreens) {
            use_screen(screen);
            // The language of the test on every screen: a state that chooses the next language
            // keeps that choice in the settings, and the next screen would start from it.
            engine.settings().set("language", GetParam());
            open();
            for (const std::string& p : check(where + " at " + screen.name)) ADD_FAILURE() << p;
            if (&screen == &kPhoneInsets && !smallest.name.empty())
                std::printf("smallest text [%s] %s: %.1f CSS px within the insets of 740x360 (%s, %.0f px)\n",
                            GetParam().c_str(), where.c_str(), smallest.px * view.scale,
                            smallest.name.c_str(), smallest.px);
        }
        use_screen(kScreens[0]);
    }
    void load(const std::string& scene) {
        ASSERT_TRUE(engine.load_scene_now(scene)) << scene;
        frames(3);
    }
    // The title menu's items show once the player touches the screen.
    void reveal() {
        engine.set_primary_touch_held(true);
        frames(2);
        engine.set_primary_touch_held(false);
        frames(2);
        EXPECT_TRUE(named("NewGame").active());
    }
    void battle() {
        load("Battle");
        press("SkipButton");  // the opening dialogue
        frames(30);
    }
};

// Every scene of the catalogue once its opening has played (its fades done, its first sentence
// typed), the scenes read from the catalogue itself, so that a scene added to the game is checked
// without being named here. The tests below open the panels and the later states a player reaches.
TEST_P(Layout, EverySceneOfTheCatalogueOnceItHasOpened) {
    for (const content::SceneRow& row : content::scene_catalogue())
        expect_clean(std::string(row.name) + " once opened", [&] {
            engine.set_time_scale(1);  // as every way out of a battle leaves it
            load(row.name);
            frames(200);
        });
}

TEST_P(Layout, TheWayIntoTheGame) {
    expect_clean("title, revealed", [&] {
        load("TitleMenu");
        reveal();
    });
    expect_clean("title, options", [&] {
        load("TitleMenu");
        reveal();
        press("OptionsButton");
        EXPECT_TRUE(named("OptionMenu").active());
    });
    // What Export save and Import save say, with the longest a desktop path makes it.
    expect_clean("title, options, what an import says", [&] {
        load("TitleMenu");
        reveal();
        press("OptionsButton");
        press("ImportSaveButton");
        EXPECT_TRUE(named("SaveCarryPanel").active());
        const std::string at = "/home/somebody-with-a-long-name/.local/share/riftline/riftline-import.save";
        named("SaveCarryText").require<host::Text>().text =
            "วางไฟล์บันทึกที่จะนำเข้าไว้ที่ " + at + " แล้วกดนำเข้าบันทึกอีกครั้ง\nPut the save file to import at " + at +
            ", then press Import save again";
    });
    // The next language chosen there: the title's texts change where they stand.
    expect_clean("title, options, the next language chosen", [&] {
        load("TitleMenu");
        reveal();
        press("OptionsButton");
        press("LanguageButton");
    });
    expect_clean("title, start over?", [&] {
        storage.set_int("UnlockedStage", 3);
        load("TitleMenu");
        reveal();
        touch("NewGame");
        EXPECT_TRUE(named("StartOverPanel").active());
    });
}

TEST_P(Layout, TheRoadBetweenBattles) {
    expect_clean("hub, options", [&] {
        load("Hub");
        press("OptionsButton");
        EXPECT_TRUE(named("OptionMenu").active());
    });
    expect_clean("hub, options, the next language chosen", [&] {
        load("Hub");
        press("OptionsButton");
        press("LanguageButton");
    });
    expect_clean("hub, shop notice", [&] {
        load("Hub");
        press("MaintainButton");
        EXPECT_TRUE(named("MaintainNotice").active());
    });
    // The options opened while the notice still shows are drawn over it.
    expect_clean("hub, options over the shop notice", [&] {
        load("Hub");
        press("MaintainButton");
        press("OptionsButton");
        EXPECT_TRUE(named("MaintainNotice").active());
        EXPECT_TRUE(named("OptionMenu").active());
    });
    // The save's notice as it first shows over the hub (the longest reason; a save moved aside
    // with a long path), and the marker that stays after it.
    auto troubled = [&](const std::string& trouble, std::optional<host::SetAside> aside, bool told) {
        storage.trouble = trouble;
        storage.aside = aside;
        storage.problem_told = told;
        storage.set_aside_told = false;
        load("Hub");
    };
    expect_clean("hub, the save's notice", [&] {
        troubled("the save is a link to a file that is not there", std::nullopt, false);
        EXPECT_TRUE(named("SaveNotice").active());
    });
    expect_clean("hub, a save moved aside", [&] {
        troubled("", host::SetAside{host::SetAside::strange, kKeptAt}, false);
        EXPECT_TRUE(named("SaveNotice").active());
    });
    expect_clean("hub, the save's marker", [&] {
        troubled("the disk is full", std::nullopt, true);
        EXPECT_TRUE(named("SaveMarker").active());
    });
    troubled("", std::nullopt, false);
    for (int page = 1; page < 3; ++page)
        expect_clean("stage map page " + std::to_string(page + 1), [&] {
            load("StageMap");
            for (int i = 0; i < page; ++i) {
                press("LeftArrow");
                frames(90);
            }
        });
    expect_clean("team selection, gift panel", [&] {
        load("Teamselected");
        touch("GiftSlot1");
        EXPECT_TRUE(named("GiftPanel").active());
    });
}

// The name plate of the hub and the name box show a long name cut with "…" inside them.
TEST_P(Layout, ALongNameIsCutInsideItsPlate) {
    const std::string ellipsis = "\xE2\x80\xA6";
    auto expect_cut = [&](const std::string& object, bool keep_end) {
        GameObject& o = named(object);
        const host::Text& t = o.require<host::Text>();
        ASSERT_EQ(t.text, long_name);
        const Engine::Rect r = engine.widget_rect(o);
        const int px = static_cast<int>(std::lround(t.size));
        ASSERT_GT(text->measure(t.text, px, t.bold), r.w)
            << "the name must be too long for the test to mean much";
        const std::string shown = text->fit_line(t.text, px, t.bold, r.w, keep_end);
        EXPECT_LE(text->measure(shown, px, t.bold), r.w);
        EXPECT_TRUE(keep_end ? shown.starts_with(ellipsis) : shown.ends_with(ellipsis)) << shown;
    };
    load("Hub");
    expect_cut("PlayerNameText", false);
    load("NameEntry");
    engine.queue_text(long_name);
    frames(2);
    expect_cut("PlayerName", true);
}

TEST_P(Layout, TheBattleAndItsPanels) {
    expect_clean("battle, dialogue", [&] {
        load("Battle");
        frames(120);
    });
    expect_clean("battle", [&] { battle(); });
    expect_clean("battle, the first stage's hint", [&] {
        battle();
        frames(150);
        EXPECT_TRUE(named("SummonHintArrow").active());
    });
    // A fight: units of both sides with their numbers and icons, cards resting and lacking mana.
    for (int seconds : {12, 14, 16})
        expect_clean("battle, fighting for " + std::to_string(seconds) + " s", [&] {
            battle();
            for (const char* card : {"CardSlot4", "CardSlot3"}) press(card);
            frames(seconds * 60);
            press("CardSlot1");
        });
    // A crowd of ten units on one spot, five of each side, all striking: the numbers' plates are
    // checked at every frame of eight seconds, and the whole screen at three moments.
    {
        battle();
        named("WaveSpawner1").set_active(false);
        const char* guardians[] = {"Skull", "Zet", "Novil", "Alexis", "Skull"};
        const char* voids[] = {"VoidGrunt", "VoidBrute", "VoidWisp", "VoidKnight", "VoidBrute"};
        host::Scene& scene = engine.scene();
        for (int i = 0; i < 5; ++i) {
            const float dx = 0.1f * static_cast<float>(i);
            scene.instantiate(*scene.find_template(guardians[i]), {dx, -1.6f, 0}, {0, 180, 0})
                .require<game::Character1>()
                .hp = 100000;
            scene.instantiate(*scene.find_template(voids[i]), {-dx, -1.6f, 0}, {0, 0, 0})
                .require<game::Character2>()
                .hp = 100000;
        }
        for (int frame = 1; frame <= 8 * 60; ++frame) {
            frames(1);
            const std::string where = "battle, a crowd of ten on one spot, frame " + std::to_string(frame);
            if (frame % 160 == 0) {
                for (const std::string& p : check(where)) ADD_FAILURE() << p;
                continue;
            }
            std::vector<std::string> problems;
            auto fail = [&](const GameObject& o, const std::string& what) {
                problems.push_back(where + ": " + o.name() + " " + what);
            };
            check_number_plates(fail);
            for (const std::string& p : problems) ADD_FAILURE() << p;
            if (!problems.empty()) break;
        }
    }
    expect_clean("battle, time warning", [&] {
        battle();
        named("Timer").require<game::Timer>().MaxTime = 20;
        frames(5);
        EXPECT_TRUE(named("TimeWarning").active());
    });
    expect_clean("battle, paused", [&] {
        battle();
        press("PauseButton");
        EXPECT_TRUE(named("PausePanel").active());
    });
    expect_clean("battle, options", [&] {
        battle();
        press("PauseButton");
        press("OptionsButton");
        EXPECT_TRUE(named("OptionsPanel").active());
    });
    for (int page = 1; page <= 6; ++page)
        expect_clean("battle, how to play, page " + std::to_string(page), [&] {
            battle();
            press("PauseButton");
            press("TutorialButton");
            EXPECT_TRUE(named("TutorialPanel").active());
            for (int i = 1; i < page; ++i) press("TutorialNext");
            EXPECT_EQ(named("TutorialPageNumber").require<host::Text>().text, std::to_string(page) + " / 6");
        });
    // The end panels as they stand once come in (about a second).
    expect_clean("battle, victory", [&] {
        battle();
        call("PauseButton", "PauseMenu.Ending");
        frames(70);
        EXPECT_TRUE(named("VictoryPanel").active());
    });
    expect_clean("battle, defeat", [&] {
        battle();
        call("PauseButton", "PauseMenu.BadEnding");
        frames(70);
        EXPECT_TRUE(named("DefeatPanel").active());
    });
    expect_clean("battle, speed x2", [&] {
        battle();
        press("SpeedButton");
        EXPECT_TRUE(named("SpeedButton").require<game::GameSpeed>().On);
    });
    expect_clean("battle, time up", [&] {
        battle();
        named("Timer").require<game::Timer>().MaxTime = 0.05f;
        frames(10);
        EXPECT_TRUE(named("TimeUpPanel").active());
    });
}

// Every language the player can choose.
INSTANTIATE_TEST_SUITE_P(, Layout, ::testing::Values("th", "en", "both"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace

// Every reason the save's notice gives, and every way a save is moved aside (with a long path),
// fits the notice's plate.
TEST_P(Layout, EverySaveNoticeFitsItsPlate) {
    std::vector<std::string> failures;
    auto fail = [&](const GameObject& o, const std::string& what) {
        failures.push_back(o.name() + ": " + what);
    };
    load("Hub");
    GameObject& plate = named("SaveNotice");
    plate.set_active(true);
    GameObject& label = named("SaveNoticeText");
    host::Text& t = label.require<host::Text>();
    const Engine::Rect r = engine.widget_rect(label);
    const Box box{r.x, r.y, r.w, r.h};
    const int px = static_cast<int>(std::lround(t.size));
    host::Log log;
    const std::string language = game::shown_language(engine.game());
    std::vector<std::string> texts;
    for (const auto& reason : content::save_reasons())
        texts.push_back(content::save_notice_text(engine.assets(), language, reason.first, log));
    for (auto why : {host::SetAside::damaged, host::SetAside::strange, host::SetAside::leftovers})
        texts.push_back(content::set_aside_text(engine.assets(), language, {why, kKeptAt}, log));
    ASSERT_GT(texts.size(), 20u);
    for (const std::string& text : texts) {
        t.text = text;
        check_size(label, t, t.size, true, fail);
        check_fit(label, t, box, px, fail);
    }
    for (const std::string& f : failures) ADD_FAILURE() << f;
}

// Every sentence the story, the closing story and each stage's dialogue can type fits its label
// when whole, and so does the line under it in the language shown (a player's line with a name of
// usual length).
TEST_P(Layout, EveryTypedSentenceAndItsEnglishFitTheirLabels) {
    const std::string name = "สมชาย";
    std::vector<std::string> failures;
    auto fail = [&](const GameObject& o, const std::string& what) {
        failures.push_back(o.name() + ": " + what);
    };
    auto check_lines = [&](const std::string& thai_label, const std::string& file, bool dialogue) {
        host::Log log;
        std::vector<std::string> thai = game::load_sentences(engine.assets(), file, log);
        if (dialogue) thai = game::Dialogue::Build(thai, name);
        // The line under the Thai in the language shown (none in Thai).
        const std::string code = content::subtitle_language(GetParam());
        std::vector<std::string> english(thai.size());
        if (!code.empty())
            english = game::load_sentences(engine.assets(), content::translation_file(file, code), log);
        ASSERT_EQ(thai.size(), english.size()) << file;
        GameObject& th = named(thai_label);
        GameObject& en = named(thai_label + "English");
        for (size_t i = 0; i < thai.size(); ++i) {
            auto& t = th.require<host::Text>();
            auto& e = en.require<host::Text>();
            t.text = thai[i];
            e.text = content::subtitle_for(thai[i], thai[i], english[i]);
            for (GameObject* o : {&th, &en}) {
                const host::Text& text = o->require<host::Text>();
                if (text.text.empty()) continue;
                const Engine::Rect r = engine.widget_rect(*o);
                check_fit(*o, text, Box{r.x, r.y, r.w, r.h}, static_cast<int>(std::lround(text.size)), fail);
            }
        }
    };
    load("Story");
    for (int part = 1; part <= 4; ++part) check_lines("StoryText", game::story_file(part), false);
    load("Ending");
    check_lines("StoryText", game::kClosingStoryFile, false);
    for (int stage = 1; stage <= 6; ++stage) {
        storage.set_int("NumberOfStage", stage);
        load("Battle");
        check_lines("DialogueText", game::dialogue_file(stage), true);
    }
    for (const std::string& f : failures) ADD_FAILURE() << f;
}
