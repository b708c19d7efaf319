// tutorial_pages.cpp: the how-to-play pages, their pictures and their arrows; see tutorial_pages.h.
#include "content/presentation/tutorial_pages.h"

#include <string>

#include "content/kit/menu_kit.h"

namespace content {

void TutorialPages::NextPage() {
    // On the last page the number stays as it is. With no pages the test is 1 < 0, so `page` stays
    // 0.
    if (page + 1 < static_cast<int32_t>(pages.size())) ++page;
    show();
}

void TutorialPages::PreviousPage() {
    if (page > 0) --page;
    show();
}

// Brings pages, arrows and counter in line with `page`; both turning methods and activate() end
// here. With six pages, page 0 hides the previous arrow and reads "1 / 6", page 5 hides the next
// one and reads "6 / 6".
void TutorialPages::show() {
    const int32_t n = static_cast<int32_t>(pages.size());
    for (int32_t i = 0; i < n; ++i)
        if (pages[static_cast<size_t>(i)]->active_self() != (i == page))
            pages[static_cast<size_t>(i)]->set_active(i == page);
    previousButton->set_active(page > 0);
    nextButton->set_active(page + 1 < n);
    counter->text = std::to_string(page + 1) + " / " + std::to_string(n);
}

namespace {

using host::GameObject;
using host::Scene;
using host::Vec3;

// A picture of the game's art on a page's picture, `at` from its centre; it lets presses through.
void art(Scene& scene, GameObject& picture, const std::string& name, const std::string& sprite, Vec3 at,
         Vec3 size) {
    // The picture's own name goes in front, which keeps the two pieces called "Arrow" apart:
    // "TutorialSummoningArrow" and "TutorialMarchArrow".
    kit::picture(scene, picture.name() + name, sprite, kit::kCentre, at, size, false, &picture);
}

// What each page shows, drawn on its picture (a box 440 x 440 reference pixels).
void summoning(Scene& scene, GameObject& p) {
    art(scene, p, "Card", "สกัล_0", {0, 50, 0}, {216, 270, 0});
    // Negative y is up: the arrow covers -200 to -100, just above the card's top edge at -85.
    art(scene, p, "Arrow", "hint_arrow", {0, -150, 0}, {100, 100, 0});
}

void mana(Scene& scene, GameObject& p) {
    art(scene, p, "Gem", "mana_full", {0, -90, 0}, {140, 140, 0});
    art(scene, p, "Bar", "mana_bar_frame", {0, 90, 0}, {420, 52, 0});
    // Eight gems 45 apart, centred on the bar: the first at -157.5, the last at 157.5, which keeps
    // them inside the 420 wide frame. The first five are full.
    for (int i = 0; i < 8; ++i)
        art(scene, p, "Gem" + std::to_string(i + 1), i < 5 ? "mana_full" : "mana_empty",
            {(static_cast<float>(i) - 3.5f) * 45, 90, 0}, {40, 40, 0});
}

void march(Scene& scene, GameObject& p) {
    art(scene, p, "VoidCastle", "castle_enemy", {-140, 0, 0}, {152, 190, 0});
    // The arrow reaches 50 to either side and the castles' inner edges are at 64, so the three
    // don't touch.
    art(scene, p, "Arrow", "arrow_left", {0, 20, 0}, {100, 100, 0});
    art(scene, p, "OwnCastle", "castle_player", {140, 0, 0}, {152, 190, 0});
}

void elements(Scene& scene, GameObject& p) {
    // Clockwise, each beats the next: fire, earth, wind, water.
    art(scene, p, "Fire", "icon_fire", {0, -135, 0}, {120, 120, 0});
    art(scene, p, "Earth", "icon_earth", {135, 0, 0}, {120, 120, 0});
    art(scene, p, "Wind", "icon_wind", {0, 135, 0}, {120, 120, 0});
    art(scene, p, "Water", "icon_water", {-135, 0, 0}, {120, 120, 0});
}

void gifts(Scene& scene, GameObject& p) {
    art(scene, p, "Gun", "gungift_0", {-105, 0, 0}, {180, 180, 0});
    art(scene, p, "Sword", "swordgift (2)_0", {105, 0, 0}, {180, 180, 0});
}

void goal(Scene& scene, GameObject& p) {
    art(scene, p, "VoidCastle", "castle_enemy", {0, -50, 0}, {224, 280, 0});
    art(scene, p, "Timer", "timer_frame", {0, 160, 0}, {300, 96, 0});
    // The three minutes, in the dark part right of the hourglass, as the battle's clock shows them
    // when the battle starts.
    GameObject& time = kit::widget(scene, p.name() + "Time", kit::kCentre, {36, 160, 0}, {200, 76, 0}, &p);
    kit::label(scene, p.name() + "TimeText", time, "03:00", 48, kit::kInk, true);
}

// One row of the table below. `name` becomes part of the names of the page's objects, so it must
// differ from row to row.
struct Page {
    const char* name;
    const char* text;  // its key in the interface texts
    void (*draw)(Scene&, GameObject&);
};
// The order here is the order the player turns the pages in, and the counter's total follows the
// table's length.
constexpr Page kPages[] = {
    {"Summoning", "tutorial.summon", summoning}, {"Mana", "tutorial.mana", mana},
    {"March", "tutorial.march", march},          {"Elements", "tutorial.elements", elements},
    {"Gifts", "tutorial.gifts", gifts},          {"Goal", "tutorial.goal", goal},
};

}  // namespace

void add_tutorial_pages(Scene& scene, GameObject& board, Vec3 board_size) {
    auto& pager = scene.create("TutorialPages").add<TutorialPages>();
    // Arrows and page width both follow from this. A board 1600 wide gives side 690 and pages 1220
    // wide, ending at 610, 15 short of the arrow's edge at 625.
    const float side = board_size.x / 2 - 110;  // the arrows' centres, from the board's centre
    for (size_t i = 0; i < std::size(kPages); ++i) {
        const Page& p = kPages[i];
        GameObject& page = kit::widget(scene, std::string("TutorialPage") + p.name, kit::kCentre, {0, -20, 0},
                                       {2 * side - 160, 480, 0}, &board);
        GameObject& picture = kit::widget(scene, std::string("Tutorial") + p.name, kit::kCentre,
                                          {-side + 310, 0, 0}, {440, 440, 0}, &page);
        p.draw(scene, picture);
        // This box doesn't move with the board: it runs from -100 to 580 from the page's centre. A
        // board narrower than 1540 makes the page end before the text does.
        host::Text& text = kit::text_box(scene, std::string("Tutorial") + p.name + "Text",
                                         kit::ui(scene, p.text, game::Join::lines), kit::kCentre, {240, 0, 0},
                                         {680, 440, 0}, 46, kit::kInk, 0, &page);
        text.valign = 1;
        // Matches the pager's starting `page` of 0, as do the hidden previous arrow and the
        // counter's first text below.
        page.set_active(i == 0);
        pager.pages.emplace_back(page);
    }
    GameObject& previous = kit::picture(scene, "TutorialPrevious", "arrow_left", kit::kCentre,
                                        {-side, -20, 0}, {130, 130, 0}, true, &board);
    GameObject& next = kit::picture(scene, "TutorialNext", "arrow_right", kit::kCentre, {side, -20, 0},
                                    {130, 130, 0}, true, &board);
    // The methods are bound by name, so these strings must change along with the HOST_OPERATIONS
    // list in the header.
    previous.add<host::Button>().bind(pager.object(), "TutorialPages.PreviousPage");
    next.add<host::Button>().bind(pager.object(), "TutorialPages.NextPage");
    previous.set_active(false);
    host::Text& counter =
        kit::text_box(scene, "TutorialPageNumber", "1 / " + std::to_string(std::size(kPages)), kit::kCentre,
                      {0, 270, 0}, {240, 60, 0}, 44, kit::kGold, 1, &board);
    // show() uses these three without testing them, so they must be set before the pager is
    // activated.
    pager.previousButton = previous;
    pager.nextButton = next;
    pager.counter = counter;
}

}  // namespace content

HOST_REGISTER(content::TutorialPages);
