// defeat_tip.h: the line of advice on the panels of a lost battle. Once the stage set-up has
// switched on the stage's spawners, it names the Guardians that stage gives way to
// (counter_guardians, stage_counters.h: the answer the stage previews show too) and writes the
// interface text `tip` (or `tip_one`, for one Guardian), with "{names}" replaced by those names
// joined with `and_word`, in the language the game shows (with both, the Thai and the English
// sentence), into each of `labels`. A stage whose units no Guardian beats leaves the labels empty.
// Depends on host/, content/presentation/stage_counters.h, the stage set-up and the interface's languages.
#pragma once

#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/widgets.h"
#include "meta/stage_management.h"

namespace content {

class DefeatTip final : public host::Behaviour {
public:
    host::Ref<game::StageManagement> stages;
    std::vector<host::Ref<host::GameObject>> guardians;  // the Guardian templates
    std::vector<std::string> names;                      // the interface keys of their names
    std::string tip = "defeat.tip";                      // with "{names}" for the names of several Guardians
    std::string tip_one = "defeat.tip_one";              // the same for one Guardian
    std::string and_word = "defeat.and";                 // between the last two names
    std::vector<host::Ref<host::Text>> labels;
    bool written = false;

    void update() override;
};
HOST_FIELDS(DefeatTip, stages, guardians, names, tip, tip_one, and_word, labels, written);

// The names joined as a sentence lists them: "a", "a and b", "a, b and c" (`and` between the last
// two). Apart for the tests.
std::string joined_names(const std::vector<std::string>& names, const std::string& and_word);

}  // namespace content
