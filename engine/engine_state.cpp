// The default graph in static memory, and the formatting of a caller's.
#include "engine_state.h"

#include <cstring>
#include <new>

namespace kurvix {

namespace {

// Constant-initialised: the default graph is ready before the library's
// first call, with no constructor to run. Only the record has values other
// than zero; the arrays stay in zeroed memory.
alignas(alignof(double)) unsigned char gDefaultArrays[kPointBytes * MAX_POINTS];
Graph gDefaultGraph = LoadedGraph(gDefaultArrays, MAX_POINTS, kDefaultSampleRate);

} // namespace

Graph *FormatGraph(void *memory, int32_t capacity, int32_t rate) {
    unsigned char *arrays = static_cast<unsigned char *>(memory) + sizeof(Graph);
    std::memset(arrays, 0, kPointBytes * static_cast<size_t>(capacity));
    return new (memory) Graph(LoadedGraph(arrays, capacity, rate));
}

Graph &DefaultGraph() { return gDefaultGraph; }

} // namespace kurvix
