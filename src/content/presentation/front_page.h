// front_page.h: of pictures that stand side by side and each reach beyond their own page (the
// stage map's pages, each wide and tall enough to cover the view on any screen by itself), keeps
// the one the camera stands nearest in front of the others, so that no other page's edge is drawn
// over it. Every frame the nearest page's Sprite takes `order`, the others one less. Depends on
// host/ only.
#pragma once

#include <cstdint>
#include <vector>

#include "host/behaviour.h"

namespace content {

class FrontPage final : public host::Behaviour {
public:
    std::vector<host::Ref<host::GameObject>> pages;
    host::Ref<host::GameObject> cam;  // the camera whose place picks the page
    int32_t order = 0;                // the front page's drawing order

    void activate() override { update(); }
    void update() override;
};
HOST_FIELDS(FrontPage, pages, cam, order);

}  // namespace content
