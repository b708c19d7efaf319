// arena.h: where objects, components and routine frames are kept in memory.
//
// Each frame passes over every object, behaviour, animator and area in scene order, which is the
// order they were made in. A general allocator puts each kind of block in its own pages and
// reuses freed blocks wherever they fall, so in a big battle one unit's object, components and
// routine lie all over memory, and every pass waits on memory for each in turn. The arena hands
// out blocks in the order they are asked for, one after the other in chunks of kChunkSize: a unit
// copied from its template lies in one run of memory, as do the damage numbers made one after the
// other, and the passes read memory forward, which the processor fetches ahead by itself.
//
// A chunk is given back (kept for reuse) once every block in it is freed; blocks are never reused
// one by one. Objects of one battle live about as long as each other, so chunks do empty: a
// long-lived object keeps at most its own chunk. Chunks come from slabs of kSlabSize, backed by
// huge pages where the system has them (a big battle's frame otherwise waits on the processor's
// page look-ups for object after object); a slab with none of its chunks in use goes back to the
// system. Blocks larger than kLargestBlock come from the general allocator. Each thread has an
// arena of its own (an engine runs on one thread at a time, and two engines on two threads take
// no lock for their blocks); a block goes back to the arena it came from.
#pragma once

#include <cstddef>
#include <new>

namespace host {

namespace arena {

constexpr size_t kChunkSize = 64 * 1024;
// Chunks are carved from slabs of this size, aligned to it, which the system is asked to back with
// huge pages; a slab goes back to the system once none of its chunks is in use.
constexpr size_t kSlabSize = 2 * 1024 * 1024;
constexpr size_t kLargestBlock = 4 * 1024;

// A block of `size` bytes aligned to `align` (at most 64), or std::bad_alloc. A size of 0 gets a
// block of its own too.
void* allocate(size_t size, size_t align);
// Frees a block from allocate() with the same size and alignment.
void free(void* block, size_t size, size_t align) noexcept;

// How many chunks of this thread's arena hold live blocks, and how many wait empty for reuse: for
// tests and benchmarks.
struct Counts {
    size_t chunks_in_use = 0;
    size_t chunks_spare = 0;
    size_t blocks = 0;
    size_t slabs = 0;
};
Counts counts();

}  // namespace arena

// Gives a class (and every class derived from it) the arena as its allocator.
#define HOST_ARENA_ALLOCATED                                                                      \
    static void* operator new(std::size_t size) {                                                 \
        return ::host::arena::allocate(size, 16);                                                 \
    }                                                                                             \
    static void* operator new(std::size_t size, std::align_val_t align) {                         \
        return ::host::arena::allocate(size, static_cast<std::size_t>(align));                    \
    }                                                                                             \
    static void operator delete(void* block, std::size_t size) noexcept {                         \
        ::host::arena::free(block, size, 16);                                                     \
    }                                                                                             \
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept { \
        ::host::arena::free(block, size, static_cast<std::size_t>(align));                        \
    }

}  // namespace host
