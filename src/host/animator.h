// animator.h: animation controllers. Named float and bool parameters, and clips that move parts of
// the object over game time. The first clip whose condition holds plays, looping; switching clips
// restarts the new one from its beginning and puts the parts back at their rest positions.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/object.h"

namespace host {

struct Keyframe {
    float time;     // seconds from the clip's start
    Vec3 position;  // the part's local position
};

struct Track {
    Ref<GameObject> part;
    std::vector<Keyframe> keys;  // sorted by time
};

struct Clip {
    std::string name;
    std::string param;  // condition: float param == value, or bool param == (value != 0)
    float value = 0;
    float length = 1;  // seconds; the clip loops
    std::vector<Track> tracks;
};

// An animator's parameters of one type, sorted by name. A flat list: an animator has one or two,
// and behaviours set and clips read them every frame, where a map's nodes were a trip to memory
// each in big battles.
template <class T>
class ParamList {
public:
    using Entry = std::pair<std::string, T>;
    void set(std::string_view name, T v) {
        // Most sets write a parameter that is already there.
        for (Entry& e : items_)
            if (same_text(e.first, name)) {
                e.second = v;
                return;
            }
        items_.insert(lower(name), Entry(std::string(name), v));
    }
    const T* find(std::string_view name) const {
        for (const Entry& e : items_)
            if (same_text(e.first, name)) return &e.second;
        return nullptr;
    }
    size_t count(std::string_view name) const { return find(name) ? 1 : 0; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    typename std::vector<Entry>::iterator lower(std::string_view name) {
        auto it = items_.begin();
        while (it != items_.end() && std::string_view(it->first) < name) ++it;
        return it;
    }
    std::vector<Entry> items_;
};

class Animator final : public Component {
public:
    std::vector<Clip> clips;

    void set_float(std::string_view name, float v) { floats_.set(name, v); }
    void set_bool(std::string_view name, bool v) { bools_.set(name, v); }
    float get_float(std::string_view name) const;
    bool get_bool(std::string_view name) const;
    bool has_param(std::string_view name) const { return floats_.count(name) || bools_.count(name); }
    const ParamList<float>& floats() const { return floats_; }
    const ParamList<bool>& bools() const { return bools_; }

    // Advances the playing clip by `dt` seconds and poses its parts.
    void advance(float dt);
    const std::string& playing() const { return playing_; }
    float clip_time() const { return time_; }

    void on_copied(const RemapTable& table) override;

private:
    const Clip* choose() const;
    void pose(const Clip& clip, float t);
    ParamList<float> floats_;
    ParamList<bool> bools_;
    std::string playing_;
    float time_ = 0;
    std::map<ObjectId, Vec3> rest_;  // rest positions of parts moved by clips
};
HOST_FIELDS(Animator);

}  // namespace host
