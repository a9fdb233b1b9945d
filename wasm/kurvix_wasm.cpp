// The WebAssembly module's exports. The JavaScript binding (web/kurvix.js,
// the only code that touches this module's memory) drives every graph, the
// default one too (kurvix_graph_default()), through the C interface of
// capi/kurvix_graph.h, which the module exports as it stands
// (wasm/CMakeLists.txt lists its functions from the header) beside malloc
// and free for the memory of the graphs a page creates. Here: what that
// interface does not give, GraphInit's grid and the heap's figures.
#include <emscripten/emscripten.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>

#include "engine.h"

#define KURVIX_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE __attribute__((visibility("default")))

// GraphInit's grid, which the Java method passes to the engine, for any graph.
KURVIX_EXPORT int32_t kurvix_DefaultGridPoints() { return kurvix::kDefaultGridPoints; }
KURVIX_EXPORT float kurvix_DefaultGridSpan() { return kurvix::kDefaultGridSpan; }

// Bytes the heap has handed out and not taken back, and the bytes of the
// module's memory it holds in all (malloc's own figures).
KURVIX_EXPORT size_t kurvix_HeapInUse() { return mallinfo().uordblks; }
KURVIX_EXPORT size_t kurvix_HeapObtained() { return mallinfo().arena; }
