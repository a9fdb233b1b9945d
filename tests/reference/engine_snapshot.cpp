// Copies of the engine's statics, and their comparison byte for byte.
#include "engine_snapshot.h"

#include <cstring>

namespace kurvix_reference {

namespace {

template <typename T> void Copy(T &to, const T &from) { std::memcpy(&to, &from, sizeof to); }
template <typename T> bool Same(const T &a, const T &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

void TakeSnapshot(EngineSnapshot &s) {
    Copy(s.settings, kurvix::gSettings);
    Copy(s.constants, kurvix::gConstants);
    Copy(s.bandTable, kurvix::gBandTable);
    Copy(s.points, kurvix::gPoints);
    Copy(s.gridZ1, kurvix::gGridZ1);
    Copy(s.gridZ2, kurvix::gGridZ2);
    Copy(s.instances, kurvix::gInstances);
    Copy(s.yAxis, kurvix::yAxis);
    Copy(s.xAxis, kurvix::xAxis);
    s.initialised = kurvix::gInitialised;
    s.gridFinite = kurvix::gGridFinite;
}

void RestoreSnapshot(const EngineSnapshot &s) {
    Copy(kurvix::gSettings, s.settings);
    Copy(kurvix::gConstants, s.constants);
    Copy(kurvix::gBandTable, s.bandTable);
    Copy(kurvix::gPoints, s.points);
    Copy(kurvix::gGridZ1, s.gridZ1);
    Copy(kurvix::gGridZ2, s.gridZ2);
    Copy(kurvix::gInstances, s.instances);
    Copy(kurvix::yAxis, s.yAxis);
    Copy(kurvix::xAxis, s.xAxis);
    kurvix::gInitialised = s.initialised;
    kurvix::gGridFinite = s.gridFinite;
}

const char *ChangedSince(const EngineSnapshot &s) {
    if (!Same(s.settings, kurvix::gSettings)) {
        return "graph settings";
    }
    if (!Same(s.bandTable, kurvix::gBandTable)) {
        return "band table";
    }
    if (!Same(s.points, kurvix::gPoints)) {
        return "points";
    }
    if (!Same(s.gridZ1, kurvix::gGridZ1) || !Same(s.gridZ2, kurvix::gGridZ2)) {
        return "frequency grid";
    }
    if (!Same(s.instances, kurvix::gInstances)) {
        return "sections or curves";
    }
    if (!Same(s.yAxis, kurvix::yAxis) || !Same(s.xAxis, kurvix::xAxis)) {
        return "axis maps";
    }
    if (s.initialised != kurvix::gInitialised || s.gridFinite != kurvix::gGridFinite) {
        return "initialised or grid flag";
    }
    return nullptr;
}

const EngineSnapshot &LoadState() {
    static EngineSnapshot loaded;
    static bool taken = false;
    if (!taken) {
        TakeSnapshot(loaded);
        taken = true;
    }
    return loaded;
}

} // namespace kurvix_reference
