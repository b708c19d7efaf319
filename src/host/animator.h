// animator.h: animation controllers. Named float and bool parameters, and clips that move parts of
// the object over game time. The first clip whose condition holds plays, looping; switching clips
// restarts the new one from its beginning and puts the parts back at their rest positions.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <span>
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

// An animator's parameters of one type, sorted by name. The first few are kept inside the
// animator itself, where behaviours set them and clips read them every frame: a separate list
// (or a map's nodes) was a trip to memory each in big battles. Animators have one or two.
template <class T>
class ParamList {
public:
    using Entry = std::pair<std::string, T>;
    void set(std::string_view name, T v) {
        // Most sets write a parameter that is already there.
        for (Entry& e : entries())
            if (same_text(e.first, name)) {
                e.second = v;
                return;
            }
        insert(Entry(std::string(name), v));
    }
    const T* find(std::string_view name) const {
        for (const Entry& e : *this)
            if (same_text(e.first, name)) return &e.second;
        return nullptr;
    }
    size_t count(std::string_view name) const { return find(name) ? 1 : 0; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Entry* begin() const { return count_ <= kInline ? inline_.data() : more_.data(); }
    const Entry* end() const { return begin() + count_; }

private:
    static constexpr size_t kInline = 2;
    std::span<Entry> entries() { return {count_ <= kInline ? inline_.data() : more_.data(), count_}; }
    void insert(Entry e) {
        if (count_ < kInline) {
            size_t at = count_;
            for (; at > 0 && e.first < inline_[at - 1].first; --at) inline_[at] = std::move(inline_[at - 1]);
            inline_[at] = std::move(e);
            ++count_;
            return;
        }
        if (count_ == kInline) {
            // Outgrown: all of them move to the list, and stay there.
            more_.assign(std::make_move_iterator(inline_.begin()), std::make_move_iterator(inline_.end()));
            inline_ = {};
        }
        auto it = more_.begin();
        while (it != more_.end() && it->first < e.first) ++it;
        more_.insert(it, std::move(e));
        ++count_;
    }
    // The entries are in inline_ while there are at most kInline of them, else all in more_. The
    // count first: an empty list is told by its first line.
    size_t count_ = 0;
    std::array<Entry, kInline> inline_{};
    std::vector<Entry> more_;
};

class Animator final : public Component {
public:
    // The clips, as set. Copies of an animator share them rather than copying them: a big
    // battle's units are copies of a few templates, and each unit reading its own copy of its clips
    // every frame was several trips to memory. Each copy moves its own parts (see part()); the
    // parts the tracks name here are those of the animator the clips were set on.
    const std::vector<Clip>& clips() const { return *clips_; }
    void set_clips(std::vector<Clip> clips);
    void add_clip(Clip clip);
    // The object that the track moves on this animator (on a copy, the copy's own part), or null
    // when there is no such track or the part is gone.
    GameObject* part(size_t clip, size_t track) const;

    void set_float(std::string_view name, float v) { floats_.set(name, v); }
    void set_bool(std::string_view name, bool v) { bools_.set(name, v); }
    float get_float(std::string_view name) const;
    bool get_bool(std::string_view name) const;
    bool has_param(std::string_view name) const { return floats_.count(name) || bools_.count(name); }
    const ParamList<float>& floats() const { return floats_; }
    const ParamList<bool>& bools() const { return bools_; }

    // Advances the playing clip by `dt` seconds and poses its parts.
    void advance(float dt);
    // Ask, in two stages a few animators apart, for what advance() reads outside the animator:
    // the list of its parts' ids, then (once that list is at hand) the object table's slots that
    // looking the parts up reads. A big battle's animators run one after another, and each part's
    // look-up was two waits on memory in turn. They change nothing and never fail.
    void look_ahead_parts() const { __builtin_prefetch(parts_.data()); }
    void look_ahead_slots() const {
        const size_t n = std::min<size_t>(parts_.size(), 4);
        for (size_t i = 0; i < n; ++i) prefetch_object(parts_[i]);
    }

    const std::string& playing() const { return playing_; }
    float clip_time() const { return time_; }

    void on_copied(const RemapTable& table) override;

private:
    const Clip* choose() const;
    // The parts of the clip's tracks, in parts_.
    const ObjectId* parts_of(const Clip& clip) const;
    void pose(const Clip& clip, float t);
    static const std::shared_ptr<const std::vector<Clip>>& no_clips();
    // In the order each frame reads them, so that a frame reads four lines of the animator, not
    // six: a big battle's animators are far more than the caches hold.
    std::shared_ptr<const std::vector<Clip>> clips_ = no_clips();
    // The part of every track, clip after clip: remapped in a copy, where the clips are shared.
    std::vector<ObjectId> parts_;
    std::string playing_;
    float time_ = 0;
    ParamList<float> floats_;
    ParamList<bool> bools_;
    std::map<ObjectId, Vec3> rest_;  // rest positions of parts moved by clips
};
HOST_FIELDS(Animator);

}  // namespace host
