// Tests of the arena that keeps objects, components and routine frames: blocks come one after
// the other in the order asked, never overlap, keep their alignment, and a chunk is reused once
// everything in it is freed.
#include "host/arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/asan.h"
#include "host/behaviour.h"
#include "host/engine.h"
#include "host/scene.h"
#include "host/storage.h"
#include "host/widgets.h"

namespace {

using namespace host;
namespace a = host::arena;

uintptr_t address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}
uintptr_t chunk_of(const void* p) {
    return address(p) & ~(uintptr_t{a::kChunkSize} - 1);
}

struct Block {
    unsigned char* at;
    size_t size;
    size_t align;
};

TEST(Arena, BlocksFollowEachOtherWithoutOverlapAndKeepTheirAlignment) {
    const a::Counts before = a::counts();
    std::vector<Block> blocks;
    const size_t sizes[] = {1, 24, 200, 256, 0, 1000, 4096, 48, 17};
    for (int round = 0; round < 200; ++round)
        for (size_t size : sizes) {
            const size_t align = (round + size) % 3 == 0 ? 64 : 16;
            auto* p = static_cast<unsigned char*>(a::allocate(size, align));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(address(p) % align, 0u) << size << " bytes aligned to " << align;
            std::memset(p, static_cast<int>(blocks.size() & 0xff), size);
            blocks.push_back({p, size, align});
        }
    EXPECT_EQ(a::counts().blocks, before.blocks + blocks.size());
    // In one chunk, each block starts where the one before ended, or later.
    for (size_t i = 1; i < blocks.size(); ++i) {
        const Block &prev = blocks[i - 1], &b = blocks[i];
        if (chunk_of(prev.at) == chunk_of(b.at)) {
            EXPECT_GE(address(b.at), address(prev.at) + std::max<size_t>(prev.size, 1)) << "block " << i;
        }
    }
    // No block covers more cache lines than its size needs (a component that fits in one line
    // is read with one trip to memory).
    for (const Block& b : blocks) {
        const size_t lines = std::max<size_t>((b.size + 63) / 64, 1);
        EXPECT_LE(address(b.at) % 64 + std::max<size_t>(b.size, 1), lines * 64) << b.size << " bytes";
    }
    // Nothing written later landed on an earlier block.
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t k = 0; k < blocks[i].size; ++k)
            ASSERT_EQ(blocks[i].at[k], static_cast<unsigned char>(i & 0xff))
                << "block " << i << " byte " << k;
    for (const Block& b : blocks) a::free(b.at, b.size, b.align);
    EXPECT_EQ(a::counts().blocks, before.blocks);
    EXPECT_LE(a::counts().chunks_in_use, before.chunks_in_use + 1);
}

TEST(Arena, SmallBlocksShareALineWhereTheyFitAndMoveOnWhereTheyWouldNot) {
    // A line-aligned block, four 16-byte blocks that fill the next line one after another, then
    // two more and a 48-byte block, which would cross into the line after: it starts that line.
    const size_t sizes[] = {64, 16, 16, 16, 16, 16, 16, 48};
    std::vector<Block> made;
    // Tried again if the chunk ran out on the way: the second try is in a chunk of its own.
    for (int attempt = 0; attempt < 2; ++attempt) {
        made.clear();
        for (size_t size : sizes)
            made.push_back({static_cast<unsigned char*>(a::allocate(size, 16)), size, 16});
        if (chunk_of(made.front().at) == chunk_of(made.back().at)) break;
        for (const Block& b : made) a::free(b.at, b.size, b.align);
    }
    ASSERT_EQ(chunk_of(made.front().at), chunk_of(made.back().at));
    const uintptr_t line = address(made[1].at);
    EXPECT_EQ(line % 64, 0u);
    for (size_t i = 1; i <= 5; ++i) EXPECT_EQ(address(made[i].at), line + 16 * (i - 1)) << i;
    EXPECT_EQ(address(made[6].at), line + 80);
    EXPECT_EQ(address(made[7].at), line + 128);
    for (const Block& b : made) a::free(b.at, b.size, b.align);
}

TEST(Arena, AChunkIsGivenBackOnceEverythingInItIsFreedAndThenReused) {
    constexpr size_t kSize = 1024;
    // Enough blocks to fill three chunks and start a fourth.
    const size_t n = 3 * a::kChunkSize / kSize + 8;
    std::vector<void*> blocks;
    for (size_t i = 0; i < n; ++i) blocks.push_back(a::allocate(kSize, 16));
    // The second chunk is full and not the one being filled: free everything in it.
    const uintptr_t second = chunk_of(blocks[a::kChunkSize / kSize + 4]);
    ASSERT_NE(second, chunk_of(blocks.back()));
    const a::Counts full = a::counts();
    std::vector<void*> kept;
    for (void* p : blocks)
        if (chunk_of(p) == second)
            a::free(p, kSize, 16);
        else
            kept.push_back(p);
    const a::Counts emptied = a::counts();
    EXPECT_EQ(emptied.chunks_in_use, full.chunks_in_use - 1);
    EXPECT_GE(emptied.chunks_spare, 1u);
    // The next chunk the arena starts is one it already had.
    bool reused = false;
    for (size_t i = 0; i < n && !reused; ++i) {
        void* p = a::allocate(kSize, 16);
        kept.push_back(p);
        reused = chunk_of(p) == second;
    }
    EXPECT_TRUE(reused);
    for (void* p : kept) a::free(p, kSize, 16);
}

