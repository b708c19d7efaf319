// Tests of the tuning loader: values written into named fields of templates and their children,
// content numbers, and a clear message naming file and line for every bad line.
#include "content/tuning/tuning.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/flow/spawn_character2.h"
#include "battle/lane/castle.h"
#include "battle/lane/character1.h"
#include "battle/lane/my_castle.h"
#include "host/engine.h"
#include "host/widgets.h"

namespace {

// Tests parse a short tuning text into a Tuning, then either apply it to a scene, which writes
// fields, or ask it for a number by name. They check the outcome three ways: the values left in
// the components, the text of the warnings in the engine's log, and the Tuning's own count of
// problems. The fixture holds one Guardian template with a HealthBar child, which the texts
// address as `Guardian` and `Guardian/HealthBar`. The log belongs to the engine and gathers
// warnings for the whole test, while problems() belongs to one Tuning, so a test that parses
// several times reads the count from the newest.
struct TuningTest : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    // The members from here down are initialised in the order they are declared, each pointer made
    // from one above it. Moving `unit` above `scene`, or `bar` above `unit`, would use a pointer
    // before it is set.
    host::Scene* scene = &engine.replace_scene();
    host::GameObject* unit = &scene->create_template("Guardian");
    game::Character1* c = &unit->add<game::Character1>();
    host::GameObject* bar = &scene->create("HealthBar", unit);
    host::Slider* slider = &bar->add<host::Slider>();

