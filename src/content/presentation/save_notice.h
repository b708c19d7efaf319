// save_notice.h: telling the player that progress is not reaching the save. The first time the
// save has a problem in a run (another copy holds it, the disk is full, the file cannot be
// written...), a notice across the top of the screen says so and why for a few seconds; after
// that a small marker stays in a corner for as long as the problem lasts. A save moved aside at
// the start (damaged, holding what the game never put there) is told the same way first: why,
// where the old one was kept, and that a new game starts. The problem comes from
// the store (host::Storage::problem()); the notice is a canvas widget laid over every scene, so
// that it shows in the window, in the browser and in headless screenshots alike.
// Its texts are interface texts ("save.*"), in the language the game shows.
// Depends on host/, the menu kit and the interface's languages.
#pragma once

#include <span>
#include <string>
#include <utility>

#include "host/assets.h"
#include "host/behaviour.h"
#include "host/log.h"
#include "host/scene.h"
#include "host/storage.h"
#include "host/widgets.h"

namespace content {

class SaveNotice final : public host::Behaviour {
public:
    host::Ref<host::GameObject> Notice;  // the full notice: a plate with its text
    host::Ref<host::Text> NoticeText;
    host::Ref<host::GameObject> Marker;  // the small lasting marker
    host::Ref<host::Text> MarkerText;
    float seconds = 6;  // how long the full notice stays, in real time

    void update() override;

private:
    enum class Showing { nothing, set_aside, problem };
    Showing showing_ = Showing::nothing;
    double shown_until_ = -1;
};
HOST_FIELDS(SaveNotice, Notice, NoticeText, Marker, MarkerText, seconds);

// The store's reasons the notice knows: the store's own words, and the key of their text.
std::span<const std::pair<const char*, const char*>> save_reasons();

// The notice's text for a problem the store reports, as `language` shows it: "Progress is not
// being saved: <why>" (with both, the Thai line above the English). A reason the texts do not
// know is given in the store's own words.
std::string save_notice_text(const host::Assets& assets, std::string_view language,
                             const std::string& problem, host::Log& log);

// The notice's text for a save moved aside at the start, as `language` shows it: the interface
// text of its reason ("save.set_aside.damaged"...) with "{kept}" replaced by where the old save is.
std::string set_aside_text(const host::Assets& assets, std::string_view language, const host::SetAside& aside,
                           host::Log& log);

// Lays the notice and its marker over the scene, hidden until there is a problem. Called for
// every scene of the catalogue after the scene's own builder.
void add_save_notice(host::Scene& scene);

}  // namespace content
