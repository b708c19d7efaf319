// defeat_tip.cpp: the advice on a lost battle's panels; see defeat_tip.h.
#include "content/presentation/defeat_tip.h"

#include <string_view>

#include "content/presentation/stage_counters.h"
#include "host/game_api.h"
#include "story/languages.h"

namespace content {

namespace {

// Fills the advice labels of a lost battle in one pass. The templates the stage sends go through
// counter_guardians, whose results index both `guardians` and `names`; each shown language then
// gets its own sentence, and the joined sentences go to every label.
void replace_all(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that itself contains `from` is
    // not replaced again. `from` must not be empty, as an empty string matches everywhere.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string joined_names(const std::vector<std::string>& names, const std::string& and_word) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " " + and_word + " " : std::string(", ");
        out += names[i];
    }
    return out;
}

void DefeatTip::update() {
    if (written) return;
    // Set even when no Guardian is found, so the stage's spawners must be switched on before the
    // first update.
    written = true;
    const std::vector<size_t> counters = counter_guardians(game::templates_sent(*stages), guardians);
    std::string text;
    if (!counters.empty()) {
        const host::Assets& assets = engine().assets();
        host::Log& log = engine().log();
        std::vector<std::string> sentences;
        for (const std::string& code : game::shown_codes(game::shown_language(engine()))) {
            std::vector<std::string> shown;
            for (size_t k : counters)
                if (k < names.size()) shown.push_back(game::ui_text(assets, code, names[k], log));
            std::string sentence = game::ui_text(assets, code, counters.size() == 1 ? tip_one : tip, log);
            replace_all(sentence, "{names}", joined_names(shown, game::ui_text(assets, code, and_word, log)));
            sentences.push_back(std::move(sentence));
        }
        text = game::join_shown(sentences);
    }
    // Without counters `text` is still empty, which also clears whatever a label held before.
    for (host::Ref<host::Text>& label : labels) label->text = text;
}

}  // namespace content

HOST_REGISTER(content::DefeatTip);