// Chunks come from slabs, aligned to the slab's size; once none of a slab's chunks holds a live
// block, the slab goes back to the system, all but one empty slab kept for what comes next.
TEST(Arena, ASlabGoesBackOnceNoneOfItsChunksIsInUse) {
    constexpr size_t kSize = 2048;
    // The chunk being filled stays in use while empty: make sure there is one before counting.
    a::free(a::allocate(kSize, 16), kSize, 16);
    const a::Counts before = a::counts();
    // Three slabs' worth of blocks and a little more.
    const size_t n = 3 * a::kSlabSize / kSize + 64;
    std::vector<void*> blocks;
    for (size_t i = 0; i < n; ++i) blocks.push_back(a::allocate(kSize, 16));
    const a::Counts full = a::counts();
    EXPECT_GE(full.slabs, before.slabs + 3);
    EXPECT_GE(full.slabs * (a::kSlabSize / a::kChunkSize), full.chunks_in_use + full.chunks_spare);
    for (void* p : blocks)  // every chunk lies wholly in one slab
        EXPECT_EQ(address(p) / a::kSlabSize, (address(p) + kSize - 1) / a::kSlabSize);
    for (void* p : blocks) a::free(p, kSize, 16);
    const a::Counts after = a::counts();
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_LE(after.slabs, before.slabs + 1);
    EXPECT_EQ(after.chunks_in_use, before.chunks_in_use);
    // What is left is still good: a new block can be written over in full.
    auto* again = static_cast<unsigned char*>(a::allocate(kSize, 16));
    std::memset(again, 7, kSize);
    a::free(again, kSize, 16);
}

TEST(Arena, LargeBlocksComeFromTheGeneralAllocator) {
    const a::Counts before = a::counts();
    void* big = a::allocate(a::kLargestBlock + 1, 16);
    EXPECT_EQ(address(big) % 64, 0u);
    std::memset(big, 7, a::kLargestBlock + 1);
    EXPECT_EQ(a::counts().blocks, before.blocks);
    a::free(big, a::kLargestBlock + 1, 16);
    a::free(nullptr, 16, 16);  // like delete of a null pointer: nothing
    EXPECT_EQ(a::counts().blocks, before.blocks);
}

class Waiter final : public Behaviour {
public:
    void activate() override { start(Wait()); }
    Routine Wait() { co_await wait_game(10); }
};

TEST(Arena, ObjectsComponentsAndRoutineFramesLieTogetherInTheOrderMade) {
    MemoryStorage storage;
    Engine engine{storage};
    Scene& s = engine.replace_scene();
    GameObject& unit = s.create_template("Unit");
    unit.add<Text>();
    s.create("Part", &unit).add<Text>();
    engine.step();
    const a::Counts before = a::counts();
    GameObject& copy = s.instantiate(unit, {0, 0, 0}, {0, 0, 0});
    GameObject* part = resolve(copy.children()[0]);
    // Two objects and their components.
    EXPECT_EQ(a::counts().blocks, before.blocks + 4);
    const void* made[] = {&copy, copy.components()[0].get(), part, part->components()[0].get()};
    for (size_t i = 1; i < std::size(made); ++i)
        if (chunk_of(made[i - 1]) == chunk_of(made[i])) {
            EXPECT_LT(address(made[i - 1]), address(made[i])) << i;
        }

    copy.add<Waiter>();
    engine.step();  // activation starts the routine
    EXPECT_EQ(a::counts().blocks, before.blocks + 6) << "the behaviour and its routine's frame";
    s.remove(copy);
    engine.step();
    EXPECT_EQ(a::counts().blocks, before.blocks);
}

#ifdef RIFTLINE_ASAN
// Under AddressSanitizer a freed block is off-limits even though its chunk lives on.
TEST(ArenaDeathTest, UseOfAFreedBlockIsCaught) {
    EXPECT_DEATH(
        {
            void* keep = a::allocate(64, 16);
            auto* p = static_cast<volatile char*>(a::allocate(64, 16));
            a::free(const_cast<char*>(p), 64, 16);
            p[3] = 1;
            a::free(keep, 64, 16);
        },
        "use-after-poison");
}
#endif

}  // namespace
