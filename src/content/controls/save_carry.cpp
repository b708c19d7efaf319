// save_carry.cpp: the board's Export save and Import save, and what they say.
#include "content/controls/save_carry.h"

#include <string_view>
#include <utility>
#include <vector>

#include "host/game_api.h"
#include "host/save_transfer.h"
#include "host/scene.h"
#include "story/languages.h"

namespace content {

using Pick = host::SaveShelf::Pick;
using Kind = host::SaveShelf::Kind;

namespace {

// The reasons the save's transfer and shelf give (host/save_transfer.h), each by the words it
// begins with, and the interface text that says it to the player in each language. The reason in
// full, with what SQLite or the system said, goes to the log.
constexpr std::pair<std::string_view, const char*> kReasons[] = {
    {"it is not there", "save.why.not_there"},
    {"it cannot be read (it is larger than", "save.why.too_large"},
    {"it cannot be read", "save.why.unreadable"},
    {"it is not a Riftline save (not a database at all)", "save.why.not_a_database"},
    {"it is not a Riftline save", "save.why.not_riftline"},
    {"it holds no saved game", "save.why.empty"},
    {"it is damaged", "save.why.damaged"},
    {"it was written by a newer version of Riftline", "save.why.newer"},
    {"it has save format", "save.why.unknown_format"},
    {"it cannot be used", "save.why.strange"},
    {"its table of values is not in the shape", "save.why.wrong_shape"},
    {"its values cannot be read", "save.why.unreadable"},
    {"this run keeps no save file", "save.why.no_file"},
    {"the save cannot take it", "save.why.cannot_take"},
    {"the save could not be kept aside first", "save.why.not_kept"},
    {"the save stopped taking changes", "save.why.stopped"},
    {"the browser could not read it", "save.why.browser_unread"},
    {"the browser would not download it", "save.why.no_download"},
    {"the save's values cannot be read", "save.why.values_unread"},
    {"too many copies made already", "save.why.too_many"},
};

const char* reason_key(const std::string& why) {
    for (const auto& [words, key] : kReasons)
        if (why.rfind(words, 0) == 0) return key;
    return nullptr;
}

}  // namespace

std::string SaveCarry::say(const char* key,
                           std::initializer_list<std::pair<const char*, std::string>> names) {
    std::vector<std::string> lines;
    for (const std::string& code : game::shown_codes(game::shown_language(engine()))) {
        std::string line = game::ui_text(engine().assets(), code, key, engine().log());
        for (auto [name, value] : names) {
            if (const char* reason = std::string_view(name) == "why" ? reason_key(value) : nullptr)
                value = game::ui_text(engine().assets(), code, reason, engine().log());
            const std::string mark = std::string("{") + name + "}";
            for (size_t at = line.find(mark); at != std::string::npos;
                 at = line.find(mark, at + value.size()))
                line.replace(at, mark.size(), value);
        }
        lines.push_back(std::move(line));
    }
    return game::join_shown(lines, game::Join::lines);
}

void SaveCarry::show(const std::string& text) {
    Panel->set_active(true);
    Message->text = text;
}

// The browser's picker answers between frames, some time after the press that opened it.
void SaveCarry::update() {
    if (engine().save_shelf().answered()) ImportSave();
}

void SaveCarry::Close() {
    Panel->set_active(false);
    if (!Imported) return;
    Imported = false;
    engine().load_scene(scene().name());
}

void SaveCarry::ExportSave() {
    host::SaveShelf& shelf = engine().save_shelf();
    std::string bytes, why, to;
    if (const auto values = engine().storage().all_values(); !values)
        why = "the save's values cannot be read";
    else if (host::save_file_bytes(*values, bytes, why))
        to = shelf.give(bytes, why);
    show(to.empty()
             ? say("save.export_failed", {{"why", why}})
             : say(shelf.kind() == Kind::browser ? "save.downloaded" : "save.exported", {{"path", to}}));
    engine().log().warn(to.empty() ? "the save could not be exported (" + why + ")"
                                   : "a copy of the save was written to \"" + to + "\"");
}

void SaveCarry::ImportSave() {
    host::SaveShelf& shelf = engine().save_shelf();
    std::string from, bytes, kept, why;
    switch (shelf.take(from, bytes, why)) {
        case Pick::picked:
            if (host::import_save_bytes(engine().storage(), bytes, kept, why)) {
                Imported = true;
                show(kept.empty() ? say("save.imported_new", {{"from", from}})
                                  : say("save.imported", {{"from", from}, {"kept", shelf.shown(kept)}}));
                engine().log().warn(
                    "the save now holds the values of \"" + from + "\"" +
                    (kept.empty() ? std::string() : "; the save before is kept as \"" + kept + "\""));
                return;
            }
            show(say("save.import_refused", {{"from", from}, {"why", why}}));
            break;
        case Pick::missing:  // nothing put there yet: where to put it
            show(say("save.import_missing", {{"from", from}}));
            break;
        case Pick::waiting:  // the browser's picker is open: its answer comes in a later frame
            show(say("save.import_choose", {}));
            return;
        case Pick::cancelled:
            show(say("save.import_cancelled", {}));
            return;
        case Pick::failed:
            show(from.empty() ? say("save.import_failed", {{"why", why}})
                              : say("save.import_refused", {{"from", from}, {"why", why}}));
            break;
    }
    engine().log().warn("the save was not imported" +
                        (from.empty() ? std::string() : " from \"" + from + "\"") + " (" + why + ")");
}

}  // namespace content

HOST_REGISTER(content::SaveCarry);
