// arena.cpp: chunks handed out in order, given back when empty.
#include "host/arena.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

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

// At the start of every chunk; chunks are aligned to their size, so a block's chunk is its
// address with the low bits cleared.
struct alignas(64) Chunk {
    size_t live = 0;  // blocks handed out and not yet freed
};

constexpr size_t kFirstBlock = sizeof(Chunk);
// Empty chunks kept for reuse beyond those in use; more go back to the system.
constexpr size_t kSpareChunks = 16;

static_assert(kChunkSize % 64 == 0 && (kChunkSize & (kChunkSize - 1)) == 0);
static_assert(kLargestBlock + 64 <= kChunkSize - kFirstBlock);

struct Arena {
    Chunk* current = nullptr;
    size_t used = 0;  // bytes of `current` handed out, header included
    std::vector<Chunk*> spare;
    size_t in_use = 0;  // chunks holding live blocks, the current one included
    size_t blocks = 0;

    Chunk* fresh_chunk() {
        void* memory = nullptr;
        if (!spare.empty()) {
            memory = spare.back();
            spare.pop_back();
        } else {
            memory = std::aligned_alloc(kChunkSize, kChunkSize);
            if (!memory) throw std::bad_alloc();
        }
        POISON(memory, kChunkSize);
        UNPOISON(memory, sizeof(Chunk));
        ++in_use;
        return new (memory) Chunk{};
    }

    void give_back(Chunk* c) {
        --in_use;
        if (spare.size() < kSpareChunks) {
            spare.push_back(c);
        } else {
            UNPOISON(c, kChunkSize);
            std::free(c);
        }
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
};

// Never destroyed: objects may still be freed while the program's statics go.
Arena& the_arena() {
    static Arena* a = new Arena;
    return *a;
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
    the_arena().free(block, size);
}

Counts counts() {
    const Arena& a = the_arena();
    return {a.in_use, a.spare.size(), a.blocks};
}

}  // namespace host::arena
