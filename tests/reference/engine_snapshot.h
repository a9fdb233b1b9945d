// A copy of a whole graph, record and arrays, to put the graph back where it
// was (so each fuzz input starts alike) and to check that a call changed
// nothing.
#ifndef KURVIX_REFERENCE_ENGINE_SNAPSHOT_H
#define KURVIX_REFERENCE_ENGINE_SNAPSHOT_H

#include <cstddef>

#include "engine_state.h"

namespace kurvix_reference {

struct EngineSnapshot {
    kurvix::Graph record; // the graph's record, its arrays pointing at `arrays`
    alignas(alignof(double)) unsigned char arrays[kurvix::kPointBytes * kurvix::MAX_POINTS];
};

void TakeSnapshot(const kurvix::Graph &g, EngineSnapshot &s);
void RestoreSnapshot(kurvix::Graph &g, const EngineSnapshot &s);

// The first part of g that differs from s, or null when none does. The
// engine constants are not compared: every initialisation, rejected or not,
// stores the same values there. Nor is the render's scratch, which holds
// nothing between calls.
const char *ChangedSince(const kurvix::Graph &g, const EngineSnapshot &s);

// The default graph as loaded: taken on the first call, before the engine
// has run.
const EngineSnapshot &LoadState();

} // namespace kurvix_reference

#endif // KURVIX_REFERENCE_ENGINE_SNAPSHOT_H
