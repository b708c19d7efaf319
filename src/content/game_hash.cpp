// game_hash.cpp: the game's state hash.
#include "content/game_hash.h"

#include <string>
#include <variant>

#include "content/class_values.h"
#include "host/engine.h"
#include "host/state_hash.h"
#include "state/saved_keys.h"

namespace content {

uint64_t game_state_hash(host::Engine& engine) {
    host::StateHasher h;
    h.u64(host::state_hash(engine));
    host::Storage& save = engine.storage();
    for (std::string_view key : game::kSavedKeys) {
        // The key is hashed even when nothing is saved under it, and the tags 0, 1 and 2 keep a
        // missing value, a number and a text apart: a stored 0 hashes as 1 then 0, a missing one
        // as 0 alone.
        h.text(key);
        auto value = save.lookup(std::string(key));
        if (!value) {
            h.u64(0);
        } else if (auto* i = std::get_if<int32_t>(&*value)) {
            h.u64(1);
            // Going through uint32_t keeps a negative number from being sign-extended: -1 is
            // hashed as 4294967295.
            h.u64(static_cast<uint32_t>(*i));
        } else {
            h.u64(2);
            h.text(std::get<std::string>(*value));
        }
    }
    for_each_class_value(engine.game(), [&h](auto value) { h.u64(static_cast<uint32_t>(value)); });
    return h.value();
}

}  // namespace content
