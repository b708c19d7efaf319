// Tests of the scenario harness, run in process against a small scene built here.
#include "platform/headless/harness.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "host/animator.h"
#include "host/behaviour.h"
#include "host/sound.h"
#include "host/text_input.h"
#include "host/widgets.h"

namespace {

using namespace host;
using namespace platform_headless;

// A component with a field for each value form the harness must read, write and print: number,
// flag, text, reference, vector, colour, list and picture. Its counters show how many frames and
// touches reached it. The tests compare against the default values here, so changing one changes
// the expected output below.
class HarnessProbe final : public Behaviour {
public:
    int32_t hp = 10;
    float speed = 1.5f;
    bool ready = false;
    // Holds both quotes and backslashes, so printing has to escape them and reading has to undo
    // it.
    std::string label = "say \"hi\" \\o/";
    // Left unset on the foe, where it prints as null; the fixture points the hero's at the foe.
    Ref<GameObject> target;
    Vec3 offset{1, 2.5f, -3};
    Color tint{1, 2, 3, 4};
    std::vector<int32_t> list{1, 2};
    Picture face;
    int32_t touches = 0;
    int32_t presses = 0;
    int32_t updates = 0;

    void update() override { ++updates; }
    void touched() override { ++touches; }
    void pressed() override { ++presses; }
    // Reached by name as HarnessProbe.Heal, both through the button's binding and through the
    // `call` command. The step of 5 is what the tests count, such as 10 to 15 for one press.
    void Heal() { hp += 5; }
};
// The order here matters: `dump` writes the fields in this order, and the message for a misspelt
// field is expected to list "hp, speed, ready".
HOST_FIELDS(HarnessProbe, hp, speed, ready, label, target, offset, tint, list, face, touches, presses,
            updates);
HOST_OPERATIONS(HarnessProbe, Heal);
HOST_REGISTER(HarnessProbe);

// Builds a fresh engine and a small scene for each test. The objects are chosen so that selection
// by name, by tag (@Void) and by component (+Text) each has something to find and something to
// pass over.
struct HarnessTest : ::testing::Test {
    // Declared before the engine, which is constructed from it: members are built in this order
    // and destroyed in reverse, so the storage outlives the engine.
    MemoryStorage storage;
    Engine engine{storage};
    std::ostringstream out, err;
    // Shortcuts into the Arena scene, set in SetUp. Once a script has loaded another scene they
    // must not be used.
    GameObject* hero = nullptr;
    GameObject* foe = nullptr;
    GameObject* hidden = nullptr;
    HarnessProbe* hero_probe = nullptr;
    HarnessProbe* foe_probe = nullptr;

    void SetUp() override {
        // Both the name and the index 7 matter: `expect-scene` is tested with either.
        Scene& s = engine.replace_scene("Arena", 7);
        s.create("Plain");  // first in scene order, carries nothing
        hero = &s.create("Hero");
        hero->tag = "Guardian";
        // Off the origin, so that the child's world and local positions differ: local 1,1,0 under
        // a parent at 2,0,0 is 3,1,0 in the world.
        hero->set_position({2, 0, 0});
        hero_probe = &hero->add<HarnessProbe>();
        // Animator parameters are addressed like fields, as Animator.speed and Animator.attack;
        // one number and one flag cover both forms.
        auto& anim = hero->add<Animator>();
        anim.set_float("speed", 0.5f);
        anim.set_bool("attack", false);
        GameObject& child = s.create("Child", hero);
        child.transform().position = {1, 1, 0};

        foe = &s.create("Foe");
        foe->tag = "Void";
        foe_probe = &foe->add<HarnessProbe>();
        // Differs from the hero's 10, so a result shows which of the two probes was picked.
        foe_probe->hp = 20;
        hero_probe->target = foe;

        // Shares the foe's tag and has a Text created before the label's. Being inactive, it must
        // be left out of the tag count and of +Text, yet it can still be read by its plain name.
        hidden = &s.create("Hidden");
        hidden->tag = "Void";
        hidden->add<Text>().text = "hidden text";
        hidden->set_active(false);

        GameObject& button = s.create("OkButton");
        auto& w = button.add<Widget>();
        w.size = {200, 100, 0};  // centred on the canvas: x 860..1060, y 490..590
        // A press on this button shows as the hero's hp rising by 5, which tells input tests that
        // the press went through the binding.
        button.add<Button>().bind(*hero, "HarnessProbe.Heal");

        // The space in the name forces scripts to quote it, and the Thai letters check that names
        // outside ASCII are found and printed unchanged.
        GameObject& label = s.create("แตะ script");
        label.add<Text>().text = "hello";
    }

