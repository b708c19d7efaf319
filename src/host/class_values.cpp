// class_values.cpp: the numbering of the class-level value types.
#include "host/class_values.h"

#include <atomic>

namespace host {

size_t ClassValues::next_slot() {
    // Engines on several threads may each meet a type first: the count is the one shared part.
    static std::atomic<size_t> count{0};
    return count.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace host
