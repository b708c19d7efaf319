// front_page.cpp: the page nearest the camera in front; see front_page.h.
#include "content/presentation/front_page.h"

#include <cmath>

#include "host/widgets.h"

namespace content {

// Finds the page nearest the camera in one pass, then gives out the drawing orders in a second,
// since the nearest is known only after all distances are compared. Depth is ignored, and on a tie
// the earlier page in `pages` stays in front.
void FrontPage::update() {
    const host::Vec3 at = cam->position();
    host::GameObject* front = nullptr;
    float nearest = 0;
    for (auto& page : pages) {
        const host::Vec3 p = page->position();
        const float d = std::hypot(p.x - at.x, p.y - at.y);
        if (!front || d < nearest) front = &*page, nearest = d;
    }
    for (auto& page : pages) page->require<host::Sprite>().order = &*page == front ? order : order - 1;
}

}  // namespace content

HOST_REGISTER(content::FrontPage);
