// language_button.h: the options' language button. Its label names the language shown in that
// language's own words ("ไทย", "English", "ไทย · English" for both); a press goes on to the next
// choice (story/languages.h), keeps it in the player's settings, and shows every worded label of
// the scene in it at once (content/kit/wording.h), so that the title menu and the hub, where the
// options are, change language where they stand. Scenes built afterwards are built in it.
// Depends on host/, the interface's languages and the wording.
#pragma once

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class LanguageButton final : public host::Behaviour {
public:
    host::Ref<host::Text> label;

    void activate() override;
    void pressed() override;

private:
    void show_name();
};
HOST_FIELDS(LanguageButton, label);

}  // namespace content
