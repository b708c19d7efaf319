// ids.h: generation-checked object ids and the set-up error they raise when used dead.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace host {

// A slot of a world's object table (world.h), the world's number, and the generation of that slot
// when the id was taken. A slot's generation moves on when its object is removed, so an old id is
// detectably dead rather than pointing at whatever object reuses the slot. Generation 0 is never
// issued: it is the empty id. Eight bytes, as a plain index and generation were: objects keep
// their own id and their parent's among what every frame reads.
struct ObjectId {
    static constexpr uint32_t kIndexBits = 24;  // slots of one world's table: 16 million
    static constexpr uint32_t kWorldBits = 8;   // worlds alive at once: 256
    uint32_t index : kIndexBits = 0;
    uint32_t world : kWorldBits = 0;
    uint32_t gen = 0;

    ObjectId() = default;
    ObjectId(uint32_t slot, uint32_t world_number, uint32_t generation)
        : index(slot), world(world_number), gen(generation) {}
    bool empty() const { return gen == 0; }
    friend bool operator==(ObjectId a, ObjectId b) {
        return a.index == b.index && a.world == b.world && a.gen == b.gen;
    }
    friend bool operator<(ObjectId a, ObjectId b) {
        if (a.world != b.world) return a.world < b.world;
        return a.index != b.index ? a.index < b.index : a.gen < b.gen;
    }
};
static_assert(sizeof(ObjectId) == 8);

// A scene that is not wired as its behaviours expect: an empty or dead reference, a missing
// component, a missing object looked up by name. The host catches it around every entry point,
// stops that step for this frame and reports it once per place. `where` points at the reference
// that failed (when there was one) so that the report can name the field.
class SetupError : public std::runtime_error {
public:
    explicit SetupError(const std::string& what, const void* where = nullptr)
        : std::runtime_error(what), where_(where) {}
    const void* where() const { return where_; }

private:
    const void* where_;
};

}  // namespace host