    const std::vector<std::string>& warnings() { return engine.log().warnings(); }
    // Matches a part of a warning, so a caller may leave out the tail of a long message. For the
    // same reason a false result means that no warning so far contains the part.
    bool warned(const std::string& part) {
        for (auto& w : warnings())
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TuningTest, WritesValuesIntoTheNamedFieldsOfTemplatesAndTheirChildren) {
    // The text mixes forms that must all be read: a byte-order mark, a line ended by CR LF, a
    // blank line, leading and trailing spaces, and an equals sign with no spaces round it. The
    // field `damage` is given twice, 9 and then 11, to settle which line wins.
    auto t = content::Tuning::parse(
        "\xEF\xBB\xBF# the guardian, after a byte-order mark\r\n"
        "\n"
        "Guardian.Character1.hp = 120\n"
        "  Guardian.Character1.speedtrue=1.75  \n"
        "Guardian.Character1.Fire = true\n"
        "Guardian/HealthBar.Slider.fill_color = 10,20,30,255\n"
        "Guardian.Character1.damage = 9\n"
        "Guardian.Character1.damage = 11\n",
        "lane.txt", engine.log());
    t.apply(*scene);
    EXPECT_EQ(t.problems(), 0);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(c->hp, 120);
    EXPECT_FLOAT_EQ(c->speedtrue, 1.75f);
    EXPECT_TRUE(c->Fire);
    EXPECT_EQ(c->damage, 11) << "the last line for a field decides";
    EXPECT_EQ(slider->fill_color, (host::Color{10, 20, 30, 255}));
}

// The tuning files reach the members the scenario harness reaches, through the same layer.
TEST_F(TuningTest, TransformAndGameObjectMembersAreTunedLikeFields) {
    // The first three lines are good and the last three bad, each in its own way: an unknown
    // Transform member, an unknown GameObject member, and a known member with a value that cannot
    // be read.
    auto t = content::Tuning::parse(
        "Guardian/HealthBar.Transform.localPosition = 0,1.5,0\n"
        "Guardian.Transform.scale = 2,2,1\n"
        "Guardian.GameObject.tag = \"Hero\"\n"
        "Guardian.Transform.size = 1,1,1\n"
        "Guardian.GameObject.colour = 1\n"
        "Guardian.Transform.position = tall\n",
        "lane.txt", engine.log());
    t.apply(*scene);
    // The unit is scaled by 2 in the same text and the bar still reads 1.5, the figure as written:
    // this position is relative to the parent.
    EXPECT_EQ(bar->transform().position, (host::Vec3{0, 1.5f, 0}));
    EXPECT_EQ(unit->transform().scale, (host::Vec3{2, 2, 1}));
    EXPECT_EQ(unit->tag, "Hero");
    EXPECT_EQ(t.problems(), 3);
    EXPECT_TRUE(
        warned("lane.txt:4: expected Transform.position, Transform.localPosition, Transform.rotation or "
               "Transform.scale, got \"Transform.size\""));
    EXPECT_TRUE(
        warned("lane.txt:5: expected GameObject.active, GameObject.name or GameObject.tag, got "
               "\"GameObject.colour\""));
    EXPECT_TRUE(warned("lane.txt:6: `tall` is not a value for Transform.position"));
}

// A quoted text in a tuning file reads as the same text in a script: \" and \\ are escapes, any
// other backslash stays as written (no longer swallowed, `\n` giving "n").
TEST_F(TuningTest, AQuotedTextReadsItsEscapesAsAScriptDoes) {
    auto& text = unit->add<host::Text>();
    // C++ takes one layer of backslashes off first. What the parser sees is \"hi\", then two
    // backslashes, then a backslash followed by the letter n; the last pair has to come out as
    // those two characters and not as a line break.
    auto t = content::Tuning::parse(
        "Guardian.Text.text = \"say \\\"hi\\\" \\\\ back\\nslash\"\n"
        "Guardian.GameObject.tag = \"Hero\" \"Villain\"\n",
        "lane.txt", engine.log());
    t.apply(*scene);
    EXPECT_EQ(text.text, "say \"hi\" \\ back\\nslash");
    // The refused line leaves the tag the object started with; neither of the two texts is picked.
    EXPECT_EQ(unit->tag, "Untagged") << "two quoted texts are not one value";
    EXPECT_TRUE(warned("lane.txt:2: `\"Hero\" \"Villain\"` is not a value for GameObject.tag"))
        << ::testing::PrintToString(warnings());
}

TEST_F(TuningTest, ContentNumbersAreTakenByNameAndNotAppliedAsFields) {
    auto t = content::Tuning::parse("Guardian.Motion.attack_period = 0.6\nGuardian.Motion.reach = x\n",
                                    "lane.txt", engine.log());
    // The last argument is the fallback. It differs from the figure in the file, 1 against 0.6, so
    // the check can only pass if the file was read.
    EXPECT_FLOAT_EQ(t.number("Guardian", "Motion", "attack_period", 1), 0.6f);
    EXPECT_FLOAT_EQ(t.number("Guardian", "Motion", "reach", 0.25f), 0.25f);
    EXPECT_TRUE(warned("lane.txt:2: expected a number for Guardian.Motion.reach, got `x`"));
    // A name with no line at all also gives the fallback, and its warning carries the file name
    // without a line number, as there is no line to point to.
    EXPECT_FLOAT_EQ(t.number("Guardian", "Motion", "missing", 2), 2);
    EXPECT_TRUE(warned("lane.txt: missing `Guardian.Motion.missing = number`"));
    t.apply(*scene);
    // The Guardian has no component called Motion, so a content number treated as a field would be
    // reported here, the way Character2 is in the next test.
    EXPECT_FALSE(warned("has no Motion"));
}

TEST_F(TuningTest, EveryBadLineIsReportedWithItsFileAndLineAndSkipped) {
    // The cases cover the shape of the line, the lookup of object, class and field, the reading of
    // the value, and the stage prefix. Two of them are about size: 99999999999 is past the largest
    // int32_t, 2147483647, and 1e39 is past the largest float, about 3.4e38. Both must be refused,
    // not wrapped round or turned into infinity.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"Guardian.Character1.hp 120", "t.txt:1: expected `Object.Class.field = value`"},
        {"Guardian.hp = 120", "t.txt:1: expected `Object.Class.field = value`"},
        {"Guardian.Character1.hp =", "t.txt:1: expected `Object.Class.field = value`"},
        {".Character1.hp = 1", "t.txt:1: expected `Object.Class.field = value`"},
        {"Guardian..hp = 1", "t.txt:1: expected `Object.Class.field = value`"},
        {"Guardian.Character1. = 1", "t.txt:1: expected `Object.Class.field = value`"},
        {"Nobody.Character1.hp = 1", "t.txt:1: no object named \"Nobody\""},
        {"Guardian/Nope.Slider.max = 1", "t.txt:1: no object named \"Guardian/Nope\""},
        {"Guardian.Character2.hp = 1", "t.txt:1: \"Guardian\" has no Character2"},
        {"Guardian.Character1.hpp = 1", "t.txt:1: Character1 has no field \"hpp\""},
        {"Guardian.Character1.hp = lots",
         "t.txt:1: `lots` is not a value for Character1.hp: expected a whole number"},
        {"Guardian.Character1.hp = 99999999999",
         "t.txt:1: `99999999999` is not a value for Character1.hp: expected a whole number"},
        {"Guardian.Character1.hp = 1.5",
         "t.txt:1: `1.5` is not a value for Character1.hp: expected a whole number"},
        {"Guardian.Character1.speedtrue = fast",
         "t.txt:1: `fast` is not a value for Character1.speedtrue: expected a number"},
        {"Guardian.Character1.speedtrue = nan",
         "t.txt:1: `nan` is not a value for Character1.speedtrue: expected a finite number (now 0.5)"},
        {"Guardian.Character1.speedtrue = -inf",
         "t.txt:1: `-inf` is not a value for Character1.speedtrue: expected a finite number"},
        {"Guardian.Character1.RayRange = 1e39",
         "t.txt:1: `1e39` is not a value for Character1.RayRange: expected a finite number"},
        {"Guardian.Character1.Fire = yes",
         "t.txt:1: `yes` is not a value for Character1.Fire: expected true or false"},
        {"stage 7: Guardian.Character1.hp = 1",
         "t.txt:1: expected `stage N: Object.Class.field = value` with N from 1 to 6"},
        {"stage 0: Guardian.Character1.hp = 1",
         "t.txt:1: expected `stage N: Object.Class.field = value` with N from 1 to 6"},
        {"stage two: Guardian.Character1.hp = 1",
         "t.txt:1: expected `stage N: Object.Class.field = value` with N from 1 to 6"},
        {"stage 2 Guardian.Character1.hp = 1",
         "t.txt:1: expected `stage N: Object.Class.field = value` with N from 1 to 6"},
        {"stage : Guardian.Character1.hp = 1",
         "t.txt:1: expected `stage N: Object.Class.field = value` with N from 1 to 6"},
        {"stage 2: Guardian.hp = 1", "t.txt:1: expected `Object.Class.field = value`"},
    };
    // Every case gets its own engine and so its own log; with a shared one the count of exactly
    // one warning below would fail from the second case on.
    for (auto c : cases) {
        host::MemoryStorage s;
        host::Engine e{s};
        host::Scene& sc = e.replace_scene();
        host::GameObject& u = sc.create_template("Guardian");
        auto& unit_behaviour = u.add<game::Character1>();
        // Marker values that no case writes, so any change to them shows that a bad line got
        // through. The 0.5 is also the `now 0.5` expected in the message for nan.
        unit_behaviour.hp = 7;
        unit_behaviour.speedtrue = 0.5f;
        auto t = content::Tuning::parse(c.line, "t.txt", e.log());
        t.choose_stage(2);  // a bad stage line is reported whichever battle reads the file
        t.apply(sc);
        // Exactly one, whether the fault shows up in parse or in apply: a line found bad in one
        // step must not be reported again by the other.
        EXPECT_EQ(t.problems(), 1) << c.line;
        ASSERT_EQ(e.log().warnings().size(), 1u) << c.line;
        EXPECT_NE(e.log().warnings().front().find(c.message), std::string::npos)
            << c.line << "\n  got: " << e.log().warnings().front();
        EXPECT_EQ(unit_behaviour.hp, 7) << c.line;
        EXPECT_EQ(unit_behaviour.speedtrue, 0.5f) << c.line;
    }
}

