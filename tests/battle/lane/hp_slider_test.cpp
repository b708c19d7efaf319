// Tests of the health bar: full at the start, following the hit points, held within its range,
// and gone once the hit points are.
#include "battle/lane/hp_slider.h"

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/widgets.h"

namespace {

// Members initialise in declaration order, so storage has to stay above engine, whose constructor
// takes it; on destruction the engine goes first.
struct Bar {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject* object = nullptr;
    host::Slider* slider = nullptr;
    game::HpSlider* bar = nullptr;
    explicit Bar(int32_t health) {
        host::Scene& s = engine.replace_scene();
        object = &s.create("Bar");
        slider = &object->add<host::Slider>();
        slider->value = 0.25f;  // whatever the scene left there
        bar = &object->add<game::HpSlider>();
        bar->Hpslider = *object;
        // Set before the first step, because the bar takes its maximum from the health it finds in
        // that step.
        bar->health = health;
    }
};

TEST(HpSlider, BeginsFullAtItsStartingHealth) {
    Bar b(120);
    b.engine.step();
    EXPECT_FLOAT_EQ(b.slider->max, 120);
    EXPECT_FLOAT_EQ(b.slider->value, 120);
}

TEST(HpSlider, FollowsTheHealthItIsGivenWithinItsRange) {
    Bar b(100);
    b.engine.step();
    // The first step fixed the maximum at 100, so 150 is held to 100, and the later 37 shows the
    // bar still follows after being held.
    const struct {
        int32_t health;
        float shown;
    } steps[] = {{64, 64}, {1, 1}, {150, 100}, {100, 100}, {37, 37}};
    for (auto st : steps) {
        b.bar->health = st.health;
        b.engine.step();
        EXPECT_FLOAT_EQ(b.slider->value, st.shown) << st.health;
        EXPECT_FLOAT_EQ(b.slider->max, 100) << "the maximum is taken once";
    }
}

TEST(HpSlider, RemovesItselfOnceTheHealthIsGone) {
    Bar b(50);
    // The id is taken while the object exists; after the removal b.object and b.bar dangle, and
    // only the id can still be looked up.
    host::ObjectId id = b.object->id();
    b.engine.step();
    b.bar->health = 0;
    b.engine.step();
    EXPECT_EQ(host::resolve(id), nullptr);
}

TEST(HpSlider, ABarStartingWithoutHealthIsGoneInItsFirstFrame) {
    // Zero and a negative value both count as gone, even though the bar never had a positive
    // health.
    for (int32_t health : {0, -3}) {
        Bar b(health);
        host::ObjectId id = b.object->id();
        b.engine.step();
        EXPECT_EQ(host::resolve(id), nullptr) << health;
    }
}

TEST(HpSlider, AMissingSliderIsASetUpErrorThatStopsOnlyThisBar) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::Scene& s = engine.replace_scene();
    // Hpslider stays unset here, and this bar is created before the working one, so the check on
    // slider.value shows the frame carried on past the failure.
    auto& broken = s.create("Broken").add<game::HpSlider>();
    broken.health = 10;
    host::GameObject& fine = s.create("Fine");
    auto& slider = fine.add<host::Slider>();
    auto& bar = fine.add<game::HpSlider>();
    bar.Hpslider = fine;
    bar.health = 10;
    engine.step();
    EXPECT_FLOAT_EQ(slider.value, 10);
    // ASSERT leaves the test when there are no warnings, since front() below needs at least one.
    ASSERT_FALSE(engine.log().warnings().empty());
    EXPECT_NE(engine.log().warnings().front().find("Hpslider"), std::string::npos);
}

}  // namespace