    // Runs a script under the name t.txt, which the error messages begin with. The streams are
    // emptied first, so checks see the latest run alone, but the engine, scene and storage carry
    // over from one call to the next within a test.
    int run(std::string_view script, const HarnessHooks& hooks = {}) {
        out.str("");
        err.str("");
        return run_script(engine, script, "t.txt", out, err, hooks);
    }
};

TEST_F(HarnessTest, GetPrintsEveryValueForm) {
    // Each pair is a script and the line it must print. The selector is printed as it was written,
    // so @Void stays @Void and is not replaced by Foe.
    const std::pair<const char*, const char*> cases[] = {
        {"get Hero HarnessProbe.hp", "Hero HarnessProbe.hp = 10"},
        {"get Hero HarnessProbe.speed", "Hero HarnessProbe.speed = 1.5"},
        {"get Hero HarnessProbe.ready", "Hero HarnessProbe.ready = false"},
        {"get Hero HarnessProbe.label", R"(Hero HarnessProbe.label = "say \"hi\" \\o/")"},
        {"get Hero HarnessProbe.target", "Hero HarnessProbe.target = Foe"},
        {"get Foe HarnessProbe.target", "Foe HarnessProbe.target = null"},
        {"get Hero HarnessProbe.offset", "Hero HarnessProbe.offset = 1,2.5,-3"},
        {"get Hero HarnessProbe.tint", "Hero HarnessProbe.tint = 1,2,3,4"},
        {"get Hero HarnessProbe.list", "Hero HarnessProbe.list = [1, 2]"},
        {"get Hero HarnessProbe.face", "Hero HarnessProbe.face = null"},
        {"get \"แตะ script\" Text.text", "\"แตะ script\" Text.text = \"hello\""},
        {"get Hero Animator.speed", "Hero Animator.speed = 0.5"},
        {"get Hero Animator.attack", "Hero Animator.attack = false"},
        {"get Hero GameObject.tag", "Hero GameObject.tag = \"Guardian\""},
        {"get Hero GameObject.name", "Hero GameObject.name = \"Hero\""},
        {"get Child Transform.position", "Child Transform.position = 3,1,0"},
        {"get Child Transform.localPosition", "Child Transform.localPosition = 1,1,0"},
        {"get Child Transform.scale", "Child Transform.scale = 1,1,1"},
        {"get @Void HarnessProbe.hp", "@Void HarnessProbe.hp = 20"},
        {"get +HarnessProbe HarnessProbe.hp", "+HarnessProbe HarnessProbe.hp = 10"},
        {"get +Text Text.text", "+Text Text.text = \"hello\""},  // the inactive Text is skipped
        {"get Hidden GameObject.active", "Hidden GameObject.active = false"},
        {"get Hidden Text.text", "Hidden Text.text = \"hidden text\""},
    };
    for (auto& [script, line] : cases) {
        EXPECT_EQ(run(script), kOk) << script << ": " << err.str();
        // Compares the entire output, so an extra line fails as well as a wrong value.
        EXPECT_EQ(out.str(), std::string(line) + "\n") << script;
    }
}

TEST_F(HarnessTest, SetWritesTheFormsGetPrints) {
    // The short forms are deliberate input: the offset gives two of three numbers and the tint
    // three of four. The reference names an inactive object, and newparam is a parameter the
    // animator does not have yet.
    ASSERT_EQ(run("set Hero HarnessProbe.hp -7\n"
                  "set Hero HarnessProbe.label \"two \\\"words\\\"\"\n"
                  "set Hero HarnessProbe.target Hidden\n"
                  "set Hero HarnessProbe.offset \"4, 5\"\n"
                  "set Hero HarnessProbe.list [3, 4, 5]\n"
                  "set Hero HarnessProbe.face \"swordgift (2)_0\"\n"
                  "set Hero HarnessProbe.tint 10,20,30\n"
                  "set Hero Animator.attack true\n"
                  "set Hero Animator.newparam 2.25\n"
                  "set Child Transform.position 0,0,0\n"
                  "set Foe GameObject.active false\n"),
              kOk)
        << err.str();
    EXPECT_EQ(hero_probe->hp, -7);
    EXPECT_EQ(hero_probe->label, "two \"words\"");
    EXPECT_EQ(hero_probe->target.object(), hidden);
    // The z that was left out becomes 0, replacing the earlier -3.
    EXPECT_EQ(hero_probe->offset, (Vec3{4, 5, 0}));
    EXPECT_EQ(hero_probe->list, (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(hero_probe->face.name, "swordgift (2)_0");
    // A colour given without alpha becomes opaque, 255, rather than keeping the earlier alpha of
    // 4.
    EXPECT_EQ(hero_probe->tint, (Color{10, 20, 30, 255}));
    auto* anim = hero->get<Animator>();
    EXPECT_TRUE(anim->get_bool("attack"));
    // Writing an unknown animator parameter creates it, whereas reading one is a bad line.
    EXPECT_FLOAT_EQ(anim->get_float("newparam"), 2.25f);
    EXPECT_EQ(hero->scene().find("Child")->transform().position,
              (Vec3{-2, 0, 0}));  // world 0 under a parent at 2
    EXPECT_FALSE(foe->active_self());
}

TEST_F(HarnessTest, ExpectHoldsOrStopsWithStatusOneNamingTheLine) {
    // Numbers are compared with a small tolerance: 1.50005 is 0.00005 away from 1.5 and passes,
    // while 1.5002 in the next script is 0.0002 away and fails. The position 3,1 matches 3,1,0
    // because a missing z reads as 0.
    EXPECT_EQ(run("expect Hero HarnessProbe.speed 1.50005\n"
                  "expect Hero HarnessProbe.label \"say \\\"hi\\\" \\\\o/\"\n"
                  "expect Hero HarnessProbe.target Foe\n"
                  "expect Hero HarnessProbe.list [1, 2]\n"
                  "expect Hero Animator.attack false\n"
                  "expect Child Transform.position 3,1\n"),
              kOk)
        << err.str();

    EXPECT_EQ(run("frames 1\n# a comment\nexpect Hero HarnessProbe.speed 1.5002\nget Hero HarnessProbe.hp\n"),
              kExpectationFailed);
    EXPECT_NE(err.str().find("t.txt:3:"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("expected Hero HarnessProbe.speed = 1.5002, found 1.5"), std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");  // the run stopped at the failure

    EXPECT_EQ(run("expect @Void HarnessProbe.hp 21"), kExpectationFailed);
    EXPECT_NE(err.str().find("found 20"), std::string::npos) << err.str();
}

TEST_F(HarnessTest, ExpectOnSomethingThatIsNotThereFailsButOtherCommandsAreBadLines) {
    // The dividing line is whose fault it is. For `expect`, a missing object, component or
    // animator parameter is a failed expectation, since the game's state decides it. An unknown
    // class or field, or a value that cannot be read, is bad input for `expect` too.
    const std::pair<const char*, int> cases[] = {
        {"expect Ghost HarnessProbe.hp 1", kExpectationFailed},
        {"expect @Castle HarnessProbe.hp 1", kExpectationFailed},
        {"expect Plain HarnessProbe.hp 1", kExpectationFailed},  // no such component on it
        {"expect Hero Animator.missing 1", kExpectationFailed},
        {"get Ghost HarnessProbe.hp", kBadInput},
        {"get Plain HarnessProbe.hp", kBadInput},
        {"get Hero Animator.missing", kBadInput},
        {"press Hidden", kBadInput},  // input goes to active objects only
        {"touch Ghost", kBadInput},
        {"dump Ghost", kBadInput},
        {"call Foe HarnessProbe.Missing", kBadInput},
        {"call Plain HarnessProbe.Heal", kBadInput},
        {"get Hero NoSuchClass.hp", kBadInput},
        {"expect Hero NoSuchClass.hp 1", kBadInput},  // a misspelt class is the script's fault
        {"expect Hero HarnessProbe.nofield 1", kBadInput},
        {"get Hero GameObject.colour", kBadInput},
        {"get Hero Transform.size", kBadInput},
        {"get +NoSuchClass Text.text", kBadInput},
        {"set Hero HarnessProbe.hp lots", kBadInput},
        {"expect Hero HarnessProbe.ready maybe", kBadInput},
        {"set Hero HarnessProbe.tint 1,2,300", kBadInput},
        {"set Hero HarnessProbe.target Nobody", kBadInput},
        {"load NoSuchScene", kBadInput},
    };
    for (auto& [script, status] : cases) {
        EXPECT_EQ(run(std::string("frames 1\n") + script), status) << script << ": " << err.str();
        // rfind with position 0 tests that the message starts with this text; the word is cut
        // short at "expect" so that differently worded messages fit.
        EXPECT_EQ(err.str().rfind("t.txt:2: expect", 0), 0u) << script << ": " << err.str();
    }
}

TEST_F(HarnessTest, BadValueMessagesShowTheFieldsForm) {
    EXPECT_EQ(run("set Hero HarnessProbe.offset up"), kBadInput);
    // The example in the message has the form of the field itself, here the same three numbers as
    // the hero's offset.
    EXPECT_NE(err.str().find("expected a value of HarnessProbe.offset (like 1,2.5,-3), got up"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(run("get Hero HarnessProbe.hpp"), kBadInput);
    EXPECT_NE(err.str().find("hp, speed, ready"), std::string::npos) << err.str();
}

TEST_F(HarnessTest, AParseErrorStopsTheScriptBeforeAnythingRuns) {
    EXPECT_EQ(run("frames 5\nframes x\n"), kBadInput);
    // The good first line would have run five frames; a count of 0 shows that the script is parsed
    // to its end before its first command runs.
    EXPECT_EQ(engine.clock().frame, 0u);
    EXPECT_EQ(err.str(), "t.txt:2: expected a whole number of frames (0 or more), got \"x\"\n");
}

TEST_F(HarnessTest, WaitRunsCeilOfSixtyFramesPerSecond) {
    // The frames are the seconds times 60, rounded up: 0.01 s is 0.6 and gives 1, and 1.02 s is
    // 61.2 and gives 62. Values such as 0.1, 0.3 and 0.7 come to whole counts, and floating-point
    // error must not add a frame to them.
    const std::pair<const char*, uint64_t> cases[] = {
        {"wait 0.5", 30},  {"wait 0.1", 6},  {"wait 1", 60},   {"wait 0.01", 1},  {"wait 0", 0},
        {"wait 2.5", 150}, {"wait 0.3", 18}, {"wait 0.7", 42}, {"wait 1.02", 62},
    };
    for (auto& [script, frames] : cases) {
        // The clock runs on across the cases, so each one is measured as a difference.
        uint64_t before = engine.clock().frame;
        ASSERT_EQ(run(script), kOk) << err.str();
        EXPECT_EQ(engine.clock().frame - before, frames) << script;
    }
    EXPECT_EQ(frames_for_seconds(1.0 / 60.0), 1);
    EXPECT_EQ(frames_for_seconds(0.0175), 2);  // a little over one frame is two
    // A wait too long for any count of frames is as many as there can be, not an overflow.
    EXPECT_EQ(frames_for_seconds(1e300), std::numeric_limits<long long>::max());
    EXPECT_EQ(frames_for_seconds(1e39), std::numeric_limits<long long>::max());
    // Just past the limit: 1.6e17 times 60 is 9.6e18, while the largest long long is about
    // 9.22e18. The next case, 6e16, fits and must come out exact.
    EXPECT_EQ(frames_for_seconds(1.6e17), std::numeric_limits<long long>::max());
    EXPECT_EQ(frames_for_seconds(1e15), 60'000'000'000'000'000LL);
}

TEST_F(HarnessTest, FramesRunsThatManyFrames) {
    ASSERT_EQ(run("frames 3\nframes 0\n"), kOk);
    EXPECT_EQ(engine.clock().frame, 3u);
    EXPECT_EQ(hero_probe->updates, 3);
}

TEST_F(HarnessTest, ASoundSourceSwitchedToPlayOnAwakeBySetStartsInTheNextFrame) {
    // A source that has nothing to start leaves the object to rest; a script's write wakes it.
    GameObject& speaker = engine.scene().create("Speaker");
    // Has a clip but is not told to play on awake, so the first five frames start nothing.
    speaker.add<SoundSource>().clip = {"horn"};
    // The count is still 0 right after the write, because `set` runs no frame. The following frame
    // starts the sound, and five more must not start it again.
    const char* script =
        "frames 5\n"
        "expect Speaker SoundSource.plays 0\n"
        "set Speaker SoundSource.play_on_awake true\n"
        "expect Speaker SoundSource.plays 0\n"
        "frames 1\n"
        "expect Speaker SoundSource.plays 1\n"
        "frames 5\n"
        "expect Speaker SoundSource.plays 1\n";
    EXPECT_EQ(run(script), kOk) << err.str() << out.str();
}

TEST_F(HarnessTest, PressTouchAndTapDeliverInputInOneNewFrame) {
    ASSERT_EQ(run("press OkButton\n"), kOk) << err.str();
    EXPECT_EQ(engine.clock().frame, 1u);
    EXPECT_EQ(hero_probe->hp, 15);  // the button's bound operation

    // The tag picks the foe, since the other Void object is inactive.
    ASSERT_EQ(run("touch @Void\n"), kOk) << err.str();
    EXPECT_EQ(engine.clock().frame, 2u);
    EXPECT_EQ(foe_probe->touches, 1);

    // Two taps take two frames, from 2 to 4. The point 960,540 is the button's centre and 10,10
    // lies outside it, so hp goes from 15 to 20 and not to 25.
    ASSERT_EQ(run("tap 960 540\ntap 10 10\n"), kOk) << err.str();
    EXPECT_EQ(engine.clock().frame, 4u);
    EXPECT_EQ(hero_probe->hp, 20);  // only the tap on the button pressed it
}

TEST_F(HarnessTest, CallRunsAnOperationBetweenFrames) {
    // Unlike `press`, `call` runs no frame, so the clock stays at 0. +HarnessProbe reaches the
    // hero, the first active object that carries one.
    ASSERT_EQ(run("call +HarnessProbe HarnessProbe.Heal\ncall Foe HarnessProbe.Heal\n"), kOk) << err.str();
    EXPECT_EQ(engine.clock().frame, 0u);
    EXPECT_EQ(hero_probe->hp, 15);
    EXPECT_EQ(foe_probe->hp, 25);
}

TEST_F(HarnessTest, HoldSetsThePrimaryTouchFromTheNextFrame) {
    // `hold` alone changes nothing the engine reports until a frame has run. The setting lasts
    // from one script to the next, which is why the second run still sees it.
    ASSERT_EQ(run("hold on"), kOk);
    EXPECT_FALSE(engine.primary_touch_held());
    ASSERT_EQ(run("frames 1"), kOk);
    EXPECT_TRUE(engine.primary_touch_held());
    ASSERT_EQ(run("hold off\nframes 1"), kOk);
    EXPECT_FALSE(engine.primary_touch_held());
}

TEST_F(HarnessTest, CountsTagsOfActiveObjects) {
    // Two objects are tagged Void but the hidden one is inactive, so the count is 1. A tag that
    // nothing carries counts as 0 and is no error.
    ASSERT_EQ(run("count Void\ncount Castle\nexpect-count Void 1\nexpect-count Guardian 1"), kOk)
        << err.str();
    EXPECT_EQ(out.str(), "count Void = 1\ncount Castle = 0\n");
    EXPECT_EQ(run("expect-count Void 2"), kExpectationFailed);
    EXPECT_NE(err.str().find("expected 2 active objects tagged \"Void\", found 1"), std::string::npos)
        << err.str();
}

TEST_F(HarnessTest, PrefCommandsTellAbsentFromDefault) {
    // A stored 0 and a missing key must stay distinct, so Gold is checked before it is written,
    // while it holds 0 and after it is deleted. Code is written with set-text, so its 12 is stored
    // as text.
    ASSERT_EQ(run("pref get Gold\n"
                  "expect-pref Gold absent\n"
                  "pref set-int Gold 0\n"
                  "pref get Gold\n"
                  "expect-pref Gold 0\n"
                  "pref set-text Name \"สมชาย ใจดี\"\n"
                  "pref get Name\n"
                  "expect-pref Name \"สมชาย ใจดี\"\n"
                  "pref set-text Code 12\n"
                  "expect-pref Code \"12\"\n"
                  "pref delete Gold\n"
                  "pref get Gold\n"),
              kOk)
        << err.str();
    // Four lines for the four `pref get` commands; writing, deleting and expectations that hold
    // print nothing.
    EXPECT_EQ(out.str(),
              "pref Gold = absent\npref Gold = 0\npref Name = \"สมชาย ใจดี\"\npref Gold = absent\n");
    EXPECT_FALSE(storage.lookup("Gold"));

    EXPECT_EQ(run("expect-pref Code 12"), kExpectationFailed);  // a text "12" is not the integer 12
    EXPECT_NE(err.str().find("expected pref Code = 12, found \"12\""), std::string::npos) << err.str();
    EXPECT_EQ(run("expect-pref Name absent"), kExpectationFailed);
    // A key that was never written does not pass for 0.
    EXPECT_EQ(run("expect-pref Nothing 0"), kExpectationFailed);
    EXPECT_NE(err.str().find("found absent"), std::string::npos) << err.str();
}

// `language` chooses as the options' button does: into the settings, never the save; a language the
// game has no texts for is a bad line that names the ones it has.
TEST_F(HarnessTest, LanguageChoosesTheInterfacesLanguageOrNamesTheChoices) {
    ASSERT_EQ(run("language th\n"), kOk) << err.str();
    EXPECT_EQ(engine.settings().get("language"), "th");
    EXPECT_FALSE(storage.lookup("language"));
    EXPECT_EQ(run("language klingon\n"), kBadInput);
    EXPECT_NE(err.str().find("t.txt:1: expected a language of the game (th, en, both), got \"klingon\""),
              std::string::npos)
        << err.str();
    // The refused language leaves the earlier choice in place.
    EXPECT_EQ(engine.settings().get("language"), "th");
}

TEST_F(HarnessTest, LoadReplacesTheSceneAndRunsOneFrame) {
    // Registers two scenes with the functions that fill them. The second has index -1 and is
    // loaded by name, while the first is loaded by its index and then recognised by both.
    engine.add_scene(3, "Battle", [](Scene& s) { s.create("BattleThing").tag = "Castle"; });
    engine.add_scene(-1, "Teamselected", [](Scene& s) { s.create("Slot1"); });
    ASSERT_EQ(run("expect-scene Arena\nexpect-scene 7\nload 3\nexpect-scene 3\nexpect-scene Battle\n"
                  "expect-count Castle 1\nload Teamselected\nexpect-scene Teamselected\n"),
              kOk)
        << err.str();
    // One frame for each of the two loads; the expectations take none.
    EXPECT_EQ(engine.clock().frame, 2u);
    EXPECT_EQ(run("expect-scene Battle"), kExpectationFailed);
    EXPECT_NE(err.str().find("expected scene Battle, found scene \"Teamselected\" (index -1)"),
              std::string::npos)
        << err.str();
}

TEST_F(HarnessTest, ExpectTimescaleWithinATenThousandth) {
    engine.set_time_scale(0);
    // A time scale of 0 does not stop the script, and 0.00005 is within the tolerance.
    EXPECT_EQ(run("expect-timescale 0\nexpect-timescale 0.00005"), kOk) << err.str();
    EXPECT_EQ(run("expect-timescale 1"), kExpectationFailed);
    EXPECT_NE(err.str().find("expected time scale 1, found 0"), std::string::npos) << err.str();
}

TEST_F(HarnessTest, DumpIsOneLineOfJson) {
    ASSERT_EQ(run("dump Foe\ndump Hidden"), kOk) << err.str();
    // Compared in full, so the order of keys and the number format count too. Empty references and
    // pictures are written as null, and the 0 updates show that `dump` runs no frame. The inactive
    // object is dumped as well, with its Text's default values.
    EXPECT_EQ(
        out.str(),
        "{\"name\":\"Foe\",\"tag\":\"Void\",\"active\":true,\"position\":[0,0,0],\"components\":[{\"type\":"
        "\"HarnessProbe\",\"fields\":{\"hp\":20,\"speed\":1.5,\"ready\":false,\"label\":\"say \\\"hi\\\" "
        "\\\\o/\",\"target\":null,\"offset\":[1,2.5,-3],\"tint\":[1,2,3,4],\"list\":[1,2],\"face\":null,"
        "\"touches\":0,\"presses\":0,\"updates\":0}}]}\n"
        "{\"name\":\"Hidden\",\"tag\":\"Void\",\"active\":false,\"position\":[0,0,0],\"components\":[{"
        "\"type\":"
        "\"Text\",\"fields\":{\"text\":\"hidden text\",\"color\":[255,255,255,255],\"size\":0.5,\"align\":1,"
        "\"bold\":false,\"wrap\":false,\"valign\":1}}]}\n");
    // An animator has its parameters written where other components have fields.
    ASSERT_EQ(run("dump Hero"), kOk);
    EXPECT_NE(out.str().find("{\"type\":\"Animator\",\"fields\":{\"speed\":0.5,\"attack\":false}}"),
              std::string::npos)
        << out.str();
}

TEST_F(HarnessTest, ScreenshotWarnsWithoutARendererAndUsesTheHookWhenGiven) {
    // Without a hook the screenshot is skipped with a warning and the script carries on: the frame
    // after it runs and the status is still kOk.
    EXPECT_EQ(run("screenshot a.png\nframes 1"), kOk);
    EXPECT_NE(err.str().find("warning: screenshot a.png skipped"), std::string::npos) << err.str();
    EXPECT_EQ(engine.clock().frame, 1u);

    std::string asked;
    HarnessHooks hooks;
    // Fills in the error text on success too, so the test shows that the returned flag decides the
    // outcome and not the presence of a message.
    hooks.screenshot = [&](Engine&, const std::string& path, std::string& error) {
        asked = path;
        error = "disk full";
        return path != "bad.png";
    };
    EXPECT_EQ(run("screenshot \"my shot.png\"", hooks), kOk);
    // The quotes belong to the script's syntax and must not reach the path.
    EXPECT_EQ(asked, "my shot.png");
    EXPECT_EQ(run("screenshot bad.png", hooks), kBadInput);
    EXPECT_NE(err.str().find("disk full"), std::string::npos) << err.str();
}

TEST_F(HarnessTest, TypeAndEraseGoToTheFocusedFieldInOneNewFrameEach) {
    GameObject& name = engine.scene().create("PlayerName");
    name.add<Widget>();
    name.add<Text>();
    name.add<TextField>();
    // Typing gives Ann "B" and the erase removes the closing quote, leaving Ann "B. No command
    // focuses the field beforehand; the scene's one field receives the text.
    ASSERT_EQ(run("type \"Ann \\\"B\\\"\"\nerase\nexpect PlayerName Text.text \"Ann \\\"B\"\n"), kOk)
        << err.str();
    EXPECT_EQ(engine.clock().frame, 2u);
    // `type` needs a text and `erase` takes no argument; breaking either rule is a bad line.
    EXPECT_EQ(run("type\n"), kBadInput);
    EXPECT_EQ(run("erase now\n"), kBadInput);
}

TEST_F(HarnessTest, ComposeShowsAWordInTheFocusedFieldInOneNewFrameUntilItEnds) {
    GameObject& name = engine.scene().create("PlayerName");
    name.add<Widget>();
    name.add<Text>();
    name.add<TextField>();
    // The word being composed is held apart in TextField.composing, so the field's text stays at
    // Som until something is really typed.
    ASSERT_EQ(run("type \"Som\"\ncompose \"ชาย\"\nexpect PlayerName Text.text \"Som\"\n"
                  "expect PlayerName TextField.composing \"ชาย\"\n"),
              kOk)
        << err.str();
    EXPECT_EQ(engine.clock().frame, 2u);
    // An empty text ends the composing without adding the word. It is a valid argument, unlike
    // leaving the argument out, which is refused below.
    ASSERT_EQ(run("compose \"\"\nexpect PlayerName TextField.composing \"\"\n"), kOk) << err.str();
    EXPECT_EQ(name.require<Text>().text, "Som");
    EXPECT_EQ(run("compose\n"), kBadInput);
    EXPECT_EQ(err.str(), "t.txt:1: expected compose TEXT (0 arguments given)\n");
}

}  // namespace
