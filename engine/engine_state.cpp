// The default graph in static memory, and the formatting of a caller's.
#include "engine_state.h"

#include <cstring>
#include <new>

namespace kurvix {

namespace {

// The record and the arrays that follow it, constant-initialised: the
// default graph is ready before the library's first call, with no
// constructor to run.
struct DefaultGraphStorage {
    Graph graph;
    unsigned char arrays[kPointBytes * MAX_POINTS];
};
static_assert(offsetof(DefaultGraphStorage, arrays) == sizeof(Graph), "the arrays follow the record");
static_assert(sizeof(DefaultGraphStorage) == GraphBytes(MAX_POINTS), "the default graph is a graph of MAX_POINTS");

DefaultGraphStorage gDefaultGraph = {LoadedGraph(MAX_POINTS, kDefaultSampleRate), {}};

} // namespace

Graph *FormatGraph(void *memory, int32_t capacity, int32_t rate) {
    Graph *g = new (memory) Graph(LoadedGraph(capacity, rate));
    std::memset(static_cast<void *>(g + 1), 0, kPointBytes * static_cast<size_t>(capacity));
    return g;
}

Graph &DefaultGraph() { return gDefaultGraph.graph; }

} // namespace kurvix
