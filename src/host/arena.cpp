// arena.cpp: blocks handed out in order in chunks, chunks in slabs; each given back when empty.
#include "host/arena.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "host/asan.h"

// Under AddressSanitizer a freed block (and the unused rest of a chunk) is marked as off-limits,
// so a use after free inside a chunk is still caught there.
#ifdef RIFTLINE_ASAN
#include <sanitizer/asan_interface.h>
#define POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POISON(p, n) ((void)(p), (void)(n))
#define UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace host::arena {

namespace {

struct Arena;

// At the start of every chunk; chunks are aligned to their size, so a block's chunk is its
// address with the low bits cleared, and the chunk names the arena its block goes back to.
struct alignas(64) Chunk {
    size_t live = 0;  // blocks handed out and not yet freed
    Arena* owner = nullptr;
};

constexpr size_t kFirstBlock = sizeof(Chunk);

static_assert(kChunkSize % 64 == 0 && (kChunkSize & (kChunkSize - 1)) == 0);
static_assert(kLargestBlock + 64 <= kChunkSize - kFirstBlock);
static_assert(kSlabSize % kChunkSize == 0 && (kSlabSize & (kSlabSize - 1)) == 0);

// Asks the system to back the slab with huge pages where it can. With pages of 4 KB, a big
// battle's objects spread over tens of thousands of pages, more than the processor's page
// tables keep at hand, and a frame waited on a page look-up for nearly every object it passed.
void prefer_huge_pages(void* slab) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(slab, kSlabSize, MADV_HUGEPAGE);  // only advice: the slab works either way
#else
    (void)slab;
#endif
}

struct Arena {
    Chunk* current = nullptr;
    size_t used = 0;  // bytes of `current` handed out, header included
    // The slabs held, each with how many of its chunks are in use; and their chunks not in use.
    struct Slab {
        uintptr_t base;
        size_t chunks_in_use;
    };
    std::vector<Slab> slabs;
    std::vector<Chunk*> spare;
    size_t in_use = 0;  // chunks holding live blocks, the current one included
    size_t blocks = 0;

    Slab& slab_of(const Chunk* c) {
        const uintptr_t base = reinterpret_cast<uintptr_t>(c) & ~(kSlabSize - 1);
        // A few hundred at most, and looked for once per chunk, not per block.
        for (Slab& s : slabs)
            if (s.base == base) return s;
        std::abort();  // a chunk of no slab: the arena's own books are wrong
    }

    Chunk* fresh_chunk() {
        if (spare.empty()) {
            void* memory = std::aligned_alloc(kSlabSize, kSlabSize);
            if (!memory) throw std::bad_alloc();
            prefer_huge_pages(memory);
            POISON(memory, kSlabSize);
            slabs.push_back({reinterpret_cast<uintptr_t>(memory), 0});
            // Handed out from the slab's start: the last pushed is the first taken.
            for (size_t at = kSlabSize; at > 0; at -= kChunkSize)
                spare.push_back(reinterpret_cast<Chunk*>(static_cast<char*>(memory) + at - kChunkSize));
        }
        Chunk* memory = spare.back();
        spare.pop_back();
        ++slab_of(memory).chunks_in_use;
        POISON(memory, kChunkSize);
        UNPOISON(memory, sizeof(Chunk));
        ++in_use;
        return new (memory) Chunk{0, this};
    }

    // An empty chunk is kept for reuse; a slab with none of its chunks in use goes back to the
    // system, unless it is the only empty one (so that a battle making and freeing a chunk's
    // worth of objects over and over does not ask the system each time).
    void give_back(Chunk* c) {
        --in_use;
        POISON(c, kChunkSize);
        spare.push_back(c);
        Slab& slab = slab_of(c);
        if (--slab.chunks_in_use > 0) return;
        const size_t empty = static_cast<size_t>(
            std::count_if(slabs.begin(), slabs.end(), [](const Slab& s) { return s.chunks_in_use == 0; }));
        if (empty < 2) return;
        const uintptr_t base = slab.base;
        std::erase_if(spare, [&](const Chunk* k) {
            return (reinterpret_cast<uintptr_t>(k) & ~(kSlabSize - 1)) == base;
        });
        std::erase_if(slabs, [&](const Slab& s) { return s.base == base; });
        UNPOISON(reinterpret_cast<void*>(base), kSlabSize);
        std::free(reinterpret_cast<void*>(base));
    }

