// Tests of the value forms fields print and parse, through the declared field lists.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>

#include "host/behaviour.h"
#include "host/engine.h"

namespace {

using namespace host;

// Drives the declared field lists through a sample behaviour that has a member for every value
// form under test. A test looks a field up by name in the sample's type info, then parses text
// into the member, prints it back or compares it. References are written as object names, so
// parsing them goes through a context that searches the fixture's scene. The last tests turn to
// the registry itself: fields shared through a base class, and a scan of the source headers for
// classes that were listed but not registered.
class FieldSample final : public Behaviour {
public:
    int32_t count = 0;
    float speed = 0;
    bool on = false;
    std::string words;
    Vec3 place;
    Color tint;
    std::vector<int32_t> numbers;
    std::vector<std::string> names;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> targets;
};
// The order here is the order in which the type info lists the fields, which a test below compares
// name by name.
HOST_FIELDS(FieldSample, count, speed, on, words, place, tint, numbers, names, target, targets);
HOST_REGISTER(FieldSample);

// Every member is built from those above it: the engine from the storage, the scene from the
// engine, the holder from the scene and the sample from the holder. Reordering them would use
// something not yet made.
struct FieldsTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene& s = engine.replace_scene();
    GameObject& holder = s.create("Holder");
    FieldSample& sample = holder.add<FieldSample>();
    // Turns an object's name into the object while a reference is parsed. It captures the fixture,
    // so it must not outlive it.
    ParseContext ctx{[this](std::string_view n) { return s.find_any(n); }};
    // The name must be one from the HOST_FIELDS list, because the result is dereferenced after the
    // check.
    const Field& field(const char* name) {
        const Field* f = sample.type_info()->field(name);
        EXPECT_NE(f, nullptr) << name;
        return *f;
    }
    std::string print(const char* name) { return field(name).print(sample); }
    bool parse(const char* name, std::string_view text) { return field(name).parse(sample, text, ctx); }
};

TEST_F(FieldsTest, TheDeclaredListIsInDeclarationOrder) {
    const TypeInfo* info = sample.type_info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "FieldSample");
    std::vector<std::string> names;
    for (const Field& f : info->fields) names.emplace_back(f.name());
    EXPECT_EQ(names, (std::vector<std::string>{"count", "speed", "on", "words", "place", "tint", "numbers",
                                               "names", "target", "targets"}));
    EXPECT_EQ(TypeRegistry::instance().find("FieldSample"), info);
}

// Each row of the list reaches the member it names, from the object's start.
TEST_F(FieldsTest, EachFieldReachesTheMemberItNames) {
    // Members of different types fit one table as plain addresses.
    const std::pair<const char*, const void*> members[] = {
        {"count", &sample.count}, {"speed", &sample.speed},   {"on", &sample.on},
        {"words", &sample.words}, {"place", &sample.place},   {"tint", &sample.tint},
        {"names", &sample.names}, {"target", &sample.target}, {"targets", &sample.targets}};
    for (const auto& [name, member] : members) EXPECT_EQ(field(name).address(sample), member) << name;
    EXPECT_EQ(field("target").size(), sizeof(sample.target));
}

struct FormCase {
    const char* field;
    const char* text;     // what to parse
    const char* printed;  // how it prints back
};

// Every row runs as a test of its own with a new engine and sample, so no value carries over from
// one row to the next.
class Forms : public FieldsTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(Forms, ParseThenPrint) {
    const FormCase c = GetParam();
    ASSERT_TRUE(parse(c.field, c.text)) << c.text;
    EXPECT_EQ(print(c.field), c.printed);
    // The printed form parses back to an equal value.
    auto same = field(c.field).equals(sample, c.printed, ctx);
    // equals returns an optional that is empty when the text does not parse, so it is checked
    // before it is dereferenced.
    ASSERT_TRUE(same.has_value());
    EXPECT_TRUE(*same);
}

