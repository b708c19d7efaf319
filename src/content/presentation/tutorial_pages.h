// tutorial_pages.h: the how-to-play panel as pages a phone player reads one at a time, each a
// picture made of the game's own art beside a few short lines: summoning, mana, the march, the
// elements, the gifts and the goal. Arrows at the board's sides turn the pages (the one that leads
// nowhere is hidden) and a counter ("2 / 6") says where the player is. Depends on host/ and the
// menu kit.
#pragma once

#include <cstdint>
#include <vector>

#include "host/behaviour.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace content {

class TutorialPages final : public host::Behaviour {
public:
    std::vector<host::Ref<host::GameObject>> pages;
    host::Ref<host::GameObject> previousButton;
    host::Ref<host::GameObject> nextButton;
    host::Ref<host::Text> counter;
    int32_t page = 0;  // the page shown, from 0

    void activate() override { show(); }
    void NextPage();
    void PreviousPage();

private:
    void show();
};
HOST_FIELDS(TutorialPages, pages, previousButton, nextButton, counter, page);
HOST_OPERATIONS(TutorialPages, NextPage, PreviousPage);

// The pages, their arrows and their counter on the panel's board (`board_size` reference pixels),
// the first page showing.
void add_tutorial_pages(host::Scene& scene, host::GameObject& board, host::Vec3 board_size);

}  // namespace content
