// state_hash.h: one number for the whole state of a running game, so that two runs can be
// compared cheaply: the same inputs on the same seed must give the same hash, and any difference
// in any object shows as a different one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class Engine;
class Scene;

// 64-bit FNV-1a, fed piece by piece. Every piece carries its length or a fixed size, so that
// ("ab", "c") and ("a", "bc") differ.
class StateHasher {
public:
    void bytes(const void* data, size_t size);
    void text(std::string_view s);
    void u64(uint64_t v) { bytes(&v, sizeof v); }
    void f32(float v);   // by its bits: 0.1f and the float just above it differ
    void f64(double v);  // likewise
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

// Every running object of the scene in scene order: its name, the names of its parents, its tag,
// its own active flag, its transform (by bits), and for each component its class and every
// reflected field in declaration order (references by the target's name, never by address;
// floats by their exact round-trip form, which is one-to-one with their bits but for NaN
// payloads), an animator's parameters, and whether each behaviour has started. Then the scene's
// name, index and number of running routines. Independent of addresses and object-table slots.
uint64_t state_hash(const Scene& scene);

// The scene's hash and the engine's own state: the clocks and the time scale (by bits) and the
// game's log lines.
uint64_t state_hash(Engine& engine);

// Sixteen lower-case hex digits.
std::string hash_text(uint64_t hash);

}  // namespace host