    void* allocate(size_t size, size_t align) {
        if (size == 0) size = 1;
        size = (size + 15) & ~size_t{15};
        if (align < 16) align = 16;
        size_t at = (used + align - 1) & ~(align - 1);
        // A block covers no more cache lines than its size needs: one that fits in a line is not
        // split across two, and so on. A component read every frame would otherwise cost a trip
        // to memory more than it needs.
        if ((at & 63) + size > ((size + 63) & ~size_t{63})) at = (at + 63) & ~size_t{63};
        if (!current || at + size > kChunkSize) {
            // The chunk being filled is done; with nothing left alive in it, it is free now.
            if (current && current->live == 0) give_back(current);
            current = fresh_chunk();
            used = kFirstBlock;
            at = (used + align - 1) & ~(align - 1);
        }
        used = at + size;
        ++current->live;
        ++blocks;
        char* block = reinterpret_cast<char*>(current) + at;
        UNPOISON(block, size);
        return block;
    }

    void free(void* block, size_t size) {
        Chunk* c = reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(block) & ~(kChunkSize - 1));
        POISON(block, (size + 15) & ~size_t{15});
        --blocks;
        if (--c->live > 0) return;
        if (c == current)
            used = kFirstBlock;  // empty: fill it again from the start, while it is at hand
        else
            give_back(c);
    }

    // Every slab back to the system: for an arena with no block left.
    ~Arena() {
        for (const Slab& s : slabs) {
            UNPOISON(reinterpret_cast<void*>(s.base), kSlabSize);
            std::free(reinterpret_cast<void*>(s.base));
        }
    }
    // Its thread has ended: with nothing left in it, it goes now; otherwise with its last block,
    // which some other thread frees (an engine that outlived the thread that made it).
    bool orphaned = false;
};

// Each thread its own arena, made when it first asks: an engine and its objects are used on one
// thread at a time, and a lock around every block would cost more than the arena saves (and
// would put every thread's objects in each other's chunks). A block goes back to the arena it
// came from, whichever thread frees it. A plain pointer, so that asking for it costs one read.
thread_local Arena* this_thread_arena = nullptr;

// When a thread ends, its arena goes with it if nothing is left in it; otherwise it goes with its
// last block, which some other thread frees (an engine that outlived the thread that made it, or
// the program's statics after the main thread's end).
struct ThreadEnd {
    ~ThreadEnd() {
        Arena* a = this_thread_arena;
        this_thread_arena = nullptr;
        if (!a) return;
        if (a->blocks == 0)
            delete a;
        else
            a->orphaned = true;
    }
};

Arena& first_arena() {
    thread_local ThreadEnd end;  // made at the thread's first block; undone when the thread ends
    this_thread_arena = new Arena;
    return *this_thread_arena;
}

Arena& the_arena() {
    if (Arena* a = this_thread_arena) [[likely]]
        return *a;
    return first_arena();
}

// Large or unusually aligned blocks come from the general allocator; allocate() and free() tell
// them apart the same way, by what they were asked for.
bool from_the_system(size_t size, size_t align) {
    return size > kLargestBlock || align > 64;
}

}  // namespace

void* allocate(size_t size, size_t align) {
    if (from_the_system(size, align)) return ::operator new (size, std::align_val_t{align < 64 ? 64 : align});
    return the_arena().allocate(size, align);
}

void free(void* block, size_t size, size_t align) noexcept {
    if (!block) return;
    if (from_the_system(size, align)) {
        ::operator delete (block, std::align_val_t{align < 64 ? 64 : align});
        return;
    }
    Arena* owner = reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(block) & ~(kChunkSize - 1))->owner;
    owner->free(block, size);
    if (owner->orphaned && owner->blocks == 0) delete owner;
}

Counts counts() {
    const Arena& a = the_arena();  // this thread's
    return {a.in_use, a.spare.size(), a.blocks, a.slabs.size()};
}

}  // namespace host::arena
