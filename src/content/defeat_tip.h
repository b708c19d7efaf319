// defeat_tip.h: the line of advice on the panels of a lost battle. Once the stage set-up has
// switched on the stage's spawners, it names the Guardians that stage gives way to
// (counter_guardians, stage_counters.h: the answer the stage previews show too) and writes `tip`
// (or `tip_one`, for one Guardian), with "{th}" and "{en}" replaced by those names in Thai and
// English, into each of `labels`. A stage whose units no Guardian beats leaves the labels empty.
// Depends on host/, content/stage_counters.h and the stage set-up.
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
    std::vector<std::string> names;                      // theirs, each "ไทย · English"
    std::string tip;      // with "{th}" and "{en}" for the names of several Guardians
    std::string tip_one;  // the same for one Guardian
    std::vector<host::Ref<host::Text>> labels;
    bool written = false;

    void update() override;
};
HOST_FIELDS(DefeatTip, stages, guardians, names, tip, tip_one, labels, written);

// The names joined as a sentence lists them: "a", "a and b", "a, b and c" (`and` between the last
// two). Apart for the tests.
std::string joined_names(const std::vector<std::string>& names, const std::string& and_word);

}  // namespace content
