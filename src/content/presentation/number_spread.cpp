// number_spread.cpp: the places are tried on a grid of half plates around the start, nearest
// first; each is checked against every number still seen at steps of a thirtieth of a second over
// the time both are seen. When no place of the grid is free enough (a crowd far beyond any stage),
// the number takes the one where it overlaps least.
#include "content/presentation/number_spread.h"

#include <algorithm>
#include <cmath>

#include "battle/lane/floating_text.h"
#include "battle/lane/show_damage.h"
#include "battle/lane/show_damage2.h"
#include "content/presentation/hit_look.h"
#include "host/clock.h"
#include "host/widgets.h"

namespace content {

namespace {

// How long a number is seen, with a frame to spare: it turns clear after kFloatSeen.
constexpr double kSeen = game::kFloatSeen + 1.0 / 60;
constexpr double kCheckStep = 1.0 / 30;
constexpr float kCell = 2;  // world units of lane a cell of the numbers still seen covers

struct Offset {
    float x, y;  // in plate widths and heights
    float cost;
};

// Half-plate steps, up to 15 plates each side and 8 above, nearest first (a step aside counts
// half as much again as one up: numbers of one side drift alike and stack well). Below the start,
// where a number would cover the health bars and the crowd it rises from, only once every place
// above and aside is taken (two plates down at most).
const std::vector<Offset>& offsets() {
    static const std::vector<Offset> list = [] {
        std::vector<Offset> v;
        for (int j = -4; j <= 16; ++j)
            for (int i = -30; i <= 30; ++i) {
                const float x = 0.5f * static_cast<float>(i), y = 0.5f * static_cast<float>(j);
                v.push_back({x, y, 2.25f * x * x + y * y + (y < 0 ? 1e4f : 0)});
            }
        std::stable_sort(v.begin(), v.end(),
                         [](const Offset& a, const Offset& b) { return a.cost < b.cost; });
        return v;
    }();
    return list;
}

struct Box {
    float x0, y0, x1, y1;
    float area() const { return (x1 - x0) * (y1 - y0); }
};

}  // namespace

void NumberSpread::activate() {
    if (!places) return;  // the counter itself
    NumberSpread& counter = places.get();
    host::GameObject& self = object();
    const double now = time().game_time;
    Course number;
    number.scale = std::fabs(self.transform().scale.y);
    number.half = counter.plate * 0.5f;
    if (const auto* look = self.get<HitLook>(); look && look->plate)
        if (const auto* sprite = look->plate->get<host::Sprite>()) number.half = sprite->size * 0.5f;
    // The plate stands on the start point `lift` up, whatever its size: clear of the unit's bar.
    number.at = self.transform().position;
    number.at.y += number.half.y * (number.scale - 1) + counter.lift;
    // The drift of the activation frame has already been made by the time anything is drawn.
    number.born = now - time().frame_time;
    host::Vec3 drift;
    if (self.get<game::ShowDamage>()) drift = {game::ShowDamage::kDriftX, game::ShowDamage::kDriftY, 0};
    if (self.get<game::ShowDamage2>()) drift = {game::ShowDamage2::kDriftX, game::ShowDamage2::kDriftY, 0};
    number.velocity = self.rotation_matrix() * drift;
    counter.place(number, now);
    self.transform().position = number.at;
}

void NumberSpread::place(Course& number, double now) {
    // Numbers no longer seen go: those of the cells a place is checked in as it is checked, all
    // of them once a second.
    if (now >= swept_ + 1 || now < swept_) {
        swept_ = now;
        for (auto it = seen_.begin(); it != seen_.end();) {
            std::erase_if(it->second, [&](const Course& c) { return c.born + kSeen < now; });
            it = it->second.empty() ? seen_.erase(it) : std::next(it);
        }
    }
    ++shown;
    const host::Vec3 start = number.at;
    const float w = 2 * number.half.x * number.scale, h = 2 * number.half.y * number.scale;
    auto at = [&](const Offset& o) { return host::Vec3{start.x + o.x * w, start.y + o.y * h, start.z}; };
    // A place raised so high that the plate would end its course under the screen's top bar is
    // not taken (a number that starts there keeps its start).
    const float rise = number.velocity.y * static_cast<float>(kSeen) +
                       number.half.y * (number.scale + game::kFloatGrowth * static_cast<float>(kSeen));
    auto too_high = [&](const Offset& o) { return o.y > 0 && at(o).y + rise > ceiling; };
    bool found = false;
    for (const Offset& o : offsets()) {
        if (too_high(o)) continue;
        number.at = at(o);
        if (worst_overlap(number, now, overlap) <= overlap) {
            found = true;
            break;
        }
    }
    if (!found) {
        ++crowded;
        float least = 2;
        host::Vec3 best = start;
        for (const Offset& o : offsets()) {
            if (too_high(o)) continue;
            number.at = at(o);
            if (const float worst = worst_overlap(number, now, least); worst < least) {
                least = worst;
                best = number.at;
            }
        }
        number.at = best;
    }
    reach_ = std::max(reach_, reach(number));
    seen_[cell(number.at.x)].push_back(number);
}

float NumberSpread::reach(const Course& c) {
    return std::fabs(c.velocity.x) * static_cast<float>(kSeen) +
           c.half.x * (c.scale + game::kFloatGrowth * static_cast<float>(kSeen));
}

int32_t NumberSpread::cell(float x) {
    return static_cast<int32_t>(std::floor(std::clamp(x, -1e6f, 1e6f) / kCell));
}

// The largest share of the smaller plate that `number` shares with a number still seen, over the
// time both are seen; stops early once it is past `enough`.
float NumberSpread::worst_overlap(const Course& number, double now, float enough) {
    auto box = [](const Course& c, double t) {
        const float age = static_cast<float>(t - c.born);
        const float k = c.scale + game::kFloatGrowth * age;
        const float x = c.at.x + c.velocity.x * age, y = c.at.y + c.velocity.y * age;
        return Box{x - c.half.x * k, y - c.half.y * k, x + c.half.x * k, y + c.half.y * k};
    };
    float worst = 0;
    for (const host::Ref<host::GameObject>& o : obstacles) {
        const host::GameObject* still = o.object();
        const host::Sprite* sprite = still && still->active() ? still->get<host::Sprite>() : nullptr;
        if (!sprite) continue;
        const host::Vec3 at = still->position(), scale = still->lossy_scale();
        const float hw = std::fabs(sprite->size.x * scale.x) / 2,
                    hh = std::fabs(sprite->size.y * scale.y) / 2;
        const Box b{at.x - hw, at.y - hh, at.x + hw, at.y + hh};
        for (double t = now; t <= number.born + kSeen; t += kCheckStep) {
            const Box a = box(number, t);
            const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (w <= 0 || h <= 0) continue;
            worst = std::max(worst, w * h / std::min(a.area(), b.area()));
            if (worst > enough) return worst;
        }
    }
    // Only numbers that start within both courses' reach can meet this one.
    const float r = reach(number) + reach_;
    const auto last = seen_.upper_bound(cell(number.at.x + r));
    for (auto it = seen_.lower_bound(cell(number.at.x - r)); it != last; ++it) {
        std::erase_if(it->second, [&](const Course& c) { return c.born + kSeen < now; });
        for (const Course& other : it->second) {
            if (std::fabs(other.at.x - number.at.x) > r) continue;
            const double end = std::min(number.born, other.born) + kSeen;
            for (double t = now; t <= end; t += kCheckStep) {
                const Box a = box(number, t), b = box(other, t);
                const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
                const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
                if (w <= 0 || h <= 0) continue;
                worst = std::max(worst, w * h / std::min(a.area(), b.area()));
                if (worst > enough) return worst;
            }
        }
    }
    return worst;
}

}  // namespace content

HOST_REGISTER(content::NumberSpread);
