// tuning.h: tuning values read from a small text file and written into the fields of a scene's
// templates and objects by name, through the host's field reflection.
//
//   # a comment
//   Guardian.Character1.hp = 100            object . component class . field = value
//   Guardian/HealthBar.Slider.max = 100     a child object, by path from its root
//   Guardian.Motion.attack_period = 0.6     a content value (see number()), not a component field
//   Guardian/HealthBar.Transform.localPosition = 0,1.5,0
//                                           GameObject and Transform members, as scripts name them
//                                           (host/members.h)
//   stage 3: Castle.Castle.hp = 900         only in the battle of stage 3 (1 to 6), where it
//                                           replaces the line without a stage for the same key
//
// Values take the host's value forms (integers, floats, true/false, "texts", x,y,z ...); numbers
// outside quoted texts must be finite (no nan, inf or 1e39).
// A bad line gets a message naming the file, the line and what was expected, and is skipped.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "host/assets.h"
#include "host/log.h"
#include "host/scene.h"

namespace content {

// The tuning files of the game's scenes (assets of the kind host::AssetKind::tuning).
inline constexpr std::string_view kBattleTuning = "battle.txt";
inline constexpr std::string_view kLaneTuning = "lane.txt";
// Where the battle screen's and the team screen's pieces stand (content/tuning/layout.h).
inline constexpr std::string_view kLayoutTuning = "layout.txt";
// The Guardians' levels: the share a level adds and the prices (content/tuning/guardian_levels.h).
inline constexpr std::string_view kLevelTuning = "levels.txt";

// The tuning files the game cannot run without, as full paths, that are missing or unreadable:
// the platform checks them at start-up and refuses to start, since without its tuning a unit would
// fight with 0 hit points and nothing would say why.
std::vector<std::string> missing_assets(const host::Assets& assets);

class Tuning {
public:
    // Reads the tuning file `name` (kBattleTuning...) of the assets. A file that cannot be read is
    // reported and gives an empty table.
    static Tuning load(const host::Assets& assets, std::string_view name, host::Log& log);
    // Reads the text of a file called `file_name` in messages.
    static Tuning parse(std::string_view text, std::string file_name, host::Log& log);

    // A content value that lives in no component (an animation clip's period...): the line
    // `object.group.name = number`. A missing or bad line, or a number below `at_least` or above
    // `at_most`, is reported and gives `fallback`.
    float number(std::string_view object, std::string_view group, std::string_view name, float fallback,
                 float at_least = -std::numeric_limits<float>::infinity(),
                 float at_most = std::numeric_limits<float>::infinity());

    // Reports every line of `object` that nothing has taken: for a file read with number() alone,
    // where a misspelt line would otherwise do nothing.
    void report_unused(std::string_view object);

    // Writes every line that number() did not take into the named field of the named component on
    // the named object (templates included). Lines naming nothing known are reported.
    void apply(host::Scene& scene);
    // The same for the lines of `objects` alone (a line names its object by the first part of its
    // path), each taken as the object of its name even where the scene holds others of that name:
    // the other lines are left for a later apply, neither written nor reported. For a scene that
    // holds some of the file's objects only, or several sets of them.
    void apply(host::Scene& scene, const std::vector<host::GameObject*>& objects);

    // Reports a problem with the value of `object.cls.field`, at the line that gave it (the last
    // one), or for the whole file when no line did: for checks that need several values at once.
    void complain(std::string_view object, std::string_view cls, std::string_view field,
                  const std::string& what);
    // The same for a problem of several fields together: at the last line that gave any of them.
    void complain(std::string_view object, std::string_view cls,
                  std::initializer_list<std::string_view> fields, const std::string& what);

    // Picks the lines of the battle of `stage`: a line with that stage replaces the line without a
    // stage for the same key, and lines of other stages are left out. Until a stage is chosen (or
    // for stage 0, a scene that is no stage's battle) only the lines without a stage count.
    void choose_stage(int32_t stage);

    // How many problems were reported so far.
    int problems() const { return problems_; }

private:
    struct Line {
        int number = 0;
        std::string object, cls, field, value;
        bool taken = false;
        int32_t stage = 0;  // 0: every stage
        bool off = false;   // another stage's line, or replaced by this stage's own
    };
    void report(int line, const std::string& what);
    void apply_lines(host::Scene& scene, const std::vector<host::GameObject*>* objects);  // null: all

    std::string file_;
    host::Log* log_ = nullptr;
    std::vector<Line> lines_;
    int problems_ = 0;
};

}  // namespace content
