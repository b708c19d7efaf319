// Tests of the four floating displays (the damage numbers ShowDamage and ShowDamage2 and the
// element markers ShowElement and ShowElementVoid): the number they write, their drift and growth,
// turning invisible after 1 second and leaving after 2 of game time, and standing still while the
// game is paused.
#include "battle/lane/show_damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/lane/show_damage2.h"
#include "battle/lane/show_element.h"
#include "battle/lane/show_element_void.h"
#include "host/engine.h"
#include "host/widgets.h"

namespace {

struct Display {
    const char* name;
    float dx, dy;
    bool writes_text;
    std::function<void(host::GameObject&, int32_t)> add;
};

const Display kDisplays[] = {
    {"ShowDamage", -0.5f, 0.5f, true,
     [](host::GameObject& o, int32_t d) { o.add<game::ShowDamage>().damage = d; }},
    {"ShowDamage2", 0.3f, 0.3f, true,
     [](host::GameObject& o, int32_t d) { o.add<game::ShowDamage2>().damage = d; }},
    {"ShowElement", 0.3f, 0.3f, false, [](host::GameObject& o, int32_t) { o.add<game::ShowElement>(); }},
    {"ShowElementVoid", -0.5f, 0.5f, false,
     [](host::GameObject& o, int32_t) { o.add<game::ShowElementVoid>(); }},
};

struct Floating {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* tmpl = nullptr;
    host::GameObject* copy = nullptr;
    host::ObjectId id;

    Floating(const Display& d, int32_t damage, host::Vec3 rotation = {}) {
        host::Scene& s = engine.replace_scene();
        tmpl = &s.create_template("Number");
        auto& text = tmpl->add<host::Text>();
        text.text = "marker";
        text.color = {250, 200, 40, 255};
        d.add(*tmpl, damage);
        copy = &s.instantiate(*tmpl, {1, 2, 0}, rotation);
        id = copy->id();
    }
    host::Text& text() { return copy->require<host::Text>(); }
    bool alive() const { return host::resolve(id) != nullptr; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
};

TEST(FloatingDisplay, DriftGrowFadeAfterOneSecondAndLeaveAfterTwo) {
    for (const Display& d : kDisplays) {
        Floating f(d, 42);
        f.frames(30);  // half a second
        EXPECT_NEAR(f.copy->position().x, 1 + d.dx * 0.5f, 1e-3) << d.name;
        EXPECT_NEAR(f.copy->position().y, 2 + d.dy * 0.5f, 1e-3) << d.name;
        EXPECT_NEAR(f.copy->transform().scale.x, 1 + 0.3f * 0.5f, 1e-3) << d.name;
        EXPECT_NEAR(f.copy->transform().scale.y, 1 + 0.3f * 0.5f, 1e-3) << d.name;
        EXPECT_EQ(f.copy->transform().scale.z, 1) << d.name;
        EXPECT_EQ(f.text().text, d.writes_text ? "42" : "marker") << d.name;
        EXPECT_EQ(f.text().color.a, 255) << d.name;
        f.frames(28);  // just short of a second since the first frame
        EXPECT_EQ(f.text().color.a, 255) << d.name;
        f.frames(4);
        EXPECT_EQ(f.text().color, (host::Color{255, 255, 255, 0})) << d.name;
        EXPECT_TRUE(f.alive()) << d.name;
        f.frames(56);  // short of two seconds
        EXPECT_TRUE(f.alive()) << d.name;
        f.frames(4);
        EXPECT_FALSE(f.alive()) << d.name;
        EXPECT_EQ(f.engine.scene().routine_count(), 0u) << d.name;
    }
}

TEST(FloatingDisplay, DriftsAlongItsOwnAxesAsTurnedAtCreation) {
    for (const Display& d : kDisplays) {
        Floating f(d, 1, {0, 180, 0});  // a half turn about y: own +x is world -x
        f.frames(60);
        EXPECT_NEAR(f.copy->position().x, 1 - d.dx, 1e-3) << d.name;
        EXPECT_NEAR(f.copy->position().y, 2 + d.dy, 1e-3) << d.name;
    }
}

TEST(FloatingDisplay, StandsStillWhilePaused) {
    for (const Display& d : kDisplays) {
        Floating f(d, 7);
        f.frames(40);
        f.engine.set_time_scale(0);
        host::Vec3 at = f.copy->position(), scale = f.copy->transform().scale;
        f.frames(600);  // ten seconds of real time
        EXPECT_EQ(f.copy->position(), at) << d.name;
        EXPECT_EQ(f.copy->transform().scale, scale) << d.name;
        EXPECT_EQ(f.text().color.a, 255) << d.name;
        ASSERT_TRUE(f.alive()) << d.name;
        f.engine.set_time_scale(1);
        f.frames(22);  // 40 + 22 = 62 frames of game time: past the first second
        EXPECT_EQ(f.text().color.a, 0) << d.name;
        f.frames(62);
        EXPECT_FALSE(f.alive()) << d.name;
    }
}

TEST(FloatingDisplay, WritesTheNumberInPlainDecimalDigits) {
    const struct {
        int32_t damage;
        const char* text;
    } cases[] = {{0, "0"}, {-5, "-5"}, {1234567, "1234567"}, {INT32_MIN, "-2147483648"}};
    for (const Display& d : kDisplays) {
        if (!d.writes_text) continue;
        for (auto c : cases) {
            Floating f(d, c.damage);
            f.frames(1);
            EXPECT_EQ(f.text().text, c.text) << d.name;
        }
    }
}

// Every frame writes the text again from `damage`: a number given a new damage shows it, and a
// text changed from outside is put back, while the damage stays the same.
TEST(FloatingDisplay, EachFrameShowsTheDamageAsItIsNow) {
    for (const Display& d : kDisplays) {
        if (!d.writes_text) continue;
        Floating f(d, 12);
        f.frames(2);
        EXPECT_EQ(f.text().text, "12") << d.name;
        f.text().text = "99";
        f.frames(1);
        EXPECT_EQ(f.text().text, "12") << d.name;
        host::Behaviour* b = nullptr;
        for (auto& c : f.copy->components())
            if (auto* behaviour = host::as_behaviour(c.get())) b = behaviour;
        ASSERT_NE(b, nullptr);
        if (auto* show = dynamic_cast<game::ShowDamage*>(b)) show->damage = -3;
        if (auto* show = dynamic_cast<game::ShowDamage2*>(b)) show->damage = -3;
        f.frames(1);
        EXPECT_EQ(f.text().text, "-3") << d.name;
        f.text().text = "";
        f.frames(1);
        EXPECT_EQ(f.text().text, "-3") << d.name;
    }
}

TEST(FloatingDisplay, TwoQuickNumbersRunTheirOwnCourses) {
    Floating f(kDisplays[0], 3);
    f.frames(30);
    host::GameObject& second = f.engine.scene().instantiate(*f.tmpl, {0, 0, 0}, {});
    host::ObjectId second_id = second.id();
    f.frames(32);  // the first is past its second, the second is not
    EXPECT_EQ(f.text().color.a, 0);
    EXPECT_EQ(second.require<host::Text>().color.a, 255);
    f.frames(60);  // the first has gone, the second is still there
    EXPECT_FALSE(f.alive());
    EXPECT_NE(host::resolve(second_id), nullptr);
}

}  // namespace
