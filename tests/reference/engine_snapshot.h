// A copy of every static of the graph engine, to put the engine back where
// it was when the library was loaded (so each fuzz input starts alike) and
// to check that a call changed nothing.
#ifndef KURVIX_REFERENCE_ENGINE_SNAPSHOT_H
#define KURVIX_REFERENCE_ENGINE_SNAPSHOT_H

#include "engine_state.h"

namespace kurvix_reference {

struct EngineSnapshot {
    kurvix::GraphSettings settings;
    kurvix::EngineConstants constants;
    kurvix::BandTable bandTable;
    QCPoint<short> points[kurvix::CHANNEL_COUNT][kurvix::MAX_POINTS];
    QuorinComplex gridZ1[kurvix::MAX_POINTS];
    QuorinComplex gridZ2[kurvix::MAX_POINTS];
    kurvix::EngineInstance instances[kurvix::INSTANCE_COUNT];
    kurvix::AxisMap yAxis;
    kurvix::AxisMap xAxis;
    bool initialised;
    bool gridFinite;
};

void TakeSnapshot(EngineSnapshot &s);
void RestoreSnapshot(const EngineSnapshot &s);

// The first part of the engine that differs from s, or null when none does.
// The engine constants are not compared: every initialisation, rejected or
// not, stores the same fixed values there.
const char *ChangedSince(const EngineSnapshot &s);

// The engine as loaded: taken on the first call, before the engine has run.
const EngineSnapshot &LoadState();

} // namespace kurvix_reference

#endif // KURVIX_REFERENCE_ENGINE_SNAPSHOT_H
