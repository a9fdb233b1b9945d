// Graphs and equalisers in blocks straight from malloc: whatever address the
// allocator picks, a block of the stated size is taken, and one byte fewer
// is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "eq_record.h"
#include "kurvix_eq.h"
#include "kurvix_graph.h"

namespace {

constexpr int32_t kBlocks = 1000;

// The sizes cycle through these, so that the allocator hands out blocks of
// different sizes and alignments.
constexpr int32_t kCapacities[] = {1, 7, 100, 1000};
constexpr int32_t kChannels[] = {1, 2, 5, 8};

template <typename Create> void CreateFromMallocBlocks(size_t (*sizeOf)(int32_t), const int32_t *args, Create create) {
    std::vector<void *> blocks;
    int32_t refused = 0;
    for (int32_t i = 0; i < kBlocks; ++i) {
        const int32_t arg = args[i % 4];
        const size_t size = sizeOf(arg);
        void *memory = std::malloc(size);
        ASSERT_NE(memory, nullptr);
        blocks.push_back(memory);
        void *made = create(memory, size, arg);
        if (made == nullptr) {
            ++refused;
            continue;
        }
        // what was made lies inside the block
        const uintptr_t start = reinterpret_cast<uintptr_t>(memory);
        EXPECT_GE(reinterpret_cast<uintptr_t>(made), start);
        EXPECT_LT(reinterpret_cast<uintptr_t>(made), start + size);
    }
    EXPECT_EQ(refused, 0) << "of " << kBlocks << " blocks";
    for (void *b : blocks) {
        std::free(b);
    }
}

TEST(MallocMemory, EveryGraphBlockOfTheStatedSizeIsTaken) {
    CreateFromMallocBlocks(kurvix_graph_size, kCapacities, [](void *memory, size_t size, int32_t capacity) -> void * {
        KurvixGraph *g = kurvix_graph_create(memory, size, capacity, 48000);
        // the graph works: it initialises and draws a band
        if (g != nullptr && (kurvix_graph_init(g, -18.0f, 18.0f, 20, 20000, capacity, 1000.0f) != 0 ||
                             kurvix_graph_set_state(g, 3, 1) != 0 || kurvix_graph_set_gain(g, 3, 6.0) != 0)) {
            return nullptr;
        }
        return g;
    });
}

TEST(MallocMemory, EveryEqualiserBlockOfTheStatedSizeIsTaken) {
    CreateFromMallocBlocks(kurvix_eq_size, kChannels, [](void *memory, size_t size, int32_t channels) -> void * {
        KurvixEq *eq = kurvix_eq_create(memory, size, channels, 48000);
        if (eq != nullptr) {
            // the whole record lies in the block, on its boundary
            EXPECT_EQ(reinterpret_cast<uintptr_t>(eq) % KURVIX_EQ_BOUNDARY, 0u);
            EXPECT_LE(reinterpret_cast<uintptr_t>(eq) + sizeof(KurvixEq), reinterpret_cast<uintptr_t>(memory) + size);
            float frame[KURVIX_EQ_MAX_CHANNELS] = {0.5f};
            kurvix_eq_process(eq, frame, 1); // no section: passed through
            EXPECT_EQ(frame[0], 0.5f);
        }
        return eq;
    });
}

TEST(MallocMemory, OneByteShortIsRefusedAtAnyAddress) {
    for (int32_t i = 0; i < 64; ++i) {
        const int32_t capacity = kCapacities[i % 4];
        const int32_t channels = kChannels[i % 4];
        const size_t graphSize = kurvix_graph_size(capacity);
        const size_t eqSize = kurvix_eq_size(channels);
        std::vector<unsigned char> bytes(eqSize + graphSize + 64);
        // every offset from the block's start: any alignment the allocator could give
        void *at = bytes.data() + i;
        EXPECT_EQ(kurvix_eq_create(at, eqSize - 1, channels, 48000), nullptr) << i;
        EXPECT_NE(kurvix_eq_create(at, eqSize, channels, 48000), nullptr) << i;
        if (i % 8 == 0) { // graphs take 8-aligned memory, as malloc's always is
            EXPECT_EQ(kurvix_graph_create(at, graphSize - 1, capacity, 48000), nullptr) << i;
            EXPECT_NE(kurvix_graph_create(at, graphSize, capacity, 48000), nullptr) << i;
        }
    }
}

TEST(MallocMemory, TheAlignmentsAskForNoMoreThanMallocGivesEverywhere) {
    // 8 bytes: what malloc promises on 32-bit ARM and in the browser module
    EXPECT_LE(kurvix_graph_alignment(), 8u);
    EXPECT_EQ(kurvix_eq_alignment(), 1u);
}

} // namespace
