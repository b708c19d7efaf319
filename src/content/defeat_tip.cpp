// defeat_tip.cpp: the advice on a lost battle's panels; see defeat_tip.h.
#include "content/defeat_tip.h"

#include <string_view>

#include "content/stage_counters.h"

namespace content {

namespace {

constexpr std::string_view kDot = " · ";  // between the Thai and the English of a text

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    // Resuming past the inserted text keeps a replacement that contains `from` from being replaced
    // endlessly.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string joined_names(const std::vector<std::string>& names, const std::string& and_word) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        // The separator goes before each name but the first. With three names, i = 1 adds ", " and
        // i = 2 adds the word, as 2 + 1 equals the size; an empty list gives an empty string.
        if (i > 0) out += i + 1 == names.size() ? " " + and_word + " " : std::string(", ");
        out += names[i];
    }
    return out;
}

void DefeatTip::update() {
    if (written) return;
    // Set before the work, so the advice is worked out on the first update only, even when it
    // comes out empty.
    written = true;
    const std::vector<size_t> counters = counter_guardians(game::templates_sent(*stages), guardians);
    std::string text;
    if (!counters.empty()) {
        std::vector<std::string> th, en;
        for (size_t k : counters) {
            const std::string& name = k < names.size() ? names[k] : std::string();
            const size_t dot = name.find(kDot);
            // Without a dot, `dot` is npos and substr takes the whole name, so both languages get
            // it. A guardian beyond the end of `names` gives an empty name.
            th.push_back(name.substr(0, dot));
            en.push_back(dot == std::string::npos ? name : name.substr(dot + kDot.size()));
        }
        text = counters.size() == 1 ? tip_one : tip;
        replace_all(text, "{th}", joined_names(th, "และ"));
        replace_all(text, "{en}", joined_names(en, "and"));
    }
    for (host::Ref<host::Text>& label : labels) label->text = text;
}

}  // namespace content

HOST_REGISTER(content::DefeatTip);
