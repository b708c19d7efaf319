// language_button.cpp: going through the languages.
#include "content/controls/language_button.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/kit/wording.h"
#include "host/game_api.h"
#include "story/languages.h"

namespace content {

void LanguageButton::activate() {
    show_name();
}

void LanguageButton::pressed() {
    const std::vector<std::string> choices = game::language_choices(engine().assets());
    if (choices.empty()) return;
    const auto at = std::find(choices.begin(), choices.end(), game::shown_language(engine()));
    // A shown language missing from the choices starts again at choice 0. Otherwise the modulo
    // wraps the last choice to the first: with three choices, index 2 gives 3 % 3 = 0. The empty
    // check above must come first, since it rules out a modulo by zero.
    const size_t next =
        at == choices.end() ? 0 : static_cast<size_t>(at - choices.begin() + 1) % choices.size();
    // A choice that is not taken returns here with the labels untouched; show_name reads the
    // language afresh, so it must run after the choice.
    if (!game::choose_language(engine(), choices[next])) return;
    reword(scene());
    show_name();
}

void LanguageButton::show_name() {
    label->text = game::language_name(engine().assets(), game::shown_language(engine()), engine().log());
}

}  // namespace content

HOST_REGISTER(content::LanguageButton);
