// save_notice.cpp: the notice's look, its reasons, and when it shows.
#include "content/presentation/save_notice.h"

#include <utility>
#include <vector>

#include "content/kit/menu_kit.h"
#include "host/game_api.h"
#include "story/languages.h"

namespace content {

namespace {

// The store's reasons, in its words, and the keys of their texts.
constexpr std::pair<const char*, const char*> kReasons[] = {
    {"another copy of Riftline is using the save", "save.in_use"},
    {"the disk is full", "save.disk_full"},
    {"another program holds the save", "save.held"},
    {"the save became read-only", "save.read_only"},
    {"the save stopped taking changes", "save.stopped"},
    {"the save cannot be written", "save.cannot_write"},
    {"the save could not be opened", "save.cannot_open"},
    {"the save's folder cannot be made", "save.no_folder"},
    {"there is no folder to keep the save in", "save.no_data_folder"},
    {"the save is damaged", "save.damaged"},
    {"the save is from a newer version of Riftline", "save.newer"},
    {"the save is not one Riftline can read", "save.unknown_format"},
    {"the save file is not a Riftline save", "save.not_riftline"},
    {"the save cannot be read", "save.cannot_read"},
    {"the save is not a file", "save.not_a_file"},
    {"files of an earlier save are in the way", "save.old_files"},
    {"the save file has the wrong shape", "save.wrong_shape"},
    {"the browser's storage will not take it", "save.browser"},
    {"the save's lock file cannot be used", "save.lock_refused"},
    {"another copy of Riftline took the save over", "save.taken_over"},
    {"the save is a link to a file that is not there", "save.dangling_link"},
    {"the save holds what Riftline never put there", "save.strange"},
};

// The search resumes after the text just put in, so a replacement that itself holds `from` is not
// expanded again and the loop still ends.
void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// The span points at a constant table that lives for the whole run, so callers may keep it.
std::span<const std::pair<const char*, const char*>> save_reasons() {
    return kReasons;
}

// Builds one line for each language code shown, each with its own translation of the reason, then
// joins them. The reason is looked up once, before the loop, because it does not depend on the
// language.
std::string save_notice_text(const host::Assets& assets, std::string_view language,
                             const std::string& problem, host::Log& log) {
    const char* reason_key = nullptr;
    // The whole text has to match. If the store's wording changes in a single character, the key
    // stays null and the raw words go into the notice, untranslated.
    for (const auto& [words, key] : kReasons)
        if (problem == words) reason_key = key;
    std::vector<std::string> lines;
    for (const std::string& code : game::shown_codes(language)) {
        std::string line = game::ui_text(assets, code, "save.notice", log);
        replace_all(line, "{reason}", reason_key ? game::ui_text(assets, code, reason_key, log) : problem);
        lines.push_back(std::move(line));
    }
    return game::join_shown(lines, game::Join::lines);
}

// Works like save_notice_text, but the key comes from an enum and the placeholder takes a path.
// Any reason other than damaged or strange gets the leftovers text.
std::string set_aside_text(const host::Assets& assets, std::string_view language, const host::SetAside& aside,
                           host::Log& log) {
    const char* key = aside.why == host::SetAside::damaged   ? "save.set_aside.damaged"
                      : aside.why == host::SetAside::strange ? "save.set_aside.strange"
                                                             : "save.set_aside.leftovers";
    std::vector<std::string> lines;
    for (const std::string& code : game::shown_codes(language)) {
        std::string line = game::ui_text(assets, code, key, log);
        replace_all(line, "{kept}", aside.kept_at);
        lines.push_back(std::move(line));
    }
    return game::join_shown(lines, game::Join::lines);
}

// Runs as a small state machine: let the old notice expire, pick a new one, drop a problem that
// has ended, then bring the widgets in line with the result. The order matters, since a notice
// that expires in this frame can be followed at once by the next. With `seconds` at 6, a set-aside
// notice begun at 10 ends at 16, and a waiting problem then shows until 22.
void SaveNotice::update() {
    host::Storage& save = engine().storage();
    const std::string problem = save.problem();
    // Real time, so the notice still runs out while the battle stands at time scale 0.
    const double now = time().real_time;
    // One full notice at a time: the save moved aside first, then a problem, each once a run.
    if (now >= shown_until_) showing_ = Showing::nothing;
    if (showing_ == Showing::nothing) {
        // The told flags live on the engine's storage and not on this component, because each
        // scene has its own SaveNotice and would otherwise tell the same thing again.
        if (auto aside = save.set_aside(); aside && !save.set_aside_told) {
            save.set_aside_told = true;
            showing_ = Showing::set_aside;
            shown_until_ = now + seconds;
        } else if (!problem.empty() && !save.problem_told) {
            save.problem_told = true;
            showing_ = Showing::problem;
            shown_until_ = now + seconds;
        }
    }
    // A problem that ends while it is shown takes its notice with it.
    if (showing_ == Showing::problem && problem.empty()) showing_ = Showing::nothing;
    // Taken only after the checks above, so a problem that has just ended hides its notice in this
    // same frame.
    const bool full = showing_ != Showing::nothing;
    const std::string language = game::shown_language(engine());
    if (full) {
        // Made again each frame: the language or the problem can change while it shows.
        std::string text =
            showing_ == Showing::problem
                ? save_notice_text(engine().assets(), language, problem, engine().log())
                : set_aside_text(engine().assets(), language, *save.set_aside(), engine().log());
        // The text is assigned only when it differs, so an unchanged notice leaves its widget
        // untouched.
        if (NoticeText->text != text) NoticeText->text = std::move(text);
    }
    if (Notice->active_self() != full) Notice->set_active(full);
    // The marker gives way to either full notice, so a problem that arises while the set-aside
    // notice is up gets its marker or its own notice only afterwards.
    const bool marked = !problem.empty() && !full;
    if (marked) {
        std::string text = game::ui_text(engine().assets(), language, "save.marker", engine().log());
        if (MarkerText->text != text) MarkerText->text = std::move(text);
    }
    if (Marker->active_self() != marked) Marker->set_active(marked);
}

// Builds the holder, the notice and the marker, then hands their references to the SaveNotice that
// switches them. The texts start empty because update fills them in before it shows their plates.
void add_save_notice(host::Scene& scene) {
    // Laid out last, so that it lies over the scene's own widgets; it lets taps through.
    host::GameObject& holder = scene.create("SaveNoticeHolder");
    host::GameObject& notice =
        kit::widget(scene, "SaveNotice", kit::kTop, {0, 280, 0}, {1760, 260, 0}, &holder);
    auto& plate = notice.add<host::Image>();
    plate.color = {120, 24, 24, 225};
    plate.raycast_target = false;
    host::Text& text = kit::label(scene, "SaveNoticeText", notice, "", kit::kReadPx, kit::kInk, true);
    text.wrap = true;
    host::GameObject& marker =
        kit::widget(scene, "SaveMarker", kit::kBottomLeft, {230, -46, 0}, {420, 64, 0}, &holder);
    auto& dot = marker.add<host::Image>();
    dot.color = {120, 24, 24, 200};
    dot.raycast_target = false;
    host::Text& marker_text = kit::label(scene, "SaveMarkerText", marker, "", kit::kSmallPx, kit::kInk, true);
    // Both start hidden, which matches the initial state of SaveNotice, where nothing is showing.
    notice.set_active(false);
    marker.set_active(false);
    // The component sits on the holder, which stays active. On the notice or the marker it would
    // be switched off along with them and could not bring them back.
    auto& watch = holder.add<SaveNotice>();
    watch.Notice = notice;
    watch.NoticeText = text;
    watch.Marker = marker;
    watch.MarkerText = marker_text;
}

}  // namespace content

HOST_REGISTER(content::SaveNotice);
