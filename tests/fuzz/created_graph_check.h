// The second graph of the native-calls fuzz target: a graph created through
// the C interface, at a capacity and rate the input chooses, driven beside
// the default graph. Each is checked against a reference of its own, and a
// call on either must leave every byte of the other as it was.
#ifndef KURVIX_FUZZ_CREATED_GRAPH_CHECK_H
#define KURVIX_FUZZ_CREATED_GRAPH_CHECK_H

#include "fuzz_reader.h"

namespace kurvix_fuzz {

// Operation bytes from this value on are calls on the created graph; the
// first of them creates it.
constexpr uint8_t kFirstCreatedGraphOp = 240;

// Each input starts without a created graph.
void ForgetCreatedGraph();

// One call on the created graph (its creation first, the first time),
// checked against its reference; the default graph must not change.
void CallCreatedGraph(FuzzReader &in);

// Around a call on the default graph: the created graph must not change.
void BeforeDefaultGraphCall();
void AfterDefaultGraphCall();

} // namespace kurvix_fuzz

#endif // KURVIX_FUZZ_CREATED_GRAPH_CHECK_H