// The printed form is often not the text given. 0.30000001 and 0.3 round to the same float, so the
// shorter is printed; a place with two numbers gets 0 for its third, and a tint with three gets an
// alpha of 255.
INSTANTIATE_TEST_SUITE_P(
    Values, Forms,
    ::testing::Values(
        FormCase{"count", "42", "42"}, FormCase{"count", "-7", "-7"}, FormCase{"count", "+3", "3"},
        FormCase{"count", "-2147483648", "-2147483648"}, FormCase{"speed", "0.1", "0.1"},
        FormCase{"speed", "2", "2"}, FormCase{"speed", "-1.5", "-1.5"}, FormCase{"speed", "1e-3", "0.001"},
        FormCase{"speed", "0.30000001", "0.3"}, FormCase{"speed", "123456.7", "123456.7"},
        FormCase{"on", "true", "true"}, FormCase{"on", "false", "false"},
        FormCase{"words", "\"plain\"", "\"plain\""},
        FormCase{"words", "\"say \\\"hi\\\"\"", "\"say \\\"hi\\\"\""},
        FormCase{"words", "\"a\\\\b\"", "\"a\\\\b\""}, FormCase{"words", "\"\"", "\"\""},
        FormCase{"words", "\"ท่านแม่ทัพ, ok\"", "\"ท่านแม่ทัพ, ok\""}, FormCase{"place", "1,2,3", "1,2,3"},
        FormCase{"place", "0.5, -2", "0.5,-2,0"}, FormCase{"tint", "255,0,10,128", "255,0,10,128"},
        FormCase{"tint", "1,2,3", "1,2,3,255"}, FormCase{"numbers", "[1, 2, 3]", "[1, 2, 3]"},
        FormCase{"numbers", "[]", "[]"}, FormCase{"numbers", "[ ]", "[]"}, FormCase{"numbers", "[5]", "[5]"},
        FormCase{"names", "[\"a, b\", \"c\"]", "[\"a, b\", \"c\"]"},
        FormCase{"names", "[\"[x]\", \"\\\"\"]", "[\"[x]\", \"\\\"\"]"},
        FormCase{"target", "Holder", "Holder"}, FormCase{"target", "null", "null"},
        FormCase{"targets", "[Holder, null]", "[Holder, null]"}));

TEST_F(FieldsTest, FloatsPrintInTheShortestFormThatReadsBack) {
    // Awkward values: a third has no finite decimal form, 3.4e38 is close to the largest float,
    // and 16777216 is 2 to the 24th, after which floats begin to skip whole numbers.
    for (float v : {0.1f, 1.0f / 3, 2.5e-7f, 3.4e38f, -0.75f, 16777216.0f, 9.06f}) {
        std::string text = print_float(v);
        float back = 0;
        ASSERT_TRUE(parse_float(text, back)) << text;
        // Exact equality is meant here: the text must lead back to the very same float.
        EXPECT_EQ(back, v) << text;
    }
    EXPECT_EQ(print_float(0.1f), "0.1");
    EXPECT_EQ(print_float(9.06f), "9.06");
    EXPECT_EQ(print_float(100), "100");
    EXPECT_EQ(print_float(std::numeric_limits<float>::infinity()), "inf");
}

TEST_F(FieldsTest, FloatsCompareWithinATenThousandth) {
    sample.speed = 1.5f;
    // Off by 0.00005, which is inside the tolerance of 0.0001; the next line is off by 0.0002 and
    // falls outside.
    EXPECT_TRUE(*field("speed").equals(sample, "1.50005", ctx));
    EXPECT_FALSE(*field("speed").equals(sample, "1.5002", ctx));
    sample.place = {1, 2, 3};
    EXPECT_TRUE(*field("place").equals(sample, "1.00001,2,3", ctx));
    // One component that is too far off, here by 0.001, makes the whole vector differ.
    EXPECT_FALSE(*field("place").equals(sample, "1,2,3.001", ctx));
    // Text that is no number gives no answer at all, which is different from "not equal".
    EXPECT_FALSE(field("speed").equals(sample, "fast", ctx).has_value());
}

struct BadCase {
    const char* field;
    const char* text;
};

class BadForms : public FieldsTest, public ::testing::WithParamInterface<BadCase> {};

// The fields are first set away from their defaults, so a parse that fails halfway must not leave
// its first part behind: [1, x] has a good first element, yet the list must still be [9].
TEST_P(BadForms, AreRejectedAndLeaveTheValue) {
    const BadCase c = GetParam();
    sample.count = 9;
    sample.speed = 9;
    sample.on = true;
    sample.place = {9, 9, 9};
    sample.tint = {9, 9, 9, 9};
    sample.numbers = {9};
    sample.target = holder;
    const std::string before = print(c.field);
    EXPECT_FALSE(parse(c.field, c.text)) << c.text;
    EXPECT_EQ(print(c.field), before) << c.text;
}

// Several rows sit just past a limit: 3000000000 is more than an int32 holds (2147483647), 256 is
// one over a colour's largest part, and a place takes two or three numbers but not one or four. A
// trailing space, as in "12 ", is refused too.
INSTANTIATE_TEST_SUITE_P(
    Values, BadForms,
    ::testing::Values(BadCase{"count", ""}, BadCase{"count", "1.5"}, BadCase{"count", "abc"},
                      BadCase{"count", "3000000000"}, BadCase{"count", "12 "}, BadCase{"speed", ""},
                      BadCase{"speed", "1.5x"}, BadCase{"speed", "one"}, BadCase{"on", "yes"},
                      BadCase{"on", "1"}, BadCase{"place", "1"}, BadCase{"place", "1,2,3,4"},
                      BadCase{"place", "a,b"}, BadCase{"tint", "256,0,0"}, BadCase{"tint", "-1,0,0"},
                      BadCase{"tint", "1,2"}, BadCase{"numbers", "1, 2"}, BadCase{"numbers", "[1, x]"},
                      BadCase{"numbers", "[1, 2"}, BadCase{"target", "Nobody"}));

