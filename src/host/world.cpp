// world.cpp: the object table's slots and the list of world numbers.
#include "host/world.h"

#include <mutex>
#include <stdexcept>

#include "host/object.h"

namespace host {

namespace {

// The list's lock, and for each number the highest generation its last world issued. Never
// destroyed: a world may still go while the program's statics do.
struct Numbers {
    std::mutex lock;
    uint32_t floor[World::kMaxWorlds] = {};
    bool taken[World::kMaxWorlds] = {};
};
Numbers& numbers() {
    static auto* n = new Numbers;
    return *n;
}

}  // namespace

ObjectTable::~ObjectTable() = default;

void ObjectTable::bump(uint32_t& gen) {
    if (++gen == 0) gen = 1;  // 0 is the empty id
    if (gen > highest_) highest_ = gen;
}

ObjectId ObjectTable::allocate(Scene& scene, std::string name) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (slots_.size() >= (size_t{1} << ObjectId::kIndexBits))
            throw std::length_error("a world holds at most 16777216 objects at once");
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({nullptr, floor_});
        publish();
    }
    Slot& slot = slots_[index];
    bump(slot.gen);
    const ObjectId id(index, world_, slot.gen);
    slot.object = std::make_unique<GameObject>(scene, id, std::move(name));
    return id;
}

void ObjectTable::release(ObjectId id) {
    if (!resolve(id)) return;
    Slot& slot = slots_[id.index];
    slot.object.reset();
    bump(slot.gen);
    free_.push_back(id.index);
}

void ObjectTable::release_all() {
    for (uint32_t index = 0; index < slots_.size(); ++index)
        if (Slot& slot = slots_[index]; slot.object) {
            slot.object.reset();
            bump(slot.gen);
            free_.push_back(index);
        }
}

World::Claim World::claim() {
    Numbers& n = numbers();
    std::lock_guard<std::mutex> hold(n.lock);
    for (uint32_t k = 0; k < kMaxWorlds; ++k)
        if (!n.taken[k]) {
            n.taken[k] = true;
            return {k, n.floor[k]};
        }
    throw std::length_error("at most 256 engines can live at once");
}

World::World() : World(claim()) {}

World::World(Claim c) : number_(c.number), objects_(c.number, c.floor) {}

World::~World() {
    // The objects go while their ids still find them: a component's destructor may look one up.
    objects_.release_all();
    Numbers& n = numbers();
    std::lock_guard<std::mutex> hold(n.lock);
    world_detail::entries[number_] = {};
    n.floor[number_] = objects_.highest_generation();
    n.taken[number_] = false;
}

}  // namespace host
