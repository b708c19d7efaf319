// world.h: the objects of one engine, and how an object id finds them. Each engine is a world of
// its own: an object table of generation-counted slots (ids.h) and the serials that order its
// objects by creation. An id carries the number of the world it was taken in, as Box2D's body ids
// carry theirs, so a reference finds its object in its own world whichever engine asks, and a
// look-up in another world's table finds nothing rather than whatever object that world keeps in
// the same slot. Two engines can then live in one process: a test plays two battles side by side,
// and the balance tool plays its battles on threads, one engine to a thread at a time.
//
// The numbers are one process-wide list of kMaxWorlds entries, the one shared part: taken and
// given back under a lock, and each entry read without one, by the thread that runs that world
// (an engine's objects, like the engine, are used on one thread at a time). A number given back
// is taken again by a later world, whose generations start above every generation the earlier
// one issued, so an id from the earlier world never names an object of the later one.
// Depends on ids.h only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/ids.h"

namespace host {

class GameObject;
class Scene;

namespace world_detail {
struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t gen = 0;
};
// A world number's slots, as its table last grew to: written by the table's own thread (when it
// grows, and when its world goes), read by whoever resolves an id of that world. A line
// of its own, so that a table growing on one thread does not slow another thread's look-ups.
struct alignas(64) Entry {
    const Slot* slots = nullptr;
    size_t count = 0;
};
inline Entry entries[size_t{1} << ObjectId::kWorldBits];
}  // namespace world_detail

// One world's objects. Slots are reused; generations tell old ids from new ones.
class ObjectTable {
public:
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    ObjectId allocate(Scene& scene, std::string name);
    // The object, or null for an empty or dead id and for an id of another world.
    GameObject* resolve(ObjectId id) const { return id.world == world_ ? find(id) : nullptr; }
    void release(ObjectId id);
    // Releases every object still held.
    void release_all();
    // Objects alive in the table, of every scene and template (a steady game keeps this bounded).
    size_t live_count() const { return slots_.size() - free_.size(); }
    // The highest generation any slot has had: a later table of the same world number starts
    // above it.
    uint32_t highest_generation() const { return highest_; }

    // The object an id of any world names, in its own world's table: what every reference and
    // parent look-up asks, so it reads no more than a process-wide table would (the world's
    // entry holds where its slots are and how many, and lies beside the other worlds').
    static GameObject* find(ObjectId id) {
        const world_detail::Entry& e = world_detail::entries[id.world];
        if (id.gen == 0 || id.index >= e.count) return nullptr;
        const Slot& slot = e.slots[id.index];
        return slot.gen == id.gen ? slot.object.get() : nullptr;
    }
    // Asks for the slot that resolving `id` will read.
    static void prefetch(ObjectId id) {
        const world_detail::Entry& e = world_detail::entries[id.world];
        if (id.index < e.count) __builtin_prefetch(&e.slots[id.index]);
    }

private:
    friend class World;  // each world makes its own, and the table speaks for the world's number
    // The table of world `world`, whose first generation follows `floor`.
    ObjectTable(uint32_t world, uint32_t floor) : world_(world), floor_(floor), highest_(floor) {}
    using Slot = world_detail::Slot;
    void bump(uint32_t& gen);
    void publish() {
        world_detail::entries[world_].slots = slots_.data();
        world_detail::entries[world_].count = slots_.size();
    }
    uint32_t world_;
    uint32_t floor_;
    uint32_t highest_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

class World {
public:
    // How many worlds may live at once: an id keeps its world's number in 8 bits.
    static constexpr size_t kMaxWorlds = size_t{1} << ObjectId::kWorldBits;

    // Takes a free number; std::length_error when kMaxWorlds worlds live already.
    World();
    // Every object still in the table goes first, then the number is given back.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    uint32_t number() const { return number_; }
    ObjectTable& objects() { return objects_; }
    const ObjectTable& objects() const { return objects_; }
    // Creation order among this world's objects: each object made takes the next.
    uint64_t next_serial() { return ++serial_; }

private:
    struct Claim {
        uint32_t number;
        uint32_t floor;
    };
    static Claim claim();
    explicit World(Claim claim);

    uint32_t number_;
    ObjectTable objects_;
    uint64_t serial_ = 0;
};

// The object an id names, in the world it was taken in; null for an empty or dead id.
inline GameObject* resolve(ObjectId id) {
    return ObjectTable::find(id);
}

// Asks for the memory that resolving `id` will read.
inline void prefetch_object(ObjectId id) {
    ObjectTable::prefetch(id);
}

}  // namespace host