TEST_F(FieldsTest, SplitListKeepsBracketsAndQuotesTogether) {
    // Only the commas outside brackets and quotes split, so seven words give four items, and the
    // spaces around an item are dropped.
    EXPECT_EQ(split_list("a, [b, c], \"d, e\", f"),
              (std::vector<std::string>{"a", "[b, c]", "\"d, e\"", "f"}));
    EXPECT_EQ(split_list(""), (std::vector<std::string>{}));
    // A comma at the end opens one more, empty item, while an empty text has no items at all.
    EXPECT_EQ(split_list("x,"), (std::vector<std::string>{"x", ""}));
}

TEST_F(FieldsTest, JsonFormsQuoteTextsAndControlCharacters) {
    sample.words = "a\"b\\c\nd";
    EXPECT_EQ(field("words").json(sample), "\"a\\\"b\\\\c\\u000ad\"");
    sample.target = {};
    EXPECT_EQ(field("target").json(sample), "null");
    sample.target = holder;
    // A name is quoted and an unset reference is the bare word null, so an object that happened to
    // be called null could still be told apart.
    EXPECT_EQ(field("target").json(sample), "\"Holder\"");
    sample.place = {1, 0.5f, 0};
    EXPECT_EQ(field("place").json(sample), "[1,0.5,0]");
}

TEST_F(FieldsTest, AFailingReferenceIsNamedByItsField) {
    // The guard names the field from the address of the reference that failed.
    const void* where = nullptr;
    try {
        // The target of a new sample is unset, so get() throws. If it did not, where would stay
        // null and the comparison below would fail.
        sample.target.get();
    } catch (const SetupError& e) {
        where = e.where();
    }
    EXPECT_EQ(where, field("target").address(sample));
}

// Classes that share their fields through a base class: each lists them as its own, and gets only
// the operations written for it.
class SharedBase : public Behaviour {
public:
    // The base is neither listed nor registered itself; the classes derived from it name this
    // member in their own lists.
    int32_t held = 0;
    void Empty() { held = 0; }
};
class SharedFirst final : public SharedBase {};
HOST_FIELDS(SharedFirst, held);
HOST_OPERATIONS(SharedFirst, Empty);
HOST_REGISTER(SharedFirst);
class SharedSecond final : public SharedBase {};
HOST_FIELDS(SharedSecond, held);
HOST_REGISTER(SharedSecond);

TEST(FieldLists, AFieldOfABaseClassIsReadAndWrittenThroughEachClassOfItsOwn) {
    const TypeInfo* first = TypeRegistry::instance().find("SharedFirst");
    const TypeInfo* second = TypeRegistry::instance().find("SharedSecond");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    SharedSecond s;
    // Needs no scene and an empty context will do, because a number has no name to look up.
    ASSERT_TRUE(second->field("held")->parse(s, "7", {}));
    EXPECT_EQ(s.held, 7);
    EXPECT_EQ(second->field("held")->address(s), &s.held);
    EXPECT_EQ(second->field("held")->print(s), "7");
    EXPECT_NE(first->operation("Empty"), nullptr);
    // Empty is inherited by this class too, but an operation belongs to a class only when that
    // class lists it.
    EXPECT_TRUE(second->operations.empty());
    // Registering a class again changes nothing.
    register_class<SharedFirst>();
    // A second registration that appended its rows would make this 2.
    EXPECT_EQ(first->fields.size(), 1u);
}

// Every class that a header of the game or the engine lists with HOST_FIELDS has its entry in
// this program: its own .cpp says HOST_REGISTER, and the linker kept that file.
TEST(FieldLists, EveryClassListedInTheSourcesIsRegistered) {
    const std::filesystem::path sources = std::filesystem::path(RIFTLINE_TEST_DIR).parent_path() / "src";
    // The name must follow directly after a line break, so an indented use or the macro's own
    // #define does not match.
    const std::regex listed(R"(\nHOST_FIELDS\((\w+))");
    size_t classes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The added line break lets a list on a file's very first line match. The text is a named
        // variable because the matches point into it.
        const std::string s = "\n" + text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), listed), end; m != end; ++m) {
            ++classes;
            EXPECT_NE(TypeRegistry::instance().find((*m)[1].str()), nullptr)
                << (*m)[1] << " is listed in " << entry.path().string() << " but not registered";
        }
    }
    // Without a floor, a pattern that matched nothing would pass, as the loop would have nothing
    // to check.
    EXPECT_GT(classes, 80u);
}

}  // namespace