// A line may hold for one stage's battle only: there it replaces the line for every stage, written
// before it or after it, and the other battles (and a scene of no stage) never see it.
TEST_F(TuningTest, AStageLineReplacesTheLineForEveryStageInItsOwnBattleOnly) {
    // The stage 3 line for hp stands before the general one and the stage 5 line for damage before
    // its own too, while the prefix is written with a space before the colon, and with none after
    // it. RayRange has a line for stage 6 and no general line.
    const std::string text =
        "stage 3: Guardian.Character1.hp = 900\n"
        "Guardian.Character1.hp = 120\n"
        "stage 5 : Guardian.Character1.damage = 40\n"
        "Guardian.Character1.damage = 9\n"
        "stage 3:Guardian.Motion.attack_period = 2.5\n"
        "Guardian.Motion.attack_period = 0.6\n"
        "stage 6: Guardian.Character1.RayRange = 3\n";
    // Stage 0 stands for a Tuning on which no stage is chosen. In the row for stage 3, hp is 900
    // and the period 2.5 from its own lines, damage is 9 from the general line, and the range
    // stays at the 1 set in the loop, since the only RayRange line is for stage 6.
    const struct {
        int32_t stage;
        int32_t hp, damage;
        float period, range;
    } cases[] = {
        {0, 120, 9, 0.6f, 1.0f},  {1, 120, 9, 0.6f, 1.0f}, {3, 900, 9, 2.5f, 1.0f},
        {5, 120, 40, 0.6f, 1.0f}, {6, 120, 9, 0.6f, 3.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("stage " + std::to_string(k.stage));
        // The component is shared by all rounds. Without the reset, the 120 expected for stage 1
        // could be left over from the round before.
        c->hp = 1;
        c->damage = 1;
        c->RayRange = 1;
        auto t = content::Tuning::parse(text, "battle.txt", engine.log());
        // The stage has to be chosen before the first number is read or the lines are applied,
        // since both depend on it.
        if (k.stage != 0) t.choose_stage(k.stage);
        EXPECT_FLOAT_EQ(t.number("Guardian", "Motion", "attack_period", 1), k.period);
        t.apply(*scene);
        EXPECT_EQ(t.problems(), 0) << ::testing::PrintToString(warnings());
        EXPECT_EQ(c->hp, k.hp);
        EXPECT_EQ(c->damage, k.damage);
        EXPECT_FLOAT_EQ(c->RayRange, k.range);
    }
}

// A scene that holds several sets of one file's objects (a stage preview per stage) tunes each set
// on its own: the lines go to the objects given even where an earlier object has the same name,
// and lines of objects that are not given stay unwritten and unreported for a later apply.
TEST_F(TuningTest, LinesForTheGivenObjectsReachThemThoughOthersShareTheirNames) {
    // A second template with the same name and the same child as the fixture's, so a lookup by
    // name alone over the whole scene could land on the wrong one.
    host::GameObject& second = scene->create_template("Guardian");
    auto& c2 = second.add<game::Character1>();
    host::Slider& slider2 = scene->create("HealthBar", &second).add<host::Slider>();
    const std::string text =
        "Guardian.Character1.hp = 300\n"
        "Guardian/HealthBar.Slider.max = 300\n"
        "EnemyCastle.Castle.hp = 999\n";
    auto t = content::Tuning::parse(text, "battle.txt", engine.log());
    c->hp = 1;
    // The names are resolved among the given objects, children included: `Guardian/HealthBar` has
    // to reach the bar under `second`. EnemyCastle is not among them, so its line is left waiting.
    t.apply(*scene, {&second});
    EXPECT_EQ(c2.hp, 300);
    EXPECT_FLOAT_EQ(slider2.max, 300);
    EXPECT_EQ(c->hp, 1) << "the first object of that name is not the one given";
    // Nothing in this test sets the first bar's maximum; 1 is the value a slider starts with.
    EXPECT_FLOAT_EQ(slider->max, 1);
    EXPECT_EQ(t.problems(), 0) << ::testing::PrintToString(warnings());

    // The castle's line was left: a later apply of the whole scene still reports it.
    t.apply(*scene);
    EXPECT_TRUE(warned("battle.txt:3: no object named \"EnemyCastle\""))
        << ::testing::PrintToString(warnings());
    // The whole scene includes the first Guardian, so a line applied twice would turn this 1 into
    // 300.
    EXPECT_EQ(c->hp, 1) << "lines once written are not written again";
}

TEST_F(TuningTest, NumbersThatAreNotFiniteAreRefusedInVectorsAndListsButNotInsideTexts) {
    auto& sprite = unit->add<host::Sprite>();
    auto& text = unit->add<host::Text>();
    auto t = content::Tuning::parse(
        "Guardian.Sprite.size = 1,nan,0\n"
        "Guardian.Sprite.color = 1,2,3,4\n"
        "Guardian.Text.text = \"inf, nan and 1e39\"\n",
        "lane.txt", engine.log());
    t.apply(*scene);
    EXPECT_EQ(t.problems(), 1) << ::testing::PrintToString(warnings());
    EXPECT_TRUE(
        warned("lane.txt:1: `1,nan,0` is not a value for Sprite.size: expected finite numbers (now 1,1,0)"))
        << ::testing::PrintToString(warnings());
    // The line is refused as a whole: no part of it is written, and the size stays at the 1,1,0
    // that the message quotes.
    EXPECT_EQ(sprite.size, (host::Vec3{1, 1, 0}));
    EXPECT_EQ(sprite.color, (host::Color{1, 2, 3, 4}));
    EXPECT_EQ(text.text, "inf, nan and 1e39");
}

TEST_F(TuningTest, ANumberBelowItsLeastIsReportedAndGivesTheFallback) {
    auto t = content::Tuning::parse("\nGuardian.Motion.attack_period = 0\n", "lane.txt", engine.log());
    EXPECT_FLOAT_EQ(t.number("Guardian", "Motion", "attack_period", 1, 0.05f), 1);
    EXPECT_TRUE(
        warned("lane.txt:2: expected a number of at least 0.05 for Guardian.Motion.attack_period, got `0`"));
}

TEST_F(TuningTest, AComplaintAboutAValueNamesTheLineThatGaveIt) {
    auto t = content::Tuning::parse("Guardian.Character1.hp = 1\n\nGuardian.Character1.RayRange = 0.1\n",
                                    "lane.txt", engine.log());
    t.apply(*scene);
    t.complain("Guardian", "Character1", "RayRange", "too short");
    // No line gave this value, so the complaint names the file alone.
    t.complain("Guardian", "Motion", "reach", "missing");
    EXPECT_TRUE(warned("lane.txt:3: too short"));
    EXPECT_TRUE(warned("lane.txt: missing"));
    // Complaints count as problems just like bad lines; the two good lines add nothing.
    EXPECT_EQ(t.problems(), 2);
}

TEST_F(TuningTest, AFileThatCannotBeReadIsReportedAndGivesNothing) {
    auto t = content::Tuning::load(host::Assets("/nonexistent", ""), content::kLaneTuning, engine.log());
    // A Tuning from a failed load can still be applied: it has no lines, so hp keeps the 0 it
    // starts with.
    t.apply(*scene);
    EXPECT_TRUE(warned("/nonexistent/tuning/lane.txt: cannot read the tuning file"));
    EXPECT_EQ(c->hp, 0);
}

}  // namespace

