// save_notice.cpp: the notice's look, its Thai reasons, and when it shows.
#include "content/save_notice.h"

#include <utility>

#include "content/menu_kit.h"
#include "host/game_api.h"
#include "story/text_files.h"

namespace content {

namespace {

// The store's reasons, in Thai; a reason not listed here gets the heading alone.
constexpr std::pair<const char*, const char*> kThai[] = {
    {"another copy of Riftline is using the save", "เกม Riftline อีกหน้าต่างกำลังใช้บันทึกนี้อยู่"},
    {"the disk is full", "พื้นที่ดิสก์เต็ม"},
    {"another program holds the save", "โปรแกรมอื่นกำลังใช้ไฟล์บันทึกอยู่"},
    {"the save became read-only", "ไฟล์บันทึกกลายเป็นแบบอ่านอย่างเดียว"},
    {"the save stopped taking changes", "ไฟล์บันทึกไม่รับการเปลี่ยนแปลงอีกแล้ว"},
    {"the save cannot be written", "เขียนไฟล์บันทึกไม่ได้"},
    {"the save could not be opened", "เปิดไฟล์บันทึกไม่ได้"},
    {"the save's folder cannot be made", "สร้างโฟลเดอร์ของบันทึกไม่ได้"},
    {"there is no folder to keep the save in", "ไม่มีโฟลเดอร์สำหรับเก็บบันทึก"},
    {"the save is damaged", "ไฟล์บันทึกเสียหาย"},
    {"the save is from a newer version of Riftline", "ไฟล์บันทึกมาจาก Riftline รุ่นที่ใหม่กว่า"},
    {"the save is not one Riftline can read", "Riftline รุ่นนี้อ่านไฟล์บันทึกนี้ไม่ได้"},
    {"the save file is not a Riftline save", "ไฟล์นี้ไม่ใช่บันทึกของ Riftline"},
    {"the save cannot be read", "อ่านไฟล์บันทึกไม่ได้"},
    {"the save is not a file", "ที่เก็บบันทึกไม่ใช่ไฟล์"},
    {"files of an earlier save are in the way", "มีไฟล์ของบันทึกเก่าขวางอยู่"},
    {"the save file has the wrong shape", "ไฟล์บันทึกมีรูปแบบที่ไม่ถูกต้อง"},
    {"the browser's storage will not take it", "ที่เก็บข้อมูลของเบราว์เซอร์ไม่รับบันทึก"},
};

}  // namespace

// Builds the notice from the store's English reason, which stays in the text even when kThai has
// no entry for it. The Thai line is added only on an exact match, so rewording a reason in the
// store without changing the table drops its translation.
std::string save_notice_text(const std::string& problem) {
    std::string text = "บันทึกไม่ได้ · Progress is not being saved: " + problem;
    for (const auto& [english, thai] : kThai)
        if (problem == english) text += std::string("\n(") + thai + ")";
    return text;
}

// Any reason other than damaged or strange falls through to the leftovers text, so a new SetAside
// reason would need its own branch here.
std::string set_aside_text(const host::SetAside& aside, const host::Assets& assets, host::Log& log) {
    const char* key = aside.why == host::SetAside::damaged   ? "save.set_aside.damaged"
                      : aside.why == host::SetAside::strange ? "save.set_aside.strange"
                                                             : "save.set_aside.leftovers";
    std::string text = game::ui_text(assets, key, log);
    // Each search resumes after the path just put in, so a path that itself contains {kept} is not
    // expanded again and the loop ends. With the mark at 10 and a path of 20 bytes, the next
    // search starts at 30. The 6 is the length of {kept}.
    for (size_t at = text.find("{kept}"); at != std::string::npos;
         at = text.find("{kept}", at + aside.kept_at.size()))
        text.replace(at, 6, aside.kept_at);
    return text;
}

void SaveNotice::update() {
    host::Storage& save = engine().storage();
    const std::string problem = save.problem();
    const double now = time().real_time;
    // One full notice at a time: the save moved aside first, then a problem, each once a run.
    if (now >= shown_until_) showing_ = Showing::nothing;
    if (showing_ == Showing::nothing) {
        // The save moved aside goes first. A problem present at the same time stays untold, so it
        // gets its own full notice once this one has run out.
        if (auto aside = save.set_aside(); aside && !save.set_aside_told) {
            // The told flags live on the storage, not on this behaviour, so another SaveNotice
            // using the same storage does not repeat the notice.
            save.set_aside_told = true;
            showing_ = Showing::set_aside;
            shown_until_ = now + seconds;
            NoticeText->text = set_aside_text(*aside, engine().assets(), engine().log());
        } else if (!problem.empty() && !save.problem_told) {
            // Only the state is set here; the text is written further down in this same update,
            // before the notice is made visible.
            save.problem_told = true;
            showing_ = Showing::problem;
            shown_until_ = now + seconds;
        }
    }
    // A problem that ends while it is shown takes its notice with it; one that changes, its text.
    if (showing_ == Showing::problem && problem.empty()) showing_ = Showing::nothing;
    // The state is settled by now, so the steps below only bring the widgets in line with it,
    // touching each one only when it differs.
    const bool full = showing_ != Showing::nothing;
    if (showing_ == Showing::problem && NoticeText->text != save_notice_text(problem))
        NoticeText->text = save_notice_text(problem);
    if (Notice->active_self() != full) Notice->set_active(full);
    // The small marker stands in for the full notice while a problem lasts, so the two are never
    // shown together.
    const bool marked = !problem.empty() && !full;
    if (Marker->active_self() != marked) Marker->set_active(marked);
}

void add_save_notice(host::Scene& scene) {
    // Laid out last, so that it lies over the scene's own widgets; it lets taps through.
    host::GameObject& holder = scene.create("SaveNoticeHolder");
    host::GameObject& notice =
        kit::widget(scene, "SaveNotice", kit::kTop, {0, 250, 0}, {1600, 200, 0}, &holder);
    auto& plate = notice.add<host::Image>();
    plate.color = {120, 24, 24, 225};
    plate.raycast_target = false;
    // Empty at first, since update writes the text before it shows the notice.
    host::Text& text = kit::label(scene, "SaveNoticeText", notice, "", 36, kit::kInk, true);
    text.wrap = true;
    host::GameObject& marker =
        kit::widget(scene, "SaveMarker", kit::kBottomLeft, {210, -44, 0}, {380, 60, 0}, &holder);
    auto& dot = marker.add<host::Image>();
    dot.color = {120, 24, 24, 200};
    dot.raycast_target = false;
    kit::label(scene, "SaveMarkerText", marker, "ไม่ได้บันทึก · Not saving", 30, kit::kInk, true);
    notice.set_active(false);
    marker.set_active(false);
    // The behaviour sits on the holder, not on the notice or the marker, because it switches both
    // of those on and off.
    auto& watch = holder.add<SaveNotice>();
    watch.Notice = notice;
    watch.NoticeText = text;
    watch.Marker = marker;
}

}  // namespace content

HOST_REGISTER(content::SaveNotice);
