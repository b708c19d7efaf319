// animator.h: animation controllers. Named float and bool parameters, and clips that move parts of
// the object over game time. The first clip whose condition holds plays, looping; switching clips
// restarts the new one from its beginning and puts the parts back at their rest positions.
#pragma once

#include <map>
#include <string>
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

class Animator final : public Component {
public:
    std::vector<Clip> clips;

    void set_float(const std::string& name, float v) { floats_[name] = v; }
    void set_bool(const std::string& name, bool v) { bools_[name] = v; }
    float get_float(const std::string& name) const;
    bool get_bool(const std::string& name) const;
    bool has_param(const std::string& name) const { return floats_.count(name) || bools_.count(name); }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, bool>& bools() const { return bools_; }

    // Advances the playing clip by `dt` seconds and poses its parts.
    void advance(float dt);
    const std::string& playing() const { return playing_; }
    float clip_time() const { return time_; }

    void on_copied(const RemapTable& table) override;

private:
    const Clip* choose() const;
    void pose(const Clip& clip, float t);
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    std::string playing_;
    float time_ = 0;
    std::map<ObjectId, Vec3> rest_;  // rest positions of parts moved by clips
};
HOST_FIELDS(Animator);

}  // namespace host