namespace {

// Values a field's type takes but no battle can use: each is reported at its line, naming the
// range, and the field keeps the scene's own value.
TEST(TuningRanges, AValueOutsideItsFieldsRangeIsReportedAndTheSceneKeepsItsOwn) {
    // The values sit just outside a range or well beyond it, and each one is a number its field
    // could hold, so only the range check can refuse it. The least value differs by field: hp must
    // be at least 1, while damage and RayRange may be 0.
    const struct {
        const char* cls;
        const char* field;
        const char* value;
        const char* expected;
    } cases[] = {
        {"SpawnCharacter2", "TimeToSpawn", "0", "1 to 3600"},
        {"SpawnCharacter2", "TimeToSpawn", "-1", "1 to 3600"},
        {"Character1", "hp", "0", "1 to 1000000"},
        {"Character1", "speedtrue", "-2", "0.01 to 100"},
        {"Character1", "speedtrue", "0", "0.01 to 100"},
        {"Character1", "damage", "-5", "0 to 1000000"},
        {"Character1", "RayRange", "500", "0 to 20"},
        {"Castle", "hp", "0", "1 to 1000000"},
        {"MyCastle", "hp", "-300", "1 to 1000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.field + " = " + c.value);
        host::MemoryStorage storage;
        host::Engine engine{storage};
        host::Scene& scene = engine.replace_scene();
        host::GameObject& o = scene.create_template("Unit");
        // One object carries all four classes, so the single name `Unit` serves every row. Three
        // of them have a field called hp, and the checks at the end would also catch a value
        // written to the wrong one.
        auto& spawner = o.add<game::SpawnCharacter2>();
        auto& unit = o.add<game::Character1>();
        auto& castle = o.add<game::Castle>();
        auto& mine = o.add<game::MyCastle>();
        // These stand for the scene's own values and lie inside their ranges. The castles are not
        // set here; the 300 checked for them below is what they start with.
        spawner.TimeToSpawn = 12;
        unit.hp = 50;
        unit.speedtrue = 1.5f;
        unit.damage = 7;
        unit.RayRange = 1.2f;
        auto t = content::Tuning::parse(
            "# waves\nUnit." + std::string(c.cls) + "." + c.field + " = " + c.value + "\n", "battle.txt",
            engine.log());
        t.apply(scene);
        EXPECT_EQ(t.problems(), 1);
        ASSERT_EQ(engine.log().warnings().size(), 1u);
        const std::string& w = engine.log().warnings()[0];
        // rfind with position 0 tests that the warning begins with this text. The match stops
        // after `(now ` because the current value that follows differs from row to row.
        EXPECT_EQ(w.rfind("battle.txt:2: `" + std::string(c.value) + "` is out of range for " + c.cls + "." +
                              c.field + ": expected " + c.expected + " (now ",
                          0),
                  0u)
            << w;
        EXPECT_EQ(spawner.TimeToSpawn, 12);
        EXPECT_EQ(unit.hp, 50);
        EXPECT_FLOAT_EQ(unit.speedtrue, 1.5f);
        EXPECT_EQ(unit.damage, 7);
        EXPECT_FLOAT_EQ(unit.RayRange, 1.2f);
        EXPECT_EQ(castle.hp, 300);
        EXPECT_EQ(mine.hp, 300);
    }
}

TEST(TuningRanges, AClipNumberOutsideItsRangeGivesTheFallback) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    auto t = content::Tuning::parse("Unit.Motion.attack_period = 100\nUnit.Motion.reach = 0.5\n", "lane.txt",
                                    engine.log());
    // 100 is above the upper limit of 60, and the result is the fallback 1, not the limit. The
    // caller passes only the least value; the 60 comes from the tuning code.
    EXPECT_FLOAT_EQ(t.number("Unit", "Motion", "attack_period", 1, 0.05f), 1);
    // 0.5 lies inside its range, so it is returned instead of the fallback 0.8 and adds no warning
    // to the one counted next.
    EXPECT_FLOAT_EQ(t.number("Unit", "Motion", "reach", 0.8f, 0), 0.5f);
    ASSERT_EQ(engine.log().warnings().size(), 1u);
    EXPECT_NE(
        engine.log().warnings()[0].find("lane.txt:1: `100` is out of range for Unit.Motion.attack_period: "
                                        "expected 0.05 to 60; using 1"),
        std::string::npos)
        << engine.log().warnings()[0];
}

}  // namespace
