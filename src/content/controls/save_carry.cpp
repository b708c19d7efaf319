// save_carry.cpp: the board's Export save and Import save, and what they say.
#include "content/controls/save_carry.h"

#include <vector>

#include "host/game_api.h"
#include "story/languages.h"

namespace content {

// Builds one line per shown language, fills the same names into each, and joins the lines last, so
// a value such as a path appears once in every language's sentence.
std::string SaveCarry::say(const char* key,
                           std::initializer_list<std::pair<const char*, std::string>> names) {
    std::vector<std::string> lines;
    for (const std::string& code : game::shown_codes(game::shown_language(engine()))) {
        std::string line = game::ui_text(engine().assets(), code, key, engine().log());
        for (const auto& [name, value] : names) {
            const std::string mark = std::string("{") + name + "}";
            // The search goes on after the inserted value, so a value that itself contains the
            // mark is not expanded again and the loop ends.
            for (size_t at = line.find(mark); at != std::string::npos;
                 at = line.find(mark, at + value.size()))
                line.replace(at, mark.size(), value);
        }
        lines.push_back(std::move(line));
    }
    return game::join_shown(lines, game::Join::lines);
}

void SaveCarry::Close() {
    Panel->set_active(false);
}

// An empty path from export_copy is the sign of failure, and only then is `why` put into the
// message.
void SaveCarry::ExportSave() {
    Panel->set_active(true);
    std::string why;
    const std::string to = engine().storage().export_copy(why);
    Message->text =
        to.empty() ? say("save.export_failed", {{"why", why}}) : say("save.exported", {{"path", to}});
    engine().log().warn(to.empty() ? "the save could not be exported (" + why + ")"
                                   : "a copy of the save was written to \"" + to + "\"");
}

// On success `kept` may be empty, which picks the message without a place for the earlier save. On
// failure the order of the tests matters: the missing file is told apart by the exact reason "it
// is not there", so that text must stay the same as the store's; then an empty `from` leaves only
// the reason to show, and otherwise both the file and the reason are named.
void SaveCarry::ImportSave() {
    Panel->set_active(true);
    std::string from, kept, why;
    if (engine().storage().import_copy(from, kept, why)) {
        Message->text = kept.empty() ? say("save.imported_new", {{"from", from}})
                                     : say("save.imported", {{"from", from}, {"kept", kept}});
        engine().log().warn("the save now holds the values of \"" + from + "\"" +
                            (kept.empty() ? std::string() : "; the save before is kept as \"" + kept + "\""));
        return;
    }
    // Nothing picked yet: where to put it.
    if (why == "it is not there")
        Message->text = say("save.import_missing", {{"from", from}});
    else if (from.empty())
        Message->text = say("save.import_failed", {{"why", why}});
    else
        Message->text = say("save.import_refused", {{"from", from}, {"why", why}});
    // The log line is fixed English whatever language the panel uses, and leaves out the file when
    // `from` is empty.
    engine().log().warn("the save was not imported" +
                        (from.empty() ? std::string() : " from \"" + from + "\"") + " (" + why + ")");
}

}  // namespace content

HOST_REGISTER(content::SaveCarry);
