// animator.cpp: choosing and posing clips.
#include "host/animator.h"

#include <cmath>

namespace host {

// A parameter that was never set reads as 0, so a clip whose condition is value 0 can play before
// anything sets it.
float Animator::get_float(std::string_view name) const {
    const float* v = floats_.find(name);
    return v ? *v : 0;
}

bool Animator::get_bool(std::string_view name) const {
    const bool* v = bools_.find(name);
    return v && *v;
}

const std::shared_ptr<const std::vector<Clip>>& Animator::no_clips() {
    static const std::shared_ptr<const std::vector<Clip>> none = std::make_shared<const std::vector<Clip>>();
    return none;
}

// The part ids are flattened into parts_ before the list is moved from; parts_of() relies on this
// clip-by-clip, track-by-track order.
void Animator::set_clips(std::vector<Clip> clips) {
    parts_.clear();
    for (const Clip& c : clips)
        for (const Track& t : c.tracks) parts_.push_back(t.part.id());
    // A new list, never a change to the shared one: copies made earlier keep the clips they had.
    clips_ = std::make_shared<const std::vector<Clip>>(std::move(clips));
}

void Animator::add_clip(Clip clip) {
    std::vector<Clip> clips = *clips_;
    clips.push_back(std::move(clip));
    set_clips(std::move(clips));
}

// Finds the clip by address, so it must be an element of clips_ itself, not a copy. With clips of
// 2 and 3 tracks, the third clip's ids start at index 5.
const ObjectId* Animator::parts_of(const Clip& clip) const {
    size_t first = 0;
    for (const Clip* c = clips_->data(); c != &clip; ++c) first += c->tracks.size();
    return parts_.data() + first;
}

GameObject* Animator::part(size_t clip, size_t track) const {
    if (clip >= clips_->size() || track >= (*clips_)[clip].tracks.size()) return nullptr;
    return resolve(parts_of((*clips_)[clip])[track]);
}

// List order is priority. A name set as a bool is tested only as a bool, even if a float shares
// it.
const Clip* Animator::choose() const {
    for (const Clip& c : *clips_) {
        if (const bool* b = bools_.find(c.param)) {
            if (*b == (c.value != 0)) return &c;
        } else if (get_float(c.param) == c.value) {
            return &c;
        }
    }
    return nullptr;
}

void Animator::pose(const Clip& clip, float t) {
    const ObjectId* parts = parts_of(clip);
    for (const Track& track : clip.tracks) {
        GameObject* part = resolve(*parts++);
        if (!part || track.keys.empty()) continue;
        const auto& k = track.keys;
        Vec3 p = k.front().position;
        if (t >= k.back().time) {
            p = k.back().position;
        } else {
            for (size_t i = 1; i < k.size(); ++i) {
                if (t < k[i].time) {
                    float span = k[i].time - k[i - 1].time;
                    // Keys at 0 and 0.5 s with t = 0.2 give u = 0.4, so the part stands 40% of the
                    // way between them.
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
    // Clips are told apart by name. On a switch, time restarts at 0 and this call's dt is not
    // added.
    if (!same_text(name, playing_)) {
        // Parts go back to where they stood before any clip moved them.
        for (auto& [id, rest] : rest_)
            if (GameObject* part = resolve(id)) part->transform().position = rest;
        playing_ = name;
        time_ = 0;
        if (clip) {
            const ObjectId* parts = parts_of(*clip);
            // Runs after the parts are put back, so what is stored is the unposed position; a part
            // already in rest_ keeps its first entry.
            for (size_t i = 0; i < clip->tracks.size(); ++i)
                if (GameObject* part = resolve(parts[i]); part && !rest_.count(part->id()))
                    rest_[part->id()] = part->transform().position;
        }
    } else if (clip) {
        time_ += dt;
        // Wraps with the remainder kept: 1.05 s in a 1 s clip becomes 0.05. Without a positive
        // length, time runs on and the last key holds.
        if (clip->length > 0) time_ = std::fmod(time_, clip->length);
    }
    if (clip) pose(*clip, time_);
}

// Ids absent from the table stay as they are, so such a part is still the one the source animator
// moves.
void Animator::on_copied(const RemapTable& table) {
    for (ObjectId& part : parts_)
        if (auto it = table.find(part); it != table.end()) part = it->second;
    // Map keys cannot be changed in place, so the rest positions are rebuilt under the new ids.
    std::map<ObjectId, Vec3> rest;
    for (auto& [id, p] : rest_) {
        auto it = table.find(id);
        rest[it == table.end() ? id : it->second] = p;
    }
    rest_ = std::move(rest);
}

}  // namespace host

HOST_REGISTER(host::Animator);
