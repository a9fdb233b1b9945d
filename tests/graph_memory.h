// Memory for graphs made through the C interface: blocks of exactly
// kurvix_graph_size bytes at kurvix_graph_alignment, owned by the test, with
// guard bytes on both sides that no call may touch.
#ifndef KURVIX_TEST_GRAPH_MEMORY_H
#define KURVIX_TEST_GRAPH_MEMORY_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine_state.h"
#include "kurvix_graph.h"

namespace kurvix_test {

constexpr unsigned char kGuardByte = 0xA5;
constexpr size_t kGuardBytes = 64;

// A block of `size` bytes at an offset from an aligned start: 0 gives
// aligned memory, 1..alignment-1 misaligned memory. Guard bytes fill what
// lies around the block.
struct GraphMemory {
    std::vector<unsigned char> storage;
    unsigned char *block = nullptr;
    size_t size = 0;

    GraphMemory(size_t bytes, size_t offset = 0) : storage(bytes + 2 * kGuardBytes + 2 * 64, kGuardByte), size(bytes) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(storage.data()) + kGuardBytes + 63;
        block = reinterpret_cast<unsigned char *>(start - start % 64) + offset;
    }

    // The bytes around the block are as they were given.
    bool GuardsIntact() const {
        for (const unsigned char *p = storage.data(); p < block; ++p) {
            if (*p != kGuardByte) {
                return false;
            }
        }
        for (const unsigned char *p = block + size; p < storage.data() + storage.size(); ++p) {
            if (*p != kGuardByte) {
                return false;
            }
        }
        return true;
    }
};

// A created graph of that capacity and rate in memory of its own.
struct OwnedGraph {
    GraphMemory memory;
    KurvixGraph *handle;

    OwnedGraph(int32_t capacity, int32_t rate)
        : memory(kurvix_graph_size(capacity)), handle(kurvix_graph_create(memory.block, memory.size, capacity, rate)) {}
    OwnedGraph(const OwnedGraph &) = delete;
    OwnedGraph &operator=(const OwnedGraph &) = delete;

    kurvix::Graph &engine() const { return *reinterpret_cast<kurvix::Graph *>(handle); }
    std::vector<unsigned char> Bytes() const { return {memory.block, memory.block + memory.size}; }
};

} // namespace kurvix_test

#endif // KURVIX_TEST_GRAPH_MEMORY_H
