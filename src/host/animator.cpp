// animator.cpp: choosing and posing clips.
#include "host/animator.h"

#include <cmath>

namespace host {

float Animator::get_float(std::string_view name) const {
    const float* v = floats_.find(name);
    return v ? *v : 0;
}

bool Animator::get_bool(std::string_view name) const {
    const bool* v = bools_.find(name);
    return v && *v;
}

const Clip* Animator::choose() const {
    for (const Clip& c : clips) {
        if (const bool* b = bools_.find(c.param)) {
            if (*b == (c.value != 0)) return &c;
        } else if (get_float(c.param) == c.value) {
            return &c;
        }
    }
    return nullptr;
}

void Animator::pose(const Clip& clip, float t) {
    for (const Track& track : clip.tracks) {
        GameObject* part = track.part.object();
        if (!part || track.keys.empty()) continue;
        const auto& k = track.keys;
        Vec3 p = k.front().position;
        if (t >= k.back().time) {
            p = k.back().position;
        } else {
            for (size_t i = 1; i < k.size(); ++i) {
                if (t < k[i].time) {
                    float span = k[i].time - k[i - 1].time;
                    float u = span > 0 ? (t - k[i - 1].time) / span : 1;
                    p = k[i - 1].position + (k[i].position - k[i - 1].position) * u;
                    break;
                }
            }
        }
        part->transform().position = p;
    }
}

void Animator::advance(float dt) {
    const Clip* clip = choose();
    static const std::string none;
    const std::string& name = clip ? clip->name : none;  // no copy: this runs every frame
    if (!same_text(name, playing_)) {
        // Parts go back to where they stood before any clip moved them.
        for (auto& [id, rest] : rest_)
            if (GameObject* part = resolve(id)) part->transform().position = rest;
        playing_ = name;
        time_ = 0;
        if (clip)
            for (const Track& t : clip->tracks)
                if (GameObject* part = t.part.object(); part && !rest_.count(part->id()))
                    rest_[part->id()] = part->transform().position;
    } else if (clip) {
        time_ += dt;
        if (clip->length > 0) time_ = std::fmod(time_, clip->length);
    }
    if (clip) pose(*clip, time_);
}

void Animator::on_copied(const RemapTable& table) {
    for (Clip& c : clips)
        for (Track& t : c.tracks) t.part.remap(table);
    std::map<ObjectId, Vec3> rest;
    for (auto& [id, p] : rest_) {
        auto it = table.find(id);
        rest[it == table.end() ? id : it->second] = p;
    }
    rest_ = std::move(rest);
}

}  // namespace host
